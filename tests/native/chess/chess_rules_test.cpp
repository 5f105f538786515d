// The rules: move generation counted against an engine's perft figures (in
// standard chess and in Chess960), the Chess960 start positions, and set-ups
// read as positions that can arise in a game, and checkmate.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "chess/chess_rules.h"
#include "chess/pgn_reader.h"

namespace {
// Checks move generation, castling, set-up reading and mate detection against known counts, tables
// of cases and each other. A set-up goes from FEN text through positionFromFen into a
// ChessPosition, legalMoves lists its moves, and applyMove changes a copy or the position itself.
// The perft helper repeats that cycle and returns the list's size at depth 1, so the last moves
// are counted without being played. It must start at depth 1 or more, the value its descent stops
// at. The mate test reads a game collection instead.
uint64_t perft(const ChessPosition& p, int depth) {
    std::vector<RuleMove> moves;
    legalMoves(p, moves);
    if (depth == 1) return moves.size();
    uint64_t nodes = 0;
    for (const RuleMove& m : moves) {
        ChessPosition next = p;
        applyMove(next, m);
        nodes += perft(next, depth - 1);
    }
    return nodes;
}

// Squares 0 to 7 are the first rank from a to h, and each value picks a letter: 0 a blank, 1 to 6
// P, N, B, R, Q, K. Black pieces are negative and would index before the string, so callers keep
// Black off this rank.
std::string backRank(const ChessPosition& p) {
    std::string text;
    for (size_t f = 0; f < 8; ++f) text += " PNBRQK"[p.Squares[f]];
    return text;
}
}  // namespace

struct PerftCase {
    const char* What;
    const char* Fen;
    bool Chess960;
    int Depth;
    uint64_t Nodes;  // as Stockfish's "go perft" counts them
};

