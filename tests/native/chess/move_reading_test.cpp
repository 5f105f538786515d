// Reading coordinate moves against the board, and what completing them does.
#include <gtest/gtest.h>

#include "chess_test_support.h"

using namespace chess_test;

namespace {

TEST(SquareFromText, NamesSquaresAndRejectsEverythingElse) {
    struct Case {
        const char* Text;
        int64_t Square;
    };
    const Case cases[] = {
        {"a1", 0}, {"h1", 7}, {"a2", 8}, {"e4", 28}, {"h8", 63},
        {"e2e4", 12},  // only the first two characters count
        {"i1", -1}, {"a9", -1}, {"A1", -1}, {"a0", -1}, {"`1", -1},
        {"e", -1},  {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(squareFromText(c.Text), c.Square) << '"' << c.Text << '"';
    EXPECT_EQ(squareFromText(nullptr), -1);
}

class MoveReading : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        startPosition();
    }
};

TEST_F(MoveReading, RejectsUnreadableMoves) {
    struct Case {
        const char* Text;
        const char* Why;
    };
    const Case cases[] = {
        {"", "empty"},
        {"e2e", "three characters"},
        {"z2e4", "bad from file"},
        {"e2e9", "bad to rank"},
        {"E2E4", "upper-case file"},
        {"e3e4", "nothing on the from square"},
        {"e7e5", "black piece while White is to move"},
        {"e1e2", "king onto its own pawn"},
        {"a1a2", "rook onto its own pawn"},
    };
    for (const Case& c : cases) {
        auto [move, ok] = historicalMove(c.Text);
        EXPECT_FALSE(ok) << c.Text << " (" << c.Why << ")";
        EXPECT_EQ(move.PieceID, 0) << c.Text;  // the empty move
        EXPECT_EQ(move.CaptureID, -1) << c.Text;
    }
}

TEST_F(MoveReading, TrustsThePathOfTheMove) {
    // Only the two squares are looked at: the queen "jumps" over both pawns.
    auto [move, ok] = historicalMove("d1d8");
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.CaptureID, 27);
}

TEST_F(MoveReading, RejectsPiecesThatAreGoneOrUnknown) {
    chess.Game.Pieces[12].Alive = false;  // the e2 pawn is captured but its entry still points at it
    EXPECT_FALSE(historicalMove("e2e4").second);
    chess.Game.Board[11] = 40;  // an index beyond the 32 pieces
    EXPECT_FALSE(historicalMove("d2d4").second);
    chess.Game.Board[10] = -7;
    EXPECT_FALSE(historicalMove("c2c4").second);
}

TEST_F(MoveReading, QuietMoveFields) {
    auto [move, ok] = historicalMove("g1f3");
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.From, 6);
    EXPECT_EQ(move.To, 21);
    EXPECT_EQ(move.PieceID, 6);
    EXPECT_EQ(move.CaptureID, -1);
    EXPECT_EQ(move.CaptureSquare, 21);
    EXPECT_FALSE(move.Promotion);
    EXPECT_FALSE(move.EnPassant);
    EXPECT_FALSE(move.Castle);
    EXPECT_EQ(move.RookID, -1);
    EXPECT_EQ(move.RookFrom, -1);
    EXPECT_EQ(move.RookTo, -1);
}

TEST_F(MoveReading, TurnsAlternateAndCapturesComplete) {
    ASSERT_TRUE(playMoves({"e2e4", "d7d5"}));
    EXPECT_FALSE(historicalMove("d5e4").second) << "Black moved last";
    auto [move, ok] = historicalMove("e4d5");
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.CaptureID, 19);
    EXPECT_EQ(move.CaptureSquare, 35);
    chess.Game.Pending = move;
    finishPendingMove(0);
    EXPECT_FALSE(chess.Game.Pieces[19].Alive);
    EXPECT_EQ(chess.Game.Board[35], 12);
    EXPECT_EQ(chess.Game.Board[28], -1);
    EXPECT_EQ(chess.Game.Pieces[12].File, 3);
    EXPECT_EQ(chess.Game.Pieces[12].Rank, 4);
    EXPECT_DOUBLE_EQ(chess.Game.Pieces[12].Pos.X, -0.5);
    EXPECT_DOUBLE_EQ(chess.Game.Pieces[12].Pos.Y, 0.5);
    EXPECT_EQ(chess.Game.ScriptIndex, 3);
    EXPECT_FALSE(chess.Game.WhiteToMove);
    EXPECT_TRUE(boardAgreesWithScene());
}

// Clears the squares between kings and rooks on both back ranks.
void clearBackRanks() {
    for (int64_t id : {1, 2, 3, 5, 6, 25, 26, 27, 29, 30}) removePiece(id);
}

