// What state each board piece is shown in, and where it stands, including the
// mated king's fall.
#include <cmath>
#include <numbers>

#include "chess/chess_state.h"
#include "geometry/pieces.h"
#include "host/gl_api.h"
#include "pieces/pieces_draw.h"

namespace {
PieceVisualState shown(double alpha) { return {false, false, alpha}; }
PieceVisualState glowing() { return {false, true, 1}; }
PieceVisualState hiddenState() { return {true, false, 0}; }
}  // namespace

PieceVisualState pieceVisualState(const FrameInput& frame, int64_t index) {
    const ChessGameState& game = frame.Chess.Game;
    const std::vector<PieceInstance>& pieces = frame.Chess.Game.Pieces;
    if (index < 0 || index >= int64_t(pieces.size()) || !pieces[size_t(index)].Alive) return hiddenState();
    if (!game.Active) return shown(1);

    const PieceInstance& piece = pieces[size_t(index)];
    const double elapsed = frame.Now - game.PhaseStart;
    const bool captured = index == game.Pending.CaptureID;
    const bool mateKing = index == game.MateKingID;
    const bool loser = piece.White == game.MateLosingWhite;

    switch (game.Phase) {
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

void applyPiecePoseGL(const FrameInput& frame, int64_t index, PieceInstance piece) {
    const ChessGameState& game = frame.Chess.Game;
    gl.Translated(piece.Pos.X, piece.Pos.Y, piece.Pos.Z);
    gl.Rotated(piece.Rot * 180 / std::numbers::pi, 0, 0, 1);

    if (!game.Active || game.MateKingID < 0 || index != game.MateKingID) return;
    double angle;
    switch (game.Phase) {
        case GamePhase::MateFade:
            angle = 90 * smootherstep(clamp01((frame.Now - game.PhaseStart) / kMateFadeSec));
            break;
        case GamePhase::MateHold:
        case GamePhase::MateBurst:
            angle = 90;
            break;
        default:
            return;
    }
    // It falls the driver's way (MateFall), about the horizontal axis across
    // that way, in the king's own turned frame.
    const double c = std::cos(piece.Rot), sn = std::sin(piece.Rot);
    const Vec3 fall{game.MateFall.X * c + game.MateFall.Y * sn, -game.MateFall.X * sn + game.MateFall.Y * c, 0};
    gl.Translated(0, 0, kFallenKingLift * std::sin(std::abs(angle) * std::numbers::pi / 180));
    gl.Rotated(angle, -fall.Y, fall.X, 0);
}
