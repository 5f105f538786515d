// The board pieces as lines: a translucent overlay over the solids, or lines
// that invert whatever lies beneath them.
#include "app/settings.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/pieces_draw.h"

namespace {
void drawPieceLines(const FrameInput& frame, int64_t index, const PieceInstance& piece) {
    gl.PushMatrix();
    applyPiecePoseGL(frame, index, piece);
    callMeshListGL(frame.Scene.Serial, *pieceMesh(frame.Scene, piece.Kind), MeshSending::Lines);
    gl.PopMatrix();
}

bool drawable(const PieceVisualState& vs) { return !vs.Hidden && vs.Alpha > 0.001; }
}  // namespace

void drawPieceWireOverlayGL(const FrameInput& frame) {
    const Settings& s = frame.Settings;
    const std::vector<PieceInstance>& pieces = frame.Chess.Game.Pieces;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(float(s.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    // The colour and blending are set when they change from the piece before.
    PieceMaterial current;
    bool colourSet = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(frame, int64_t(i));
        if (!drawable(vs)) continue;
        const double a = vs.Alpha * double(s.WireOverlayOpacity) / 100.0;
        if (a <= 0.001) continue;
        const PieceInstance piece = pieces[i];
        if (!pieceMesh(frame.Scene, piece.Kind)) continue;

        const PieceMaterial colour{piece.White, vs.Glow, a};
        if (!colourSet || !(colour == current)) {
            setBlendForAlpha(a);
            if (vs.Glow)
                glColorRGBA(1, 0.03, 0.02, a);
            else if (piece.White)
                glColorRGBA(1, 1, 1, a);
            else
                glColorRGBA(0.48, 0.48, 0.48, a);
            current = colour;
            colourSet = true;
        }
        drawPieceLines(frame, int64_t(i), piece);
    }

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void beginInverseLinePassGL(const FrameInput& frame) {
    gl.Disable(GL_LIGHTING);
    gl.LineWidth(float(frame.Settings.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.Enable(GL_COLOR_LOGIC_OP);
    gl.LogicOp(GL_XOR);
    gl.LineStipple(1, kBlackLineStipple);
}

void setSideLinesGL(bool white) {
    if (white)
        gl.Disable(GL_LINE_STIPPLE);
    else
        gl.Enable(GL_LINE_STIPPLE);
}

void endInverseLinePassGL() {
    gl.Disable(GL_LINE_STIPPLE);
    gl.Disable(GL_COLOR_LOGIC_OP);
}

void drawWirePiecesInverseGL(const FrameInput& frame) {
    // Exclusive-or loop: every line inverts the pixels beneath it; a fading
    // piece exclusive-ors a darker grey and so shows weaker.
    const std::vector<PieceInstance>& pieces = frame.Chess.Game.Pieces;
    beginInverseLinePassGL(frame);
    PieceMaterial current;  // the grey and the dotting, set when they change
    bool set = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(frame, int64_t(i));
        if (!drawable(vs) || vs.Glow) continue;
        const PieceInstance piece = pieces[i];
        if (!pieceMesh(frame.Scene, piece.Kind)) continue;
        const PieceMaterial lines{piece.White, false, vs.Alpha};
        if (!set || lines.Alpha != current.Alpha) glColor(vs.Alpha);
        if (!set || lines.White != current.White) setSideLinesGL(piece.White);
        current = lines;
        set = true;
        drawPieceLines(frame, int64_t(i), piece);
    }
    endInverseLinePassGL();

    // Glow loop: the piece about to burst is drawn in plain red afterwards.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(frame, int64_t(i));
        if (!drawable(vs) || !vs.Glow) continue;
        const PieceInstance piece = pieces[i];
        if (!pieceMesh(frame.Scene, piece.Kind)) continue;
        setBlendForAlpha(vs.Alpha);
        glColorRGBA(1, 0.03, 0.02, vs.Alpha);
        drawPieceLines(frame, int64_t(i), piece);
    }

    gl.Disable(GL_BLEND);
    gl.PopMatrix();
}
