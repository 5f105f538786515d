// The pieces mirrored in the board: below the board's plane with every
// winding and the light mirrored, seen through the reflecting squares only,
// nearest first, fading with depth, and the board's depth put back after.
#include <gtest/gtest.h>

#include <vector>

#include "app/settings.h"
#include "draw/frame_description.h"
#include "gl_recorder.h"
#include "pass_fixture.h"
#include "saver/run.h"
#include "shadows/board_stencil.h"
#include "shadows/reflection_pass.h"

namespace {
class ReflectionPassTest : public BoardPassTest {
protected:
    void SetUp() override {
        BoardPassTest::SetUp();
        frame.Reflections = true;
        frame.Camera.Eye = {0, -10, 6};
    }
};

// The pieces' translations between the mirror and its undoing, in order.
std::vector<Vec3> mirroredPieces() {
    std::vector<Vec3> at;
    bool mirrored = false;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Scaled" && c.args == std::vector<double>{1, 1, -1}) mirrored = true;
        if (c.name == "FrontFace" && c.args[0] == GL_CCW) mirrored = false;
        if (mirrored && c.name == "Translated" && c.List == 0) at.push_back({c.args[0], c.args[1], c.args[2]});
    }
    return at;
}

TEST_F(ReflectionPassTest, MirrorsEachShownPieceNearestFirst) {
    frame.Pieces = {piece({0.5, 3.5, 0}), piece({0.5, -3.5, 0}), piece({1.5, 0.5, 0}, 1, true),
                    piece({2.5, 0.5, 0}, 0), piece({-0.5, 0.5, 0}, 0.5)};
    drawReflectionsGL(frame);
    const std::vector<Vec3> at = mirroredPieces();
    ASSERT_EQ(at.size(), 3u) << "the hidden and faded-out pieces are not mirrored\n" << glCallSummary();
    EXPECT_EQ(at[0].Y, -3.5) << "the eye stands at -y";
    EXPECT_EQ(at[1].X, -0.5);
    EXPECT_EQ(at[2].Y, 3.5);
    // The mirror turns the faces' winding and the light with the pieces: the
    // light is placed after the mirror is applied.
    const std::vector<std::string> names = glCallNames();
    const auto first = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(first("Scaled"), first("Lightfv"));
    EXPECT_EQ(countGlCalls("FrontFace", GL_CW), 1);
    EXPECT_EQ(countGlCalls("FrontFace", GL_CCW), 1);
    // A fading piece's reflection fades with it.
    bool halfMaterial = false;
    for (const GlCall& c : glCalls())
        if (c.name == "Materialfv" && c.args[1] == GL_AMBIENT_AND_DIFFUSE && c.args[5] == 0.5f) halfMaterial = true;
    EXPECT_TRUE(halfMaterial);
}

TEST_F(ReflectionPassTest, SeenThroughTheReflectingSquaresOfTheSet) {
    struct Case {
        BoardSetChoice set;
        int quads;
    };
    for (const Case c : {Case{BoardSetChoice::Classic, 32}, Case{BoardSetChoice::Walnut, 1},
                         Case{BoardSetChoice::Marble, 1}, Case{BoardSetChoice::Tournament, 1}}) {
        SCOPED_TRACE(int(c.set));
        resetRunState();
        installGlRecorder();
        frame.BoardSet = c.set;
        drawReflectionsGL(frame);
        // The squares are sent twice: their depth pushed back, then put back.
        int corners = 0;
        for (const GlCall& c2 : glCallsAsDrawn()) corners += c2.name == "Vertex3d" && c2.List != 0;
        EXPECT_EQ(corners, 2 * 4 * c.quads);
        if (c.set == BoardSetChoice::Classic) {
            // Only light squares: a1 (file 0, rank 0) is dark, b1 is light.
            bool a1 = false, b1 = false;
            for (const GlCall& v : glCalls()) {
                if (v.name != "Vertex3d" || v.List == 0) continue;
                if (v.args == std::vector<double>{-4, -4, 0}) a1 = true;
                if (v.args == std::vector<double>{-3, -4, 0}) b1 = true;
            }
            EXPECT_FALSE(a1);
            EXPECT_TRUE(b1);
        }
    }
}

TEST_F(ReflectionPassTest, KeepsToTheBoardAndLeavesTheStateAsFound) {
    frame.Pieces = {piece({0.5, 0.5, 0})};
    drawReflectionsGL(frame);
    const GlState state = glStateAfterCalls();
    for (GLenum cap : {GL_STENCIL_TEST, GL_BLEND, GL_TEXTURE_1D, GL_TEXTURE_GEN_S, GL_LIGHTING, GL_CULL_FACE})
        EXPECT_FALSE(state.isEnabled(cap)) << cap;
    // The mirrored piece is drawn where the stencil holds a reflecting
    // square's mark, set only over the board's own mark.
    GLenum lastFunc = 0;
    double lastRef = -1, lastMask = -1;
    bool pieceSeen = false;
    for (const GlCall& c : glCalls()) {
        if (c.name == "StencilFunc") {
            lastFunc = GLenum(c.args[0]);
            lastRef = c.args[1];
            lastMask = c.args[2];
        }
        if (c.name == "Translated" && c.List == 0) {
            pieceSeen = true;
            EXPECT_EQ(lastFunc, GL_EQUAL);
            EXPECT_EQ(lastRef, kStencilBoard | kStencilReflects);
            EXPECT_EQ(lastMask, kStencilBoard | kStencilReflects);
        }
    }
    EXPECT_TRUE(pieceSeen);
    // The depth range and test back as the frame uses them.
    EXPECT_EQ(glCalls().back().name, "Disable");
    std::vector<double> range;
    GLenum depthFunc = 0;
    for (const GlCall& c : glCalls()) {
        if (c.name == "DepthRange") range = c.args;
        if (c.name == "DepthFunc") depthFunc = GLenum(c.args[0]);
    }
    EXPECT_EQ(range, (std::vector<double>{0, 1}));
    EXPECT_EQ(depthFunc, GL_LEQUAL);
}

TEST_F(ReflectionPassTest, NothingWhenTheViewShowsNoReflections) {
    frame.Pieces = {piece({0.5, 0.5, 0})};
    frame.Reflections = false;
    drawReflectionsGL(frame);
    EXPECT_TRUE(glCalls().empty());
}

TEST(ReflectionOpacity, FadesFromTheBoardsTopToNothingAtTheFadeDepth) {
    EXPECT_DOUBLE_EQ(reflectionOpacity(0), kReflectionStrength);
    EXPECT_DOUBLE_EQ(reflectionOpacity(kReflectionFadeDepth), 0);
    EXPECT_DOUBLE_EQ(reflectionOpacity(2 * kReflectionFadeDepth), 0);
    double last = reflectionOpacity(0);
    for (int i = 1; i <= 20; ++i) {
        const double o = reflectionOpacity(kReflectionFadeDepth * i / 20);
        EXPECT_LT(o, last) << i;
        last = o;
    }
}
}  // namespace
