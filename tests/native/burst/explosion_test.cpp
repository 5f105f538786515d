/*
 * Checks the burst that breaks a captured piece or a mated king into flying triangles. The
 * description is tested as plain data (whether it is shown, its colour, pose and fragment
 * offsets), and the drawing through a recorder of GL calls, which has to be installed before the
 * draw. The tests share the fixture's game state: two pieces, of which index 1 serves as the
 * captured one and index 0 as the king in most cases. startPhase puts the game into a phase that
 * begins at time 10, so 10.3 means 0.3 seconds into it.
 */
#include "burst/explosion.h"

#include <algorithm>

#include "frame_at.h"
#include "pieces_fixture.h"

namespace {
std::vector<double> xyz(Vec3 v) { return {v.X, v.Y, v.Z}; }

// The mesh is a member because the pieces are made from its address, and so it must last as long
// as the test.
class ExplosionTest : public PiecesTest {
protected:
    Mesh mesh = tinyMesh();
    void SetUp() override {
        PiecesTest::SetUp();
        // Eight fragments, so the spin offsets wrap around after seven.
        mesh.Faces.clear();
        // The corners run counter-clockwise seen from above, which makes each normal +z, and the X
        // of the first corner equals the fragment's index.
        for (int i = 0; i < 8; ++i) mesh.Faces.push_back({{double(i), 0, 0}, {double(i) + 1, 0, 0}, {double(i), 1, 0}});
        chess.Game.Pieces = {makePiece(&mesh, true, {0.5, -3.5, 0.02}), makePiece(&mesh, false, {1.5, 3.5, 0.02})};
    }
};
}  // namespace

TEST_F(ExplosionTest, NothingOutsideTheTwoBursts) {
    struct Case {
        const char* what;
        bool active;
        GamePhase phase;
        // There are two pieces, so index 2 is the first one past the end. The last case has a
        // valid capture index, which must not stand in for the missing king.
        int64_t capture, king;
    } cases[] = {
        {"no game", false, GamePhase::CaptureBurst, 1, -1},
        {"capture glow", true, GamePhase::CaptureGlow, 1, -1},
        {"mate hold", true, GamePhase::MateHold, -1, 0},
        {"capture burst without a capture", true, GamePhase::CaptureBurst, -1, -1},
        {"capture burst, index past the end", true, GamePhase::CaptureBurst, 2, -1},
        {"mate burst without a king", true, GamePhase::MateBurst, 1, -1},
    };
    for (const Case& c : cases) {
        startPhase(c.phase, c.capture, c.king, true);
        // Set after startPhase, so that the case's own value is the one in force.
        chess.Game.Active = c.active;
        const FrameDescription frame = frameAt(10.3);
        EXPECT_FALSE(frame.Burst.Shown) << c.what;
        installGlRecorder();
        drawGameExplosionGL(frame);
        // A burst that isn't shown must not even touch the GL state.
        EXPECT_TRUE(glCalls().empty()) << c.what << "\n" << glCallSummary();
    }
}

