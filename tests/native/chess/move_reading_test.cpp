// Reading coordinate moves against the board, and what completing them does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "chess/pgn_reader.h"
#include "chess/user_games.h"
#include "chess_test_support.h"
#include "geometry/pieces.h"

using namespace chess_test;

namespace {

TEST(SquareFromText, NamesSquaresAndRejectsEverythingElse) {
    struct Case {
        const char* Text;
        int64_t Square;
    };
    // Squares count rank * 8 + file from a1 = 0, so e4 is 3 * 8 + 4 = 28. The rejected texts sit
    // just outside the ranges: the backtick comes right before 'a' in ASCII, and 0 and 9 lie
    // either side of the ranks.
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
        // The tests change the global chess state directly, so each starts from a reset one with
        // the pieces in their starting places.
        resetRunState();
        startPosition();
    }
};

TEST(MoveFromCoordinateText, ReadsTwoSquaresAndAPromotionLetter) {
    struct Case {
        const char* Text;
        std::optional<RuleMove> Move;
    };
    // Reading does not look at the board. A letter other than q, r, b or n, or an upper-case one,
    // does not spoil the move but leaves the promotion at RuleEmpty, while a bad square gives no
    // move at all.
    const Case cases[] = {
        {"g1f3", RuleMove{6, 21, RuleEmpty}},
        {"a7a8q", RuleMove{48, 56, RuleQueen}},   {"a7a8r", RuleMove{48, 56, RuleRook}},
        {"a7a8b", RuleMove{48, 56, RuleBishop}},  {"a7a8n", RuleMove{48, 56, RuleKnight}},
        {"a7a8k", RuleMove{48, 56, RuleEmpty}},   {"a7a8Q", RuleMove{48, 56, RuleEmpty}},
        {"", std::nullopt},     {"e2e", std::nullopt},  {"z2e4", std::nullopt},
        {"e2e9", std::nullopt}, {"E2E4", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RuleMove> got = moveFromCoordinateText(c.Text);
        // Both must agree on whether there is a move. Only after that can one test of got cover
        // the two optionals.
        ASSERT_EQ(got.has_value(), c.Move.has_value()) << '"' << c.Text << '"';
        if (!got) continue;
        EXPECT_EQ(got->From, c.Move->From) << c.Text;
        EXPECT_EQ(got->To, c.Move->To) << c.Text;
        EXPECT_EQ(got->Promotion, c.Move->Promotion) << c.Text;
    }
}

// The driver plays only what the rules allow in the game's position.
TEST_F(MoveReading, RefusesMovesTheRulesForbid) {
    struct Case {
        std::vector<std::string> Before;
        const char* Text;
        const char* Why;
    };
    // Each row needs its own reason for being refused. In the seventh, the queen on g5 looks
    // through f4 to e3, so the king's step is an ordinary one that fails only because of the
    // check.
    const Case cases[] = {
        {{}, "e3e4", "nothing on the from square"},
        {{}, "e7e5", "black piece while White is to move"},
        {{}, "e1e2", "king onto its own pawn"},
        {{}, "d1d8", "the queen cannot jump over pawns"},
        {{}, "e2d3", "a pawn steps diagonally only to take"},
        {{"e2e4", "a7a6", "e4e5", "a6a5"}, "e5d6", "no pawn just passed d6"},
        {{"e2e4", "e7e5", "e1e2", "d8g5"}, "e2e3", "the king walks into check"},
        {{"e2e4", "d7d5", "e4d5"}, "d5e4", "Black moved last"},
        {{"e2e4", "e7e5", "e1e2", "a7a6", "e2e3", "a6a5"}, "e3g3", "a king moves two files only to castle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + std::string(": ") + c.Why);
        startPosition();
        // The moves before have to be played in full; otherwise the last one could be refused for
        // a reason other than the one named.
        ASSERT_TRUE(playMoves(c.Before));
        EXPECT_FALSE(readMoveText(c.Text));
    }
    startPosition();
    EXPECT_FALSE(readMove(RuleMove{-1, -1, RuleEmpty})) << "a move without squares";
}

// The board names the pieces the rules' position moves; where it names none
// the move cannot be shown.
TEST_F(MoveReading, RefusesPiecesThatAreGoneOrUnknown) {
    // Pieces are numbered 0 to 7 for White's back rank from the a file, 8 to 15 for its pawns, 16
    // to 23 for Black's pawns and 24 to 31 for Black's back rank. The e2 pawn is thus 12, both as
    // a piece and as a square.
    chess.Game.Pieces[12].Alive = false;  // the e2 pawn is captured but its entry still points at it
    EXPECT_FALSE(readMoveText("e2e4"));
    // The damage adds up through this test, so each step uses another pawn: square 11 is d2 and
    // square 10, below, is c2.
    chess.Game.Board[11] = 40;  // an index beyond the 32 pieces
    EXPECT_FALSE(readMoveText("d2d4"));
    chess.Game.Board[10] = -7;
    EXPECT_FALSE(readMoveText("c2c4"));
    ASSERT_TRUE(playMoves({"g1f3", "e7e5"}));
    // Here the moving knight is intact and only the piece to be taken is missing from the board,
    // so the capture side of the lookup is what refuses the move.
    chess.Game.Board[36] = -1;  // the e5 pawn, still in the position
    EXPECT_FALSE(readMoveText("f3e5")) << "a capture of a piece the board does not hold";
}

TEST_F(MoveReading, QuietMoveFields) {
    const std::optional<ChessMove> read = readMoveText("g1f3");
    ASSERT_TRUE(read);
    const ChessMove& move = *read;
    EXPECT_EQ(move.From, 6);
    EXPECT_EQ(move.To, 21);
    EXPECT_EQ(move.PieceID, 6);
    // -1 stands for no piece and no square. CaptureSquare is filled in all the same and equals To
    // when nothing is taken.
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
    const std::optional<ChessMove> move = readMoveText("e4d5");
    ASSERT_TRUE(move);
    // Piece 19 is the pawn from d7, 16 + 3, and square 35 is d5, 4 * 8 + 3. The piece keeps its
    // number wherever it goes.
    EXPECT_EQ(move->CaptureID, 19);
    EXPECT_EQ(move->CaptureSquare, 35);
    // Reading a move changes nothing on the board; it has to be stored as the pending move before
    // finishPendingMove can complete it.
    chess.Game.Pending = *move;
    finishPendingMove(0);
    EXPECT_FALSE(chess.Game.Pieces[19].Alive);
    EXPECT_EQ(chess.Game.Board[35], 12);
    EXPECT_EQ(chess.Game.Board[28], -1);
    EXPECT_EQ(chess.Game.Pieces[12].File, 3);
    EXPECT_EQ(chess.Game.Pieces[12].Rank, 4);
    // A square is one unit wide and the board is centred on the origin, so file 3 lies at 3 - 3.5
    // = -0.5 and rank 4 at 4 - 3.5 = 0.5.
    EXPECT_DOUBLE_EQ(chess.Game.Pieces[12].Pos.X, -0.5);
    EXPECT_DOUBLE_EQ(chess.Game.Pieces[12].Pos.Y, 0.5);
    // Counts the two moves played before and the one completed here.
    EXPECT_EQ(chess.Game.ScriptIndex, 3);
    EXPECT_FALSE(chess.Game.Position.WhiteToMove);
    EXPECT_EQ(chess.Game.Position.Squares[35], RulePawn) << "the position follows the board";
    EXPECT_EQ(chess.Game.Position.Squares[28], RuleEmpty);
    EXPECT_TRUE(boardAgreesWithScene());
}

// Clears the squares between kings and rooks on both back ranks.
void clearBackRanks() {
    // Takes away the b, c, d, f and g pieces of both sides: 1, 2, 3, 5 and 6 for White and the
    // same files from 24 on for Black. Kings 4 and 28 and the four rooks stay, as do all pawns.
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
        // Sets the turn by hand, so Black can castle without a white move before it.
        chess.Game.Position.WhiteToMove = c.WhiteMoves;
        const std::optional<ChessMove> move = readMoveText(c.Text);
        ASSERT_TRUE(move);
        EXPECT_TRUE(move->Castle);
        EXPECT_EQ(move->RookID, c.Rook);
        EXPECT_EQ(move->RookFrom, c.RookFrom);
        EXPECT_EQ(move->RookTo, c.RookTo);
        EXPECT_EQ(move->CaptureID, -1);

        chess.Game.Script.assign(10, RuleMove{});
        chess.Game.Pending = *move;
        finishPendingMove(0);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.KingTo)], c.King);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.RookTo)], c.Rook);
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.RookFrom)], -1);
        const PieceInstance& rook = chess.Game.Pieces[static_cast<size_t>(c.Rook)];
        EXPECT_EQ(rook.Rank * 8 + rook.File, c.RookTo);
        EXPECT_DOUBLE_EQ(rook.Pos.X, squarePosition(c.RookTo).X);
        // The rules' position marks black pieces with a negative sign, while the board array holds
        // piece numbers, so the two are checked separately.
        EXPECT_EQ(chess.Game.Position.Squares[static_cast<size_t>(c.RookTo)], (c.WhiteMoves ? 1 : -1) * RuleRook);
        EXPECT_TRUE(boardAgreesWithScene());
    }
}