TEST_F(MoveReading, CastlingOnBothSidesMovesTheRook) {
    struct Case {
        const char* Text;
        bool WhiteMoves;
        int64_t King, KingTo, Rook, RookFrom, RookTo;
    };
    const Case cases[] = {
        {"e1g1", true, 4, 6, 7, 7, 5},
        {"e1c1", true, 4, 2, 0, 0, 3},
        {"e8g8", false, 28, 62, 31, 63, 61},
        {"e8c8", false, 28, 58, 24, 56, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        startPosition();
        clearBackRanks();
        chess.Game.WhiteToMove = c.WhiteMoves;
        auto [move, ok] = historicalMove(c.Text);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(move.Castle);
        EXPECT_EQ(move.RookID, c.Rook);
        EXPECT_EQ(move.RookFrom, c.RookFrom);
        EXPECT_EQ(move.RookTo, c.RookTo);
        EXPECT_EQ(move.CaptureID, -1);

        chess.Game.Script.assign(10, "");
        chess.Game.Pending = move;
        finishPendingMove(0);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.KingTo)], c.King);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.RookTo)], c.Rook);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.RookFrom)], -1);
        const PieceInstance& rook = chess.Game.Pieces[static_cast<size_t>(c.Rook)];
        EXPECT_EQ(rook.Rank * 8 + rook.File, c.RookTo);
        EXPECT_DOUBLE_EQ(rook.Pos.X, squarePosition(c.RookTo).X);
        EXPECT_TRUE(boardAgreesWithScene());
    }
}

TEST_F(MoveReading, CastlingNeedsARookOnTheCorner) {
    clearBackRanks();
    removePiece(7);
    EXPECT_FALSE(historicalMove("e1g1").second) << "no piece on h1";

    placePiece(6, 7);  // the g1 knight on h1
    EXPECT_FALSE(historicalMove("e1g1").second) << "a knight is no rook";

    removePiece(6);
    placePiece(31, 7);  // a black rook on h1: the colour of the rook is not checked
    auto [move, ok] = historicalMove("e1g1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.RookID, 31);

    EXPECT_TRUE(historicalMove("e1c1").second) << "the queen side is untouched";
}

// Only a king on e1 or e8 that stays on its home rank castles. Any other
// move of two files is an ordinary king move: read as castling, it would
// bring a rook over another piece's board entry (on d1 a king moving to f1
// took the h1 rook onto its own square; e8g5 took the a8 rook onto the queen).
TEST_F(MoveReading, TwoFileKingMovesAwayFromTheCastlingSquareAreOrdinary) {
    struct Case {
        const char* Text;
        bool WhiteMoves;
        int64_t King, KingFrom, KingTo;
    };
    const Case cases[] = {
        {"d1f1", true, 4, 3, 5},     // king on d1
        {"e3g3", true, 4, 20, 22},   // king off its home rank
        {"e1g3", true, 4, 4, 22},    // leaves the home rank
        {"e8g5", false, 28, 60, 38}, // the queen stays on d8
        {"e8c6", false, 28, 60, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        startPosition();
        for (int64_t id : {1, 2, 5, 6, 25, 26, 29, 30}) removePiece(id);  // queens stay
        if (c.WhiteMoves) removePiece(3);
        placePiece(c.King, c.KingFrom);
        chess.Game.WhiteToMove = c.WhiteMoves;

        auto [move, ok] = historicalMove(c.Text);
        ASSERT_TRUE(ok);
        EXPECT_FALSE(move.Castle);
        chess.Game.Script.assign(10, "");
        chess.Game.Pending = move;
        finishPendingMove(0);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.KingTo)], c.King);
        for (int64_t rook : {0, 7, 24, 31}) {
            const PieceInstance& r = chess.Game.Pieces[static_cast<size_t>(rook)];
            EXPECT_EQ(chess.Game.Board[static_cast<size_t>(r.Rank * 8 + r.File)], rook) << "rook " << rook << " moved";
        }
        EXPECT_TRUE(boardAgreesWithScene());
    }
}

// The castling rook lands next to the king; a piece standing there would be
// covered by the rook and lose its board entry, so the move cannot be read.
TEST_F(MoveReading, CastlingNeedsTheRooksLandingSquareFree) {
    clearBackRanks();
    placePiece(3, 3);  // the queen back on d1
    EXPECT_FALSE(historicalMove("e1c1").second) << "queen on d1";
    placePiece(5, 5);  // a bishop on f1
    EXPECT_FALSE(historicalMove("e1g1").second) << "bishop on f1";
    removePiece(5);
    placePiece(29, 5);  // an enemy piece there is no better
    EXPECT_FALSE(historicalMove("e1g1").second) << "black bishop on f1";
    removePiece(29);
    EXPECT_TRUE(historicalMove("e1g1").second) << "f1 free again";
}

