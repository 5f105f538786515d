// What state each board piece is shown in, and where it stands, including the
// mated king's fall.
#include <cmath>
#include <numbers>

#include "chess/chess_state.h"
#include "host/gl_api.h"
#include "pieces/pieces_draw.h"

namespace {
PieceVisualState shown(double alpha) { return {false, false, alpha}; }
PieceVisualState glowing() { return {false, true, 1}; }
PieceVisualState hiddenState() { return {true, false, 0}; }
}  // namespace

PieceVisualState pieceVisualState(int64_t index, double now) {
    if (index < 0 || index >= int64_t(scene.Pieces.size()) || !scene.Pieces[size_t(index)].Alive) return hiddenState();
    if (!chess.Game.Active) return shown(1);

    const PieceInstance& piece = scene.Pieces[size_t(index)];
    const double elapsed = now - chess.Game.PhaseStart;
    const bool captured = index == chess.Game.Pending.CaptureID;
    const bool mateKing = index == chess.Game.MateKingID;
    const bool loser = piece.White == chess.Game.MateLosingWhite;

    switch (chess.Game.Phase) {
        case GamePhase::CaptureGlow:
            return captured ? glowing() : shown(1);
        case GamePhase::CaptureBurst:
            return captured ? hiddenState() : shown(1);
        case GamePhase::MateFade:
            if (mateKing) return shown(1);
            if (loser) return shown(1 - smootherstep(clamp01(elapsed / kMateFadeSec)));
            return shown(1);
        case GamePhase::MateHold:
            if (mateKing) return glowing();
            if (loser) return hiddenState();
            return shown(1);
        case GamePhase::MateBurst:
            if (mateKing || loser) return hiddenState();
            return shown(1);
        case GamePhase::GameOver:
            return shown(1 - clamp01(elapsed / kGameOverSec));
        case GamePhase::NewGame:
            return shown(clamp01(elapsed / kNewGameSec));
        default:
            return shown(1);
    }
}

void applyPiecePoseGL(int64_t index, PieceInstance piece, double now) {
    gl.Translated(piece.Pos.X, piece.Pos.Y, piece.Pos.Z);
    gl.Rotated(piece.Rot * 180 / std::numbers::pi, 0, 0, 1);

    if (!chess.Game.Active || chess.Game.MateKingID < 0 || index != chess.Game.MateKingID) return;
    double angle;
    switch (chess.Game.Phase) {
        case GamePhase::MateFade:
            angle = 90 * smootherstep(clamp01((now - chess.Game.PhaseStart) / kMateFadeSec));
            break;
        case GamePhase::MateHold:
        case GamePhase::MateBurst:
            angle = 90;
            break;
        default:
            return;
    }
    gl.Translated(0, 0, 0.46 * std::sin(std::abs(angle) * std::numbers::pi / 180));
    gl.Rotated(angle, 1, 0, 0);
}
