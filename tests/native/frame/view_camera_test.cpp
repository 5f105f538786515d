#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "app/settings.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/view_camera.h"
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
                    ASSERT_LE(reach(viewCameraPose(now, a.Value), a.Value, {k.X, k.Y, k.Z + 0.25}), kMateViewShare + 1e-9)
                        << "game " << index << " from " << start << " s, " << a.Name << ", at " << now;
                now += 0.1;
                updateChessGame(now);
            }
        }
    }
    EXPECT_GT(mates, 100u);
}

// Where the kept points (the board's box and both captured rows at their
// full length) lie across a view: the leftmost and rightmost x (-1 to 1).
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
// stay inside every view, and wherever no mate draws the camera away they
// have as much room on the left as on the right.
TEST_F(ViewCameraTest, BoardAndRowsInsideAndCentredEveryFrameOfARun) {
    for (const Aspect& a : kWideAndTall) {
        SCOPED_TRACE(a.Name);
        resetRunState();
        startRun();
        int turned = 0, frames = 0;
        for (double t = 0; t < 180; t += 1.0 / 30, ++frames) {
            updateChessGame(t);
            const CameraPose pose = viewCameraPose(t, a.Value);
            const auto kept = viewKeptPoints(t);
            for (const Vec3& p : kept) ASSERT_LE(reach(pose, a.Value, p), 1 + 1e-9) << "at " << t;
            if (mateFocus(t).Weight > 0) {
                ++turned;
                continue;
            }
            const auto [left, right] = acrossView(pose, a.Value, kept);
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
    CameraPose last = viewCameraPose(now, aspect);
    bool left = false, back = false;
    double farthest = 0;
    for (double t = now; t < now + kMateFadeSec + kMateHoldSec + kMateBurstSec + kNewGameSec + 1; t += 1.0 / 240) {
        updateChessGame(t);
        const CameraPose pose = viewCameraPose(t, aspect);
        const Vec3 a = normalize(pose.Target - pose.Eye), b = normalize(last.Target - last.Eye);
        ASSERT_LT(length(pose.Eye - last.Eye), 0.06) << "at " << t;
        ASSERT_LT(length(pose.Target - last.Target), 0.06) << "at " << t;
        ASSERT_GT(dot(a, b), std::cos(0.01)) << "at " << t;
        const CameraPose path = viewCameraPath(t, aspect);
        const auto kept = viewKeptPoints(t);
        const CameraPose fitted = centrePoseOnPoints(cameraForTime(currentSettings.CameraSpeed * t, currentSettings), aspect, {kept, 1});
        ASSERT_EQ(length(path.Eye - fitted.Eye) + length(path.Target - fitted.Target), 0);
        const double off = length(pose.Eye - path.Eye) + length(pose.Target - path.Target);
        farthest = std::max(farthest, off);
        if (mateFocus(t).Weight > 0) {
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

// A game that ends without a mate gives the camera nothing to turn to.
TEST_F(ViewCameraTest, NoTurnWithoutAMate) {
    startRun();
    chess.Game.Phase = GamePhase::GameOver;
    EXPECT_EQ(mateFocus(chess.Game.PhaseStart + 0.5).Weight, 0);
    chess.Game.Phase = GamePhase::NewGame;
    EXPECT_EQ(mateFocus(chess.Game.PhaseStart + 0.5).Weight, 0);
    chess.Game.PreviousMateKingPos = Vec3{3.5, 3.5, 0.02};
    EXPECT_NEAR(mateFocus(chess.Game.PhaseStart + kNewGameSec / 2).Weight, 0.5, 1e-12);
    EXPECT_EQ(mateFocus(chess.Game.PhaseStart + kNewGameSec).Weight, 0);
}
}  // namespace