// Castling needs the right, its own rook on the corner, free squares between
// and a king that neither stands in, passes through nor lands in check.
TEST_F(MoveReading, CastlingFollowsTheRules) {
    struct Case {
        std::vector<std::string> Before;
        std::function<void()> Change;
        const char* Text;
        bool Legal;
        const char* Why;
    };
    // The first row shows that castling works on the cleared ranks, so a refusal in the others
    // comes from their own change. For the guarded f1 the f2 pawn, 13, is removed to let the rook
    // on f5, square 37, look down the file. In the rows with moves before, rook or king is back in
    // its place and only the lost right stands in the way.
    const Case cases[] = {
        {{}, [] {}, "e1g1", true, "all clear"},
        {{}, [] { removePiece(7); }, "e1g1", false, "no rook on h1"},
        {{}, [] { removePiece(7); placePiece(6, 7); }, "e1g1", false, "a knight is no rook"},
        {{}, [] { removePiece(7); placePiece(31, 7); }, "e1g1", false, "a black rook on h1"},
        {{}, [] { placePiece(3, 3); }, "e1c1", false, "queen on d1"},
        {{}, [] { placePiece(5, 5); }, "e1g1", false, "bishop on f1"},
        {{}, [] { removePiece(13); placePiece(31, 37); }, "e1g1", false, "a black rook on f5 guards f1"},
        {{"h1g1", "a7a6", "g1h1", "a6a5"}, [] {}, "e1g1", false, "the rook has moved"},
        {{"e1f1", "a7a6", "f1e1", "a6a5"}, [] {}, "e1c1", false, "the king has moved"},
        {{}, [] { placePiece(27, 36); removePiece(12); }, "e1g1", false, "the king stands in check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        startPosition();
        clearBackRanks();
        // The moves come first and the change after them, since a changed board could stop the
        // moves from being played.
        ASSERT_TRUE(playMoves(c.Before));
        c.Change();
        const std::optional<ChessMove> move = readMoveText(c.Text);
        EXPECT_EQ(move.has_value(), c.Legal);
    }
}

// The ranks are cleared so that the king can step to f1 at all and the right to castle is still
// there; only the distance makes the difference.
TEST_F(MoveReading, KingStepOfOneFileIsNoCastle) {
    clearBackRanks();
    const std::optional<ChessMove> move = readMoveText("e1f1");
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->Castle);
}

