// Moves written as the move line shows them: SAN worked out from the rules
// (disambiguation, captures, en passant, castling, promotion, check and
// mate), the numbering of White's and Black's moves, and the result.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chess/game_library.h"
#include "chess/move_notation.h"

namespace {
// A FEN that cannot be read is reported together with its reason, but as an EXPECT, because an
// ASSERT cannot be used in a function that returns a value.
ChessPosition fromFen(const char* fen) {
    ChessPosition p = standardStartPosition();
    std::string reason;
    if (*fen != 0) {
        EXPECT_TRUE(positionFromFen(fen, p, reason)) << fen << ": " << reason;
    }
    return p;
}

// One row of the table: the position before the move, the move as two squares with an optional
// promotion letter, and the text expected for it.
struct NotationCase {
    const char* What;
    const char* Fen;  // empty: the standard start
    const char* Move;  // coordinate move
    const char* San;
};

// The disambiguation rows cover each stage: the file if that is enough, else the rank, else both.
// With queens on a1, c1 and a3 all reaching b2, c1 is alone on its file and a3 on its rank, while
// a1 shares both and needs "Qa1b2". In the pinned row the bishop on a5 holds the c3 knight to its
// king, so only the g3 knight can go to e4 and no letter is added.
const NotationCase kNotationCases[] = {
    {"a pawn's step", "", "e2e4", "e4"},
    {"a knight from the start", "", "g1f3", "Nf3"},
    {"two knights on one rank: the file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2", "Nbd2"},
    {"two rooks on one file: the rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
    {"the other rook of the file", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
    {"three queens: file and rank", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Qa1b2"},
    {"three queens: the one alone on its file", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "c1b2", "Qcb2"},
    {"three queens: the one alone on its rank", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a3b2", "Q3b2"},
    {"a pinned rival does not count", "4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1", "g3e4", "Ne4"},
    {"a capture by a piece", "4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", "Qxd5"},
    {"a capture with disambiguation", "4k3/8/8/3p4/8/2N1N3/8/4K3 w - - 0 1", "c3d5", "Ncxd5"},
    {"a pawn's capture names its file", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
    {"en passant onto the empty square", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"castling on the king's side", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", "O-O"},
    {"castling on the queen's side", "r3k3/8/8/8/8/8/8/3K4 b q - 0 1", "e8c8", "O-O-O+"},
    {"castling that gives check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
    {"a promotion", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8q", "e8=Q"},
    {"a promotion with check", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
    {"an under-promotion capturing", "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8n", "exd8=N"},
    {"a promotion that mates", "6k1/4P3/6K1/8/8/8/8/8 w - - 0 1", "e7e8r", "e8=R#"},
    {"a check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
    {"a mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
    {"a discovered check", "4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", "e4c5", "Nc5+"},
    {"a stalemate is no mark", "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7", "Qf7"},
    {"a king's move", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", "e8d7", "Kd7"},
};

// Adds nothing to the base class; it gives the table's tests their suite name and their parameter
// type.
class NotationTable : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NotationTable, WritesTheMoveAsPlayersDo) {
    const NotationCase& c = GetParam();
    const ChessPosition p = fromFen(c.Fen);
    const std::optional<RuleMove> m = moveFromCoordinateText(c.Move);
    // The order of the two conditions matters, since the move may be read through the optional
    // only if there is one. sanText then gets the position before the move, not after it.
    ASSERT_TRUE(m && moveIsLegal(p, *m)) << c.What;
    EXPECT_EQ(sanText(p, *m), c.San) << c.What;
}

// Makes a separate test of each row, so a new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(MoveNotation, NotationTable, ::testing::ValuesIn(kNotationCases));

TEST(MoveNotation, AGameIsWrittenMoveByMoveAndStopsAtAnIllegalMove) {
    EXPECT_EQ(sanTexts(standardStartPosition(), libraryGameMoves("f2f3 e7e5 g2g4 d8h4")),
              (std::vector<std::string>{"f3", "e5", "g4", "Qh4#"}));
    // The third entry fails in a different way each time: a pawn onto an occupied square, castling
    // through the bishop and knight, and a text that is no move. The move after it must not be
    // written either, so only the first two remain.
    for (const char* broken : {"e2e4 e7e5 e4e5 b8c6", "e2e4 e7e5 e1g1 b8c6", "e2e4 e7e5 x b8c6"})
        EXPECT_EQ(sanTexts(standardStartPosition(), libraryGameMoves(broken)), (std::vector<std::string>{"e4", "e5"}))
            << broken;
}

TEST(MoveNotation, MovesAreNumberedForEitherSideToStart) {
    const std::vector<std::string> san = {"Rxe7+", "Kf8", "Qh8#"};
    // The number goes up after Black's move, and a black move gets three dots. From 23 with White
    // to start this gives 23., 23... and 24.
    EXPECT_EQ(numberedMoveTexts(san, 23, true), (std::vector<std::string>{"23. Rxe7+", "23... Kf8", "24. Qh8#"}));
    // When Black starts, the first text is already 30... and White's reply opens number 31.
    EXPECT_EQ(numberedMoveTexts(san, 30, false), (std::vector<std::string>{"30... Rxe7+", "31. Kf8", "31... Qh8#"}));
    EXPECT_TRUE(numberedMoveTexts({}, 1, true).empty());
}

TEST(MoveNotation, ResultsAsShown) {
    EXPECT_EQ(resultText("1-0"), "1-0");
    EXPECT_EQ(resultText("0-1"), "0-1");
    // The expected text is the one-half sign in UTF-8, C2 BD, on both sides of the hyphen.
    EXPECT_EQ(resultText("1/2-1/2"), "\xC2\xBD-\xC2\xBD");
    // Anything but the three finished results gives an empty text, including the "*" of an
    // unfinished game.
    for (const char* r : {"*", "", "1-1", "draw"}) EXPECT_EQ(resultText(r), "") << r;
}
}  // namespace
