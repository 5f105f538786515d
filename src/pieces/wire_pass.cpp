// The board pieces as lines: a translucent overlay over the solids, or lines
// that invert whatever lies beneath them.
#include "app/settings.h"
#include "draw/gl_draw.h"
#include "pieces/pieces_draw.h"

namespace {
void drawPieceLines(int64_t index, const PieceInstance& piece, double now) {
    gl.PushMatrix();
    applyPiecePoseGL(index, piece, now);
    glLineSegments(lineWork(*piece.Mesh));
    gl.PopMatrix();
}

bool drawable(const PieceVisualState& vs) { return !vs.Hidden && vs.Alpha > 0.001; }
}  // namespace

void drawPieceWireOverlayGL(double now, double boardAngle) {
    const Settings& s = currentSettings;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(float(s.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(boardAngle, 0, 0, 1);

    for (size_t i = 0; i < scene.Pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(int64_t(i), now);
        if (!drawable(vs)) continue;
        const double a = vs.Alpha * double(s.WireOverlayOpacity) / 100.0;
        if (a <= 0.001) continue;
        const PieceInstance piece = scene.Pieces[i];
        if (!piece.Mesh) continue;

        setBlendForAlpha(a);
        if (vs.Glow)
            glColorRGBA(1, 0.03, 0.02, a);
        else if (piece.White)
            glColorRGBA(1, 1, 1, a);
        else
            glColorRGBA(0.48, 0.48, 0.48, a);
        drawPieceLines(int64_t(i), piece, now);
    }

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void beginInverseLinePassGL(double boardAngle) {
    gl.Disable(GL_LIGHTING);
    gl.LineWidth(float(currentSettings.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(boardAngle, 0, 0, 1);
    gl.Enable(GL_COLOR_LOGIC_OP);
    gl.LogicOp(GL_XOR);
}

void drawWirePiecesInverseGL(double now, double boardAngle) {
    // Exclusive-or loop: every line inverts the pixels beneath it; a fading
    // piece exclusive-ors a darker grey and so shows weaker.
    beginInverseLinePassGL(boardAngle);
    for (size_t i = 0; i < scene.Pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(int64_t(i), now);
        if (!drawable(vs) || vs.Glow) continue;
        const PieceInstance piece = scene.Pieces[i];
        if (!piece.Mesh) continue;
        glColor(vs.Alpha);
        drawPieceLines(int64_t(i), piece, now);
    }
    gl.Disable(GL_COLOR_LOGIC_OP);

    // Glow loop: the piece about to burst is drawn in plain red afterwards.
    for (size_t i = 0; i < scene.Pieces.size(); ++i) {
        const PieceVisualState vs = pieceVisualState(int64_t(i), now);
        if (!drawable(vs) || !vs.Glow) continue;
        const PieceInstance piece = scene.Pieces[i];
        if (!piece.Mesh) continue;
        setBlendForAlpha(vs.Alpha);
        glColorRGBA(1, 0.03, 0.02, vs.Alpha);
        drawPieceLines(int64_t(i), piece, now);
    }

    gl.Disable(GL_BLEND);
    gl.PopMatrix();
}