TEST_F(MoveReading, EnPassantTakesThePawnBeside) {
    ASSERT_TRUE(playMoves({"e2e4", "a7a6", "e4e5", "d7d5"}));
    const std::optional<ChessMove> move = readMoveText("e5d6");
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->EnPassant);
    // The pawn lands on d6, 43, but the one taken stands on d5, 35. This is the case for which
    // CaptureSquare is kept apart from To.
    EXPECT_EQ(move->To, 43);
    EXPECT_EQ(move->CaptureSquare, 35);
    EXPECT_EQ(move->CaptureID, 19);

    chess.Game.Pending = *move;
    finishPendingMove(0);
    // Emptying only the target square would leave the taken pawn standing here, so both squares
    // and the Alive flag are checked.
    EXPECT_EQ(chess.Game.Board[35], -1) << "the pawn beside is removed";
    EXPECT_EQ(chess.Game.Board[43], 12);
    EXPECT_FALSE(chess.Game.Pieces[19].Alive);
    EXPECT_TRUE(boardAgreesWithScene());

    // Black takes en passant towards the lower ranks.
    ASSERT_TRUE(playMoves({"h7h5", "a2a3", "h5h4", "g2g4"}));
    const std::optional<ChessMove> black = readMoveText("h4g3");
    ASSERT_TRUE(black);
    // The pawn goes from h4 to g3, and the one taken stands on g4: 3 * 8 + 6 = 30, one rank above
    // the target rather than below it as for White.
    EXPECT_EQ(black->CaptureSquare, 30);
    EXPECT_EQ(black->CaptureID, 14);
}

