#include "frame/frame.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"

namespace {
// What the board's display lists are made from (their keys).
constexpr char kBoardSquares = 0;
}  // namespace

void drawBoardGL(const FrameInput& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    callCachedListGL(frame.Scene, &kBoardSquares, 0, [] {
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
    });
    gl.PopMatrix();
}

void drawBoardFrameGL(const FrameInput& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(1.5f);
    glColor(1);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    const std::vector<Segment>& segments = frame.Scene.BoardFrameSegments;
    callCachedListGL(frame.Scene, &segments, uint32_t(MeshSending::Lines), [&segments] { glLineSegments(segments); });
    gl.PopMatrix();
}
