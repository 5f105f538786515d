#include <gtest/gtest.h>

#include "frame/board.h"
#include "frame/frame.h"
#include "frame_at.h"
#include "geometry/scene.h"
#include "gl_recorder.h"

namespace {
struct Quad {
    double grey;
    Vec3 corners[4];
};

// Collects the quads of the board from the recorded calls.
std::vector<Quad> recordedQuads() {
    std::vector<Quad> quads;
    double grey = -1;
    int corner = 0;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Color4f") {
            grey = c.args[0];
            EXPECT_TRUE(c.args[1] == grey && c.args[2] == grey && c.args[3] == 1);
        }
        if (c.name == "Vertex3d") {
            if (corner == 0) quads.push_back({grey, {}});
            EXPECT_EQ(quads.back().grey, grey) << "a square of one colour";
            quads.back().corners[corner] = {c.args[0], c.args[1], c.args[2]};
            corner = (corner + 1) % 4;
        }
    }
    return quads;
}

TEST(BoardTest, SixtyFourSquaresAlternatingFromBlackA1) {
    installGlRecorder();
    drawBoardGL(frameAt(0));
    auto quads = recordedQuads();
    ASSERT_EQ(quads.size(), 64u);
    EXPECT_EQ(countGlCalls("Begin", GL_QUADS), 1);
    EXPECT_EQ(countGlCalls("DrawArrays"), 1);  // all of it sent at once
    struct Case {
        int index;
        double centreX, centreY, grey;
    };
    for (const Case& c : {Case{0, -3.5, -3.5, 0}, Case{1, -2.5, -3.5, 1}, Case{8, -3.5, -2.5, 1},
                          Case{63, 3.5, 3.5, 0}}) {
        const Quad& q = quads[c.index];
        EXPECT_EQ(q.grey, c.grey) << c.index;
        double cx = 0, cy = 0;
        for (const Vec3& v : q.corners) {
            cx += v.X / 4;
            cy += v.Y / 4;
            EXPECT_EQ(v.Z, 0);
        }
        EXPECT_DOUBLE_EQ(cx, c.centreX);
        EXPECT_DOUBLE_EQ(cy, c.centreY);
    }
    // Counter-clockwise seen from above.
    const Quad& a1 = quads[0];
    Vec3 n = cross(a1.corners[1] - a1.corners[0], a1.corners[2] - a1.corners[0]);
    EXPECT_GT(n.Z, 0);
}

TEST(BoardTest, BoardAndFrameTurnWithTheBoardAngleAndRestoreTheMatrix) {
    scene.BoardFrameSegments = {{{-4, -4, 0}, {4, -4, 0}}, {{4, -4, 0}, {4, 4, 0}}};
    installGlRecorder();
    drawBoardGL(frameAt(0, 90));
    drawBoardFrameGL(frameAt(0, 90));
    const auto names = glCallNames();
    EXPECT_EQ(countGlCalls("PushMatrix"), 2);
    EXPECT_EQ(countGlCalls("PopMatrix"), 2);
    EXPECT_EQ(countGlCalls("Rotated", 90), 2);
    EXPECT_EQ(countGlCalls("Disable", GL_LIGHTING), 2);
    EXPECT_EQ(countGlCalls("Disable", GL_COLOR_LOGIC_OP), 2);
    EXPECT_EQ(countGlCalls("LineWidth", 1.5), 1);
    EXPECT_EQ(countGlCalls("Begin", GL_LINES), 1);
    // Frame lines are white and come in list order, A then B.
    std::vector<std::vector<double>> lineVertices;
    bool inLines = false;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Begin") inLines = c.args[0] == GL_LINES;
        if (inLines && c.name == "Vertex3d") lineVertices.push_back(c.args);
    }
    ASSERT_EQ(lineVertices.size(), 4u);
    EXPECT_EQ(lineVertices[1], (std::vector<double>{4, -4, 0}));
    EXPECT_EQ(lineVertices[3], (std::vector<double>{4, 4, 0}));
    scene.BoardFrameSegments.clear();
}

TEST(BoardTest, EmptyFrameDrawsNoLinesAndKeepsTheStackBalanced) {
    scene.BoardFrameSegments.clear();
    installGlRecorder();
    drawBoardFrameGL(frameAt(0));
    EXPECT_EQ(countGlCalls("Vertex3d"), 0);
    EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
}
// The slab is drawn lit, each face with its normal, in a tone apart from
// both square colours under the default light (its darkest, a side turned
// from the lamp, still shows against black; its brightest, the lit rim,
// stays well below white and is warm, not a grey of the pieces), turned with
// the board; it leaves lighting off.
TEST(BoardTest, SlabIsLitInAToneApartFromTheSquares) {
    scene.BoardSlab = makeBoardSlab();
    installGlRecorder();
    drawBoardSlabGL(frameAt(0, 90));
    EXPECT_EQ(countGlCalls("Rotated", 90), 1);
    EXPECT_EQ(countGlCalls("Normal3d"), int(scene.BoardSlab.Faces.size()));
    EXPECT_EQ(countGlCalls("Vertex3d"), int(3 * scene.BoardSlab.Faces.size()));
    EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
    EXPECT_GE(countGlCalls("Enable", GL_LIGHTING), 1);
    const GlState state = glStateAfterCalls();
    for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE}) EXPECT_FALSE(state.isEnabled(cap)) << cap;
    const std::vector<double> tone = state.Materials.at({GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE});
    const std::vector<double> own = state.Materials.at({GL_FRONT_AND_BACK, GL_EMISSION});
    // As the fixed-function pipeline sums it: ambient 0.2 / 1.1 plus the
    // model's 0.2, diffuse 0.825.
    const double ambient = 0.2 / 1.1 + 0.2, diffuse = 0.825;
    for (size_t c = 0; c < 3; ++c) {
        const double darkest = own[c] + tone[c] * ambient, brightest = own[c] + tone[c] * (ambient + diffuse);
        EXPECT_GT(darkest * 255, 40) << c;
        EXPECT_LT(brightest * 255, 225) << c;
    }
    EXPECT_GT(tone[0] - tone[2], 0.1) << "warm";
    scene.BoardSlab = Mesh{};
}

TEST(BoardTest, DescriptionHoldsTheSlab) {
    scene.BoardSlab = makeBoardSlab();
    EXPECT_EQ(frameAt(0).BoardSlab, &scene.BoardSlab);
    scene.BoardSlab = Mesh{};
}
}  // namespace