TEST_F(MoveReading, PromotionNamesTheNewKind) {
    // With a7 and a8 empty, the white pawn from a2, piece 8, can be set on a7 with a free square
    // ahead.
    removePiece(16);    // a7 pawn
    removePiece(24);    // a8 rook
    placePiece(8, 48);  // white a-pawn on a7
    struct Case {
        const char* Text;
        std::optional<PieceKind> Kind;  // nothing: a pawn may not stay a pawn there
    };
    const Case cases[] = {
        {"a7a8q", PieceKind::Queen}, {"a7a8r", PieceKind::Rook}, {"a7a8b", PieceKind::Bishop},
        {"a7a8n", PieceKind::Knight}, {"a7a8", std::nullopt},
    };
    // The moves are only read and not completed, so one position serves all rows.
    for (const Case& c : cases) {
        const std::optional<ChessMove> move = readMoveText(c.Text);
        ASSERT_EQ(move.has_value(), c.Kind.has_value()) << c.Text;
        if (move) { EXPECT_EQ(move->Promotion, c.Kind) << c.Text; }
    }
}

TEST_F(MoveReading, PromotionSwapsTheKindOnArrival) {
    // The a8 rook stays this time, so the way ahead is blocked and the pawn promotes by taking on
    // b8, square 57.
    removePiece(16);
    placePiece(8, 48);
    const std::optional<ChessMove> move = readMoveText("a7b8q");  // takes the b8 knight
    ASSERT_TRUE(move);
    EXPECT_EQ(move->CaptureID, 25);
    EXPECT_EQ(move->Promotion, PieceKind::Queen);
    EXPECT_EQ(chess.Game.Pieces[8].Kind, PieceKind::Pawn) << "nothing changes before the move completes";

    chess.Game.Script.assign(10, RuleMove{});
    chess.Game.Pending = *move;
    finishPendingMove(0);
    // The piece keeps number 8 and changes only its kind, and the position, the board array and
    // the scene all have to follow.
    EXPECT_EQ(chess.Game.Pieces[8].Kind, PieceKind::Queen);
    EXPECT_EQ(chess.Game.Position.Squares[57], RuleQueen);
    EXPECT_EQ(chess.Game.Board[57], 8);
    EXPECT_FALSE(chess.Game.Pieces[25].Alive);
    EXPECT_TRUE(boardAgreesWithScene());
}

}  // namespace

