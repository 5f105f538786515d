#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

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

// The marked squares are tinted over the squares: translucent quads on the
// squares' own corners, drawn blended, under the pieces' depth test, with
// blending off again afterwards; nothing is tinted without marks.
TEST(BoardTest, MarkedSquaresAreTintedTranslucentlyOverTheirSquares) {
    struct Case {
        const char* what;
        DrawnSquareMarks marks;
        std::vector<std::pair<Vec3, bool>> tints;  // centre, red
    };
    const Case cases[] = {
        {"no marks", {}, {}},
        {"a move", {12, 28, -1}, {{{0.5, -2.5, 0}, false}, {{0.5, -0.5, 0}, false}}},
        {"a move giving check", {3, 39, 60},
         {{{-0.5, -3.5, 0}, false}, {{3.5, 0.5, 0}, false}, {{0.5, 3.5, 0}, true}}},
        {"a check alone", {-1, -1, 4}, {{{0.5, -3.5, 0}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDescription frame = frameAt(0);
        frame.Marks = c.marks;
        installGlRecorder();
        drawBoardGL(frame);
        // The quads after the 64 squares, with what is switched on and the
        // colour when each one's corners are sent.
        std::set<GLenum> enabled;
        std::vector<double> colour;
        std::vector<Quad> quads;
        std::vector<std::set<GLenum>> enabledAtTint;
        std::vector<std::vector<double>> colourAtTint;
        int vertices = 0;
        for (const GlCall& call : glCalls()) {
            if (call.name == "Enable") enabled.insert(GLenum(call.args[0]));
            if (call.name == "Disable") enabled.erase(GLenum(call.args[0]));
            if (call.name == "Color4f") colour = call.args;
            if (call.name != "Vertex3d" || vertices++ < 64 * 4) continue;
            if ((vertices - 1) % 4 == 0) {
                quads.push_back({});
                enabledAtTint.push_back(enabled);
                colourAtTint.push_back(colour);
            }
            quads.back().corners[(vertices - 1) % 4] = {call.args[0], call.args[1], call.args[2]};
        }
        ASSERT_EQ(quads.size(), c.tints.size());
        for (size_t i = 0; i < c.tints.size(); ++i) {
            const Quad& q = quads[i];
            Vec3 centre{};
            for (const Vec3& v : q.corners) centre = centre + v * 0.25;
            EXPECT_EQ(centre.X, c.tints[i].first.X) << i;
            EXPECT_EQ(centre.Y, c.tints[i].first.Y) << i;
            for (const Vec3& v : q.corners) EXPECT_EQ(v.Z, 0) << "on the squares' own plane";
            EXPECT_TRUE(enabledAtTint[i].count(GL_BLEND)) << i;
            ASSERT_EQ(colourAtTint[i].size(), 4u);
            const double r = colourAtTint[i][0], g = colourAtTint[i][1], b = colourAtTint[i][2],
                         a = colourAtTint[i][3];
            EXPECT_GT(a, 0.3);
            EXPECT_LT(a, 0.8);
            if (c.tints[i].second) {
                EXPECT_GT(r, 0.8);
                EXPECT_LT(g, 0.3);
            } else {
                // Warm: it reads on black (bright) and on white (not white).
                EXPECT_GT(r * a, 0.35);
                EXPECT_LT(b, 0.5);
            }
        }
        if (!c.tints.empty()) {
            EXPECT_EQ(countGlCalls("BlendFunc", GL_SRC_ALPHA), 1);
        } else {
            EXPECT_EQ(countGlCalls("Enable", GL_BLEND), 0);
        }
        EXPECT_FALSE(glStateAfterCalls().isEnabled(GL_BLEND));
        EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
    }
}

TEST(BoardTest, BoardAndFrameTurnWithTheBoardAngleAndRestoreTheMatrix) {
    scene.BoardFrameSegments = {{{-4, -4, 0}, {4, -4, 0}}, {{4, -4, 0}, {4, 4, 0}}};
    installGlRecorder();
    drawBoardGL(frameAt(0, 90));
    drawBoardFrameGL(frameAt(0, 90));
    const auto names = glCallNames();
    EXPECT_EQ(countGlCalls("PushMatrix"), 2);
    EXPECT_EQ(countGlCalls("PopMatrix"), 2);
    // Two of each: one from the board, one from the frame, which must turn by the same angle to
    // stay aligned.
    EXPECT_EQ(countGlCalls("Rotated", 90), 2);
    EXPECT_EQ(countGlCalls("Disable", GL_LIGHTING), 2);
    EXPECT_EQ(countGlCalls("Disable", GL_COLOR_LOGIC_OP), 2);
    EXPECT_EQ(countGlCalls("LineWidth", 1.5), 1);
    EXPECT_EQ(countGlCalls("Begin", GL_LINES), 1);
    // Frame lines are white and come in list order, A then B.
    std::vector<std::vector<double>> lineVertices;
    bool inLines = false;
    for (const GlCall& c : glCalls()) {
        // The board's quads also record Vertex3d, so vertices count only while the latest Begin
        // asked for lines.
        if (c.name == "Begin") inLines = c.args[0] == GL_LINES;
        if (inLines && c.name == "Vertex3d") lineVertices.push_back(c.args);
    }
    ASSERT_EQ(lineVertices.size(), 4u);
    EXPECT_EQ(lineVertices[1], (std::vector<double>{4, -4, 0}));
    EXPECT_EQ(lineVertices[3], (std::vector<double>{4, 4, 0}));
    // The scene is global and outlives the test, so the segments are taken out again.
    scene.BoardFrameSegments.clear();
}

TEST(BoardTest, EmptyFrameDrawsNoLinesAndKeepsTheStackBalanced) {
    scene.BoardFrameSegments.clear();
    ++scene.Serial;  // a changed scene, whose lists are made anew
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
