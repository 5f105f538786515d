#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "app/settings.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "chess/captured_rows.h"
#include "chess/game_driver.h"
#include "frame/view_camera.h"
#include "frame_at.h"
#include "gl_recorder.h"
#include "pieces/piece_pose.h"
#include "geometry/scene.h"
#include "mate_play.h"
#include "saver/run.h"

namespace {
class ViewCameraTest : public ::testing::Test {
protected:
    void SetUp() override { resetRunState(); }
    void TearDown() override { resetRunState(); }
};

struct Aspect {
    const char* Name;
    double Value;
};
const Aspect kAspects[] = {{"16:9", 16.0 / 9}, {"16:10", 1.6}, {"5:4", 1.25}, {"4:3", 4.0 / 3}, {"9:16", 9.0 / 16}};

// The largest of |x| and |y| of a point in the view (1 on its edge), or
// infinity behind the eye.
double reach(const CameraPose& pose, double aspect, Vec3 p) {
    const Vec3 v = projectToView(pose, aspect, p);
    if (v.Z <= 0) return INFINITY;
    return std::max(std::fabs(v.X), std::fabs(v.Y));
}

// Every library game that ends in mate, at every aspect and three times of
// the run (the camera's path differs): from the glow to the end of the burst
// the king lies inside the middle 80% of the view.
TEST_F(ViewCameraTest, MatedKingInsideTheMiddleOfEveryAspect) {
    size_t mates = 0;
    for (size_t index = 0; index < historicalLibrary().GameCount; ++index) {
        for (double start : {0.0, 61.0, 347.0}) {
            resetRunState();
            useQuickGameSettings();
            startRun();
            double now = 0;
            if (!playGameToMate(index, start, now)) continue;
            ++mates;
            const int64_t king = chess.Game.MateKingID;
            ASSERT_GE(king, 0);
            while (chess.Game.Phase == GamePhase::MateHold || chess.Game.Phase == GamePhase::MateBurst) {
                const Vec3 k = chess.Game.Pieces[size_t(king)].Pos;
                for (const Aspect& a : kAspects)
                    ASSERT_LE(reach(viewPoseNow(now, a.Value), a.Value, {k.X, k.Y, k.Z + 0.25}), kMateViewShare + 1e-9)
                        << "game " << index << " from " << start << " s, " << a.Name << ", at " << now;
                now += 0.1;
                updateChessGame(now);
            }
        }
    }
    EXPECT_GT(mates, 100u);
}

// Where the points lie across a view: the leftmost and rightmost x (-1 to 1).
std::pair<double, double> acrossView(const CameraPose& pose, double aspect, std::span<const Vec3> points) {
    double left = INFINITY, right = -INFINITY;
    for (const Vec3& p : points) {
        const double x = projectToView(pose, aspect, p).X;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

const Aspect kWideAndTall[] = {{"21:9", 21.0 / 9}, {"16:9", 16.0 / 9}, {"preview 152x112", 152.0 / 112},
                               {"5:4", 1.25},      {"9:16", 9.0 / 16}};

// A 3-minute run of the default settings (games, mates and hand-overs, the
// hand carrying the pieces), 30 frames a second, at aspects from 21:9 to
// 9:16: the board, its pieces and both captured rows at their full length
// stay inside every view, and wherever no mate draws the camera away the
// board has as much room on the left as on the right.
TEST_F(ViewCameraTest, BoardAndRowsInsideAndCentredEveryFrameOfARun) {
    for (const Aspect& a : kWideAndTall) {
        SCOPED_TRACE(a.Name);
        resetRunState();
        startRun();
        int turned = 0, frames = 0;
        for (double t = 0; t < 180; t += 1.0 / 30, ++frames) {
            updateChessGame(t);
            const CameraPose pose = viewPoseNow(t, a.Value);
            const auto kept = viewKeptPoints(t);
            for (const Vec3& p : kept) ASSERT_LE(reach(pose, a.Value, p), 1 + 1e-9) << "at " << t;
            if (mateFocusNow(t).Weight > 0) {
                ++turned;
                continue;
            }
            const auto [left, right] = acrossView(pose, a.Value, std::span<const Vec3>(kept.data(), 8));
            ASSERT_NEAR(left + right, 0, 1e-6) << "at " << t;
        }
        EXPECT_LT(turned, frames / 4);
    }
}

// From the last move, through a mate's end and the next game's fade-in, at
// 240 steps a second, the camera glides: no step moves the eye or the
// target far or turns the view sharply. It leaves its path (fitted to the
// view) only from the mate to the end of the fade-in, and does turn to the
// king.
TEST_F(ViewCameraTest, CameraGlidesToTheMateAndBack) {
    useQuickGameSettings();
    startRun();
    double now = 0;
    size_t index = 0;
    while (!playGameToMate(index, 30, now, GamePhase::MateFade)) ++index;
    const double aspect = 1.25;
    CameraPose last = viewPoseNow(now, aspect);
    bool left = false, back = false;
    double farthest = 0;
    for (double t = now; t < now + kMateFadeSec + kMateHoldSec + kMateBurstSec + kNewGameSec + 1; t += 1.0 / 240) {
        updateChessGame(t);
        const CameraPose pose = viewPoseNow(t, aspect);
        const Vec3 a = normalize(pose.Target - pose.Eye), b = normalize(last.Target - last.Eye);
        ASSERT_LT(length(pose.Eye - last.Eye), 0.06) << "at " << t;
        ASSERT_LT(length(pose.Target - last.Target), 0.06) << "at " << t;
        ASSERT_GT(dot(a, b), std::cos(0.01)) << "at " << t;
        const CameraPose path = viewCameraPath(currentSettings, t, aspect);
        const auto kept = viewKeptPoints(t);
        const CameraPose fitted = centrePoseOnPoints(cameraForTime(currentSettings.CameraSpeed * t, currentSettings), aspect,
                                                     {std::span<const Vec3>(kept.data(), 8), 1}, {kept, 1});
        ASSERT_EQ(length(path.Eye - fitted.Eye) + length(path.Target - fitted.Target), 0);
        const double off = length(pose.Eye - path.Eye) + length(pose.Target - path.Target);
        farthest = std::max(farthest, off);
        if (mateFocusNow(t).Weight > 0) {
            left = true;
        } else {
            EXPECT_EQ(off, 0) << "at " << t;
            if (left && chess.Game.Phase == GamePhase::Waiting) back = true;
        }
        last = pose;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(back);
    EXPECT_GT(farthest, 0.5);
}

// The recorded Translated and Rotated calls applied to a point, as GL
// applies the matrix they leave (the last call first).
Vec3 throughRecordedMoves(Vec3 p) {
    const auto& calls = glCalls();
    for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
        if (c->name == "Translated") p = p + Vec3{c->args[0], c->args[1], c->args[2]};
        if (c->name != "Rotated") continue;
        // Rodrigues' rotation about the unit axis.
        const double a = c->args[0] * std::numbers::pi / 180;
        const Vec3 k = normalize({c->args[1], c->args[2], c->args[3]});
        p = p * std::cos(a) + cross(k, p) * std::sin(a) + k * (dot(k, p) * (1 - std::cos(a)));
    }
    return p;
}

// Plays library game `index` as the first of the run from time `start`
// until its last move has been made (its mate, if any, about to begin).
double playToTheLastMove(size_t index, double start) {
    startLibraryGameFirst(index, start);
    double now = start;
    while (now < start + 20000) {
        now += 0.05;
        updateChessGame(now);
        const GamePhase phase = chess.Game.Phase;
        if (phase == GamePhase::MateFade || phase == GamePhase::GameOver) break;
        if (phase == GamePhase::Waiting && chess.Game.ScriptIndex >= int64_t(chess.Game.Script.size())) break;
    }
    return now;
}

const Aspect kIssueAspects[] = {{"16:9", 16.0 / 9}, {"5:4", 1.25}, {"9:16", 9.0 / 16}};

// Every library game, at 16:9, 5:4 and 9:16: at its end each captured piece
// (every corner of its mesh, where it stands in its row) lies inside the
// picture; a mated king lies on the board, every corner of its mesh inside
// the squares and above the board; and once the next game has faded in
// after it, the camera is back at the pose that centres the board (within
// 2% of the view's width, the 152 x 112 preview as well).
TEST_F(ViewCameraTest, EveryGameEndsInThePictureAndOnTheBoard) {
    size_t mates = 0;
    for (size_t index = 0; index < historicalLibrary().GameCount; ++index) {
        SCOPED_TRACE(testing::Message() << "game " << index);
        resetRunState();
        useQuickGameSettings();
        startRun();
        double now = playToTheLastMove(index, 13.7 * double(index));
        for (const Aspect& a : kIssueAspects) {
            const CameraPose pose = viewPoseNow(now, a.Value);
            for (const auto& row : chess.CapturedPieces)
                for (size_t j = 0; j < row.size(); ++j) {
                    const CapturedTransform t = capturedPieceTransform(row, j, row[j].CapturedByWhite, now);
                    const Mesh& mesh = *pieceMesh(scene, row[j].Kind);
                    const double s = capturedPieceScale();
                    for (const Triangle& f : mesh.Faces)
                        for (const Vec3& v : {f.A, f.B, f.C}) {
                            const Vec3 turned = rotateViewOffset(v.X * s, v.Y * s, v.Z * s, t.Angle);
                            ASSERT_LE(reach(pose, a.Value, turned + Vec3{t.X, t.Y, t.Z}), 1 + 1e-9) << a.Name << " entry " << j;
                        }
                }
        }
        if (chess.Game.Phase != GamePhase::MateFade) continue;
        ++mates;
        while (chess.Game.Phase != GamePhase::MateHold) updateChessGame(now += 0.05);
        const int64_t king = chess.Game.MateKingID;
        ASSERT_GE(king, 0);
        installGlRecorder();
        applyPiecePoseGL(piecePose(chess.Game, king, chess.Game.Pieces[size_t(king)], now));
        for (const Triangle& f : pieceMesh(scene, PieceKind::King)->Faces)
            for (const Vec3& v : {f.A, f.B, f.C}) {
                const Vec3 p = throughRecordedMoves(v);
                ASSERT_LE(std::max(std::fabs(p.X), std::fabs(p.Y)), kBoardHalfSide) << "off the board";
                ASSERT_GE(p.Z, -1e-9) << "through the board";
            }
        while (chess.Game.Phase != GamePhase::NewGame) updateChessGame(now += 0.05);
        while (chess.Game.Phase == GamePhase::NewGame) updateChessGame(now += 0.05);
        for (const Aspect& a : {Aspect{"preview 152x112", 152.0 / 112}, kIssueAspects[0], kIssueAspects[1], kIssueAspects[2]}) {
            const auto [left, right] = acrossView(viewPoseNow(now, a.Value), a.Value, boardOutlinePoints());
            EXPECT_LE(std::fabs(left + right) / 2, 0.04) << a.Name << ": centred within 2% of the width";
        }
    }
    EXPECT_GT(mates, 100u);
}

// A game that ends without a mate gives the camera nothing to turn to.
TEST_F(ViewCameraTest, NoTurnWithoutAMate) {
    startRun();
    chess.Game.Phase = GamePhase::GameOver;
    EXPECT_EQ(mateFocusNow(chess.Game.PhaseStart + 0.5).Weight, 0);
    chess.Game.Phase = GamePhase::NewGame;
    EXPECT_EQ(mateFocusNow(chess.Game.PhaseStart + 0.5).Weight, 0);
    chess.Game.PreviousMateKingPos = Vec3{3.5, 3.5, 0.02};
    EXPECT_NEAR(mateFocusNow(chess.Game.PhaseStart + kNewGameSec / 2).Weight, 0.5, 1e-12);
    EXPECT_EQ(mateFocusNow(chess.Game.PhaseStart + kNewGameSec).Weight, 0);
}
}  // namespace
