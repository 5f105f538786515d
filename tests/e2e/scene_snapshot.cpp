// Shows one chosen moment of a historical game full screen, frozen, so the
// end-to-end checks can take a screenshot of it: the real scene, game driver
// and frame renderer on a real OpenGL context, with the settings from the
// registry. Usage: scene_snapshot <moment> [game index] [seconds]
//   moment: start | glow | burst | captured | mate | carry (a piece in the
//   middle of a quiet move, held by the hand when show_moving_hand is on) |
//   carry-black (the same for a quiet move of Black's) |
//   handover (the next game's pieces half faded in after a mate) |
//   title:T (T seconds into the game, with the game's title) |
//   end:T (T seconds after the game's last move, with the game's title) |
//   castle:F (a castling, F of the way through its travel) |
//   ply:N:F (the move of index N in the game, from 0, F of the way through
//   its travel, with the game's title and the move line) |
//   board (the board at the start with no pieces on it)
// At the start and for the board, the screen corners of the squares a2, b2,
// a7 and b7 are printed ("square a2 X0 Y0 X1 Y1 X2 Y2 X3 Y3").
// With the user's games chosen in the registry (GamesSource, GamesPath) the
// first of them is played; the game index then counts among those.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>

#include "app/games_choice.h"
#include "app/settings_store.h"
#include "camera/camera.h"
#include "chess/captured_rows.h"
#include "chess/game_driver.h"
#include "chess/user_games.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"
#include "host/win_api.h"
#include "saver/run.h"
#include "title/evaluation_bar.h"
#include "title/move_line.h"
#include "title/title_fonts.h"
#include "title/title_platform.h"
#include "frozen_window.h"

namespace {
size_t capturedCount() { return chess.CapturedPieces[0].size() + chess.CapturedPieces[1].size(); }

bool withTitle(const std::string& moment) {
    return moment.rfind("title:", 0) == 0 || moment.rfind("end:", 0) == 0 || moment.rfind("ply:", 0) == 0;
}

bool reached(const std::string& moment, double now) {
    const double elapsed = now - chess.Game.PhaseStart;
    if (moment == "start" || moment == "board") return now >= 2.0;
    if (moment.rfind("title:", 0) == 0) return now >= std::atof(moment.c_str() + 6) - 1e-9;
    // The end is played on by drawn frames (see playToTheEnd), from the gap
    // before the last move.
    if (moment.rfind("end:", 0) == 0)
        return chess.Game.ScriptIndex + 1 == int64_t(chess.Game.Script.size()) && chess.Game.Phase == GamePhase::Waiting;
    if (moment == "glow") return chess.Game.Phase == GamePhase::CaptureGlow && capturedCount() >= 3 && elapsed >= 0.3;
    if (moment == "burst") return chess.Game.Phase == GamePhase::CaptureBurst && capturedCount() >= 3 && elapsed >= 0.3;
    if (moment.rfind("castle:", 0) == 0)
        return chess.Game.Phase == GamePhase::Move && chess.Game.Pending.Castle &&
               elapsed >= std::atof(moment.c_str() + 7) * moveDurationSec() - 1e-9;
    if (moment.rfind("ply:", 0) == 0) {
        const size_t colon = moment.find(':', 4);
        const int64_t ply = std::atoll(moment.c_str() + 4);
        const double share = colon == std::string::npos ? 0.5 : std::atof(moment.c_str() + colon + 1);
        return chess.Game.Phase == GamePhase::Move && chess.Game.ScriptIndex == ply &&
               elapsed >= share * moveDurationSec() - 1e-9;
    }
    if (moment == "captured") return chess.Game.Phase == GamePhase::Waiting && capturedCount() >= 10;
    if (moment == "mate") return chess.Game.Phase == GamePhase::MateHold && elapsed >= 0.3;
    if (moment == "handover") return chess.Game.Phase == GamePhase::NewGame && elapsed >= 0.5 * kNewGameSec;
    if (moment.rfind("castle:", 0) == 0)
        return chess.Game.Phase == GamePhase::Move && chess.Game.Pending.Castle &&
               elapsed >= std::atof(moment.c_str() + 7) * moveDurationSec() - 1e-9;
    if (moment == "carry" || moment == "carry-black") {
        const int64_t id = chess.Game.Pending.PieceID;
        const bool black = id >= 0 && id < int64_t(chess.Game.Pieces.size()) && !chess.Game.Pieces[size_t(id)].White;
        return chess.Game.Phase == GamePhase::Move && chess.Game.Pending.CaptureID < 0 && chess.Game.ScriptIndex >= 6 &&
               elapsed >= 0.75 && (moment == "carry" || black);
    }
    return false;
}

// Screen position (pixels from the top-left corner) of a board point, as the
// frame renderer projects it at time `now` in a w x h window.
std::pair<int, int> screenPoint(Vec3 p, double now, int w, int h) {
    const CameraPose cam =
        viewCameraPose(currentSettings, now, double(w) / double(h), mateFocus(chess.Game, now));
    auto m = lookAtMatrix(cam.Eye, cam.Target);
    const double x = m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12];
    const double y = m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13];
    const double z = m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14];
    const double top = kNearPlane * std::tan(3.141592653589793 * cam.FieldOfView / 360);
    const double right = double(w) / double(h) * top;
    const double nx = kNearPlane * x / -z / right, ny = kNearPlane * y / -z / top;
    return {int((nx + 1) / 2 * w), int((1 - ny) / 2 * h)};
}

