/*
 * Thin wrappers over the immediate-mode GL calls, and the batches built from them. glLineSegments
 * and glTriangleCorners open and close their own batch, while the faceted and smoothed senders
 * expect the caller to have GL_TRIANGLES open. The overlay pair brackets drawing in pixels and
 * must be called in matching order, because it pushes and pops both matrix stacks.
 */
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

void glSmoothedTriangles(const Mesh& mesh) {
    const std::vector<Triangle>& faces = mesh.Faces;
    const std::vector<Vec3>& normals = mesh.ShadingNormals;  // three per face
    // Stops at the first face whose three normals are not all there: with 7 normals, faces 0 and 1
    // are sent and face 2 is not.
    for (size_t j = 0; j < faces.size() && 3 * j + 2 < normals.size(); ++j) {
        const Triangle& t = faces[j];
        const Vec3 corners[3] = {t.A, t.B, t.C};
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& n = normals[3 * j + k];
            glNormal(n.X, n.Y, n.Z);
            glVertex(corners[k].X, corners[k].Y, corners[k].Z);
        }
    }
}

void glFacetedTriangles(const Mesh& mesh) {
    for (const Triangle& t : mesh.Faces) {
        const Vec3 n = faceNormal(t);
        // A face with next to no area has no usable direction to light it by, so it is skipped
        // before anything is sent.
        if (dot(n, n) < 1e-12) continue;  // degenerate triangle
        glFacetedTriangle(t);
    }
}

void beginPixelOverlayGL(int w, int h) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Ortho(0, w, 0, h, -1, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
}

void endPixelOverlayGL() {
    // The overlay's beginning left the modelview stack current, so that one is popped first.
    // Lighting and the logic op stay off.
    gl.PopMatrix();
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
}
