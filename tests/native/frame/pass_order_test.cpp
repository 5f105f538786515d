#include <gtest/gtest.h>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "saver/run.h"

namespace {
// Turns the recorded calls into the sequence of piece passes: for every
// glBegin of a piece (a translated frame) whether it draws triangles or lines
// and whether it belongs to a captured piece (only those are scaled).
std::vector<std::string> pieceDrawSequence() {
    std::vector<std::string> seq;
    bool translated = false, scaled = false;
    for (const GlCall& c : glCalls()) {
        // A push starts a new object, so both flags are dropped; otherwise a scale from a captured
        // piece would mark the board piece after it as captured too.
        if (c.name == "PushMatrix") translated = scaled = false;
        if (c.name == "Translated") translated = true;
        if (c.name == "Scaled") scaled = true;
        // Without a translation since the last push, a Begin is not taken for a piece and is
        // skipped.
        if (c.name == "Begin" && translated) {
            std::string item = std::string(scaled ? "captured " : "board ") +
                               (c.args[0] == GL_TRIANGLES ? "solid" : "lines");
            // Repeats in a row collapse: 32 board pieces drawn solid give one "board solid". A
            // pass that is interrupted and resumed still shows up twice.
            if (seq.empty() || seq.back() != item) seq.push_back(item);
        }
    }
    return seq;
}

class PassOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        startRun();
        CapturedPieceDisplay pawn;
        pawn.Kind = PieceKind::Pawn;
        pawn.White = false;
        pawn.CapturedByWhite = true;  // fully visible, resting in its slot
        chess.CapturedPieces[0].push_back(pawn);
    }
    void TearDown() override { resetRunState(); }
};

TEST_F(PassOrderTest, EachRenderModeDrawsCapturedPiecesBeforeBoardPieces) {
    struct Case {
        int64_t mode;
        bool showCaptured;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, true, {"captured lines", "board lines"}},
        {1, true, {"captured solid", "board solid"}},
        {2, true, {"captured solid", "board solid", "captured lines", "board lines"}},
        {0, false, {"board lines"}},
        {1, false, {"board solid"}},
        {2, false, {"board solid", "board lines"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " captured " << c.showCaptured);
        currentSettings.RenderMode = RenderModeChoice{c.mode};
        currentSettings.DisplayCapturedPieces = c.showCaptured;
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 1.0));
        EXPECT_EQ(pieceDrawSequence(), c.expected);
        EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix"));
    }
}

TEST_F(PassOrderTest, InverseStyleIsTheOnlyOneUsingTheLogicOperation) {
    for (int64_t mode : {0, 1, 2}) {
        currentSettings.RenderMode = RenderModeChoice{mode};
        installGlRecorder();
        drawFrameGL(currentSettings, 800, 600, 1.0);
        EXPECT_EQ(countGlCalls("Enable", GL_COLOR_LOGIC_OP) > 0, mode == 0) << mode;
        // The board's slab is lit in every style, the pieces only in the solid ones.
        EXPECT_EQ(countGlCalls("Enable", GL_LIGHTING) > 1, mode != 0) << mode;
        EXPECT_GE(countGlCalls("Enable", GL_LIGHTING), 1) << mode;
    }
}
}  // namespace

namespace {
int sentDirectly(const std::string& name) {
    int n = 0;
    for (const GlCall& c : glCalls()) n += c.name == name && c.List == 0;
    return n;
}

TEST_F(PassOrderTest, AfterTheFirstFrameEveryMeshComesFromItsList) {
    for (int64_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        currentSettings.RenderMode = RenderModeChoice{mode};
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 1.0));
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 1.0));
        EXPECT_EQ(countGlCalls("NewList"), 0);
        EXPECT_GT(countGlCalls("CallList"), 32);
        // No corner or normal is sent by itself: the meshes and the board
        // frame come from lists, the squares and the captured piece (whose
        // colours follow the eye) from arrays.
        EXPECT_EQ(sentDirectly("Vertex3d"), 0);
        EXPECT_EQ(sentDirectly("Normal3d"), 0);
        EXPECT_GT(countGlCalls("Vertex3d"), 10000);  // what the lists and arrays draw
    }
}
}  // namespace