TEST_F(MoveReading, KingStepOfOneFileIsNoCastle) {
    clearBackRanks();
    auto [move, ok] = historicalMove("e1f1");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(move.Castle);
}

TEST_F(MoveReading, EnPassantTakesThePawnBeside) {
    ASSERT_TRUE(playMoves({"e2e4", "a7a6", "e4e5", "d7d5"}));
    auto [move, ok] = historicalMove("e5d6");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(move.EnPassant);
    EXPECT_EQ(move.To, 43);
    EXPECT_EQ(move.CaptureSquare, 35);
    EXPECT_EQ(move.CaptureID, 19);

    chess.Game.Pending = move;
    finishPendingMove(0);
    EXPECT_EQ(chess.Game.Board[35], -1) << "the pawn beside is removed";
    EXPECT_EQ(chess.Game.Board[43], 12);
    EXPECT_FALSE(chess.Game.Pieces[19].Alive);
    EXPECT_TRUE(boardAgreesWithScene());

    // Black takes en passant towards the lower ranks.
    ASSERT_TRUE(playMoves({"h7h5", "a2a3", "h5h4", "g2g4"}));
    auto [black, blackOk] = historicalMove("h4g3");
    ASSERT_TRUE(blackOk);
    EXPECT_EQ(black.CaptureSquare, 30);
    EXPECT_EQ(black.CaptureID, 14);
}

TEST_F(MoveReading, DiagonalPawnStepToAnEmptySquareNeedsAnEnemyPawnBeside) {
    struct Case {
        std::vector<std::string> Before;
        const char* Move;
        const char* Why;
    };
    const Case cases[] = {
        {{}, "e2d3", "own pawn beside"},
        {{"e2e4", "a7a6", "e4e5", "a6a5"}, "e5d6", "nothing beside"},
        {{"e2e4", "g8f6", "e4e5", "f6g4", "a2a3", "g4f6", "a3a4", "f6d5"}, "e5d6", "a knight beside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Move + std::string(" after ") + std::to_string(c.Before.size()) + " moves: " + c.Why);
        startPosition();
        ASSERT_TRUE(playMoves(c.Before));
        EXPECT_FALSE(historicalMove(c.Move).second);
    }
}

TEST_F(MoveReading, PromotionLetters) {
    removePiece(16);       // a7 pawn
    removePiece(24);       // a8 rook
    placePiece(8, 48);     // white a-pawn on a7
    struct Case {
        const char* Text;
        std::optional<PieceKind> Kind;
    };
    const Case cases[] = {
        {"a7a8q", PieceKind::Queen}, {"a7a8r", PieceKind::Rook}, {"a7a8b", PieceKind::Bishop},
        {"a7a8n", PieceKind::Knight}, {"a7a8", std::nullopt},     {"a7a8k", std::nullopt},
        {"a7a8Q", std::nullopt},      {"a7a8x", std::nullopt},
    };
    for (const Case& c : cases) {
        auto [move, ok] = historicalMove(c.Text);
        ASSERT_TRUE(ok) << c.Text;
        EXPECT_EQ(move.Promotion, c.Kind) << c.Text;
    }
}

TEST_F(MoveReading, PromotionSwapsTheKindOnArrival) {
    removePiece(16);
    placePiece(8, 48);
    auto [move, ok] = historicalMove("a7b8q");  // takes the b8 knight
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.CaptureID, 25);
    EXPECT_EQ(move.Promotion, PieceKind::Queen);
    EXPECT_EQ(chess.Game.Pieces[8].Kind, PieceKind::Pawn) << "nothing changes before the move completes";

    chess.Game.Script.assign(10, "");
    chess.Game.Pending = move;
    finishPendingMove(0);
    EXPECT_EQ(chess.Game.Pieces[8].Kind, PieceKind::Queen);
    EXPECT_EQ(chess.Game.Board[57], 8);
    EXPECT_FALSE(chess.Game.Pieces[25].Alive);
    EXPECT_TRUE(boardAgreesWithScene());
}

TEST_F(MoveReading, KingsCanBeCaptured) {
    ASSERT_TRUE(playMoves({"e2e4", "e7e5", "e1e2", "d8g5", "e2e3"}));
    auto [move, ok] = historicalMove("g5e3");
    ASSERT_TRUE(ok);
    EXPECT_EQ(move.CaptureID, 4);
}

}  // namespace
