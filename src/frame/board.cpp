#include "frame/board.h"

#include "draw/gl_draw.h"

void drawBoardGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.Begin(GL_QUADS);
    for (int r = 0; r < 8; ++r) {
        for (int f = 0; f < 8; ++f) {
            glColor((f + r) % 2 == 1 ? 1.0 : 0.0);
            glVertex(f - 4, r - 4, 0);
            glVertex(f - 3, r - 4, 0);
            glVertex(f - 3, r - 3, 0);
            glVertex(f - 4, r - 3, 0);
        }
    }
    gl.End();
    gl.PopMatrix();
}

void drawBoardFrameGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(1.5f);
    glColor(1);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    if (frame.BoardFrame) glLineSegments(*frame.BoardFrame);
    gl.PopMatrix();
}
