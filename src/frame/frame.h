#pragma once
// One frame: game update, camera, projection, board and every pass in order.

// Draws one frame of w x h pixels at animation time t (seconds since the
// saver started), without swapping buffers. Returns false, drawing nothing,
// when the window is smaller than 2 x 2.
bool drawFrameGL(int w, int h, double t);

void drawBoardGL(double angle);
void drawBoardFrameGL(double angle);
