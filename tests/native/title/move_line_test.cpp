// The move line and the evaluation bar: their texts and shares through real
// games of the library played by the driver, their fades, their places in
// views of every aspect from 9:16 to 21:9, their textures and their drawing,
// with the fake title platform and the GL recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/clamp.h"
#include "chess/captured_rows.h"
#include "chess/game_driver.h"
#include "chess/game_library.h"
#include "fake_title_platform.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "gl_recorder.h"
#include "saver/run.h"
#include "title/evaluation_bar.h"
#include "title/move_line.h"
#include "title/title_fonts.h"

namespace {
using namespace title_test;

constexpr size_t kOperaGame = 2;          // Morphy v Duke Karl & Count Isouard, 1858: 17. Rd8# 1-0
constexpr size_t kByrneFischer = 3;       // Byrne v Fischer, 1956: 17... Be6, 41... Rc2# 0-1
constexpr size_t kLarsenSpassky = 37;     // Larsen v Spassky, 1970: 17... gxf1=Q+, 0-1
constexpr double kFrameSec = 0.02;

// The driver set up to play library game `index` first, from time 0, with
// a fixed half-second gap between moves.
void startLibraryGame(size_t index) {
    currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
    currentSettings.MoveGapSec = 0.5;
    startRun();
    chess.GameOrder.resize(historicalLibrary().GameCount);
    std::iota(chess.GameOrder.begin(), chess.GameOrder.end(), 0);
    std::swap(chess.GameOrder[0], chess.GameOrder[index]);
    chess.GameOrderPos = 0;
    initChessGame(0);
}

// Steps the run on the frame clock, advancing the move line as each frame
// does, until `reached` holds; returns the time, or -1 after 600 s.
double playUntil(double& now, const std::function<bool()>& reached) {
    for (; now < 600; now += kFrameSec) {
        updateChessGame(now);
        advanceMoveLine(chess.Game, now);
        if (reached()) return now;
    }
    return -1;
}

bool travelling(int64_t ply) { return chess.Game.Phase == GamePhase::Move && chess.Game.ScriptIndex == ply; }

class MoveLine : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        initTitleFonts();
    }
};

TEST_F(MoveLine, TheTextFollowsTheOperaGameFromItsFirstMoveToItsResult) {
    startLibraryGame(kOperaGame);
    double now = 0;
    EXPECT_EQ(moveLineText(chess.Game), "");  // no move yet
    struct Case {
        int64_t Ply;
        const char* Text;
    };
    // The first move, Black's reply, a capture, a check, the long castling
    // and the mate.
    const Case cases[] = {{0, "1. e4"},        {1, "1... e5"},   {6, "4. dxe5"},
                          {20, "11. Bxb5+"},   {22, "12. O-O-O"}, {32, "17. Rd8#"}};
    for (const Case& c : cases) {
        ASSERT_GE(playUntil(now, [&] { return travelling(c.Ply); }), 0) << c.Text;
        EXPECT_EQ(titleState.MoveLineText, c.Text);
        // It shows from the start of the piece's travel.
        EXPECT_DOUBLE_EQ(titleState.MoveLineSince, chess.Game.PhaseStart) << c.Text;
        if (c.Ply == 32) break;
        // The gap after the move keeps it.
        ASSERT_GE(playUntil(now, [&] { return chess.Game.Phase == GamePhase::Waiting; }), 0);
        EXPECT_EQ(titleState.MoveLineText, c.Text);
    }
    // Once the mate has landed the result joins it, from that moment on.
    const double landed = playUntil(now, [&] { return chess.Game.Phase == GamePhase::MateFade; });
    ASSERT_GE(landed, 0);
    EXPECT_EQ(titleState.MoveLineText, "17. Rd8#   1-0");
    EXPECT_DOUBLE_EQ(titleState.MoveLineSince, landed);
    // The next game begins without one.
    ASSERT_GE(playUntil(now, [&] { return chess.Game.Phase == GamePhase::NewGame; }), 0);
    EXPECT_EQ(titleState.MoveLineText, "");
}