const PerftCase kPerftCases[] = {
    {"the standard start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, 3, 8902},
    {"castling, pins, en passant and promotions", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1P/PPPBBPpP/R3K2R b KQkq - 0 1",
     false, 3, 101873},
    {"Chess960 with Shredder-FEN rights", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true, 3, 12189},
    {"Chess960, kings beside their rooks", "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", true, 3, 18002},
    {"Chess960, White's rights only", "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9", true, 3, 10471},
    {"Chess960 with X-FEN rights, one rook gone", "1rbqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/1RBQKBNR w Kk - 0 1", true, 4, 198916},
    {"Chess960, the king between a near and a far rook", "rk2r3/8/8/8/8/8/8/RK2R3 w KQkq - 0 1", true, 3, 9899},
};

class Perft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(Perft, CountsTheEnginesLeaves) {
    const PerftCase& c = GetParam();
    ChessPosition p;
    std::string reason;
    ASSERT_TRUE(positionFromFen(c.Fen, p, reason, c.Chess960)) << reason;
    EXPECT_EQ(perft(p, c.Depth), c.Nodes) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, Perft, ::testing::ValuesIn(kPerftCases));

TEST(ChessRules, NumbersTheChess960StartPositions) {
    // In the standard numbering 518 = 4 * 129 + 2 puts one bishop on f, 129 = 4 * 32 + 1 the other
    // on c, 32 = 6 * 5 + 2 the queen on the third free file, d, and 5 the knights on b and g.
    EXPECT_EQ(backRank(chess960StartPosition(518)), "RNBQKBNR");
    EXPECT_EQ(backRank(chess960StartPosition(0)), "BBQNNRKR");
    EXPECT_EQ(backRank(chess960StartPosition(959)), "RKRNNQBB");
    std::set<std::string> seen;
    for (int n = 0; n < 960; ++n) {
        const ChessPosition p = chess960StartPosition(n);
        const std::string rank = backRank(p);
        seen.insert(rank);
        // The first and last place of a letter are enough: a rook on each side of the king gives
        // both castlings, and bishops on files of unequal parity stand on opposite colours.
        const size_t king = rank.find('K'), b1 = rank.find('B'), b2 = rank.rfind('B');
        EXPECT_TRUE(rank.find('R') < king && rank.rfind('R') > king) << n << " " << rank;
        EXPECT_NE(b1 % 2, b2 % 2) << n << " " << rank;
        // Slot 0 is White's king side and slot 3 Black's queen side. Black's slot is compared with
        // White's rank because both sides start with the same arrangement.
        EXPECT_EQ(p.CastlingRookFile[0], static_cast<int8_t>(rank.rfind('R'))) << n;
        EXPECT_EQ(p.CastlingRookFile[3], static_cast<int8_t>(rank.find('R'))) << n;
        std::vector<RuleMove> moves;
        legalMoves(p, moves);
        // Each knight has a jump even in the corner: from a1 it reaches b3, though c2 holds its
        // own pawn. That makes 16 + 2 = 18 the floor.
        EXPECT_GE(moves.size(), 18u) << n << " " << rank;  // 16 pawn moves and at least two knight moves
    }
    // The set drops duplicates, so two numbers sharing an arrangement would leave fewer than 960.
    EXPECT_EQ(seen.size(), 960u);
}

// Castling in Chess960 by each rule of where the king and rook go.
TEST(ChessRules, CastlesChess960ByItsRules) {
    struct Case {
        const char* What;
        const char* Fen;
        const char* Move;      // the king's move onto its rook, or "" when no castling is legal
        const char* BackRank;  // White's first rank after it, files a..h
    };
    // Where castling is legal, king and rook end on c1 and d1 or on g1 and f1, wherever they
    // began. In the shielded case the b1 rook would leave for d1, and the black rook on a1 would
    // then attack the king on c1.
    const Case cases[] = {
        {"the rook passes over the king", "4k3/8/8/8/8/8/8/RK6 w A - 0 1", "b1a1", "  KR    "},
        {"the king stays, the rook comes to f1", "4k3/8/8/8/8/8/8/6KR w H - 0 1", "g1h1", "     RK "},
        {"king and rook change places", "4k3/8/8/8/8/8/8/5KR1 w G - 0 1", "f1g1", "     RK "},
        {"a piece on the rook's destination", "4k3/8/8/8/8/8/8/RKN5 w A - 0 1", "", ""},
        {"the king would pass an attacked square", "2r1k3/8/8/8/8/8/8/RK6 w A - 0 1", "", ""},
        {"the rook shields the king's square until it moves", "4k3/8/8/8/8/8/8/rR1K4 w B - 0 1", "", ""},
        {"a king in check", "4k3/8/8/8/8/8/8/1R1K3r w B - 0 1", "", ""},
    };
    for (const Case& c : cases) {
        ChessPosition p;
        std::string reason;
        ASSERT_TRUE(positionFromFen(c.Fen, p, reason, true)) << c.What << ": " << reason;
        std::vector<RuleMove> moves;
        legalMoves(p, moves);
        std::string castling;
        // Castling is recognised by its effects and not by distance, as the king may move one
        // square or none. The text stays empty if no listed move castles.
        for (const RuleMove& m : moves)
            if (moveEffects(p, m).Castle) castling = moveCoordinateText(m);
        EXPECT_EQ(castling, c.Move) << c.What;
        if (castling.empty()) continue;
        // On the first rank the file number is also the square number, so "b1a1" becomes 1 to 0
        // and the rank digits can be ignored.
        const RuleMove m{static_cast<int8_t>(c.Move[0] - 'a'), static_cast<int8_t>(c.Move[2] - 'a'), RuleEmpty};
        ASSERT_TRUE(moveIsLegal(p, m)) << c.What;
        applyMove(p, m);
        EXPECT_EQ(backRank(p), c.BackRank) << c.What;
        EXPECT_EQ(p.Castling & (kCastleWhiteKing | kCastleWhiteQueen), 0) << c.What;
    }
}

// Set-ups that cannot arise are refused; rights that cannot be used are
// dropped with a note.
TEST(ChessRules, ReadsSetUpsThatCanArise) {
    struct Case {
        const char* What;
        const char* Fen;
        bool Chess960;
        const char* Reason;  // empty: read
        uint8_t Castling = 0;
        const char* RookFiles = "";  // the files of the rights kept, "KQkq" order, '-' for none
        const char* Note = "";
    };
    // Extra pieces are weighed against missing pawns: ten queens are nine extra for eight missing
    // pawns and are refused, while two queens with seven pawns are one for one and are read.
    // Rights add up as K 1, Q 2, k 4, q 8, so losing only k leaves 11.
    const Case cases[] = {
        {"nine white pawns", "4k3/8/8/P7/8/8/PPPPPPPP/4K3 w - - 0 1", false, "FEN with more than 8 pawns of a side"},
        {"ten white queens", "4k3/3ppp2/8/8/8/8/QQQQQQQQ/QQ2K3 w - - 0 1", false, "FEN with more promoted pieces than missing pawns"},
        {"a third knight with every pawn", "4k3/pppppppp/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1", false,
         "FEN with more promoted pieces than missing pawns"},
        {"two light-squared bishops with every pawn", "4k3/pppppppp/8/8/8/8/PPPPPPPP/1B1BK3 w - - 0 1", false,
         "FEN with more promoted pieces than missing pawns"},
        {"a second queen for a missing pawn", "4k3/pppppppp/8/8/8/8/1PPPPPPP/QQ2K3 w - - 0 1", false, ""},
        {"a black pawn on the first rank", "4k3/8/8/8/8/8/8/p3K3 w - - 0 1", false, "FEN with a pawn on the first or last rank"},
        {"standard rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "", 15, "7070"},
        {"standard rights as files", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", false, "", 15, "7070"},
        {"a right whose rook has gone", "r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "", 11, "70-0",
         "castling rights k dropped (no king and rook on their squares for them)"},
        {"a right whose king has moved", "4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", false, "", 0, "----",
         "castling rights KQ dropped (no king and rook on their squares for them)"},
        {"an en passant square no pawn has passed", "4k3/8/8/8/8/8/4P3/4K3 b - e3 0 1", false, "", 0, "----",
         "en passant square e3 dropped (no pawn has just passed it)"},
        {"Chess960 KQkq: the outermost rooks", "1r2kr1r/8/8/8/8/8/8/1R2KR1R w KQkq - 0 1", true, "", 15, "7171"},
        {"Chess960 X-FEN: an inner rook by its file", "1r2kr1r/8/8/8/8/8/8/1R2KR1R w Fq - 0 1", true, "", 9, "5--1"},
        {"Chess960 Shredder-FEN", "1r2kr1r/8/8/8/8/8/8/1R2KR1R w HBhb - 0 1", true, "", 15, "7171"},
        {"Chess960: a file without a rook", "1r2kr1r/8/8/8/8/8/8/1R2KR1R w GBhb - 0 1", true, "", 14, "-171",
         "castling rights G dropped (no king and rook on their squares for them)"},
        {"a castling letter that is no file", "r3k2r/8/8/8/8/8/8/R3K2R w KX - 0 1", false, "unreadable FEN castling rights"},
    };
    for (const Case& c : cases) {
        ChessPosition p;
        std::string reason, note;
        const bool read = positionFromFen(c.Fen, p, reason, c.Chess960, &note);
        // A set-up that was read counts as an empty reason, so one comparison catches wrong
        // refusals and wrong acceptances alike.
        EXPECT_EQ(read ? std::string() : reason, c.Reason) << c.What;
        if (!read) continue;
        EXPECT_EQ(p.Castling, c.Castling) << c.What;
        std::string files;
        // Gives one character per right, the rook's file digit where the bit is set and a dash
        // where it is not: 11 with rooks on h, a and a becomes "70-0".
        for (size_t i = 0; i < 4; ++i)
            files += (p.Castling >> i & 1) != 0 ? static_cast<char>('0' + p.CastlingRookFile[i]) : '-';
        if (*c.RookFiles != 0) { EXPECT_EQ(files, c.RookFiles) << c.What; }
        EXPECT_EQ(note, c.Note) << c.What;
    }
}

// Mate is a check with no legal move: the quick search for an escape agrees
// with the full list of moves in every position of the reference collection
// and after every legal reply in each of them (some thousands of checks, a
// few dozen of them mate).
TEST(ChessRules, MateIsACheckWithoutALegalMove) {
    const std::string path = std::string(TW_REFERENCE_DIR) + "/historical-games.pgn";
    const PgnReadResult r = readPgnPath(path);
    if (!r.Read) GTEST_SKIP() << "reference collection not found: " << path;
    size_t checks = 0, mates = 0;
    std::vector<RuleMove> moves, replies;
    for (const PgnGame& g : r.Games) {
        ChessPosition p = pgnStartPosition(g);
        for (PgnMove packed : g.Moves) {
            applyMove(p, unpackPgnMove(packed));
            legalMoves(p, moves);
            for (const RuleMove& m : moves) {
                ChessPosition q = p;
                applyMove(q, m);
                // Without a check, a position that has no moves is stalemate, so it says nothing
                // about mate.
                if (!sideInCheck(q, q.WhiteToMove)) continue;
                legalMoves(q, replies);
                ++checks;
                mates += replies.empty() ? 1 : 0;
                ASSERT_EQ(isCheckmate(q), replies.empty()) << g.White << " v " << g.Black << " after " << moveCoordinateText(m);
            }
        }
    }
    // Guards against an empty run: with no checks found, the loops above would pass without
    // comparing anything.
    EXPECT_GT(checks, 1000u);
    EXPECT_GT(mates, 10u);
}
