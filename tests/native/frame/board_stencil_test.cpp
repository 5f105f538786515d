// Which views show shadows and reflections (the display choices, the style,
// the context's stencil) and the stencil marks the frame leaves for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "gl_recorder.h"
#include "hand/hand_state.h"
#include "saver/run.h"
#include "shadows/board_stencil.h"
#include "shadows/shadow_pass.h"

namespace {
// Each test sets the shared globals currentSettings and frameState, picks a DisplayChoices, and
// then either asks describeView for the flags it settles on or draws a whole frame with
// drawFrameGL and reads back the recorded calls. The order of the recorded calls matters as much
// as their number, since stencilRefAtEachDraw turns it into one stencil reference per draw. The
// recorder has to be installed before the frame to be examined, because the fixture itself
// installs just a no-op GL. Installing it again starts an empty recording.
const FrameView kView{0, 0, 1280, 1024};

// The reset comes first so that startRun does not begin from an earlier test's settings, and the
// one in TearDown keeps this test's stencil bits, left-out passes and chess changes from reaching
// the next.
class BoardStencilTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        installGlNoop();
        startRun();
    }
    void TearDown() override { resetRunState(); }
};

// A flag comes out true only if it was chosen, the style draws solids and the context has enough
// stencil bits: 8 are enough here, 2 and 0 are not. The last two members of Case are the expected
// answers.
TEST_F(BoardStencilTest, ShadowsAndReflectionsBelongToTheSolidStylesWithAStencil) {
    struct Case {
        RenderModeChoice mode;
        int stencilBits;
        bool shadowsChosen, reflectionsChosen;
        bool shadows, reflections;
    };
    const Case cases[] = {
        {RenderModeChoice::Solid, 8, true, false, true, false},
        {RenderModeChoice::SolidWireframe, 8, true, true, true, true},
        {RenderModeChoice::Solid, 8, false, true, false, true},
        {RenderModeChoice::Wireframe, 8, true, true, false, false},
        {RenderModeChoice::Solid, 0, true, true, false, false},
        {RenderModeChoice::SolidWireframe, 2, true, true, false, false},  // too few bits for the marks
    };
    for (const Case& c : cases) {
        // The two choices print without a space between them, so "chosen 10" means shadows chosen
        // and reflections not.
        SCOPED_TRACE(testing::Message() << "mode " << int64_t(c.mode) << " bits " << c.stencilBits << " chosen "
                                        << c.shadowsChosen << c.reflectionsChosen);
        currentSettings.RenderMode = c.mode;
        frameState.StencilBits = c.stencilBits;
        DisplayChoices display;
        display.Shadows = c.shadowsChosen;
        display.Reflections = c.reflectionsChosen;
        // The description carries the chosen set in every row, the wireframe one included; unlike
        // the two flags it does not depend on style or stencil.
        display.BoardSet = BoardSetChoice::Marble;
        const FrameDescription f = describeView(currentSettings, kView, advanceRun(currentSettings, 1), display);
        EXPECT_EQ(f.Shadows, c.shadows);
        EXPECT_EQ(f.Reflections, c.reflections);
        EXPECT_EQ(f.BoardSet, BoardSetChoice::Marble);
    }
}

// The stencil reference each glBegin of the frame is drawn with while the
// stencil test is on (-1 while it is off).
std::vector<int> stencilRefAtEachDraw() {
    std::vector<int> refs;
    bool on = false;
    int ref = -1;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Enable" && c.args[0] == GL_STENCIL_TEST) on = true;
        if (c.name == "Disable" && c.args[0] == GL_STENCIL_TEST) on = false;
        // The reference is glStencilFunc's second argument. It is remembered even while the test
        // is off, so a StencilFunc sent before the Enable still counts for the draws after it.
        if (c.name == "StencilFunc") ref = int(c.args[1]);
        // An array draw counts once, by its DrawArrays; the Begin calls marked kFromArrays are
        // passed over, or they would shift every later index the tests look at.
        if (c.name == "DrawArrays" || (c.name == "Begin" && c.List != kFromArrays)) refs.push_back(on ? ref : -1);
    }
    return refs;
}