TEST_F(MoveLine, ACapturingMoveShowsTheMoveBeforeItWhileTheTakenPieceGlowsAndBursts) {
    startLibraryGame(kLarsenSpassky);
    double now = 0;
    // 17... gxf1=Q+: Black's pawn takes on f1 and becomes a queen, with check.
    ASSERT_GE(playUntil(now, [&] { return chess.Game.ScriptIndex == 33 && chess.Game.Phase == GamePhase::CaptureGlow; }), 0);
    EXPECT_EQ(titleState.MoveLineText, "17. Kd1");
    ASSERT_GE(playUntil(now, [&] { return chess.Game.Phase == GamePhase::CaptureBurst; }), 0);
    EXPECT_EQ(titleState.MoveLineText, "17. Kd1");
    ASSERT_GE(playUntil(now, [&] { return travelling(33); }), 0);
    EXPECT_EQ(titleState.MoveLineText, "17... gxf1=Q+");
}

TEST(MoveLineText, EachPhaseOfAGameFromASetUpPositionShowsItsText) {
    // A user's game from a set-up position with Black to move on move 23,
    // drawn: the texts come numbered from the game, the result as recorded.
    ChessGameState game;
    game.Active = true;
    game.HasRecord = true;
    game.Script.resize(3);
    game.MoveTexts = {"23... Kf8", "24. Rxe7", "24... Kxe7"};
    game.ResultText = "\u00BD-\u00BD";
    struct Case {
        int64_t ScriptIndex;
        GamePhase Phase;
        const char* Text;
    };
    const Case cases[] = {
        {0, GamePhase::NewGame, ""},              // the pieces fading in
        {0, GamePhase::Waiting, ""},              // before the first move
        {0, GamePhase::Move, "23... Kf8"},        // its piece travelling
        {1, GamePhase::Waiting, "23... Kf8"},     // the gap after it
        {1, GamePhase::CaptureGlow, "23... Kf8"}, // the next move's capture glowing
        {1, GamePhase::Move, "24. Rxe7"},
        {2, GamePhase::Move, "24... Kxe7"},
        {3, GamePhase::Waiting, "24... Kxe7   \u00BD-\u00BD"},  // the game over
        {3, GamePhase::GameOver, "24... Kxe7   \u00BD-\u00BD"},
    };
    for (const Case& c : cases) {
        game.ScriptIndex = c.ScriptIndex;
        game.Phase = c.Phase;
        EXPECT_EQ(moveLineText(game), c.Text) << c.ScriptIndex << " " << int(c.Phase);
    }
    // A game abandoned at a move that cannot be read shows its last move
    // without a result; a game without a recorded result ("*") shows none.
    game.ScriptIndex = 2;
    game.Phase = GamePhase::GameOver;
    EXPECT_EQ(moveLineText(game), "24. Rxe7");
    game.ScriptIndex = 3;
    game.ResultText.clear();
    EXPECT_EQ(moveLineText(game), "24... Kxe7");
    // No game record (the run's games used up): nothing.
    game.HasRecord = false;
    EXPECT_EQ(moveLineText(game), "");
}

TEST_F(MoveLine, FadesInFromTheStartOfTheTravelAndOutWithThePiecesAtTheEnd) {
    ChessGameState game;
    game.Phase = GamePhase::Move;
    game.PhaseStart = 10;
    struct Case {
        double Now;
        double Alpha;
    };
    for (const Case& c : {Case{10, 0}, Case{10 + kMoveLineFadeSec / 2, 0.5}, Case{10 + kMoveLineFadeSec, 1}, Case{30, 1}})
        EXPECT_NEAR(moveLineAlpha(game, 10, c.Now), c.Alpha, 1e-12) << c.Now;
    // The pieces fading out after a game, and the mated king bursting.
    for (const auto& [phase, seconds] : {std::pair{GamePhase::GameOver, kGameOverSec}, std::pair{GamePhase::MateBurst, kMateBurstSec}}) {
        game.Phase = phase;
        game.PhaseStart = 40;
        EXPECT_NEAR(moveLineAlpha(game, 10, 40), 1, 1e-12);
        EXPECT_NEAR(moveLineAlpha(game, 10, 40 + seconds / 2), 0.5, 1e-12);
        EXPECT_NEAR(moveLineAlpha(game, 10, 40 + seconds), 0, 1e-12);
    }
}

