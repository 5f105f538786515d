/*
 * Works out the camera for one view at a given time. viewCameraPath fits the timed camera to the
 * turned board and captured rows. viewCameraPose starts from that pose and, while mateFocus gives
 * a weight above zero, blends towards a second pose framed on the mated king's burst. Kept points
 * and king are turned by the same board angle, so they stay in step.
 */
#include "frame/view_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "app/clamp.h"
#include "app/settings.h"
#include "burst/explosion.h"
#include "chess/captured_rows.h"
#include "chess/game_driver.h"
#include "geometry/pieces.h"

MateFocus mateFocus(const ChessGameState& game, double now) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    if (!game.Active) return {};
    const double elapsed = now - game.PhaseStart;
    switch (game.Phase) {
        case GamePhase::MateFade:
        case GamePhase::MateHold:
        case GamePhase::MateBurst: {
            const int64_t id = game.MateKingID;
            // The king's ID doubles as its index into Pieces, so one out of range gives an empty
            // focus instead of a bad read.
            if (id < 0 || id >= int64_t(pieces.size())) return {};
            // Only the fade eases in; hold and burst stay at full weight, as elapsed counts from
            // the phase's own start and would begin the ease again.
            const double w = game.Phase == GamePhase::MateFade ? smootherstep(elapsed / kMateViewEaseSec) : 1;
            return {w, fallenKingMiddle(game)};
        }
        case GamePhase::NewGame:
            if (!game.PreviousMateKingPos) return {};
            // Runs the other way, from 1 at the phase's start, so the camera leaves the old king's
            // place without a jump.
            return {1 - smootherstep(elapsed / kNewGameSec), *game.PreviousMateKingPos};
        default:
            return {};
    }
}

std::array<Vec3, 26> mateBurstPoints(Vec3 king) {
    // The fallen king lies kFallenKingLift above its square; the fragments
    // fly out from there, upwards and outwards (no lower than about 14
    // degrees above the horizontal), each a triangle of the king about half
    // a unit across.
    const Vec3 centre{king.X, king.Y, king.Z + kFallenKingLift};
    const double reach = burstSpread(true, 1) + 0.5;
    std::array<Vec3, 26> points;
    points[0] = {king.X, king.Y, king.Z + 0.25};
    points[1] = {centre.X, centre.Y, centre.Z + reach};
    size_t i = 2;
    // Two rings of twelve points, 30 degrees apart, fill indices 2 to 25 after the two set above.
    for (double elevation : {0.25, 0.8}) {
        for (int k = 0; k < 12; ++k) {
            const double a = 2 * std::numbers::pi * k / 12;
            const double h = reach * std::cos(elevation);
            points[i++] = {centre.X + h * std::cos(a), centre.Y + h * std::sin(a), centre.Z + reach * std::sin(elevation)};
        }
    }
    return points;
}

std::array<Vec3, 24> viewKeptPoints(double t) {
    const double angle = kBoardRotationDegPerSec * t * std::numbers::pi / 180;
    std::array<Vec3, 24> points;
    const std::array<Vec3, 8> board = boardOutlinePoints();
    const std::array<Vec3, 8> whiteRow = capturedRowBox(true), blackRow = capturedRowBox(false);
    std::copy(board.begin(), board.end(), points.begin());
    std::copy(whiteRow.begin(), whiteRow.end(), points.begin() + 8);
    std::copy(blackRow.begin(), blackRow.end(), points.begin() + 16);
    if (angle != 0)
        for (Vec3& p : points) p = rotateViewOffset(p.X, p.Y, p.Z, angle);
    return points;
}

CameraPose viewCameraPath(const Settings& s, double t, double aspect) {
    const std::array<Vec3, 24> keep = viewKeptPoints(t);
    // Relies on viewKeptPoints putting the board's eight outline points first, before the two
    // rows.
    const std::span<const Vec3> board(keep.data(), 8);
    return centrePoseOnPoints(cameraForTime(s.CameraSpeed * t, s), aspect, {board, 1}, {keep, 1});
}

CameraPose viewCameraPose(const Settings& s, double t, double aspect, const MateFocus& focus) {
    const std::array<Vec3, 24> kept = viewKeptPoints(t);
    const ViewPoints keep{kept, 1};
    const CameraPose path = viewCameraPath(s, t, aspect);
    // Written as a negated test so that a NaN weight also keeps the plain path.
    if (s.GameMode == GameModeChoice::NoGame || !(focus.Weight > 0)) return path;
    const double angle = kBoardRotationDegPerSec * t * std::numbers::pi / 180;
    const Vec3 king = rotateViewOffset(focus.King.X, focus.King.Y, focus.King.Z, angle);
    const std::array<Vec3, 26> burst = mateBurstPoints(king);
    const CameraPose end = framePoseOnPoints(path, aspect, {burst, kMateViewShare}, keep);
    return blendCameraPoses(path, end, focus.Weight);
}