TEST_F(ExplosionTest, ColourAndDistanceOverTheBurst) {
    struct Case {
        const char* what;
        GamePhase phase;
        double elapsed;
        std::vector<double> colour;
        double distance;
    } cases[] = {
        {"capture start", GamePhase::CaptureBurst, 0, {1, 0.04, 0.01, 1}, 0},
        {"capture halfway", GamePhase::CaptureBurst, 0.36, {1, 0.13, 0.01, 0.825}, 2.3 * 0.25 + 0.09},
        {"capture end", GamePhase::CaptureBurst, 0.72, {1, 0.22, 0.01, 0.65}, 2.48},
        {"capture past the end", GamePhase::CaptureBurst, 5, {1, 0.22, 0.01, 0.65}, 2.48},
        {"mate start", GamePhase::MateBurst, 0, {1, 0.015, 0.005, 1}, 0},
        {"mate end", GamePhase::MateBurst, 0.85, {1, 0.095, 0.005, 0.5}, 3.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startPhase(c.phase, 1, 1, false);
        const DrawnBurst burst = describeBurst(chess.Game, scene, 10 + c.elapsed);
        ASSERT_TRUE(burst.Shown);
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(burst.Colour[k], c.colour[k], 1e-12) << k;
        ASSERT_EQ(burst.Fragments.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            // Directions depend on the piece's index as well as the fragment's. All fragments
            // share one distance, so at any moment they lie on a sphere around their starting
            // places.
            const Vec3 d = fragmentDirection(1, int64_t(i));
            EXPECT_NEAR(burst.Fragments[i].Offset.X, d.X * c.distance, 1e-12);
            EXPECT_NEAR(burst.Fragments[i].Offset.Y, d.Y * c.distance, 1e-12);
            EXPECT_NEAR(burst.Fragments[i].Offset.Z, d.Z * c.distance, 1e-12);
        }
    }
}

TEST_F(ExplosionTest, CaptureBurstSequenceAtStart) {
    startPhase(GamePhase::CaptureBurst, 1);
    installGlRecorder();
    drawGameExplosionGL(frameAt(10, 25));
    // Lit, blended fragments: the light is set while the view alone is
    // loaded, before the piece's frame is pushed.
    const auto& calls = glCalls();
    const auto push = std::find_if(calls.begin(), calls.end(), [](const GlCall& c) { return c.name == "PushMatrix"; });
    // Guards the indexing below, which reads up to push[3]; without any PushMatrix the difference
    // would be 0.
    ASSERT_GE(calls.end() - push, 4);
    EXPECT_TRUE(std::any_of(calls.begin(), push, [](const GlCall& c) { return c.name == "Lightfv"; }));
    EXPECT_EQ(push[1].args, (std::vector<double>{25, 0, 0, 1}));  // board angle
    EXPECT_EQ(push[2].args, (std::vector<double>{1.5, 3.5, 0.02}));
    EXPECT_EQ(push[3].name, "Rotated");
    // The piece at index 1 is turned half round, after the board's rotation and the move to its
    // square.
    EXPECT_NEAR(push[3].args[0], 180, 1e-12);
    // In the burst's colour, fading with its alpha; a share of their own
    // light keeps them red on the side turned from the lamp.
    const GlState state = glStateAfterCalls();
    const std::vector<double> base = state.Materials.at({GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE});
    const std::vector<double> own = state.Materials.at({GL_FRONT_AND_BACK, GL_EMISSION});
    EXPECT_NEAR(base[3], 1, 1e-6);
    EXPECT_GT(own[0], 0.2);
    // Loose ratios rather than exact values: the light it gives off must be clearly red, whatever
    // share of the colour is used.
    EXPECT_LT(own[1], 0.3 * own[0]);
    EXPECT_GT(base[0], 4 * base[1]);

    // At p = 0 the fragments sit in place but already turn by (i mod 7) * 11
    // degrees, each about its own axis.
    auto spins = callsNamed("Rotated");
    // The first two rotations belong to the board and the piece, so fragment i is found at 2 + i.
    ASSERT_EQ(spins.size(), 2u + 8u);
    for (size_t i = 0; i < 8; ++i) {
        const GlCall& r = spins[2 + i];
        Vec3 d = fragmentDirection(1, int64_t(i));
        // Fragment 6 turns by 66 degrees, and fragment 7 starts again at 0.
        EXPECT_DOUBLE_EQ(r.args[0], double(i % 7) * 11) << i;
        // The axis is the horizontal direction turned by a quarter, with fixed amounts added. Its
        // Z is above 0.7, because a fragment's direction has a Z above 0.2, so the axis can't
        // shrink to nothing.
        EXPECT_DOUBLE_EQ(r.args[1], d.Y + 0.2);
        EXPECT_DOUBLE_EQ(r.args[2], 0.15 - d.X);
        EXPECT_DOUBLE_EQ(r.args[3], d.Z + 0.5);
    }
    EXPECT_EQ(countGlCalls("Begin", GL_TRIANGLES), 8);
    // Each fragment is shaded by its own face's normal (here all face +z).
    const auto normals = callsNamed("Normal3d");
    ASSERT_EQ(normals.size(), 8u);
    for (const GlCall& n : normals) EXPECT_EQ(n.args, (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
    // The draw has to switch off what it switched on, or the lighting and blending would leak into
    // whatever is drawn next.
    for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_BLEND}) EXPECT_FALSE(state.isEnabled(cap)) << cap;
}

TEST_F(ExplosionTest, MatedKingBurstsFromItsFallenPose) {
    startPhase(GamePhase::MateBurst, -1, 0, true);
    const DrawnBurst burst = describeBurst(chess.Game, scene, 10.2);
    ASSERT_TRUE(burst.Shown);
    EXPECT_EQ(xyz(burst.Pose.Pos), (std::vector<double>{0.5, -3.5, 0.02}));
    EXPECT_TRUE(burst.Pose.Toppling);  // lying on its side
    EXPECT_EQ(burst.Pose.TipDeg, 90);
    // A captured piece bursts upright where it stands.
    startPhase(GamePhase::CaptureBurst, 1);
    const DrawnBurst capture = describeBurst(chess.Game, scene, 10.2);
    EXPECT_EQ(xyz(capture.Pose.Pos), (std::vector<double>{1.5, 3.5, 0.02}));
    EXPECT_FALSE(capture.Pose.Toppling);
}

TEST_F(ExplosionTest, FragmentFacesPreferredOverFaces) {
    Mesh split = tinyMesh();
    // The count and the coordinates differ from those of the ordinary faces, so both the source
    // and the order of the fragments show.
    split.FragFaces = {{{7, 7, 7}, {8, 7, 7}, {7, 8, 7}}, {{9, 9, 9}, {10, 9, 9}, {9, 10, 9}}};
    chess.Game.Pieces[1].Kind = kindForMesh(&split);
    startPhase(GamePhase::CaptureBurst, 1);
    const DrawnBurst burst = describeBurst(chess.Game, scene, 10.3);
    ASSERT_EQ(burst.Fragments.size(), 2u);
    EXPECT_EQ(xyz(burst.Fragments[0].Face.A), (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(xyz(burst.Fragments[1].Face.A), (std::vector<double>{9, 9, 9}));
}

TEST_F(ExplosionTest, PieceWithoutMeshStillLeavesLightingAndBlendingOff) {
    chess.Game.Pieces[1].Kind = kindForMesh(nullptr);
    startPhase(GamePhase::CaptureBurst, 1);
    installGlRecorder();
    drawGameExplosionGL(frameAt(10.3));
    EXPECT_EQ(countGlCalls("Begin"), 0);
    EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
    // Without this the state check below would pass trivially if nothing had been drawn. It also
    // sets a piece without a mesh apart from a burst that isn't shown, which makes no calls.
    ASSERT_FALSE(glCalls().empty());
    const GlState state = glStateAfterCalls();
    for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_BLEND}) EXPECT_FALSE(state.isEnabled(cap)) << cap;
}

TEST_F(ExplosionTest, FragmentDirections) {
    Vec3 d = fragmentDirection(0, 0);
    // With both indices 0 only the constant parts of the sums are left: 272, 1252 and 392.
    Vec3 raw{std::sin(1.731 * 272), std::sin(2.113 * 1252), 0.35 + 0.75 * std::abs(std::sin(0.913 * 392))};
    Vec3 want = raw * (1 / length(raw));
    EXPECT_DOUBLE_EQ(d.X, want.X);
    EXPECT_DOUBLE_EQ(d.Y, want.Y);
    EXPECT_DOUBLE_EQ(d.Z, want.Z);

    // Both indices enter the integer sums before the sines are taken.
    Vec3 e = fragmentDirection(31, 4000);
    // For piece 31 and fragment 4000 the first sum is 4061 + 188000 + 272 = 192333. Large indices
    // make a mistake in any factor visible, which the case with zeros can't do.
    Vec3 raw2{std::sin(1.731 * (131.0 * 31 + 47.0 * 4000 + 272)), std::sin(2.113 * (83.0 * 31 + 61.0 * 4000 + 1252)),
              0.35 + 0.75 * std::abs(std::sin(0.913 * (59.0 * 31 + 97.0 * 4000 + 392)))};
    EXPECT_NEAR(e.X, raw2.X / length(raw2), 1e-15);

    // Every fragment flies outwards and upwards along a unit direction.
    for (int64_t a = 0; a < 32; ++a)
        for (int64_t b = 0; b < 300; b += 7) {
            Vec3 v = fragmentDirection(a, b);
            ASSERT_NEAR(length(v), 1, 1e-12);
            // Before scaling, Z is at least 0.35 and X and Y are at most 1 in size. At worst the
            // scaled Z is 0.35 / sqrt(2.1225), about 0.24, so the limit of 0.2 holds for any
            // indices.
            ASSERT_GT(v.Z, 0.2);
        }
}
