// What state each board piece is shown in, and where it stands, including the
// mated king's fall.
#include <cmath>
#include <numbers>

#include "chess/chess_state.h"
#include "host/gl_api.h"
#include "pieces/pieces_draw.h"

namespace {
constexpr double mateFadeSec = 1.55;
constexpr double fadeOutInSec = 1.05;

PieceVisualState shown(double alpha) { return {false, false, alpha}; }
PieceVisualState glowing() { return {false, true, 1}; }
PieceVisualState hiddenState() { return {true, false, 0}; }
}  // namespace

PieceVisualState pieceVisualState(int64_t index, double now) {
    if (index < 0 || index >= int64_t(scenePieces.size()) || !scenePieces[size_t(index)].Alive) return hiddenState();
    if (!game.Active) return shown(1);

    const PieceInstance& piece = scenePieces[size_t(index)];
    const double elapsed = now - game.PhaseStart;
    const bool captured = index == game.Pending.CaptureID;
    const bool mateKing = index == game.MateKingID;
    const bool loser = piece.White == game.MateLosingWhite;

    switch (game.Phase) {
        case PhaseCaptureGlow:
            return captured ? glowing() : shown(1);
        case PhaseCaptureBurst:
            return captured ? hiddenState() : shown(1);
        case PhaseMateFade:
            if (mateKing) return shown(1);
            if (loser) return shown(1 - smootherstep(clamp01(elapsed / mateFadeSec)));
            return shown(1);
        case PhaseMateHold:
            if (mateKing) return glowing();
            if (loser) return hiddenState();
            return shown(1);
        case PhaseMateBurst:
            if (mateKing || loser) return hiddenState();
            return shown(1);
        case PhaseGameOver:
            return shown(1 - clamp01(elapsed / fadeOutInSec));
        case PhaseNewGame:
            return shown(clamp01(elapsed / fadeOutInSec));
        default:
            return shown(1);
    }
}

void applyPiecePoseGL(int64_t index, PieceInstance piece, double now) {
    gl.Translated(piece.Pos.X, piece.Pos.Y, piece.Pos.Z);
    gl.Rotated(piece.Rot * 180 / std::numbers::pi, 0, 0, 1);

    if (!game.Active || game.MateKingID < 0 || index != game.MateKingID) return;
    double angle;
    switch (game.Phase) {
        case PhaseMateFade:
            angle = 90 * smootherstep(clamp01((now - game.PhaseStart) / mateFadeSec));
            break;
        case PhaseMateHold:
        case PhaseMateBurst:
            angle = 90;
            break;
        default:
            return;
    }
    gl.Translated(0, 0, 0.46 * std::sin(std::abs(angle) * std::numbers::pi / 180));
    gl.Rotated(angle, 1, 0, 0);
}
