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
        if (c.name == "Color3f") grey = c.args[0];
        if (c.name == "Vertex3d") {
            if (corner == 0) quads.push_back({grey, {}});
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
    EXPECT_EQ(countGlCalls("Color3f"), 64);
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
}  // namespace
