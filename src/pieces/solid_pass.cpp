// The board pieces as lit solids, faceted or with smoothed normals.
#include "pieces/solid_pass.h"

#include "app/settings.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"

void drawSolidPiecesGL(const FrameDescription& frame) {
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame.Settings, frame.Now);  // the view alone is loaded: the light stays fixed in the world
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const MeshSending lit = litSending(frame.Settings);
    // The back faces of a closed piece lie behind its front faces and are
    // left out (and only front faces lit).
    bool culling = false;
    // Most pieces share a material with the one before: it is set when it changes.
    PieceMaterial current;
    bool materialSet = false;
    for (const DrawnPiece& piece : frame.Pieces) {
        const PieceVisualState& vs = piece.Visual;
        if (vs.Hidden || vs.Alpha <= 0.001 || !piece.Mesh) continue;

        const PieceMaterial material{piece.White, vs.Glow, vs.Alpha};
        if (!materialSet || !(material == current)) {
            setBlendForAlpha(vs.Alpha);
            setPieceMaterialGL(frame.Settings, frame.BoardSet, piece.White, vs.Glow, vs.Alpha);
            current = material;
            materialSet = true;
        }
        cullBackFacesOfGL(piece.Mesh->Closed, culling, true);
        gl.PushMatrix();
        applyPiecePoseGL(piece.Pose);
        if (needsDepthFirst(vs.Alpha)) {
            beginDepthOnlyGL(true);
            callMeshListGL(frame.SceneSerial, *piece.Mesh, MeshSending::Corners);
            endDepthOnlyGL(true);
        }
        callMeshListGL(frame.SceneSerial, *piece.Mesh, lit);
        gl.PopMatrix();
    }

    gl.PopMatrix();
    endCullingGL(culling, true);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