// A Chess960 castling from the user's games: the king lands on its g or c
// square and the rook beside it on the f or d square, whichever squares they
// started on; the king moves first and the rook goes over it, never through
// it, and a rook standing on the king's way is lifted before the king comes.
TEST(Chess960Castling, KingFirstThenTheRookOverIt) {
    struct Case {
        const char* What;
        const char* Fen;
        const char* Moves;  // SAN; the last move is the castling
        int64_t KingTo, RookTo;
    };
    // The rows vary where king and rook start, since the squares they end on are fixed: 6 and 5 on
    // the king's side, 2 and 3 on the queen's side, and 58 and 59 for Black. One of the two may
    // already stand on its final square, or each on the other's.
    const Case cases[] = {
        {"the king passes the rook's square", "1k6/8/8/8/8/8/8/RK2R3 w KQ - 0 1", "1. O-O", 6, 5},
        {"the rook passes over the king", "1k6/8/8/8/8/8/8/RK6 w Q - 0 1", "1. O-O-O", 2, 3},
        {"the king lands where the rook stood", "1k6/8/8/8/8/8/8/4K1R1 w K - 0 1", "1. O-O", 6, 5},
        {"king and rook change places", "1k6/8/8/8/8/8/8/5KR1 w K - 0 1", "1. O-O", 6, 5},
        {"the king stays, the rook passes it", "1k6/8/8/8/8/8/8/6KR w K - 0 1", "1. O-O", 6, 5},
        {"the rook stays, the king passes it", "1k6/8/8/8/8/8/8/3K1R2 w K - 0 1", "1. O-O", 6, 5},
        {"Black castles after White's move", "rk6/8/8/8/8/8/8/4K3 w q - 0 1", "1. Kd1 O-O-O", 58, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        useDriverSettings();
        PgnReadResult read;
        // The position is handed over as PGN tags and the moves as SAN, so the castling goes
        // through the reader just as a game of the user's would.
        readPgnText(std::string("[Variant \"Chess960\"]\n[SetUp \"1\"]\n[FEN \"") + c.Fen + "\"]\n\n" + c.Moves + " *\n", read);
        // The ASSERT comes before Games[0] is used, and the reader's first problem, if there is
        // one, is shown with the failure.
        ASSERT_EQ(read.Games.size(), 1u) << (read.Problems.empty() ? "" : read.Problems[0]);
        userGames.Source = GamesSource::Mine;
        userGames.Read.Games = {read.Games[0]};
        initChessGame(0);
        // A second position, moved on by the rules alone, against which the game's own position is
        // compared at the end.
        ChessPosition rules = pgnStartPosition(read.Games[0]);
        const size_t last = read.Games[0].Moves.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            const RuleMove rule = unpackPgnMove(read.Games[0].Moves[i]);
            const std::optional<ChessMove> move = readMove(rule);
            ASSERT_TRUE(move);
            chess.Game.Pending = *move;
            // With the phase started at 0, the times given to animatePendingMove below run from
            // the beginning of this move.
            chess.Game.Phase = GamePhase::Move;
            chess.Game.PhaseStart = 0;
            if (i == last) {
                ASSERT_TRUE(move->Castle);
                EXPECT_EQ(move->To, c.KingTo);
                EXPECT_EQ(move->CaptureID, -1);
                // These are references into the game's pieces, so they show the new place after
                // each animation step.
                PieceInstance& king = chess.Game.Pieces[static_cast<size_t>(move->PieceID)];
                PieceInstance& rook = chess.Game.Pieces[static_cast<size_t>(move->RookID)];
                const Vec3 rookStart = squarePosition(move->RookFrom);
                // The rook is in the way when it stands between the king's two squares or on one
                // of them, as the distances to both then add up to the whole path: for b1 to g1
                // with the rook on e1, 3 + 2 = 5. A rook that keeps its square counts too.
                const bool inTheWay = move->RookFrom == move->RookTo ||
                                      std::abs(move->RookFrom - move->From) + std::abs(move->RookFrom - move->To) ==
                                          std::abs(move->To - move->From);
                // Samples the move at every hundredth of its length, both ends included, so a
                // touch halfway is seen and not only a wrong final place.
                for (int k = 0; k <= 100; ++k) {
                    animatePendingMove(k * 0.01 * moveDurationSec());
                    // The distance is measured flat on the board without the height. Pieces closer
                    // than 0.9 of a square would touch, so the rook must then be above the king's
                    // top.
                    const double apart = std::hypot(king.Pos.X - rook.Pos.X, king.Pos.Y - rook.Pos.Y);
                    if (apart < 0.9) { EXPECT_GE(rook.Pos.Z, kKingTopZ) << "the rook meets the king at " << k << "%"; }
                    const bool rookMoved = std::hypot(rook.Pos.X - rookStart.X, rook.Pos.Y - rookStart.Y) > 1e-9;
                    // Castling stays on one rank, so the king's X is enough to tell whether it has
                    // arrived.
                    if (rookMoved) { EXPECT_NEAR(king.Pos.X, squarePosition(c.KingTo).X, 1e-9) << "the king goes first"; }
                    // True only strictly between start and goal, so a king that stays where it is
                    // never counts as being on its way.
                    const bool kingOnItsWay = std::abs(king.Pos.X - squarePosition(move->From).X) > 1e-9 &&
                                              std::abs(king.Pos.X - squarePosition(c.KingTo).X) > 1e-9;
                    if (kingOnItsWay && inTheWay) { EXPECT_GE(rook.Pos.Z, kKingTopZ) << "lifted before the king comes"; }
                    // The rook may be lifted but never sink below its standing height; the tiny
                    // margin allows for rounding.
                    EXPECT_GE(rook.Pos.Z, kPieceZ - 1e-12);
                }
                EXPECT_NEAR(rook.Pos.Z, kPieceZ, 1e-9) << "the rook is down at the end";
            }
            finishPendingMove(0);
            // The rules' position is moved after each move of the game, not just the castling, so
            // that the two stay in step for Black's row as well.
            applyMove(rules, rule);
            EXPECT_TRUE(boardAgreesWithScene());
        }
        EXPECT_EQ(chess.Game.Position.Squares, rules.Squares);
        EXPECT_EQ(chess.Game.Position.Castling, rules.Castling);
        // The board array holds -1 for an empty square, so the number is checked before it is used
        // to look up the king.
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(c.KingTo)] >= 0, true);
        EXPECT_EQ(chess.Game.Pieces[static_cast<size_t>(chess.Game.Board[static_cast<size_t>(c.KingTo)])].Kind, PieceKind::King);
        EXPECT_EQ(chess.Game.Pieces[static_cast<size_t>(chess.Game.Board[static_cast<size_t>(c.RookTo)])].Kind, PieceKind::Rook);
    }
}