TEST_F(BoardStencilTest, TheBoardsSquaresAloneLeaveTheBoardsMark) {
    currentSettings.RenderMode = RenderModeChoice::Solid;
    currentSettings.GameMode = GameModeChoice::NoGame;
    frameState.StencilBits = 8;
    DisplayChoices display;
    display.Shadows = true;
    display.Reflections = true;
    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 2.0, display));
    // At least four entries are required below so that the last draw is a different one from the
    // three checked by index.
    const std::vector<int> refs = stencilRefAtEachDraw();
    // The squares (one glDrawArrays) write the board's mark; the slab and
    // the frame's lines over it clear it; the reflections and shadows test it.
    ASSERT_GE(refs.size(), 4u);
    EXPECT_EQ(refs[0], kStencilBoard);
    EXPECT_EQ(refs[1], 0) << "the slab";
    EXPECT_EQ(refs[2], 0) << "the frame's lines";
    EXPECT_EQ(refs.back(), -1) << "the pieces, with the stencil test off";
    EXPECT_EQ(countGlCalls("ClipPlane"), 0) << "the marks keep the shadows to the squares";
    EXPECT_FALSE(glStateAfterCalls().isEnabled(GL_STENCIL_TEST));
}

TEST_F(BoardStencilTest, ShadowsAloneGoOntoTheSquaresWithinClipPlanesBeforeTheSlab) {
    currentSettings.RenderMode = RenderModeChoice::Solid;
    currentSettings.GameMode = GameModeChoice::NoGame;
    frameState.StencilBits = 8;
    DisplayChoices display;
    display.Shadows = true;
    display.Reflections = false;
    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 2.0, display));
    const std::vector<int> refs = stencilRefAtEachDraw();
    // The squares without the stencil, then the shadows on the cleared
    // stencil (each pixel darkened once), then the slab and frame over them.
    ASSERT_GE(refs.size(), 4u);
    EXPECT_EQ(refs[0], -1) << "the squares leave no mark";
    EXPECT_EQ(refs[1], 0) << "the first shadow";
    EXPECT_EQ(refs.back(), -1) << "the pieces, with the stencil test off";
    // Counts the unbroken run of zeros after the squares. With -1, then 32 zeros, then the slab's
    // -1, it stops at 32; a slab drawn under the stencil test would make it 33.
    int shadows = 0;
    while (size_t(1 + shadows) < refs.size() && refs[size_t(1 + shadows)] == 0) ++shadows;
    EXPECT_EQ(shadows, 32) << "one shadow per piece, then the slab without the stencil";

    // Four planes, given in the board's own turned frame, keep x and y
    // from -4 to 4.
    std::vector<std::array<double, 4>> planes;
    // Argument 0 names the plane, and arguments 1 to 4 are the equation's a, b, c and d.
    for (const GlCall& c : glCalls())
        if (c.name == "ClipPlane") planes.push_back({c.args[1], c.args[2], c.args[3], c.args[4]});
    ASSERT_EQ(planes.size(), 4u);
    // Counts the planes that keep a point of the board's surface, taking z as 0 and so leaving out
    // p[2]. A plane such as (-1, 0, 0, 4) gives 0.1 at x = 3.9, which is kept, and -0.1 at x =
    // 4.1, which is cut.
    const auto kept = [&](double x, double y) {
        int inside = 0;
        for (const auto& p : planes) inside += p[0] * x + p[1] * y + p[3] >= 0;
        return inside;
    };
    EXPECT_EQ(kept(0, 0), 4);
    EXPECT_EQ(kept(3.9, -3.9), 4);
    // Exactly 3 means that each side is cut by one plane of its own, and that no plane cuts a
    // point beyond another side.
    for (auto [x, y] : {std::pair{4.1, 0.0}, {-4.1, 0.0}, {0.0, 4.1}, {0.0, -4.1}}) EXPECT_EQ(kept(x, y), 3) << x << "," << y;
    const GlState state = glStateAfterCalls();
    // A plane left enabled would go on cutting whatever is drawn next.
    for (GLenum k = 0; k < 4; ++k) EXPECT_FALSE(state.isEnabled(GL_CLIP_PLANE0 + k)) << k;
    EXPECT_FALSE(state.isEnabled(GL_STENCIL_TEST));
}

TEST_F(BoardStencilTest, AFrameWithoutShadowsOrReflectionsDrawsAsWithoutTheStencil) {
    currentSettings.RenderMode = RenderModeChoice::SolidWireframe;
    DisplayChoices off;
    off.Shadows = false;
    off.Reflections = false;
    DisplayChoices on;
    on.Shadows = true;
    on.Reflections = true;
    // No stencil, the choices off, or the wireframe style: no stencil call at all.
    struct Case {
        const char* name;
        int stencilBits;
        DisplayChoices display;
        RenderModeChoice mode;
    };
    // Each case takes away one condition and keeps the other two, so each is shown to be enough by
    // itself.
    for (const Case& c : {Case{"choices off", 8, off, RenderModeChoice::SolidWireframe},
                          Case{"no stencil", 0, on, RenderModeChoice::SolidWireframe},
                          Case{"wireframe", 8, on, RenderModeChoice::Wireframe}}) {
        SCOPED_TRACE(c.name);
        currentSettings.RenderMode = c.mode;
        frameState.StencilBits = c.stencilBits;
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 2.0, c.display));
        for (const char* name : {"StencilFunc", "StencilOp", "MultMatrixd", "DepthRange", "TexImage1D"})
            EXPECT_EQ(countGlCalls(name), 0) << name;
        EXPECT_EQ(countGlCalls("Enable", GL_STENCIL_TEST), 0);
    }
}

