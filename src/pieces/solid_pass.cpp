// The board pieces as lit solids, faceted or with smoothed normals.
#include "pieces/solid_pass.h"

#include "app/settings.h"
#include "draw/gl_draw.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"

namespace {
void sendSmoothed(const Mesh& mesh) {
    const std::vector<Triangle>& faces = mesh.Faces;
    const std::vector<Vec3>& normals = mesh.ShadingNormals;  // three per face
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

void sendFaceted(const Mesh& mesh) {
    for (const Triangle& t : mesh.Faces) {
        const Vec3 n = faceNormal(t);
        if (dot(n, n) < 1e-12) continue;  // degenerate triangle
        glFacetedTriangle(t);
    }
}
}  // namespace

void drawSolidPiecesGL(const FrameDescription& frame) {
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame.Settings, frame.Now);  // the view alone is loaded: the light stays fixed in the world
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const bool smoothed = frame.Settings.ShadingStyle == ShadingStyleChoice::Smoothed;
    for (const DrawnPiece& piece : frame.Pieces) {
        const PieceVisualState& vs = piece.Visual;
        if (vs.Hidden || vs.Alpha <= 0.001 || !piece.Mesh) continue;

        setBlendForAlpha(vs.Alpha);
        setPieceMaterialGL(frame.Settings, piece.White, vs.Glow, vs.Alpha);
        gl.PushMatrix();
        applyPiecePoseGL(piece.Pose);
        if (needsDepthFirst(vs.Alpha)) {
            beginDepthOnlyGL(true);
            glTriangleCorners(piece.Mesh->Faces);
            endDepthOnlyGL(true);
        }
        gl.Begin(GL_TRIANGLES);
        if (smoothed)
            sendSmoothed(*piece.Mesh);
        else
            sendFaceted(*piece.Mesh);
        gl.End();
        gl.PopMatrix();
    }

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
