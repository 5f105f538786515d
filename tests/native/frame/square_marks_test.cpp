// The squares a frame tints: the last move's two (the king's during
// castling) and a king standing in check, from the game as it stands, and
// none when the display choice is off or no move has been made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../chess/chess_test_support.h"
#include "app/display_choices.h"
#include "frame/board.h"
#include "frame/frame.h"
#include "gl_recorder.h"

namespace {
using chess_test::playMoves;
using chess_test::startPosition;

TEST(SquareMarks, TheLastMoveAndACheckedKingFromTheGame) {
    struct Case {
        const char* what;
        std::vector<std::string> moves;
        DrawnSquareMarks marks;
    };
    const Case cases[] = {
        {"no move yet", {}, {}},
        {"a quiet move", {"e2e4"}, {12, 28, -1}},
        {"a capture", {"e2e4", "d7d5", "e4d5"}, {28, 35, -1}},
        {"castling: the king's squares", {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"}, {4, 6, -1}},
        {"queen-side castling", {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1"}, {4, 2, -1}},
        {"en passant", {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"}, {36, 43, -1}},
        {"a check: the king on e8", {"e2e4", "f7f6", "d1h5"}, {3, 39, 60}},
        {"the check answered", {"e2e4", "f7f6", "d1h5", "g7g6"}, {54, 46, -1}},
        {"White's king in check", {"f2f3", "e7e5", "g2g4", "d8h4"}, {59, 31, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startPosition();
        ASSERT_TRUE(playMoves(c.moves));
        EXPECT_EQ(describeSquareMarks(chess.Game, true), c.marks);
        EXPECT_EQ(describeSquareMarks(chess.Game, false), DrawnSquareMarks{}) << "the choice off";
    }
}

// The mated king stops being marked when it bursts, and the board's marks
// go with the pieces as a game ends.
TEST(SquareMarks, NoneWhileTheGameEnds) {
    startPosition();
    ASSERT_TRUE(playMoves({"f2f3", "e7e5", "g2g4", "d8h4"}));
    for (GamePhase phase : {GamePhase::MateFade, GamePhase::MateHold}) {
        chess.Game.Phase = phase;
        EXPECT_EQ(describeSquareMarks(chess.Game, true).CheckedKing, 4) << int(phase);
    }
    for (GamePhase phase : {GamePhase::MateBurst, GamePhase::GameOver}) {
        chess.Game.Phase = phase;
        EXPECT_EQ(describeSquareMarks(chess.Game, true), DrawnSquareMarks{}) << int(phase);
    }
}

// Through the whole frame: the first frame of a game marks nothing; once a
// move has landed its squares reach the view's description, unless the
// display choice handed down is off.
TEST(SquareMarks, TheViewDescribesTheLandedMoveAsTheChoiceSays) {
    resetRunState();
    installGlNoop();
    currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
    currentSettings.MoveGapSec = 0.1;
    startRun();
    const FrameView view{0, 0, 800, 600};
    DisplayChoices off;
    off.MarkLastMove = false;
    double now = 0.02;
    RunAdvance run = advanceRun(currentSettings, now);
    EXPECT_EQ(describeView(currentSettings, view, run).Marks, DrawnSquareMarks{});
    ASSERT_FALSE(chess.Game.Script.empty());
    while (chess.Game.ScriptIndex < 1 && now < 600) run = advanceRun(currentSettings, now += 1.0 / 60);
    ASSERT_EQ(chess.Game.ScriptIndex, 1);
    const RuleMove first = chess.Game.Script[0];
    const DrawnSquareMarks marks = describeView(currentSettings, view, run).Marks;
    EXPECT_EQ(marks.LastMoveFrom, first.From);
    EXPECT_EQ(marks.LastMoveTo, first.To);
    EXPECT_EQ(describeView(currentSettings, view, run, off).Marks, DrawnSquareMarks{});
    resetRunState();
}
}  // namespace
