// The pieces' shadows on the board: one per shown piece, captured entry and
// hand, as dark as the piece is opaque, flattened onto the board's plane
// from the light, kept to the board's unshadowed squares by the stencil.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/settings.h"
#include "draw/frame_description.h"
#include "gl_recorder.h"
#include "pass_fixture.h"
#include "pieces/lighting.h"
#include "saver/run.h"
#include "shadows/board_stencil.h"
#include "shadows/shadow_pass.h"

namespace {
// BoardPassTest::SetUp runs first because it resets the run and installs the recorder. Shadows is
// switched on afterwards for all tests of this fixture, and the one about an empty view turns it
// off again.
class ShadowPassTest : public BoardPassTest {
protected:
    void SetUp() override {
        BoardPassTest::SetUp();
        frame.Shadows = true;
    }
};

// The opacity of each shadow's tint (black, sent directly), in order.
std::vector<double> shadowTints() {
    std::vector<double> alphas;
    for (const GlCall& c : glCalls()) {
        // Calls recorded inside a display list carry a nonzero List, so this keeps only the
        // colours sent between lists, one for each shadow.
        if (c.name != "Color4f" || c.List != 0) continue;
        // An EXPECT, since gtest's ASSERT macros return without a value and this helper has one to
        // return.
        EXPECT_EQ(c.args[0] + c.args[1] + c.args[2], 0) << "a shadow's tint is black";
        alphas.push_back(c.args[3]);
    }
    return alphas;
}

// Runs each mix of pieces through a pass with a fresh recorder and compares the tints in drawing
// order, which differs from the order in frame.Pieces: the 0.4 piece is listed before the opaque
// one, yet the expected tints are d and then 0.4 * d.
TEST_F(ShadowPassTest, EachShownPieceCastsOneShadowAsDarkAsItIsOpaque) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> pieces;  // alpha, hidden
        std::vector<double> tints;                    // the full shadows first, then the fading ones
    };
    const double d = kShadowDarkness;
    const Case cases[] = {
        {"one opaque piece", {{1, false}}, {d}},
        {"a hidden piece casts none", {{1, true}, {1, false}}, {d}},
        {"a faded-out piece casts none", {{0, false}}, {}},
        {"a fading piece's shadow fades", {{0.4, false}, {1, false}}, {d, 0.4 * d}},
        {"the mate fade: every shadow with its piece", {{0.25, false}, {0.25, false}}, {0.25 * d, 0.25 * d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.Pieces.clear();
        for (auto [alpha, hidden] : c.pieces) frame.Pieces.push_back(piece({0.5, 0.5, 0}, alpha, hidden));
        // A new recorder for each case starts the call list empty; otherwise the tints and list
        // counts of earlier cases would add up.
        installGlRecorder();
        drawShadowsGL(frame);
        const std::vector<double> tints = shadowTints();
        // Has to stop the test on a mismatch, because the loop below indexes c.tints by the
        // positions in tints.
        ASSERT_EQ(tints.size(), c.tints.size());
        // The tolerance leaves room for Color4f taking floats while the expected values are
        // doubles.
        for (size_t i = 0; i < tints.size(); ++i) EXPECT_NEAR(tints[i], c.tints[i], 1e-6) << i;
        EXPECT_EQ(countGlCalls("CallList"), int(c.tints.size())) << "one list per shadow";
        EXPECT_EQ(countGlCalls("Normal3d"), 0) << "a shadow is not lit";
    }
}

// Draws a captured entry and a hand with no board pieces at all, so every tint and corner counted
// comes from these two. The arm adds corners but no tint of its own.
TEST_F(ShadowPassTest, CapturedPiecesAndTheHandWithItsArmCastShadowsToo) {
    DrawnCapturedPiece entry;
    entry.Mesh = &mesh;
    entry.X = 5.2;
    entry.Scale = 0.6;
    entry.Fade = 0.5;
    frame.Captured = {entry};
    const std::vector<Vec3> pose{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<std::array<int64_t, 3>> triangles{{0, 1, 2}, {0, 2, 7}};  // the second names no point
    // The arm's triangles index this list and not the hand's pose, so index 3 is valid here though
    // the pose has only three points.
    const std::vector<Vec3> armPoints{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    const std::vector<std::array<int64_t, 3>> arm{{0, 1, 2}, {1, 3, 2}};
    frame.Hand.Shown = true;
    frame.Hand.Alpha = 0.8;
    // The frame keeps pointers to these local vectors, so they must outlive each drawShadowsGL
    // call in this test, the ones in the last loop included.
    frame.Hand.Pose = &pose;
    frame.Hand.Triangles = &triangles;
    frame.Hand.ArmPoints = &armPoints;
    frame.Hand.ArmTriangles = &arm;
    drawShadowsGL(frame);
    const std::vector<double> tints = shadowTints();
    // Two tints for three meshes: the captured entry comes first at 0.5, then hand and arm
    // together at 0.8.
    ASSERT_EQ(tints.size(), 2u);
    EXPECT_NEAR(tints[0], 0.5 * kShadowDarkness, 1e-6);
    EXPECT_NEAR(tints[1], 0.8 * kShadowDarkness, 1e-6);
    EXPECT_EQ(countGlCalls("Scaled", 0.6), 1) << "the captured entry at its size";
    // The captured piece's triangle, the hand's (not the one naming no
    // point) and both of the arm's, each corner once.
    int corners = 0;
    for (const GlCall& c : glCalls()) corners += c.name == "Vertex3d" && c.List != 0;
    // Adds up to 3 + 3 + 6 = 12. Drawing the triangle that names point 7 would make it 15.
    EXPECT_EQ(corners, 3 * 1 + 3 * 1 + 3 * 2);

    // A hand that has faded out, or is not shown, casts none.
    for (double alpha : {0.0, 0.8}) {
        // With the captured entry gone, a tint could only come from the hand. The two rounds test
        // one reason each: alpha 0 while shown, then alpha 0.8 while not shown.
        frame.Captured.clear();
        frame.Hand.Alpha = alpha;
        frame.Hand.Shown = alpha == 0;
        installGlRecorder();
        drawShadowsGL(frame);
        EXPECT_TRUE(shadowTints().empty()) << alpha;
    }
}

TEST_F(ShadowPassTest, DrawsOnlyOnTheBoardsUnshadowedSquaresAndLeavesTheStateAsFound) {
    // One opaque and one half-faded piece, so the state is checked after both full and fading
    // shadows have been drawn.
    frame.Pieces = {piece({0.5, 0.5, 0}), piece({1.5, 0.5, 0}, 0.5)};
    drawShadowsGL(frame);
    const GlState state = glStateAfterCalls();
    EXPECT_FALSE(state.isEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(state.isEnabled(GL_BLEND));
    EXPECT_FALSE(state.isEnabled(GL_CULL_FACE));
    EXPECT_FALSE(state.isEnabled(GL_LIGHTING));
    EXPECT_TRUE(state.isEnabled(GL_DEPTH_TEST));
    // Before the first shadow: the stencil passes a board square without a
    // shadow (the board's mark, a reflecting square's too) and marks it.
    bool tested = false;
    // Stops at the first CallList, so only the state in force when the first shadow is drawn gets
    // checked.
    for (const GlCall& c : glCalls()) {
        if (c.name == "CallList") break;
        if (c.name == "StencilFunc") {
            // The comparison OpenGL makes for GL_EQUAL: stored value and reference are both
            // masked, then compared. The reflecting bit must therefore be outside the mask, while
            // the low bit that counts shadows must be inside it.
            const auto passes = [&](int stencil) { return (stencil & int(c.args[2])) == (int(c.args[1]) & int(c.args[2])); };
            EXPECT_EQ(c.args[0], GL_EQUAL);
            EXPECT_TRUE(passes(kStencilBoard));
            EXPECT_TRUE(passes(kStencilBoard | kStencilReflects));
            EXPECT_FALSE(passes(0)) << "off the board";
            EXPECT_FALSE(passes(kStencilBoard + 1)) << "shadowed";
            EXPECT_FALSE(passes((kStencilBoard | kStencilReflects) + 1)) << "shadowed, reflecting";
            tested = true;
        }
        // The third argument applies where stencil and depth tests both pass. Incrementing turns
        // kStencilBoard into kStencilBoard + 1, which the test above rejects, so overlapping
        // triangles darken a pixel once and not twice.
        if (c.name == "StencilOp") EXPECT_EQ(c.args[2], GL_INCR);
    }
    // Without this the test would also pass if no StencilFunc came before the first list, since
    // the checks in the loop would never run.
    EXPECT_TRUE(tested);
}

TEST_F(ShadowPassTest, CastFromTheShadowMeshWhereThePieceHasOne) {
    Mesh coarse;
    // Every corner lies at height 0.25, while the fixture's mesh has corners at 0.5 and 1, so the
    // z of a recorded vertex tells which mesh it came from.
    coarse.Faces = {{{0, 0, 0.25}, {0.5, 0, 0.25}, {0, 0.5, 0.25}}, {{0, 0, 0.25}, {0, 0.5, 0.25}, {-0.5, 0, 0.25}}};
    coarse.Closed = true;
    DrawnPiece withShadowMesh = piece({0.5, 0.5, 0});
    withShadowMesh.ShadowMesh = &coarse;
    DrawnCapturedPiece entry;
    entry.Mesh = &mesh;
    entry.ShadowMesh = &coarse;
    frame.Pieces = {withShadowMesh};
    frame.Captured = {entry};
    drawShadowsGL(frame);
    int corners = 0;
    for (const GlCall& c : glCalls()) {
        if (c.name != "Vertex3d" || c.List == 0) continue;
        ++corners;
        EXPECT_EQ(c.args[2], 0.25) << "a corner of the shadow mesh";
    }
    // Two casters, three corners, two faces: 12. If one caster fell back to the fixture's
    // single-face mesh, the count would be 9.
    EXPECT_EQ(corners, 2 * 3 * 2);
}

TEST_F(ShadowPassTest, NothingWhenTheViewShowsNoShadows) {
    frame.Pieces = {piece({0.5, 0.5, 0})};
    frame.Shadows = false;
    drawShadowsGL(frame);
    // Not even a state change may be sent, which is stricter than finding no tints.
    EXPECT_TRUE(glCalls().empty());
}

// Applies the matrix by hand to points below each light and checks the result geometrically,
// without repeating the matrix's formula. For the light {0, 0, 6} and the point {1, 2, 0.5}, the
// ray reaches z = 0 at about {1.09, 2.18, 0}.
TEST(PlanarShadowMatrix, PutsEachPointOnTheBoardAlongItsRayFromTheLight) {
    for (const Vec3 light : {Vec3{5.5, -3.5, 7}, Vec3{-2, 4, 5.3}, Vec3{0, 0, 6}}) {
        const std::array<double, 16> m = planarShadowMatrix(light);
        for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 0.5}, Vec3{-3.5, 3.5, 1.3}, Vec3{2, -1, 4}}) {
            // Elements are read column by column, as OpenGL lays out a matrix: m[4] is the first
            // row of the second column.
            const double x = m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12];
            const double y = m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13];
            const double z = m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14];
            const double w = m[3] * p.X + m[7] * p.Y + m[11] * p.Z + m[15];
            // Checked before the division below; a w of zero or less would make the projected
            // point meaningless.
            ASSERT_GT(w, 0);
            const Vec3 s{x / w, y / w, z / w};
            EXPECT_NEAR(s.Z, 0, 1e-12);
            // The light, the point and its shadow on one line.
            const Vec3 a = p - light, b = s - light;
            // The cross product of two vectors from the light is zero exactly when they are
            // parallel, but that also holds for opposite directions, hence the dot product after
            // it.
            const Vec3 cross{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
            EXPECT_NEAR(length(cross), 0, 1e-9);
            EXPECT_GT(dot(a, b), 0) << "away from the light";
        }
    }
}

}  // namespace
