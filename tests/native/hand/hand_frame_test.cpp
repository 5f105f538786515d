// The frame draws the hand after the bursting fragments, only while a game runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings.h"
#include "burst/explosion.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "hand/hand_pose.h"
#include "hand/hand_state.h"
#include "saver/run.h"
#include "state_printers.h"

namespace {

// Index of the first (or last) recorded call matching.
template <typename Match>
long findCall(Match match, bool last = false) {
    // Without `last` the loop stops at the first match; with it, later matches keep overwriting
    // `found`. The result is -1 when nothing matched, so callers must check the sign before
    // comparing positions.
    const auto& calls = glCalls();
    long found = -1;
    for (size_t i = 0; i < calls.size(); ++i)
        if (match(calls[i])) {
            found = long(i);
            if (!last) break;
        }
    return found;
}

// The tilt of -45 degrees about the x axis marks the hand in the recording. Exact comparison works
// because all four numbers are whole.
bool isHandTilt(const GlCall& c) {
    return c.name == "Rotated" && c.args == std::vector<double>{-45, 1, 0, 0};
}

TEST(HandInFrame, DrawnAfterTheFragmentsWhileAGameRuns) {
    resetRunState();
    currentSettings.ShowMovingHand = true;
    currentSettings.RenderMode = RenderModeChoice::Solid;
    buildScene(sceneOptions(currentSettings));
    initChessGame(0);
    // One small triangle per pose for every kind.
    for (PieceKind kind : kAllPieceKinds)
        handState.PosesByKind[kind] = std::vector<HandPose>(33, HandPose{{0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}});
    // The single triangle indexes the three vertices given to each pose above, so poses and
    // triangles must be changed together.
    handState.Triangles = {{0, 1, 2}};
    double now = 0;
    // Steps the game by 0.02 s until it is at least 0.3 s into a capture burst. The limit of 4000
    // s ends the loop if no capture comes, and the assertion below then fails.
    while (!(chess.Game.Phase == GamePhase::CaptureBurst && now - chess.Game.PhaseStart >= 0.3) && now < 4000) {
        now += 0.02;
        updateChessGame(now);
    }
    ASSERT_EQ(chess.Game.Phase, GamePhase::CaptureBurst);

    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 800, 600, now));
    // The last fragment is moved out along its own direction.
    const int64_t burst = chess.Game.Pending.CaptureID;
    const PieceInstance& piece = chess.Game.Pieces[size_t(burst)];
    const size_t fragments = fragmentFaces(*pieceMesh(scene, piece.Kind)).size();
    const double spread = burstSpread(false, (now - chess.Game.PhaseStart) / kCaptureBurstSec);
    // The recorded doubles are compared exactly, so this offset has to come from the same
    // functions and the same `now` as the drawn frame.
    const Vec3 out = fragmentDirection(burst, int64_t(fragments - 1)) * spread;
    const long lastFragment = findCall([&](const GlCall& c) {
        return c.name == "Translated" && c.args == std::vector<double>{out.X, out.Y, out.Z};
    }, true);
    const long hand = findCall(isHandTilt);
    ASSERT_GE(lastFragment, 0) << "the burst draws its fragments";
    ASSERT_GE(hand, 0) << "the hand holds the capturing piece";
    // Both values are positions in the call log, so the larger one was drawn later.
    EXPECT_GT(hand, lastFragment);
    EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));

    // Only the game mode changes; scene, poses and time stay, so a missing tilt comes from the
    // mode alone.
    currentSettings.GameMode = GameModeChoice::NoGame;
    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 800, 600, now));
    EXPECT_LT(findCall(isHandTilt), 0);

    resetRunState();
}

}  // namespace
