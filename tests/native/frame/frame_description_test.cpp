// What a frame shows, read from the descriptions of its views: the real
// scene and driver, a capture with the hand, a mate, and views of two
// aspects; and that drawing a description reads nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "burst/explosion.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "mate_play.h"
#include "saver/run.h"

namespace {
constexpr double kFrameSec = 1.0 / 60;
const FrameView kView{0, 0, 1280, 720};

class FrameDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        installGlNoop();
        currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
        currentSettings.MoveGapSec = 0.1;
        currentSettings.ShowMovingHand = true;
        currentSettings.HandOpacity = 100;
        startRun();
    }
    void TearDown() override { resetRunState(); }

    // Advances the run frame by frame until the game reaches `phase` (at
    // most a few minutes of game time); the description of that frame.
    bool runUntil(GamePhase phase) {
        for (int i = 0; i < 60 * 600; ++i) {
            now += kFrameSec;
            run = advanceRun(currentSettings, now);
            if (chess.Game.Phase == phase) return true;
        }
        return false;
    }
    FrameDescription describe() const { return describeView(currentSettings, kView, run); }

    double now = 0;
    RunAdvance run;
};

const DrawnPiece& pieceWithIndex(const FrameDescription& f, int64_t index) {
    for (const DrawnPiece& p : f.Pieces)
        if (p.Index == index) return p;
    ADD_FAILURE() << "no piece " << index;
    return f.Pieces.front();
}

TEST_F(FrameDescriptionTest, ACaptureIsDescribedPhaseByPhase) {
    ASSERT_TRUE(runUntil(GamePhase::CaptureGlow));
    const int64_t captured = chess.Game.Pending.CaptureID, mover = chess.Game.Pending.PieceID;
    const size_t rowEntries = chess.CapturedPieces[0].size() + chess.CapturedPieces[1].size();
    {
        const FrameDescription f = describe();
        ASSERT_EQ(f.Pieces.size(), chess.Game.Pieces.size());
        for (const DrawnPiece& p : f.Pieces) {
            if (!chess.Game.Pieces[size_t(p.Index)].Alive) {
                EXPECT_TRUE(p.Visual.Hidden) << p.Index;
                continue;
            }
            EXPECT_EQ(p.Visual.Glow, p.Index == captured) << p.Index;
            EXPECT_FALSE(p.Visual.Hidden) << p.Index;
            EXPECT_EQ(p.Visual.Alpha, 1.0) << p.Index;
            EXPECT_EQ(p.Pose.Pos.X, chess.Game.Pieces[size_t(p.Index)].Pos.X);
        }
        EXPECT_FALSE(f.Burst.Shown);
        // The hand holds the moving piece, closed, from its own side.
        const PieceInstance& moving = chess.Game.Pieces[size_t(mover)];
        ASSERT_TRUE(f.Hand.Shown);
        EXPECT_EQ(f.Hand.Closure, 1.0);
        EXPECT_EQ(f.Hand.Approach, 0.0);
        EXPECT_EQ(f.Hand.White, moving.White);
        EXPECT_EQ(f.Hand.At.X, moving.Pos.X);
        EXPECT_GT(f.Hand.At.Z, moving.Pos.Z);
        EXPECT_EQ(f.Hand.TurnDeg, moving.White ? 0 : 180);
        ASSERT_NE(f.Hand.Pose, nullptr);
        EXPECT_FALSE(f.Hand.Pose->empty());
    }

    // The burst: the captured piece is hidden and flies apart where it
    // stood, outwards and fading, as one fragment per triangle.
    ASSERT_TRUE(runUntil(GamePhase::CaptureBurst));
    const FrameDescription first = describe();
    EXPECT_TRUE(pieceWithIndex(first, captured).Visual.Hidden);
    ASSERT_TRUE(first.Burst.Shown);
    const PieceInstance& victim = chess.Game.Pieces[size_t(captured)];
    EXPECT_EQ(first.Burst.Pose.Pos.X, victim.Pos.X);
    EXPECT_EQ(first.Burst.Pose.Pos.Y, victim.Pos.Y);
    EXPECT_FALSE(first.Burst.Pose.Toppling);
    ASSERT_EQ(first.Burst.Fragments.size(), fragmentFaces(*pieceMesh(scene, victim.Kind)).size());
    for (int i = 0; i < 20; ++i) run = advanceRun(currentSettings, now += kFrameSec);
    ASSERT_EQ(chess.Game.Phase, GamePhase::CaptureBurst);
    const FrameDescription later = describe();
    const auto spread = [](const DrawnBurst& b) {
        double sum = 0;
        for (const DrawnFragment& f : b.Fragments) sum += std::sqrt(dot(f.Offset, f.Offset));
        return sum / double(b.Fragments.size());
    };
    EXPECT_GT(spread(later.Burst), spread(first.Burst));
    EXPECT_LT(later.Burst.Colour[3], first.Burst.Colour[3]);
    for (const DrawnFragment& f : later.Burst.Fragments) EXPECT_GT(f.Offset.Z, 0) << "fragments fly upwards";

    // Then the captured piece joins its row, fading in.
    ASSERT_TRUE(runUntil(GamePhase::Move));
    const FrameDescription moving = describe();
    ASSERT_EQ(moving.Captured.size(), rowEntries + 1);
    EXPECT_FALSE(moving.Burst.Shown);
    bool fadingIn = false;
    for (const DrawnCapturedPiece& e : moving.Captured) fadingIn = fadingIn || e.Fade < 1;
    EXPECT_TRUE(fadingIn);
}

