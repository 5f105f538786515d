#pragma once
// One frame: game update, camera, projection, board and every pass in order.
#include <span>

#include "draw/frame_input.h"
#include "frame/views.h"

// Draws one frame of w x h pixels at animation time t (seconds since the
// saver started), without swapping buffers. Returns false, drawing nothing,
// when the window is smaller than 2 x 2.
bool drawFrameGL(int w, int h, double t);

// The same frame shown in several views of the w x h window, one per monitor
// (see viewsForMonitors): the game advances once, then each view gets the
// whole scene with its own viewport, scissor, aspect ratio and camera pose
// for that aspect (viewCameraPose), and the rest
// of the window is black. No views, or one covering the whole window, draw
// exactly what drawFrameGL draws.
bool drawFrameViewsGL(int w, int h, std::span<const FrameView> views, double t);

void drawBoardGL(const FrameInput& frame);
void drawBoardFrameGL(const FrameInput& frame);
// The board's slab (scene.BoardSlab), lit by the pieces' light in a warm
// mid tone apart from both square colours, so the board's edge shows against
// the black around it; a little light of its own keeps the sides turned from
// the lamp visible.
constexpr double kBoardSlabTone[3] = {0.56, 0.46, 0.36};
constexpr double kBoardSlabOwnLight = 0.22;
void drawBoardSlabGL(const FrameInput& frame);
