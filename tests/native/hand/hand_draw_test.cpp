#include "hand/hand_draw.h"
#include "frame_at.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

#include <numbers>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "hand/hand_pose.h"
#include "hand/hand_state.h"
#include "saver/run.h"
#include "state_printers.h"

namespace {

double S(double x) { return smootherstep(x); }

TEST(HandTimeline, PhasesGiveOpacityApproachAndClosure) {
    struct Case {
        const char* name;
        GamePhase phase;
        double elapsed;
        bool capture;
        HandMotion expected;
        size_t pose;  // of 33
    };
    const double a0 = 0.8;
    const double quietClose = S((0.5 - 0.38) / 0.62);
    const Case cases[] = {
        {"reach starts unseen", GamePhase::HandReach, 0, true, {0, 1, 0}, 0},
        {"reach halfway", GamePhase::HandReach, 0.29, true, {a0, 1 - S(0.5 / 0.72), S(0.21875)}, 2},
        {"reach done", GamePhase::HandReach, 0.58, true, {a0, 0, 1}, 32},
        {"glow holds the grip", GamePhase::CaptureGlow, 0.3, true, {a0, 0, 1}, 32},
        {"burst holds the grip", GamePhase::CaptureBurst, 5, true, {a0, 0, 1}, 32},
        {"quiet move reaches in", GamePhase::Move, 0.12 * 1.32, false, {a0, 1 - S(0.5 / 0.72), quietClose}, 2},
        {"quiet move holds", GamePhase::Move, 0.5 * 1.32, false, {a0, 0, 1}, 32},
        {"capture move already holds", GamePhase::Move, 0.1 * 1.32, true, {a0, 0, 1}, 32},
        // Letting go: opaque while the hand opens and draws back along its
        // arm, fading only at the end, far out of the picture.
        {"fingers open", GamePhase::Move, (0.84 + 0.16 * 0.2) * 1.32, true, {a0, 0, 1 - S(0.5), kHandExitReach * S(0.05 / 0.85)}, 16},
        {"release halfway", GamePhase::Move, 0.92 * 1.32, true, {a0, 0, 0, kHandExitReach * S(0.35 / 0.85)}, 0},
        {"fading far out", GamePhase::Move, (0.84 + 0.16 * 0.925) * 1.32, true, {0.5 * a0, 0, 0, kHandExitReach * S(0.775 / 0.85)}, 0},
        {"release done", GamePhase::Move, 1.32, false, {0, 0, 0, kHandExitReach}, 0},
        {"between moves", GamePhase::Waiting, 0.2, false, {0, 1, 0}, 0},
        {"mate", GamePhase::MateFade, 0.2, false, {0, 1, 0}, 0},
        {"new game", GamePhase::NewGame, 0.2, false, {0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandMotion m = handMotionForPhase(c.phase, c.elapsed, c.capture, a0);
        EXPECT_NEAR(m.Alpha, c.expected.Alpha, 1e-12);
        EXPECT_NEAR(m.Approach, c.expected.Approach, 1e-12);
        EXPECT_NEAR(m.Closure, c.expected.Closure, 1e-12);
        EXPECT_NEAR(m.Withdraw, c.expected.Withdraw, 1e-9);
        EXPECT_EQ(handPoseIndex(m.Closure, 33), c.pose);
    }
    const HandMotion half = handMotionForPhase(GamePhase::HandReach, 0.29, true, 1);
    EXPECT_NEAR(half.Approach, 0.1705, 1e-4);
    EXPECT_NEAR(half.Closure, 0.0733, 1e-4);
}

TEST(HandTimeline, PoseIndexRoundsHalvesUpAndStaysInRange) {
    // The closure is scaled by count - 1, so 0.5 / 32 lands exactly on 0.5 and goes up to pose 1.
    EXPECT_EQ(handPoseIndex(0.5 / 32, 33), 1u);
    EXPECT_EQ(handPoseIndex(0.49 / 32, 33), 0u);
    EXPECT_EQ(handPoseIndex(-0.3, 33), 0u);
    EXPECT_EQ(handPoseIndex(1.7, 33), 32u);
    // NaN has to be caught before the conversion to an index, because converting it to an integer
    // is undefined in C++.
    EXPECT_EQ(handPoseIndex(std::nan(""), 33), 0u);
    // With a single pose the scale is 0, so any closure gives the first pose.
    EXPECT_EQ(handPoseIndex(0.6, 1), 0u);
}

// At the grip (closure 1, approach 0) the hand stands at the anchor its poses
// were fitted for, mirrored for Black.
TEST(HandPlacement, GripPositionIsTheFittingAnchor) {
    const PieceGripTarget grip{0.9, 0.22, 0.6, 1.4};
    const Vec3 pos{1.5, -0.5, 0.02};
    const Vec3 anchor = handGripAnchorLocal(grip);
    const Vec3 white = handPlacement(pos, true, grip, 0, 1);
    const Vec3 black = handPlacement(pos, false, grip, 0, 1);
    EXPECT_NEAR(white.X - pos.X, anchor.X, 1e-12);
    EXPECT_NEAR(white.Y - pos.Y, anchor.Y, 1e-12);
    EXPECT_NEAR(white.Z - pos.Z, anchor.Z, 1e-12);
    EXPECT_NEAR(black.Y - pos.Y, -anchor.Y, 1e-12);
    EXPECT_NEAR(black.Z, white.Z, 1e-12);
    // Far back and up: White's hand out along the arm's line, open (slid
    // back along its own length); withdrawing goes the same way, Black's
    // hand turned half round.
    const Vec3 line = handArmLine();
    const Vec3 far = handPlacement(pos, true, grip, 1, 0) - white;
    EXPECT_VEC_NEAR(far, (line * kHandApproachReach + Vec3{0, -kHandGripSlide, kHandGripSlide}), 1e-12);
    for (bool isWhite : {true, false}) {
        const Vec3 held = handPlacement(pos, isWhite, grip, 0, 1);
        const Vec3 out = handPlacement(pos, isWhite, grip, 0, 1, 2) - held;
        const double side = isWhite ? 1 : -1;
        EXPECT_VEC_NEAR(out, (Vec3{side * line.X, side * line.Y, line.Z} * 2), 1e-12);
    }
}

// Pose i of the test table is one triangle lifted to z = i, followed by a
// degenerate one.
class HandDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        currentSettings.ShowMovingHand = true;
        currentSettings.HandOpacity = 100;
        chess.Game.Active = true;
        chess.Game.PhaseStart = 10;
        PieceInstance pawn;
        pawn.ID = 0;
        pawn.Kind = PieceKind::Pawn;
        pawn.White = true;
        pawn.Pos = {0.5, -2.5, 0.02};
        chess.Game.Pieces = {pawn};
        chess.Game.Pending.PieceID = 0;
        chess.Game.Pending.CaptureID = 5;
        byKind(scene.GripTargetByKind, PieceKind::Pawn) = {0.5, 0.18, 0.46, 0.8};
        // Pose i: a triangle at height i, a degenerate one, and a triple
        // reaching past the pose's points.
        std::vector<HandPose> poses(33);
        for (size_t i = 0; i < poses.size(); ++i) {
            const double z = double(i);
            poses[i] = {{0, 0, z}, {2, 0, z}, {0, 0, z + 1}, {1, 1, z}, {2, 2, z}, {3, 3, z}};
        }
        handState.PosesByKind[PieceKind::Pawn] = poses;
        handState.Triangles = {{0, 1, 2}, {3, 4, 5}, {0, 1, 6}};
        installGlRecorder();
    }
    void TearDown() override { resetRunState(); }

    // z of the drawn pose's first vertex: its index in the table.
    static int drawnPose() {
        // Vertices are recorded before any matrix is applied, so z is still the value from the
        // pose table.
        for (const GlCall& c : glCalls())
            if (c.name == "Vertex3d") return int(c.args[2]);
        // No vertex was drawn; -1 matches no pose.
        return -1;
    }
    static std::vector<GlCall> named(const std::string& name) {
        std::vector<GlCall> out;
        for (const GlCall& c : glCalls())
            if (c.name == name) out.push_back(c);
        return out;
    }
};

TEST_F(HandDrawTest, NothingIsDrawnWithoutAHandToShow) {
    struct Case {
        const char* name;
        void (*change)();
    };
    const Case cases[] = {
        {"hand switched off", [] { currentSettings.ShowMovingHand = false; }},
        {"opacity 0", [] { currentSettings.HandOpacity = 0; }},
        {"no game", [] { chess.Game.Active = false; }},
        {"between moves", [] { chess.Game.Phase = GamePhase::Waiting; }},
        {"mate", [] { chess.Game.Phase = GamePhase::MateHold; }},
        {"reach just begun", [] { chess.Game.Phase = GamePhase::HandReach; }},
        {"no such piece", [] { chess.Game.Pending.PieceID = 7; }},
        {"negative piece", [] { chess.Game.Pending.PieceID = -1; }},
        {"piece captured", [] { chess.Game.Pieces[0].Alive = false; }},
        {"kind without poses", [] { chess.Game.Pieces[0].Kind = PieceKind::Queen; }},
        {"no poses at all", [] { handState.PosesByKind.clear(); }},
        {"empty pose list", [] { handState.PosesByKind[PieceKind::Pawn].clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        chess.Game.Phase = GamePhase::CaptureGlow;
        c.change();
        const FrameDescription frame = frameAt(10.0);
        EXPECT_FALSE(frame.Hand.Shown);
        drawMovingHandGL(frame);
        EXPECT_TRUE(glCalls().empty()) << glCallSummary();
    }
}

TEST_F(HandDrawTest, RecordedSequenceForAWhitePiece) {
    chess.Game.Phase = GamePhase::CaptureGlow;
    drawMovingHandGL(frameAt(10.3, 12));
    const std::vector<GlCall> calls = glCallsAsDrawn();
    size_t i = 0;
    while (i < calls.size() && calls[i].name != "CullFace") ++i;
    ASSERT_LT(i, calls.size()) << glCallSummary();
    EXPECT_GT(named("Lightfv").size(), 0u) << "the pieces' light is set up first";
    EXPECT_LT(size_t(std::find_if(calls.begin(), calls.end(), [](const GlCall& c) { return c.name == "Lightfv"; }) -
                     calls.begin()),
              i);

    const Vec3 at = handPlacement({0.5, -2.5, 0.02}, true, handHoldTarget(PieceKind::Pawn, byKind(scene.GripTargetByKind, PieceKind::Pawn)), 0, 1);
    const std::vector<std::pair<std::string, std::vector<double>>> expected = {
        {"CullFace", {GL_FRONT}},
        {"Enable", {GL_CULL_FACE}},
        {"Materialfv", {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.86f, 0.70f, 0.60f, 1}},
        {"Materialfv", {GL_FRONT_AND_BACK, GL_SPECULAR, 0.12f, 0.12f, 0.12f, 1}},
        {"Materialfv", {GL_FRONT_AND_BACK, GL_EMISSION, 0, 0, 0, 1}},
        {"Materialf", {GL_FRONT_AND_BACK, GL_SHININESS, 20}},
        {"PushMatrix", {}},
        {"Rotated", {12, 0, 0, 1}},
        {"Translated", {at.X, at.Y, at.Z}},
        {"Rotated", {0, 0, 0, 1}},
        {"Rotated", {-45, 1, 0, 0}},
        {"Begin", {GL_TRIANGLES}},
        {"Normal3d", {0, -1, 0}},
        {"Vertex3d", {0, 0, 32}},
        {"Vertex3d", {2, 0, 32}},
        {"Vertex3d", {0, 0, 33}},
        {"End", {}},
        {"PopMatrix", {}},
        {"Disable", {GL_CULL_FACE}},
        {"CullFace", {GL_BACK}},
        {"Disable", {GL_BLEND}},
        {"Disable", {GL_LIGHTING}},
        {"Disable", {GL_LIGHT0}},
        {"Disable", {GL_NORMALIZE}},
    };
    ASSERT_EQ(calls.size() - i, expected.size()) << glCallSummary();
    for (size_t k = 0; k < expected.size(); ++k) {
        const GlCall& c = calls[i + k];
        SCOPED_TRACE(::testing::Message() << "call " << k << ": " << c.name);
        EXPECT_EQ(c.name, expected[k].first);
        ASSERT_EQ(c.args.size(), expected[k].second.size());
        for (size_t a = 0; a < c.args.size(); ++a) EXPECT_NEAR(c.args[a], expected[k].second[a], 1e-12);
    }
}

TEST_F(HandDrawTest, BlackPieceHandComesFromTheOtherSideTurnedInTheSameSkin) {
    chess.Game.Pieces[0].White = false;
    chess.Game.Pieces[0].Pos = {-1.5, 2.5, 0.02};
    chess.Game.Phase = GamePhase::CaptureBurst;
    drawMovingHandGL(frameAt(10.3));
    const auto rotations = named("Rotated");
    ASSERT_EQ(rotations.size(), 3u);
    EXPECT_EQ(rotations[1].args, (std::vector<double>{180, 0, 0, 1}));
    EXPECT_EQ(rotations[2].args, (std::vector<double>{-45, 1, 0, 0}));
    const auto moves = named("Translated");
    ASSERT_EQ(moves.size(), 1u);
    const Vec3 anchor = handGripAnchorLocal(handHoldTarget(PieceKind::Pawn, byKind(scene.GripTargetByKind, PieceKind::Pawn)));
    EXPECT_NEAR(moves[0].args[0], -1.5, 1e-12);
    EXPECT_NEAR(moves[0].args[1], 2.5 - anchor.Y, 1e-12);
    EXPECT_NEAR(moves[0].args[2], 0.02 + anchor.Z, 1e-12);
    // The skin of White's hand, not a shade of the black pieces.
    const auto colour = named("Materialfv")[0].args;
    EXPECT_NEAR(colour[2], 0.86, 1e-6);
    EXPECT_NEAR(colour[3], 0.70, 1e-6);
    EXPECT_NEAR(colour[4], 0.60, 1e-6);
}

TEST_F(HandDrawTest, PoseAndOpacityFollowTheTimeline) {
    struct Case {
        GamePhase phase;
        double elapsed;
        int64_t capture;
        int pose;
        double alpha;
    };
    const Case cases[] = {
        {GamePhase::HandReach, 0.29, 5, 2, 0.6},
        {GamePhase::Move, (0.84 + 0.16 * 0.925) * 1.32, 5, 0, 0.3},
        {GamePhase::Move, 0.6, -1, 32, 0.6},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << " elapsed " << c.elapsed);
        currentSettings.HandOpacity = 60;
        chess.Game.Phase = c.phase;
        chess.Game.Pending.CaptureID = c.capture;
        const FrameDescription frame = frameAt(10 + c.elapsed);
        EXPECT_EQ(frame.Hand.Pose, &handState.PosesByKind[PieceKind::Pawn][size_t(c.pose)]);
        EXPECT_NEAR(frame.Hand.Alpha, c.alpha, 1e-12);
        drawMovingHandGL(frame);
        EXPECT_EQ(drawnPose(), c.pose);
        const auto materials = named("Materialfv");
        ASSERT_EQ(materials.size(), 3u);
        for (const GlCall& m : materials) EXPECT_NEAR(m.args[5], c.alpha, 1e-6);
        // Translucent: sent twice, depth first. The one triangle past the
        // points is skipped in both sendings, the degenerate one in the
        // lit sending only (it covers no pixel).
        EXPECT_EQ(named("Vertex3d").size(), 9u);
        const auto masks = named("ColorMask");
        ASSERT_EQ(masks.size(), 2u);
        EXPECT_EQ(masks[0].args, (std::vector<double>{0, 0, 0, 0}));
        EXPECT_EQ(masks[1].args, (std::vector<double>{1, 1, 1, 1}));
    }
}

// A knight's hop lifts the hand with the piece.
TEST_F(HandDrawTest, HandFollowsThePiecesHeight) {
    chess.Game.Phase = GamePhase::Move;
    chess.Game.Pending.CaptureID = -1;
    chess.Game.Pieces[0].Pos.Z = 0.9;
    const DrawnHand hand = frameAt(10 + 0.6).Hand;
    ASSERT_TRUE(hand.Shown);
    EXPECT_EQ(hand.Closure, 1.0);
    EXPECT_NEAR(hand.At.Z, 0.9 + handGripAnchorLocal(handHoldTarget(PieceKind::Pawn, byKind(scene.GripTargetByKind, PieceKind::Pawn))).Z, 1e-12);
}

}  // namespace

namespace {
// The wrist's open rim, found from the triangles at start-up: one loop of
// the built-in hand's edges, each as its one triangle runs it.
TEST(HandWrist, OpenEdgesAreTheWristRimAsItsTrianglesRunIt) {
    // A tetrahedron without its base: the base's three edges are open.
    const std::vector<std::array<int64_t, 3>> cup = {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    auto rim = openEdges(cup);
    // Sorted so that the test does not depend on the order in which the edges are found.
    std::sort(rim.begin(), rim.end());
    // An edge is open when only one triangle uses it. Edge 1-3 is run as 1 to 3 by the first
    // triangle and 3 to 1 by the second, so it drops out. Directions are kept: the last edge is
    // {2, 0}, not {0, 2}.
    EXPECT_EQ(rim, (std::vector<std::array<int64_t, 2>>{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_TRUE(openEdges({}).empty());

    const HandModel& hand = builtInHandModel();
    const auto wrist = openEdges(hand.Triangles);
    EXPECT_EQ(wrist.size(), 10u);
    // Looking at the start of each edge is enough, since in a closed loop every vertex starts one
    // edge.
    for (const auto& e : wrist) EXPECT_LT(hand.Vertices[size_t(e[0])].Y, -0.99);
}
}  // namespace

// The hand is drawn closed: after its triangles, a fan from the centre of
// the wrist's rim over every rim edge, wound as the surface beside it, so
// that the surface with its cap encloses the hand.
TEST_F(HandDrawTest, WristEndIsCapped) {
    // Pose: a cup (tetrahedron without its base) whose faces are wound
    // inwards, as the hand's are.
    std::vector<HandPose> poses(33, HandPose{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    handState.PosesByKind[PieceKind::Pawn] = poses;
    handState.Triangles = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}};
    // Derived from the triangles, so it must be set after them. The other drawing tests set no
    // rim, which is why their recordings hold no cap.
    handState.WristRim = openEdges(handState.Triangles);
    chess.Game.Phase = GamePhase::CaptureGlow;
    drawMovingHandGL(frameAt(10.2));
    const auto vertices = named("Vertex3d");
    ASSERT_EQ(vertices.size(), 18u);  // opaque: three faces and three cap triangles, once
    const auto at = [&](size_t i) { return Vec3{vertices[i].args[0], vertices[i].args[1], vertices[i].args[2]}; };
    // The mean of the three rim points (0, 0, 0), (1, 0, 0) and (0, 1, 0).
    const Vec3 centre{1.0 / 3, 1.0 / 3, 0};
    double volume = 0;
    for (size_t t = 0; t < 6; ++t) volume += dot(at(3 * t), cross(at(3 * t + 1), at(3 * t + 2))) / 6;
    EXPECT_NEAR(volume, -1.0 / 6, 1e-12) << "the cap closes the cup with the same winding";
    // Triangles 3 to 5 are the cap, and each ends in the centre: vertices 11, 14 and 17.
    for (size_t t = 3; t < 6; ++t) EXPECT_EQ(at(3 * t + 2).X, centre.X);
}

// The arm is drawn with the hand, the same for every pose: its forearm in
// the hand's skin, then its sleeve in the sleeve's colour; a fading arm is
// sent depth first too, so that the hand does not show through it.
TEST_F(HandDrawTest, ArmFollowsTheHandForearmInSkinSleeveInItsColour) {
    for (int opacity : {100, 50}) {
        SetUp();
        handState.Arm.Vertices = {{0, -1, 0}, {1, -1, 0}, {0, -2, 0}, {1, -2, 0}, {9, 9, 9}};
        // One forearm triangle, two of the sleeve and one reaching past the points.
        handState.Arm.Triangles = {{0, 1, 2}, {1, 3, 2}, {1, 3, 4}, {0, 1, 7}};
        handState.Arm.SkinTriangles = 1;
        SCOPED_TRACE(opacity);
        currentSettings.HandOpacity = opacity;
        chess.Game.Phase = GamePhase::CaptureGlow;
        drawMovingHandGL(frameAt(10.2));
        const auto colours = named("Materialfv");
        ASSERT_EQ(colours.size(), 6u) << glCallSummary();
        EXPECT_NEAR(colours[0].args[2], kHandSkin[0], 1e-6);
        EXPECT_NEAR(colours[3].args[2], kHandSleeve[0], 1e-6);
        EXPECT_NEAR(colours[3].args[4], kHandSleeve[2], 1e-6);
        EXPECT_NEAR(colours[3].args[5], opacity / 100.0, 1e-6);
        // Lit: the hand's triangle of the pose (z 32) and the forearm's, then
        // the sleeve's two; the degenerate and out-of-range ones are skipped.
        // Depth first: every triangle with points, the degenerate one too.
        const auto vertices = named("Vertex3d");
        const size_t sendings = opacity < 100 ? 2 : 1;
        ASSERT_EQ(vertices.size(), 3u * (4 + (sendings - 1) * 5)) << glCallSummary();
        const size_t lit = vertices.size() - 12;
        EXPECT_EQ(vertices[lit].args[2], 32);
        EXPECT_EQ(vertices[lit + 3].args[1], -1);
        EXPECT_EQ(vertices[lit + 6].args[1], -1);
        EXPECT_EQ(vertices[lit + 9].args[0], 1);
        EXPECT_EQ(vertices[lit + 11].args[0], 9);
    }
}

namespace {
// The hand and its arm are called from lists made in the first frame; the
// sleeve's material, which fades with the hand, is set anew in each.
TEST_F(HandDrawTest, TheSleeveFadesWithTheHandWhenItsListIsCalledAgain) {
    handState.Arm.Vertices = {{0, -1, 0}, {1, -1, 0}, {0, -2, 0}, {1, -2, 0}};
    handState.Arm.Triangles = {{0, 1, 2}, {1, 3, 2}};
    handState.Arm.SkinTriangles = 1;
    chess.Game.Phase = GamePhase::CaptureGlow;
    for (int opacity : {100, 40, 100}) {
        SCOPED_TRACE(opacity);
        currentSettings.HandOpacity = opacity;
        installGlRecorder();
        drawMovingHandGL(frameAt(10.2));
        const auto colours = named("Materialfv");
        ASSERT_EQ(colours.size(), 6u) << glCallSummary();
        EXPECT_NEAR(colours[3].args[2], kHandSleeve[0], 1e-6);
        EXPECT_NEAR(colours[3].args[5], opacity / 100.0, 1e-6);
        EXPECT_EQ(colours[3].List, 0u);  // set outside the lists
        // Blended only while see-through; the far side culled either way.
        EXPECT_EQ(countGlCalls("Enable", GL_BLEND), opacity < 100 ? 1 : 0);
        EXPECT_EQ(countGlCalls("Enable", GL_CULL_FACE), 1);
    }
    EXPECT_EQ(countGlCalls("NewList"), 0);  // the last frame made none
}
}  // namespace