// Every piece of both sides but the kings in the captured rows, settled.
void fillCapturedRows() {
    for (const PieceInstance& p : chess.Game.Pieces) {
        if (p.Kind == PieceKind::King) continue;
        recordCapturedPiece(p.ID, !p.White, 0);
    }
}

struct Aspect {
    int W, H;
};
// From 9:16 to 21:9, and a preview-sized box.
const Aspect kAspects[] = {{1080, 1920}, {768, 1024}, {1080, 1080}, {1280, 1024}, {1024, 768},
                           {1920, 1200}, {1920, 1080}, {2560, 1080}, {3440, 1440}, {640, 480}};

TEST_F(MoveLine, InEveryAspectTheLineAndTheBarKeepClearOfTheSceneTheRowsAndTheTitle) {
    startLibraryGame(kOperaGame);
    double now = 0;
    ASSERT_GE(playUntil(now, [&] { return travelling(5); }), 0);
    fillCapturedRows();
    DisplayChoices display;
    display.EvaluationBar = true;
    int below = 0, above = 0;
    for (const Aspect& a : kAspects) {
        for (InitialViewChoice view : {InitialViewChoice::WhiteBlack, InitialViewChoice::BehindWhite}) {
            currentSettings.InitialView = view;
            for (double t : {now + 1, now + 60, now + 120, now + 200}) {
                const FrameView whole{0, 0, a.W, a.H};
                const double aspect = double(a.W) / a.H;
                const CameraPose camera = viewCameraPath(currentSettings, t, aspect);
                const FrameDescription frame = describeViewFrom(currentSettings, whole, t, camera, camera, display);
                const ViewExtents e = viewExtents(frame);
                const DrawnTextLine& line = frame.MoveLine;
                const std::string where = std::to_string(a.W) + "x" + std::to_string(a.H) + " view " +
                                          std::to_string(int(view)) + " at " + std::to_string(t);
                ASSERT_TRUE(line.Shown) << where;
                const ViewBox box = textLineBox(line.X, line.Y, line.Scale, line.TextureWidth, line.TextureHeight);
                EXPECT_GE(line.Scale, kSmallestMoveLineScale) << where;
                EXPECT_GE(box.Left, 0) << where;
                EXPECT_LE(box.Right, a.W) << where;
                EXPECT_GE(box.Bottom, 0) << where;
                EXPECT_LE(box.Top, a.H) << where;
                EXPECT_FALSE(boxesOverlap(box, e.Scene)) << where;
                EXPECT_FALSE(boxesOverlap(box, e.Title)) << where;
                (box.Bottom >= e.Scene.Top ? above : below) += 1;
                // The rows stand beside the board: the scene reaches past it.
                EXPECT_TRUE(e.Scene.Left < e.Board.Left || e.Scene.Right > e.Board.Right ||
                            e.Scene.Bottom < e.Board.Bottom) << where;

                const DrawnEvaluationBar& bar = frame.EvaluationBar;
                if (!bar.Shown) continue;
                const ViewBox barBox{bar.Left, bar.Bottom, bar.Right, bar.Top, false};
                EXPECT_FALSE(boxesOverlap(barBox, e.Scene)) << where;
                EXPECT_FALSE(boxesOverlap(barBox, box)) << where;
                EXPECT_FALSE(boxesOverlap(barBox, e.Title)) << where;
                EXPECT_GE(bar.Left, 0) << where;
                EXPECT_LE(bar.Right, a.W) << where;
            }
        }
    }
    // Both bands are used: below the scene mostly, above it where the rows
    // come round to the front.
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
}