TEST_F(BoardStencilTest, AMeasuringRunLeavesOutTheShadowsOrTheReflectionsAndTheirMarks) {
    EXPECT_EQ(framePassesFromNames("shadows"), uint32_t(FramePass::Shadows));
    EXPECT_EQ(framePassesFromNames("reflections,shadows"), uint32_t(FramePass::Shadows) | uint32_t(FramePass::Reflections));
    EXPECT_STREQ(framePassName(FramePass::Reflections), "reflections");
    currentSettings.RenderMode = RenderModeChoice::Solid;
    frameState.StencilBits = 8;
    DisplayChoices on;
    on.Shadows = true;
    on.Reflections = true;
    struct Case {
        const char* leftOut;
        bool shadows, reflections, marks;
    };
    // Both effects are chosen and the stencil has 8 bits, so only the mask can remove anything.
    // The marks stay as long as either effect is drawn and go when both are left out.
    for (const Case& c : {Case{"", true, true, true}, Case{"shadows", false, true, true},
                          Case{"reflections", true, false, true}, Case{"shadows,reflections", false, false, false}}) {
        SCOPED_TRACE(c.leftOut);
        frameState.LeftOutPasses = *framePassesFromNames(c.leftOut);
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 2.0, on));
        // A MultMatrixd call stands for the shadows and a TexImage1D call for the reflections.
        EXPECT_EQ(countGlCalls("MultMatrixd") > 0, c.shadows);
        EXPECT_EQ(countGlCalls("TexImage1D") > 0, c.reflections);
        EXPECT_EQ(countGlCalls("Enable", GL_STENCIL_TEST) > 0, c.marks);
    }
}

TEST_F(BoardStencilTest, AFrameWithShadowsAndReflectionsStaysWithinItsCallBudget) {
    currentSettings.RenderMode = RenderModeChoice::SolidWireframe;
    currentSettings.ShowMovingHand = true;
    buildHandPoses();
    frameState.StencilBits = 8;
    DisplayChoices on;
    on.Shadows = true;
    on.Reflections = true;
    // The opening has to come first, because the busy case changes the chess state and nothing in
    // the loop puts it back.
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "the hand carrying a piece, captured rows full" : "the opening");
        if (busy) {
            // Both rows full (every piece but the king), and a quiet move
            // half made with the hand.
            for (int side = 0; side < 2; ++side) {
                // Side 0 collects the black pieces, as captured by White, and side 1 the white
                // ones: 15 each without the king. The entries are copies, so Game.Pieces keeps its
                // full count.
                for (const PieceInstance& p : chess.Game.Pieces) {
                    if (p.White == (side == 0) || p.Kind == PieceKind::King) continue;
                    CapturedPieceDisplay e;
                    e.White = p.White;
                    e.Kind = p.Kind;
                    e.CapturedByWhite = side == 0;
                    chess.CapturedPieces[size_t(side)].push_back(e);
                }
            }
            chess.Game.Phase = GamePhase::Move;
            // Places the frame's time of 5.0 halfway through the move: if a move took 2 seconds,
            // it would have begun at 4.0. The 5.0 must match the time given to drawFrameGL below.
            chess.Game.PhaseStart = 5.0 - 0.5 * kMoveSecWithHand;
            chess.Game.Pending.PieceID = 1;
            chess.Game.Pending.CaptureID = -1;
        }
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 5.0, on));  // makes the lists
        // Drops the first frame's calls, so that the budget covers a frame that finds its lists
        // already made.
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1280, 1024, 5.0, on));
        const int sent = countSentGlCalls();
        // Without these two checks a frame that skipped the shadows or reflections would meet the
        // budget too easily.
        EXPECT_GT(countGlCalls("MultMatrixd"), 0);
        EXPECT_GT(countGlCalls("TexImage1D"), 0);
        EXPECT_LE(sent, 2500);
        // The two cases need separate keys, since a second value under the same key would replace
        // the first in the test report.
        RecordProperty(busy ? "gl_calls_busy" : "gl_calls_opening", sent);
    }
}
}  // namespace
