// The board pieces as lit solids, faceted or with smoothed normals.
#include "app/settings.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/pieces_draw.h"

void drawSolidPiecesGL(const FrameInput& frame) {
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame);  // the view alone is loaded: the light stays fixed in the world
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const MeshSending lit = litSending(frame.Settings);
    const std::vector<PieceInstance>& pieces = frame.Chess.Game.Pieces;
    // The back faces of a closed piece lie behind its front faces and are
    // left out (and only front faces lit).
    bool culling = false;
    // Most pieces share a material with the one before: it is set when it changes.
    PieceMaterial current;
    bool materialSet = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(frame, int64_t(i));
        if (vs.Hidden || vs.Alpha <= 0.001) continue;
        const PieceInstance piece = pieces[i];
        const Mesh* mesh = pieceMesh(frame.Scene, piece.Kind);
        if (!mesh) continue;

        const PieceMaterial material{piece.White, vs.Glow, vs.Alpha};
        if (!materialSet || !(material == current)) {
            setBlendForAlpha(vs.Alpha);
            setPieceMaterialGL(frame.Settings, piece.White, vs.Glow, vs.Alpha);
            current = material;
            materialSet = true;
        }
        cullBackFacesOfGL(mesh->Closed, culling, true);
        gl.PushMatrix();
        applyPiecePoseGL(frame, int64_t(i), piece);
        if (needsDepthFirst(vs.Alpha)) {
            beginDepthOnlyGL(true);
            callMeshListGL(frame.Scene.Serial, *mesh, MeshSending::Corners);
            endDepthOnlyGL(true);
        }
        callMeshListGL(frame.Scene.Serial, *mesh, lit);
        gl.PopMatrix();
    }

    gl.PopMatrix();
    endCullingGL(culling, true);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
