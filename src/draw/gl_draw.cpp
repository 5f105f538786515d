#include "draw/gl_draw.h"

void glColor(double g) {
    float c = float(clamp01(g));
    gl.Color3f(c, c, c);
}

void glColorRGBA(double r, double g, double b, double a) {
    gl.Color4f(float(clamp01(r)), float(clamp01(g)), float(clamp01(b)), float(clamp01(a)));
}

void glVertex(double x, double y, double z) { gl.Vertex3d(x, y, z); }
void glNormal(double x, double y, double z) { gl.Normal3d(x, y, z); }

void glLineSegments(const std::vector<Segment>& segments) {
    gl.Begin(GL_LINES);
    for (const Segment& s : segments) {
        glVertex(s.A.X, s.A.Y, s.A.Z);
        glVertex(s.B.X, s.B.Y, s.B.Z);
    }
    gl.End();
}

void glTriangleCorners(const std::vector<Triangle>& faces) {
    gl.Begin(GL_TRIANGLES);
    for (const Triangle& t : faces) {
        glVertex(t.A.X, t.A.Y, t.A.Z);
        glVertex(t.B.X, t.B.Y, t.B.Z);
        glVertex(t.C.X, t.C.Y, t.C.Z);
    }
    gl.End();
}

void glFacetedTriangle(const Triangle& t) {
    const Vec3 n = faceNormal(t);
    glNormal(n.X, n.Y, n.Z);
    glVertex(t.A.X, t.A.Y, t.A.Z);
    glVertex(t.B.X, t.B.Y, t.B.Z);
    glVertex(t.C.X, t.C.Y, t.C.Z);
}
