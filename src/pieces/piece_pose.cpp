/*
 * Turns the game's phase and the time since it began into how each piece looks and stands, and
 * gathers the results with the meshes into one list for drawing. Looks and pose are computed
 * separately from the same `now`, so the king's fall and the fading of its side stay in step. The
 * pose is later multiplied onto the GL matrix, or undone on the CPU to bring a point into a
 * piece's frame; these two mirror each other step by step and must change together.
 */
#include "pieces/piece_pose.h"

#include <cmath>
#include <numbers>

#include "app/clamp.h"
#include "host/gl_api.h"

namespace {
PieceVisualState shown(double alpha) { return {false, false, alpha}; }
PieceVisualState glowing() { return {false, true, 1}; }
PieceVisualState hiddenState() { return {true, false, 0}; }
}  // namespace

PieceVisualState pieceVisualState(const ChessGameState& game, int64_t index, double now) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    // The bounds are tested before the piece is read, and a piece no longer alive is hidden
    // whatever the phase.
    if (index < 0 || index >= int64_t(pieces.size()) || !pieces[size_t(index)].Alive) return hiddenState();
    if (!game.Active) return shown(1);

    const PieceInstance& piece = pieces[size_t(index)];
    const double elapsed = now - game.PhaseStart;
    const bool captured = index == game.Pending.CaptureID;
    const bool mateKing = index == game.MateKingID;
    // This is true of the mated king too, so the mate phases must test `mateKing` first.
    const bool loser = piece.White == game.MateLosingWhite;

    switch (game.Phase) {
        case GamePhase::CaptureGlow:
            return captured ? glowing() : shown(1);
        case GamePhase::CaptureBurst:
            return captured ? hiddenState() : shown(1);
        case GamePhase::MateFade:
            if (mateKing) return shown(1);
            // Halfway through the phase the losing side is at alpha 0.5; the clamp holds it at 0
            // once the time is over.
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

PiecePose piecePose(const ChessGameState& game, int64_t index, const PieceInstance& piece, double now) {
    PiecePose pose{piece.Pos, piece.Rot};
    if (!game.Active || game.MateKingID < 0 || index != game.MateKingID) return pose;
    switch (game.Phase) {
        case GamePhase::MateFade:
            // The same curve and duration as the losing side's fade: the king lies flat just as
            // the others vanish.
            pose.TipDeg = 90 * smootherstep(clamp01((now - game.PhaseStart) / kMateFadeSec));
            break;
        case GamePhase::MateHold:
        case GamePhase::MateBurst:
            pose.TipDeg = 90;
            break;
        default:
            return pose;
    }
    // It falls the driver's way (MateFall), about the horizontal axis across
    // that way, in the king's own turned frame.
    const double c = std::cos(piece.Rot), sn = std::sin(piece.Rot);
    // Turning the fall by minus the king's rotation brings it into the king's frame. With a
    // quarter turn and a fall along (1, 0) it becomes (0, -1), and the axis (1, 0, 0) then tips
    // the king's top that way.
    const Vec3 fall{game.MateFall.X * c + game.MateFall.Y * sn, -game.MateFall.X * sn + game.MateFall.Y * c, 0};
    pose.TipAxis = {-fall.Y, fall.X, 0};
    pose.Toppling = true;
    return pose;
}

std::vector<DrawnPiece> describeBoardPieces(const ChessGameState& game, const SceneState& geometry, double now) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    std::vector<DrawnPiece> drawn;
    drawn.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceInstance& p = pieces[i];
        // Hidden pieces keep their entry, so a position in the list is also the piece's index in
        // the game.
        drawn.push_back({int64_t(i), pieceMesh(geometry, p.Kind), p.White, piecePose(game, int64_t(i), p, now),
                         pieceVisualState(game, int64_t(i), now), pieceShadowMesh(geometry, p.Kind)});
    }
    return drawn;
}

// GL applies the last multiplied step to the mesh first: tip, lift, turn, then move to the square.
void applyPiecePoseGL(const PiecePose& pose) {
    gl.Translated(pose.Pos.X, pose.Pos.Y, pose.Pos.Z);
    gl.Rotated(pose.Rot * 180 / std::numbers::pi, 0, 0, 1);
    if (!pose.Toppling) return;
    // The lift follows the sine of the tip: none upright, half at 30 degrees, full when flat.
    gl.Translated(0, 0, kFallenKingLift * std::sin(std::abs(pose.TipDeg) * std::numbers::pi / 180));
    gl.Rotated(pose.TipDeg, pose.TipAxis.X, pose.TipAxis.Y, pose.TipAxis.Z);
}

namespace {
// Turns v by `deg` degrees about the axis, as glRotated does.
Vec3 rotatedAbout(Vec3 v, double deg, Vec3 axis) {
    const Vec3 k = normalize(axis);
    const double a = deg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    // Rodrigues' rotation formula, which needs the unit axis made above, so `axis` must not be
    // zero.
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}
}  // namespace

Vec3 pointInPieceFrame(const PiecePose& pose, Vec3 boardPoint) {
    // The steps of applyPiecePoseGL are undone in reverse order: move and turn here, then the
    // lift, and the tip last.
    Vec3 p = rotatedAbout(boardPoint - pose.Pos, -pose.Rot * 180 / std::numbers::pi, {0, 0, 1});
    if (!pose.Toppling) return p;
    p.Z -= kFallenKingLift * std::sin(std::abs(pose.TipDeg) * std::numbers::pi / 180);
    return rotatedAbout(p, -pose.TipDeg, pose.TipAxis);
}

Vec3 pointInBoardFrame(double boardAngleDeg, Vec3 worldPoint) {
    // Undoes the board's turn: at 90 degrees, world (1, 0, 0) becomes (0, -1, 0) on the board.
    return rotatedAbout(worldPoint, -boardAngleDeg, {0, 0, 1});
}
