#include "frame/board.h"

#include "draw/gl_draw.h"
#include "pieces/lighting.h"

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

void drawBoardSlabGL(const FrameDescription& frame) {
    if (!frame.BoardSlab) return;
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame.Settings, frame.Now);  // the view alone is loaded: the light stays fixed in the world
    gl.Disable(GL_BLEND);
    const GLfloat tone[4] = {float(kBoardSlabTone[0]), float(kBoardSlabTone[1]), float(kBoardSlabTone[2]), 1.0f};
    const GLfloat glow[4] = {float(kBoardSlabOwnLight * kBoardSlabTone[0]), float(kBoardSlabOwnLight * kBoardSlabTone[1]),
                             float(kBoardSlabOwnLight * kBoardSlabTone[2]), 1.0f};
    const GLfloat none[4] = {0, 0, 0, 1};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, tone);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.Begin(GL_TRIANGLES);
    for (const Triangle& t : frame.BoardSlab->Faces) glFacetedTriangle(t);
    gl.End();
    gl.PopMatrix();
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
