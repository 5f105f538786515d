/*
 * Passes greys, colours, vertices and line lists on to OpenGL, clamping colour values to 0 to 1
 * first.
 */
#include "frame/gl_draw.h"

namespace {
// Below 0 becomes 0, otherwise above 1 becomes 1: NaN falls through both tests.
double clampUnit(double v) {
    if (v < 0) return 0;
    if (v > 1) return 1;
    return v;
}
}  // namespace

void glColor(double g) {
    float c = float(clampUnit(g));
    gl.Color3f(c, c, c);
}

void glColorRGBA(double r, double g, double b, double a) {
    gl.Color4f(float(clampUnit(r)), float(clampUnit(g)), float(clampUnit(b)), float(clampUnit(a)));
}

void glVertex(double x, double y, double z) { gl.Vertex3d(x, y, z); }
void glNormal(double x, double y, double z) { gl.Normal3d(x, y, z); }

// Opens and closes its own GL_LINES block, so it must not be called between another Begin and End.
void glLineSegments(const std::vector<Segment>& segments) {
    gl.Begin(GL_LINES);
    for (const Segment& s : segments) {
        glVertex(s.A.X, s.A.Y, s.A.Z);
        glVertex(s.B.X, s.B.Y, s.B.Z);
    }
    gl.End();
}