TEST_F(MoveLine, PlacementPrefersTheBandBelowAndShrinksOnlyWhereNeither) {
    ViewExtents e;
    e.Board = e.Scene = {400, 300, 1500, 800, false};
    e.Title = {500, 900, 1400, 1060, false};
    // Room below: just under the scene, at full size.
    std::optional<MoveLinePlacement> p = placeMoveLine(1920, 1080, e, 200, 40);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->AboveScene);
    EXPECT_DOUBLE_EQ(p->Scale, 1);
    EXPECT_DOUBLE_EQ(p->X, 960);
    EXPECT_DOUBLE_EQ(p->Y, 300 - 18 - 20);
    // The scene down to the bottom: above it, under the title.
    e.Scene.Bottom = 20;
    p = placeMoveLine(1920, 1080, e, 200, 40);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->AboveScene);
    EXPECT_DOUBLE_EQ(p->Y, 800 + 18 + 20);
    // Neither band holds half its height: no line.
    e.Scene.Top = 900 - 18 - 18 - 15;
    EXPECT_FALSE(placeMoveLine(1920, 1080, e, 200, 40));
    // A narrow view shrinks a wide line to its width less 18 pixels a side.
    e.Scene = {10, 300, 310, 800, false};
    e.Title = {};
    p = placeMoveLine(320, 1080, e, 568, 40);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->Scale, 0.5);
}

TEST_F(MoveLine, EachTextIsRasteredOnceWhenItFirstShowsAndNeverOnTheFramesBetween) {
    startLibraryGame(kOperaGame);
    DisplayChoices display;
    display.EvaluationBar = true;
    std::vector<std::string> texts;
    std::string mateKey;
    GLuint title = 0;
    int uploads = 0;
    for (double now = 0; now < 600 && chess.Game.Phase != GamePhase::NewGame; now += 0.05) {
        installGlRecorder();
        ASSERT_TRUE(drawFrameGL(currentSettings, 1920, 1080, now, display));
        // What began to show on this frame: a text of the line, a mate
        // text of the bar, the title.
        int changes = 0;
        const std::string& text = titleState.MoveLineText;
        if (!text.empty() && (texts.empty() || texts.back() != text)) {
            texts.push_back(text);
            ++changes;
        }
        if (!titleState.MateTexture.Key.empty() && titleState.MateTexture.Key != mateKey) ++changes;
        mateKey = titleState.MateTexture.Key;
        if (titleState.Texture != 0 && titleState.Texture != title) ++changes;
        title = titleState.Texture;
        ASSERT_EQ(countGlCalls("TexImage2D"), changes) << "at " << now << ", " << text;
        uploads += changes;
    }
    ASSERT_EQ(chess.Game.Phase, GamePhase::NewGame);
    // 33 moves and the result; the title, and the next game's on the frame
    // that begins it; the bar's "M2", "M1" and "#" (the evaluations end
    // 6.64 #2 #1 #1 #0).
    EXPECT_EQ(texts.size(), 34u);
    EXPECT_EQ(texts.back(), "17. Rd8#   1-0");
    EXPECT_EQ(uploads, 34 + 2 + 3);
    // No raster of a move is kept.
    for (const auto& [key, raster] : titleState.RasterCache) EXPECT_EQ(key.find("Rd8"), std::string::npos) << key;
}

TEST_F(MoveLine, NothingShowsWithTheChoicesOff) {
    startLibraryGame(kByrneFischer);
    double now = 0;
    ASSERT_GE(playUntil(now, [&] { return travelling(10); }), 0);
    DisplayChoices display;
    display.ShowMoves = false;
    display.EvaluationBar = false;
    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 1920, 1080, now, display));
    const FrameDescription frame = describeView(currentSettings, FrameView{0, 0, 1920, 1080},
                                                {now, mateFocus(chess.Game, now)}, display);
    EXPECT_FALSE(frame.MoveLine.Shown);
    EXPECT_FALSE(frame.EvaluationBar.Shown);
    EXPECT_EQ(countGlCalls("TexImage2D"), 1);  // the title's only
    EXPECT_EQ(titleState.MoveLineTexture.Texture, 0u);
    // The defaults: the line on, the bar off.
    const FrameDescription defaults = describeView(currentSettings, FrameView{0, 0, 1920, 1080},
                                                   {now, mateFocus(chess.Game, now)});
    EXPECT_TRUE(defaults.MoveLine.Shown);
    EXPECT_EQ(defaults.MoveLine.Text, "6. Qb3");
    EXPECT_FALSE(defaults.EvaluationBar.Shown);
}

