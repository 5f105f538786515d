// Evaluations: the 16-bit form, the "[%eval ...]" comments of PGN exports
// and their text, and which games keep them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/evaluation.h"
#include "chess/pgn_reader.h"

namespace {
// Pins how evaluations get from PGN comments into a game and back out as text. One table feeds
// single comments to evaluationFromComment; another feeds whole games through readOne and compares
// the evaluations that were kept. An Evaluation holds either plain centipawns or a mate with its
// side and move count, so evaluationIsMate tells which reading applies. For games the rule is all
// or nothing: a gap drops the whole list, unless it is the last move and that move ends the game
// in mate or stalemate.
struct CommentCase {
    const char* Comment;
    bool Read;
    int Centipawns;  // when not a mate
    int MateMoves;   // > 0 White mates, < 0 Black mates; 0: no mate
};

// Pawns become centipawns, rounded to the nearest: 0.005 is 0.5 and gives 1, -0.004 is -0.4 and
// gives 0. A number after the comma is ignored, values too large stop at the limit, and a decimal
// point needs digits on both sides.
const CommentCase kCommentCases[] = {
    {"[%eval 0.17]", true, 17, 0},
    {"[%eval -1.5]", true, -150, 0},
    {"[%eval +2]", true, 200, 0},
    {"[%eval 0.005]", true, 1, 0},
    {"[%eval -0.004]", true, 0, 0},
    {"[%eval 0.17,23]", true, 17, 0},
    {"[%eval #3]", true, 0, 3},
    {"[%eval #-3]", true, 0, -3},
    {" a comment [%clk 0:03:00] [%eval 0.25] more text", true, 25, 0},
    {"[%eval 999.99]", true, kEvaluationCentipawnLimit, 0},
    {"[%eval -12345678]", true, -kEvaluationCentipawnLimit, 0},
    {"", false, 0, 0},
    {"0.17", false, 0, 0},
    {"[%eval]", false, 0, 0},
    {"[%eval x]", false, 0, 0},
    {"[%eval 0.17", false, 0, 0},
    {"[%eval0.17]", false, 0, 0},
    {"[%eval .5]", false, 0, 0},
    {"[%eval 1.]", false, 0, 0},
    {"[%eval #]", false, 0, 0},
    {"[%eval #2.5]", false, 0, 0},
    {"[%eval 1e3]", false, 0, 0},
};

class CommentTable : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentTable, ReadsTheEvalCommand) {
    const CommentCase& c = GetParam();
    // A start value that no case expects, so a refused comment that still wrote to it would show.
    Evaluation e = 12345;
    ASSERT_EQ(evaluationFromComment(c.Comment, e), c.Read) << c.Comment;
    if (!c.Read) {
        EXPECT_EQ(e, 12345) << "left alone: " << c.Comment;
        return;
    }
    EXPECT_EQ(evaluationIsMate(e), c.MateMoves != 0) << c.Comment;
    if (c.MateMoves != 0) {
        EXPECT_EQ(evaluationWhiteMates(e), c.MateMoves > 0) << c.Comment;
        EXPECT_EQ(evaluationMateMoves(e), std::abs(c.MateMoves)) << c.Comment;
    } else {
        EXPECT_EQ(e, c.Centipawns) << c.Comment;
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluation, CommentTable, ::testing::ValuesIn(kCommentCases));

TEST(Evaluation, TextFormsReadBackToTheSameValue) {
    // Values beyond the limits come out as the limit: one centipawn over reads "300.00", seven
    // mate moves over reads "#1000". A mate in 0 keeps its side, so "#0" and "#-0" are different
    // values.
    const std::vector<std::pair<Evaluation, const char*>> forms = {
        {0, "0.00"}, {17, "0.17"}, {-5, "-0.05"}, {-150, "-1.50"}, {1234, "12.34"},
        {mateEvaluation(true, 3), "#3"}, {mateEvaluation(false, 3), "#-3"},
        {mateEvaluation(true, 0), "#0"}, {mateEvaluation(false, 0), "#-0"},
        {centipawnEvaluation(kEvaluationCentipawnLimit + 1), "300.00"},
        {mateEvaluation(true, kEvaluationMaxMateMoves + 7), "#1000"},
    };
    for (const auto& [value, text] : forms) {
        EXPECT_EQ(evaluationText(value), text);
        Evaluation back = 0;
        ASSERT_TRUE(readEvaluationText(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    // The largest centipawn value is no mate, the longest mate no centipawns.
    EXPECT_FALSE(evaluationIsMate(centipawnEvaluation(1 << 20)));
    // Large input has to be limited before it is narrowed to 16 bits: the low 16 bits of 1 << 20
    // are all zero, so a plain cut would lose the number.
    EXPECT_TRUE(evaluationIsMate(mateEvaluation(false, 1 << 20)));
}

// The text is read from memory, so Read is set by hand. EXPECT is used because ASSERT cannot leave
// a function that returns a value; if no game was read, the caller gets an empty one.
PgnGame readOne(const std::string& movetext, const std::string& fen = "") {
    PgnReadResult r;
    r.Read = true;
    std::string text = "[White \"A\"]\n[Black \"B\"]\n";
    if (!fen.empty()) text += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n";
    readPgnText(text + "\n" + movetext + "\n", r);
    EXPECT_EQ(r.Games.size(), 1u) << movetext;
    return r.Games.empty() ? PgnGame{} : r.Games.front();
}

struct GameCase {
    const char* What;
    const char* Movetext;
    const char* Evaluations;  // as tarrowind_pgn prints them; empty: none kept
};

// In the mating case three evaluations serve four moves: Qh4# has none of its own, but it mates
// for Black and is filled in as "#-0".
const GameCase kGameCases[] = {
    {"every move has one", "1. e4 { [%eval 0.17] } 1... e5 { [%eval 0.2] } 2. Nf3 { [%eval #4] } *", "0.17 0.20 #4"},
    {"one move lacks it", "1. e4 { [%eval 0.17] } 1... e5 2. Nf3 { [%eval 0.3] } *", ""},
    {"the last move lacks it", "1. e4 { [%eval 0.17] } 1... e5 { [%eval 0.2] } 2. Nf3 *", ""},
    {"the first move lacks it", "1. e4 1... e5 { [%eval 0.2] } 2. Nf3 { [%eval 0.3] } *", ""},
    {"none at all", "1. e4 e5 2. Nf3 *", ""},
    {"a game comment before the first move belongs to no move", "{ [%eval 0.1] } 1. e4 { [%eval 0.17] } *", "0.17"},
    {"a move's first evaluation counts", "1. e4 { [%eval 0.17] } { [%eval 9.9] } 1... e5 { [%eval 0.2] } *",
     "0.17 0.20"},
    {"evaluations in variations are not the game's",
     "1. e4 { [%eval 0.17] } ( 1. d4 { [%eval 0.3] } ) 1... e5 ( 1... c5 { [%eval 0.4] } ) *", ""},
    {"the variation's are skipped, the game's kept",
     "1. e4 { [%eval 0.17] } ( 1. d4 { [%eval 0.3] } 1... d5 { [%eval 0.3] } ) 1... e5 { [%eval 0.2] } *", "0.17 0.20"},
    {"a mating last move without one gets the mate",
     "1. f3 { [%eval -0.6] } 1... e5 { [%eval -0.5] } 2. g4 { [%eval #-1] } 2... Qh4# 0-1", "-0.60 -0.50 #-1 #-0"},
    {"an unreadable value leaves a gap", "1. e4 { [%eval 0.17] } 1... e5 { [%eval high] } *", ""},
    {"other comments are ignored", "1. e4 { good [%clk 0:05:00] } { [%eval 0.17] } 1... e5 {[%eval 0.2]} *",
     "0.17 0.20"},
};

class GameTable : public ::testing::TestWithParam<GameCase> {};

TEST_P(GameTable, KeepsEvaluationsOnlyWhenEveryMoveHasOne) {
    const GameCase& c = GetParam();
    const PgnGame g = readOne(c.Movetext);
    std::string texts;
    for (Evaluation e : g.Evaluations) {
        if (!texts.empty()) texts += ' ';
        texts += evaluationText(e);
    }
    EXPECT_EQ(texts, c.Evaluations) << c.What;
    if (!g.Evaluations.empty()) {
        EXPECT_EQ(g.Evaluations.size(), g.Moves.size()) << c.What;
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluation, GameTable, ::testing::ValuesIn(kGameCases));

TEST(Evaluation, SettlingFillsOnlyAFinalMateOrStalemate) {
    ChessPosition stalemate;
    std::string reason;
    ASSERT_TRUE(positionFromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", stalemate, reason)) << reason;
    std::vector<Evaluation> e = {100, 500};
    // Two values for three moves leave just the last one open, and stalemate fills it with 0. With
    // the start position as the end, the same gap cannot be filled and the list is cleared.
    EXPECT_TRUE(settleGameEvaluations(e, 3, stalemate));
    EXPECT_EQ(e, (std::vector<Evaluation>{100, 500, 0}));
    e = {100, 500};
    EXPECT_FALSE(settleGameEvaluations(e, 3, standardStartPosition()));
    EXPECT_TRUE(e.empty());
    e = {100};
    // Two values are missing now; the final position can account for only one, so the list is
    // dropped.
    EXPECT_FALSE(settleGameEvaluations(e, 3, stalemate));
    EXPECT_TRUE(e.empty());
    e = {};
    EXPECT_FALSE(settleGameEvaluations(e, 0, stalemate));
}
}  // namespace