TEST_F(FrameDescriptionTest, AMateTopplesTheKingAndHidesTheLosingSide) {
    currentSettings.ShowMovingHand = false;
    startRun();
    ASSERT_TRUE(playGameToMate(2, 0, now));  // the Opera Game ends in mate
    run = advanceRun(currentSettings, now);
    const FrameDescription f = describe();
    const int64_t king = chess.Game.MateKingID;
    ASSERT_GE(king, 0);
    const DrawnPiece& fallen = pieceWithIndex(f, king);
    EXPECT_TRUE(fallen.Pose.Toppling);
    EXPECT_EQ(fallen.Pose.TipDeg, 90);
    EXPECT_TRUE(fallen.Visual.Glow);
    for (const DrawnPiece& p : f.Pieces) {
        if (p.Index == king || !chess.Game.Pieces[size_t(p.Index)].Alive) continue;
        EXPECT_EQ(p.Visual.Hidden, p.White == chess.Game.MateLosingWhite) << p.Index;
        EXPECT_FALSE(p.Pose.Toppling) << p.Index;
    }
    EXPECT_FALSE(f.Hand.Shown);
    EXPECT_GT(run.Focus.Weight, 0) << "the camera turns to the king";
}

TEST_F(FrameDescriptionTest, EachViewHasItsOwnCameraAndProjection) {
    ASSERT_TRUE(runUntil(GamePhase::Move));
    const FrameView views[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {0, 0, 152, 112}};
    for (const FrameView& v : views) {
        const FrameDescription f = describeView(currentSettings, v, run);
        SCOPED_TRACE(std::to_string(v.Width) + " x " + std::to_string(v.Height));
        EXPECT_EQ(f.View.X, v.X);
        EXPECT_EQ(f.View.Width, v.Width);
        EXPECT_NEAR(f.View.Right / f.View.Top, double(v.Width) / v.Height, 1e-12);
        EXPECT_NEAR(f.View.Top, kNearPlane * std::tan(std::acos(-1.0) * f.Camera.FieldOfView / 360), 1e-15);
        EXPECT_EQ(f.View.Near, kNearPlane);
        EXPECT_EQ(f.View.Far, kFarPlane);
        EXPECT_EQ(f.Now, now);
        EXPECT_EQ(f.Pieces.size(), chess.Game.Pieces.size());
    }
    // A narrower view keeps the board in sight from farther away.
    const CameraPose wide = describeView(currentSettings, views[0], run).Camera;
    const CameraPose narrow = describeView(currentSettings, FrameView{0, 0, 600, 1000}, run).Camera;
    EXPECT_GE(std::sqrt(dot(narrow.Eye - narrow.Target, narrow.Eye - narrow.Target)),
              std::sqrt(dot(wide.Eye - wide.Target, wide.Eye - wide.Target)));
}

// Every call and argument as GL draws them (a list's contents where it is
// called), to compare two sendings.
std::vector<std::string> sentCalls() {
    std::vector<std::string> out;
    for (const GlCall& c : glCallsAsDrawn()) {
        std::string line = c.name;
        for (double a : c.args) line += " " + std::to_string(a);
        out.push_back(line);
    }
    return out;
}

TEST_F(FrameDescriptionTest, DrawingADescriptionReadsNoRecord) {
    for (RenderModeChoice mode :
         {RenderModeChoice::Wireframe, RenderModeChoice::Solid, RenderModeChoice::SolidWireframe}) {
        currentSettings.RenderMode = mode;
        currentSettings.DisplayCapturedPieces = true;
        startRun();
        now = 0;
        ASSERT_TRUE(runUntil(GamePhase::CaptureGlow));
        ASSERT_TRUE(runUntil(GamePhase::Move));  // a capture has been recorded: a row shows
        const FrameDescription f = describe();
        installGlRecorder();
        drawViewGL(f);
        const std::vector<std::string> first = sentCalls();
        ASSERT_GT(first.size(), 1000u);

        // Everything a game changes does change; the drawing does not.
        for (PieceInstance& p : chess.Game.Pieces) {
            p.Pos = p.Pos + Vec3{1, 1, 1};
            p.Alive = !p.Alive;
        }
        chess.Game.Phase = GamePhase::MateHold;
        chess.Game.Pending = ChessMove{};
        chess.Game.MateKingID = 3;
        chess.CapturedPieces = {};
        installGlRecorder();
        drawViewGL(f);
        EXPECT_EQ(sentCalls(), first) << "render mode " << int(mode);
        installGlNoop();
    }
}

}  // namespace