TEST_F(MoveLine, ThePassDrawsTheTextureOverTheSceneAtItsPlace) {
    startLibraryGame(kOperaGame);
    double now = 0;
    ASSERT_GE(playUntil(now, [&] { return travelling(0); }), 0);
    now += 1;
    FrameDescription frame = describeView(currentSettings, FrameView{0, 0, 1920, 1080}, {now, {}});
    ASSERT_TRUE(frame.MoveLine.Shown);
    EXPECT_DOUBLE_EQ(frame.MoveLine.Alpha, 1);
    installGlRecorder();
    drawMoveLineGL(frame);
    const GlState state = glStateAfterCalls();
    EXPECT_TRUE(state.isEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(state.isEnabled(GL_BLEND));
    EXPECT_FALSE(state.isEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(countGlCalls("BindTexture", GL_TEXTURE_2D), 1);
    // Every corner lies inside the line's box.
    const ViewBox box = textLineBox(frame.MoveLine.X, frame.MoveLine.Y, frame.MoveLine.Scale, frame.MoveLine.TextureWidth,
                                    frame.MoveLine.TextureHeight);
    int corners = 0;
    for (const GlCall& c : glCalls()) {
        if (c.name != "Vertex3d") continue;
        ++corners;
        EXPECT_GE(c.args[0], box.Left - 1);
        EXPECT_LE(c.args[0], box.Right + 1);
        EXPECT_GE(c.args[1], box.Bottom - 1);
        EXPECT_LE(c.args[1], box.Top + 1);
    }
    EXPECT_GT(corners, 0);
    // Faded out: nothing.
    frame.MoveLine.Alpha = 0;
    installGlRecorder();
    drawMoveLineGL(frame);
    EXPECT_TRUE(glCalls().empty());
}

TEST(EvaluationBar, SharesFollowTheLogisticMapAndMatesFillTheBar) {
    struct Case {
        Evaluation Value;
        double Share;
    };
    const Case cases[] = {{0, 0.5},
                          {100, 0.5 + 0.5 * (2 / (1 + std::exp(-0.4)) - 1)},
                          {-100, 0.5 - 0.5 * (2 / (1 + std::exp(-0.4)) - 1)},
                          {557, 0.5 + 0.5 * (2 / (1 + std::exp(-2.228)) - 1)},
                          {kEvaluationCentipawnLimit, 1},
                          {mateEvaluation(true, 3), 1},
                          {mateEvaluation(false, 3), 0},
                          {mateEvaluation(false, 0), 0}};
    for (const Case& c : cases) EXPECT_NEAR(evaluationShare(c.Value), c.Share, 1e-9) << c.Value;
}

class EvaluationBarInGame : public MoveLine {};

TEST_F(EvaluationBarInGame, EasesOverTheMoveFromTheShareBeforeToTheShareAfter) {
    // Byrne v Fischer: 18. Bxb6 takes the queen Fischer gave with 17... Be6.
    startLibraryGame(kByrneFischer);
    ASSERT_TRUE(gameHasEvaluations(chess.Game));
    double now = 0;
    EXPECT_DOUBLE_EQ(evaluationBarShare(chess.Game, now), 0.5);  // before the first move
    ASSERT_GE(playUntil(now, [&] { return travelling(34); }), 0);
    const double start = chess.Game.PhaseStart;
    const double before = evaluationShare(chess.Game.Evaluations[33]);
    const double after = evaluationShare(chess.Game.Evaluations[34]);
    ASSERT_LT(after, before - 0.2);  // the bar swings to Black
    EXPECT_DOUBLE_EQ(evaluationBarShare(chess.Game, start), before);
    EXPECT_NEAR(evaluationBarShare(chess.Game, start + moveDurationSec() / 2), (before + after) / 2, 1e-12);
    EXPECT_NEAR(evaluationBarShare(chess.Game, start + moveDurationSec()), after, 1e-12);
    ASSERT_GE(playUntil(now, [&] { return chess.Game.Phase == GamePhase::Waiting; }), 0);
    EXPECT_DOUBLE_EQ(evaluationBarShare(chess.Game, now), after);
    EXPECT_EQ(evaluationMateText(chess.Game), "");
}

TEST_F(EvaluationBarInGame, AForcedMateFillsTheBarWithItsMovesBesideTheMatingEnd) {
    startLibraryGame(kByrneFischer);
    double now = 0;
    // The evaluations end #-5 ... #-1 #-0: "M5" from the travel of the move
    // that allows it, "#" once mate is on the board.
    const int64_t plies = int64_t(chess.Game.Script.size());
    ASSERT_GE(playUntil(now, [&] { return travelling(plies - 12); }), 0);
    bool whiteMates = true;
    EXPECT_EQ(evaluationMateText(chess.Game, &whiteMates), "M5");
    EXPECT_FALSE(whiteMates);
    ASSERT_GE(playUntil(now, [&] { return travelling(plies - 1); }), 0);
    EXPECT_EQ(evaluationMateText(chess.Game), "#");
    now += moveDurationSec();
    DisplayChoices display;
    display.EvaluationBar = true;
    const FrameDescription frame =
        describeView(currentSettings, FrameView{0, 0, 1920, 1080}, {now, {}}, display);
    const DrawnEvaluationBar& bar = frame.EvaluationBar;
    ASSERT_TRUE(bar.Shown);
    EXPECT_DOUBLE_EQ(bar.WhiteShare, 0);
    ASSERT_TRUE(bar.Mate.Shown);
    EXPECT_EQ(bar.Mate.Text, "#");
    // Black mates: beside the top of the bar, on its outer side.
    EXPECT_NEAR(bar.Mate.Y + bar.Mate.TextureHeight * bar.Mate.Scale / 2, bar.Top, 1e-9);
    EXPECT_GE(bar.Mate.X - bar.Mate.TextureWidth * bar.Mate.Scale / 2, bar.Right - 1e-9);
    // The draw: White's part from the bottom is empty, Black's fills the bar.
    installGlRecorder();
    drawEvaluationBarGL(frame);
    std::vector<std::vector<double>> corners;
    for (const GlCall& c : glCalls())
        if (c.name == "Vertex3d" && c.List == 0) corners.push_back(c.args);
    ASSERT_GE(corners.size(), 16u);
    EXPECT_DOUBLE_EQ(corners[4][1], bar.Bottom);  // White's quad: bottom to the split
    EXPECT_DOUBLE_EQ(corners[6][1], bar.Bottom);
    EXPECT_DOUBLE_EQ(corners[8][1], bar.Bottom);  // Black's: the split to the top
    EXPECT_DOUBLE_EQ(corners[10][1], bar.Top);
}

TEST_F(EvaluationBarInGame, AGameWithoutEvaluationsOfEveryMoveShowsNoBar) {
    startLibraryGame(kOperaGame);
    double now = 0;
    ASSERT_GE(playUntil(now, [&] { return travelling(4); }), 0);
    DisplayChoices display;
    display.EvaluationBar = true;
    const auto describe = [&] {
        return describeView(currentSettings, FrameView{0, 0, 1920, 1080}, {now, {}}, display).EvaluationBar.Shown;
    };
    EXPECT_TRUE(describe());
    chess.Game.Evaluations.pop_back();  // a user's game with one move unevaluated
    EXPECT_FALSE(describe());
    chess.Game.Evaluations.clear();
    EXPECT_FALSE(describe());
}

}  // namespace