void printScreenPoint(const char* what, Vec3 p, double now, int w, int h) {
    const auto [x, y] = screenPoint(p, now, w, h);
    std::printf("%s %d %d\n", what, x, y);
}

// The screen corners of a few squares of the opening: a white and a black
// pawn on a light and on a dark square each.
void printSquares(double now, int w, int h) {
    for (const char* name : {"a2", "b2", "a7", "b7"}) {
        const double f = name[0] - 'a', r = name[1] - '1';
        std::printf("square %s", name);
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            const auto [x, y] = screenPoint({f - 4 + dx, r - 4 + dy, 0}, now, w, h);
            std::printf(" %d %d", x, y);
        }
        std::printf("\n");
    }
}

// Where the checks should look: the piece of the moment and the captured rows.
void printPointsOfInterest(const std::string& moment, double now, int w, int h) {
    if (moment == "start" || moment == "board") printSquares(now, w, h);
    int64_t focus = -1;
    if (moment == "glow" || moment == "burst") focus = chess.Game.Pending.CaptureID;
    if (moment == "mate") focus = chess.Game.MateKingID;
    if (moment == "carry" || moment == "carry-black") focus = chess.Game.Pending.PieceID;
    if (moment.rfind("castle:", 0) == 0) focus = chess.Game.Pending.RookID;
    if (focus >= 0 && focus < int64_t(chess.Game.Pieces.size())) {
        const Vec3 p = chess.Game.Pieces[size_t(focus)].Pos;
        const bool castle = moment.rfind("castle:", 0) == 0;
        printScreenPoint("focus", {p.X, p.Y, moment == "mate" ? 0.25 : castle ? p.Z + 0.35 : 0.35}, now, w, h);
        // Below a lifted piece: where it would stand on the board.
        if (castle) printScreenPoint("ground", {p.X, p.Y, 0.35}, now, w, h);
    }
    if (moment == "mate" && focus >= 0) {
        // Near the crown of the fallen king, the way it fell.
        const Vec3 p = chess.Game.Pieces[size_t(focus)].Pos + chess.Game.MateFall * 1.2;
        printScreenPoint("crown", {p.X, p.Y, p.Z + kFallenKingLift}, now, w, h);
    }
    // The move line and the evaluation bar as the frame describes them, as
    // boxes of screen pixels from the top-left corner: "left top right bottom".
    advanceMoveLine(chess.Game, now);
    const FrameDescription frame =
        describeView(currentSettings, FrameView{0, 0, w, h}, {now, mateFocus(chess.Game, now)}, currentDisplayChoices);
    if (frame.MoveLine.Shown) {
        const DrawnTextLine& l = frame.MoveLine;
        const ViewBox b = textLineBox(l.X, l.Y, l.Scale, l.TextureWidth, l.TextureHeight);
        std::printf("move-line %d %d %d %d %s\n", int(b.Left), h - int(b.Top), int(b.Right), h - int(b.Bottom),
                    l.Text.c_str());
    }
    if (frame.EvaluationBar.Shown) {
        const DrawnEvaluationBar& b = frame.EvaluationBar;
        std::printf("bar %d %d %d %d %.3f %s\n", int(b.Left), h - int(b.Top), int(b.Right), h - int(b.Bottom),
                    b.WhiteShare, b.Mate.Shown ? b.Mate.Text.c_str() : "-");
    }
    for (int side = 0; side < 2; ++side) {
        const auto& row = chess.CapturedPieces[size_t(side)];
        for (size_t j = 0; j < row.size(); ++j) {
            CapturedTransform t = capturedPieceTransform(row, j, row[j].CapturedByWhite, now);
            printScreenPoint(side == 0 ? "row-white" : "row-black", {t.X, t.Y, t.Z + 0.12}, now, w, h);
        }
    }
    std::fflush(stdout);
}
// For end:T, frames drawn every 0.02 s from the last move's gap until T
// seconds after the last move, as the saver would draw them (the title's
// fade-out follows the frames that showed it); returns the time reached.
double playToTheEnd(const std::string& moment, double now, int w, int h) {
    const double after = std::atof(moment.c_str() + 4);
    double lastMoveAt = -1;
    while (now < 4000 && (lastMoveAt < 0 || now < lastMoveAt + after - 1e-9)) {
        now += 0.02;
        drawFrameGL(currentSettings, w, h, now, currentDisplayChoices);
        if (lastMoveAt < 0 && chess.Game.ScriptIndex >= int64_t(chess.Game.Script.size())) lastMoveAt = now;
    }
    return now;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string moment = argc > 1 ? argv[1] : "start";
    const int64_t gameIndex = argc > 2 ? std::atoll(argv[2]) : 0;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 8;

    std::wstring missing;
    if (!loadPlatformTables(missing)) {
        std::printf("missing entry point\n");
        return 1;
    }
    currentSettings = loadSettings();
    currentGamesChoice = loadGamesChoice();
    currentDisplayChoices = loadDisplayChoices();
    startRun();
    while (userGamesLoading()) Sleep(1);
    if (currentGamesChoice.Source != GamesSource::Famous)
        std::printf("games: %s\n", pgnReadSummary(userGames.Read).c_str());

    // Play the chosen game first.
    const size_t n = playableGameCount();
    chess.GameOrder.resize(n);
    std::iota(chess.GameOrder.begin(), chess.GameOrder.end(), 0);
    std::swap(chess.GameOrder[0], chess.GameOrder[size_t(gameIndex) % n]);
    chess.GameOrderPos = 0;
    initChessGame(0);

    double now = 0;
    while (!reached(moment, now) && now < 4000) {
        now += 0.02;
        updateChessGame(now);
    }
    if (!reached(moment, now)) {
        std::printf("moment %s not reached in game %lld\n", moment.c_str(), (long long)gameIndex);
        return 2;
    }
    std::printf("moment %s at %.2f s: game %lld (%s), phase %lld, captured %zu\n", moment.c_str(), now,
                (long long)gameIndex, chess.Game.Title.c_str(), (long long)chess.Game.Phase, capturedCount());
    std::fflush(stdout);

    // The same moment every frame: the driver sees no time pass.
    bool playedToTheEnd = false;
    return showFrozenWindow(
        L"Tarrowind snapshot", seconds,
        [&](int w, int h) {
            if (withTitle(moment)) {
                titlePlatform = windowsTitlePlatform();
                initTitleFonts();
            }
            printPointsOfInterest(moment, now, w, h);
        },
        [&](int w, int h) {
            if (moment.rfind("end:", 0) == 0 && !playedToTheEnd) {
                now = playToTheEnd(moment, now, w, h);
                playedToTheEnd = true;
                printPointsOfInterest(moment, now, w, h);  // as the end shows them
            }
            if (moment == "board") {
                FrameDescription frame = describeView(currentSettings, FrameView{0, 0, w, h},
                                                      advanceRun(currentSettings, now), currentDisplayChoices);
                frame.Pieces.clear();
                drawViewGL(frame);
                return true;
            }
            return drawFrameGL(currentSettings, w, h, now, currentDisplayChoices);
        });
}
