// Checks the built-in game library: table sizes, the texts of every record,
// and every game replayed on a board of the test's own, both under the game
// driver's move reading rules and against a small legal-move check that
// confirms each record's checkmate flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chess/game_library.h"

namespace {

// The length test has to stay beside all_of, which is true for an empty string and would let ""
// pass as a year.
bool isFourDigits(const std::string& text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// From and to square, and the letter of a promotion: "e2e4", "a7a8q".
bool isCoordinateMove(const std::string& text) {
    // Reads the characters at i and i + 1 with no bounds check of its own, so the length test
    // below must run before either call.
    const auto square = [&](size_t i) {
        return text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8';
    };
    if (text.size() != 4 && text.size() != 5) return false;
    // A four-character move passes without a letter, and a fifth character has to be a lower-case
    // q, r, b or n: "a7a8q" passes, "a7a8k" and "a7a8Q" do not.
    return square(0) && square(2) && (text.size() == 4 || std::string("qrbn").find(text[4]) != std::string::npos);
}

// ------------------------------------------------------------------ texts

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte decides three things: how many continuation bytes follow (extra), the
        // first bits of the code point (cp) and the smallest code point that needs this length
        // (min).
        size_t extra = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The bytes C0 AF show what min is for: they decode to 0x2F, which is below 0x80 and
            // would have fitted into one byte, so the form is overlong.
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            // What is left is a continuation byte with no lead byte before it, or a byte from F8
            // upwards, which starts no sequence.
            return false;
        }
        // i + extra is the index of the last byte the sequence needs. For "Z\xC3" that is 1 + 1 =
        // 2 with a size of 2, so the text is refused before the loop reads past its end.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits below those already read. C3 AD gives 3, then 3
            // * 64 + 0x2D = 0xED, the accented i of the first test case.
            cp = (cp << 6) | (b & 0x3F);
        }
        // The range can be judged only once all bits are in: ED A0 80 decodes to 0xD800, the first
        // surrogate, and F4 90 80 80 to 0x110000, one above the highest code point.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Tries the decoder on known good and bad bytes, because the record test below can tell a broken
// name from a good one only if isValidUtf8 does.
TEST(Utf8Check, AcceptsAccentedTextAndRejectsBrokenBytes) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"Reykjav\xC3\xADk, Iceland", true},
        {"Gligori\xC4\x87", true},
        {"\xF0\x9F\x98\x80", true},      // four-byte form
        {"Z\xC3", false},                // cut short at the end
        {"\xC3(", false},                // continuation byte missing
        {"\xC0\xAF", false},             // overlong '/'
        {"\xED\xA0\x80", false},         // surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\x80", false},                 // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

TEST(GameLibrary, HoldsTwoHundredGamesWithAnEventEntryEach) {
    // The exact size is pinned, so adding or removing a game means changing this number together
    // with the table.
    EXPECT_EQ(historicalGameCount, 200u);
    EXPECT_EQ(historicalEventCount, historicalGameCount);
}

TEST(GameLibrary, RecordTextsKeepTheirLimits) {
    for (size_t i = 0; i < historicalGameCount; ++i) {
        const HistoricalGame& g = historicalGames[i];
        SCOPED_TRACE("game " + std::to_string(i));
        // A std::string must not be built from a null pointer, so this has to be an ASSERT placed
        // before the texts are copied. It ends the whole test, not just this game.
        ASSERT_TRUE(g.White && g.Black && g.Year && g.Result && g.Moves);
        for (const std::string name : {g.White, g.Black}) {
            // The limits count bytes, not letters, so an accented letter written in two bytes uses
            // up two of the 33.
            EXPECT_GE(name.size(), 3u) << name;
            EXPECT_LE(name.size(), 33u) << name;
            EXPECT_TRUE(isValidUtf8(name)) << name;
            EXPECT_EQ(name.front() != ' ' && name.back() != ' ', true) << name;
        }
        EXPECT_TRUE(isFourDigits(g.Year)) << g.Year;
        EXPECT_GE(std::atoi(g.Year), 1783) << g.Year;
        EXPECT_LE(std::atoi(g.Year), 2021) << g.Year;
        const std::string result = g.Result;
        EXPECT_TRUE(result == "1-0" || result == "0-1" || result == "*") << result;
        // Only one direction is checked: a mate needs a winner, while a decisive game without a
        // mate is fine, as after a resignation.
        if (g.Mate) {
            EXPECT_NE(result, "*") << "a mate needs a decisive result";
        }

        // The event table has its own length and is read by the same index, so this keeps a
        // shorter table from being read past its end.
        if (i >= historicalEventCount) continue;
        const HistoricalEventInfo& e = historicalEvents[i];
        ASSERT_TRUE(e.Event && e.Location);
        const std::string event = e.Event, location = e.Location;
        // The event text has only an upper limit and may be empty, while a location needs at least
        // four bytes.
        EXPECT_LE(event.size(), 41u) << event;
        EXPECT_GE(location.size(), 4u) << location;
        EXPECT_LE(location.size(), 37u) << location;
        EXPECT_TRUE(isValidUtf8(event)) << event;
        EXPECT_TRUE(isValidUtf8(location)) << location;
    }
}

TEST(GameLibrary, MoveTextsAreCoordinateMovesSeparatedBySingleSpaces) {
    // Holds every move text met so far. insert reports false in its second value when the text is
    // already there, which is how a repeated game shows up.
    std::set<std::string> seen;
    for (size_t i = 0; i < historicalGameCount; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        const std::string text = historicalGames[i].Moves;
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_TRUE(!text.empty() && text.front() != ' ' && text.back() != ' ');
        const std::vector<std::string> moves = splitMoves(historicalGames[i].Moves);
        // The limits count single moves of either side, so 23 moves end with White's twelfth.
        EXPECT_GE(moves.size(), 23u);
        EXPECT_LE(moves.size(), 271u);
        // The moves are joined again with single spaces. As the text has no double, leading or
        // trailing space, the result equals it only if splitMoves neither dropped nor altered a
        // move.
        std::string joined;
        for (const std::string& m : moves) {
            EXPECT_TRUE(isCoordinateMove(m)) << m;
            joined += (joined.empty() ? "" : " ") + m;
        }
        EXPECT_EQ(joined, text) << "splitting lost or changed a move";
        EXPECT_TRUE(seen.insert(text).second) << "the same game appears twice";
    }
}

// The replay tests index moves by their position in the split list, so an empty entry from a stray
// space would count as a move. A null pointer gives an empty list too.
TEST(GameLibrary, SplittingSkipsEmptyMoves) {
    EXPECT_TRUE(splitMoves(nullptr).empty());
    EXPECT_TRUE(splitMoves("").empty());
    EXPECT_EQ(splitMoves("  e2e4  e7e5 "), (std::vector<std::string>{"e2e4", "e7e5"}));
}

// ------------------------------------------------------------------ board

// Pieces: 0 empty; 1..6 pawn, knight, bishop, rook, queen, king; negative for Black.
enum : int { P = 1, N, B, R, Q, K };

// Squares are numbered rank * 8 + file from a1 = 0 to h8 = 63. Nothing records whether a king or
// rook has moved, so castling here is judged by where the pieces stand.
struct Board {
    std::array<int, 64> sq{};
    bool whiteToMove = true;
    int epTarget = -1;  // square passed over by the last double pawn step
};

Board startBoard() {
    Board b;
    // One row from the a to the h file serves both sides, since Black's pieces are the same kinds
    // with the sign turned. The queens therefore both stand on the d file.
    const int back[8] = {R, N, B, Q, K, B, N, R};
    for (int f = 0; f < 8; ++f) {
        b.sq[f] = back[f];
        b.sq[8 + f] = P;
        b.sq[48 + f] = -P;
        b.sq[56 + f] = -back[f];
    }
    return b;
}

// An empty square is 0 and so counts as not White. The callers test for an empty square first, or
// it would pass for a black piece.
bool isWhite(int piece) { return piece > 0; }
// With fileOf and rankOf, square 28 splits into file 4 and rank 3, both counted from 0, which is
// e4.
int fileOf(int s) { return s % 8; }
int rankOf(int s) { return s / 8; }
bool onBoard(int f, int r) { return f >= 0 && f < 8 && r >= 0 && r < 8; }

// Looks outward from the target: wherever a knight, king or slider standing there could go, an
// attacker of that kind could come from. Pins are ignored, which is right for check, as a pinned
// piece still gives check.
bool attacked(const Board& b, int target, bool byWhite) {
    const int sign = byWhite ? 1 : -1;
    const int tf = fileOf(target), tr = rankOf(target);
    // Off the board this gives 0, which matches no attacker. Without the test, file -1 would run
    // on into the h file of the rank below.
    auto at = [&](int f, int r) { return onBoard(f, r) ? b.sq[r * 8 + f] : 0; };
    // A pawn of the attacker stands one rank behind the target, diagonally.
    const int pawnRank = tr - sign;
    // For a target on e4 and White attacking, the rank index is 3 - 1 = 2, so the pawns looked for
    // stand on d3 and f3. For Black the sign turns this to d5 and f5.
    if (at(tf - 1, pawnRank) == sign * P || at(tf + 1, pawnRank) == sign * P) return true;
    static const int knight[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (const auto& d : knight)
        if (at(tf + d[0], tr + d[1]) == sign * N) return true;
    for (int df = -1; df <= 1; ++df)
        for (int dr = -1; dr <= 1; ++dr)
            if ((df || dr) && at(tf + df, tr + dr) == sign * K) return true;
    // The order matters: the first four directions are straight and the last four diagonal, and
    // the index d alone decides between rook and bishop.
    static const int lines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int d = 0; d < 8; ++d) {
        const bool straight = d < 4;
        for (int f = tf + lines[d][0], r = tr + lines[d][1]; onBoard(f, r); f += lines[d][0], r += lines[d][1]) {
            const int p = b.sq[r * 8 + f];
            // An empty square lets the ray go on. The first piece met ends it, either as an
            // attacker or as a blocker that shields the target from what stands behind.
            if (!p) continue;
            if (p == sign * Q || p == sign * (straight ? R : B)) return true;
            break;
        }
    }
    return false;
}

// Finds the king and asks whether the other side attacks its square. A board without that king
// counts as not in check.
bool inCheck(const Board& b, bool white) {
    for (int s = 0; s < 64; ++s)
        if (b.sq[s] == (white ? K : -K)) return attacked(b, s, !white);
    return false;
}

// Turns "e4" into 3 * 8 + 4 = 28. There is no range check, so the two characters must be a letter
// from a to h and a digit from 1 to 8.
int squareOf(const std::string& t, size_t at) { return (t[at + 1] - '1') * 8 + (t[at] - 'a'); }

// Plays one move text by the game driver's reading rules. Returns an error
// text, or nothing when the move was read and played.
std::optional<std::string> playReadingRules(Board& b, const std::string& text) {
    // The board is changed in place, and some errors are found only after pieces have moved, so
    // the caller must stop using it after an error. The checks cover what stands on the squares,
    // the turn and the king's safety, not how the piece travels.
    if (text.size() < 4) return "too short";
    const int from = squareOf(text, 0), to = squareOf(text, 2);
    const int piece = b.sq[from];
    if (!piece) return "from square empty";
    if (isWhite(piece) != b.whiteToMove) return "piece of the wrong colour";
    // The captured piece stands on the target square except in en passant, which changes this
    // below.
    int captureSquare = to;
    const int kind = std::abs(piece);
    if (kind == K && std::abs(fileOf(to) - fileOf(from)) == 2) {
        // base is the a-file square of the king's rank. For e8g8 that is 60 - 4 = 56, so the rook
        // goes from 63 to 61; for e8c8 it goes from 56 to 59. The king itself is moved further
        // down with the ordinary moves.
        const int base = from - fileOf(from);
        const int rookFrom = from < to ? base + 7 : base, rookTo = from < to ? base + 5 : base + 3;
        if (std::abs(b.sq[rookFrom]) != R) return "castling without a rook";
        b.sq[rookTo] = b.sq[rookFrom];
        b.sq[rookFrom] = 0;
    } else if (kind == P && !b.sq[to] && fileOf(to) != fileOf(from)) {
        // The pawn taken stands on the mover's rank and the target's file. For e5d6 that is 36 - 4
        // + 3 = 35, which is d5.
        captureSquare = from - fileOf(from) + fileOf(to);
        const int victim = b.sq[captureSquare];
        if (std::abs(victim) != P || isWhite(victim) == isWhite(piece)) return "en passant without a pawn";
        if (to != b.epTarget) return "en passant without a double step just before";
    }
    const int captured = b.sq[captureSquare];
    if (captured && isWhite(captured) == isWhite(piece)) return "captures its own piece";
    // The capture square is emptied before the piece is set down. In an ordinary capture both are
    // the same square, and the reverse order would wipe out the piece that has just arrived.
    b.sq[captureSquare] = 0;
    b.sq[from] = 0;
    b.sq[to] = piece;
    if (text.size() > 4) {
        const char* kinds = "nbrq";
        const char* k = std::strchr(kinds, text[4]);
        if (!k) return "unknown promotion letter";
        // The letters stand in the order of the piece values from N on, so the index gives the
        // kind: q is at 3, and N + 3 is Q. It replaces the pawn set down above.
        b.sq[to] = (isWhite(piece) ? 1 : -1) * (N + static_cast<int>(k - kinds));
    }
    // A double step spans 16 squares, and the mean is the square passed over: e2e4 gives (12 + 28)
    // / 2 = 20, e3. Any other move resets it, so the right lasts for one reply.
    b.epTarget = (kind == P && std::abs(to - from) == 16) ? (from + to) / 2 : -1;
    b.whiteToMove = !b.whiteToMove;
    // The turn has already passed on, so the side that just moved is the one not to move now.
    if (inCheck(b, !b.whiteToMove)) return "leaves its own king in check";
    return std::nullopt;
}

// True when the side to move has a move that does not leave its king in
// check. Castling is left out: it never answers a check.
bool hasLegalMove(const Board& b) {
    const bool white = b.whiteToMove;
    const int sign = white ? 1 : -1;
    // Collects moves by how the pieces go, without regard to the king; the loop at the end sorts
    // out those that leave it in check. Promotions carry no letter, as the new kind makes no
    // difference to the mover's own king.
    std::vector<std::pair<int, int>> moves;
    // The return value does not say whether a move was added but whether the square is on the
    // board and empty, so that a slider may go on or a pawn may step a second time.
    auto addIf = [&](int from, int f, int r, bool mayCapture, bool mayMove) {
        if (!onBoard(f, r)) return false;
        const int target = r * 8 + f;
        const int p = b.sq[target];
        if (!p && mayMove) moves.push_back({from, target});
        if (p && mayCapture && isWhite(p) != white) moves.push_back({from, target});
        return p == 0;
    };
    static const int knight[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    static const int lines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int s = 0; s < 64; ++s) {
        const int p = b.sq[s];
        if (!p || isWhite(p) != white) continue;
        const int f = fileOf(s), r = rankOf(s), kind = std::abs(p);
        if (kind == P) {
            // The second step is tried only when the first square was free and the pawn is still
            // on its starting rank, which is index 1 for White and 6 for Black.
            if (addIf(s, f, r + sign, false, true) && r == (white ? 1 : 6)) addIf(s, f, r + 2 * sign, false, true);
            addIf(s, f - 1, r + sign, true, false);
            addIf(s, f + 1, r + sign, true, false);
            // addIf cannot find this capture because the target square is empty. With no double
            // step before, epTarget is -1 and equals no square on the board.
            for (int df : {-1, 1})
                if (onBoard(f + df, r + sign) && (r + sign) * 8 + f + df == b.epTarget) moves.push_back({s, b.epTarget});
        } else if (kind == N) {
            for (const auto& d : knight) addIf(s, f + d[0], r + d[1], true, true);
        } else if (kind == K) {
            for (const auto& d : lines) addIf(s, f + d[0], r + d[1], true, true);
        } else {
            for (int d = 0; d < 8; ++d) {
                // The rook takes the first four directions, the bishop the last four and the queen
                // all eight.
                if ((kind == R && d >= 4) || (kind == B && d < 4)) continue;
                // The body is empty because addIf does the work in the condition. It stops the
                // slide at the edge or at the first piece, after adding a capture if that piece is
                // an enemy.
                for (int k = 1; addIf(s, f + k * lines[d][0], r + k * lines[d][1], true, true); ++k) {
                }
            }
        }
    }
    for (const auto& [from, to] : moves) {
        // Each move is tried on a copy, since the position must stay as it was for the next one.
        Board next = b;
        // In en passant the pawn taken must go too, as it may have been what shielded the king. It
        // stands one rank behind the target: 43 - 8 = 35 when White takes on d6.
        if (std::abs(next.sq[from]) == P && to == b.epTarget) next.sq[to - 8 * sign] = 0;
        next.sq[to] = next.sq[from];
        next.sq[from] = 0;
        if (!inCheck(next, white)) return true;
    }
    return false;
}

// Both halves are needed: without the first a stalemate would count as mate, without the second
// every check would.
bool isCheckmate(const Board& b) { return inCheck(b, b.whiteToMove) && !hasLegalMove(b); }

TEST(GameLibrary, EveryGameReplaysAndItsMateFlagMatchesTheFinalPosition) {
    int mates = 0;
    for (size_t i = 0; i < historicalGameCount; ++i) {
        const HistoricalGame& g = historicalGames[i];
        SCOPED_TRACE("game " + std::to_string(i) + ": " + g.White + " v " + g.Black + ", " + g.Year);
        Board b = startBoard();
        const std::vector<std::string> moves = splitMoves(historicalGames[i].Moves);
        bool ok = true;
        for (size_t m = 0; m < moves.size() && ok; ++m) {
            const auto error = playReadingRules(b, moves[m]);
            if (error) {
                ADD_FAILURE() << "move " << m + 1 << " " << moves[m] << ": " << *error;
                ok = false;
            }
        }
        // After a move that cannot be read the board is not the game's final position, so the mate
        // check is skipped. ADD_FAILURE has recorded the error and lets the other games run.
        if (!ok) continue;
        // Works both ways: a flag without a mate fails, and so does a mate on the board that is
        // not flagged.
        EXPECT_EQ(isCheckmate(b), g.Mate);
        if (g.Mate) {
            ++mates;
            // The side that delivered mate made the last move and is the recorded winner.
            EXPECT_STREQ(g.Result, b.whiteToMove ? "0-1" : "1-0");
        }
    }
    // Without this, a library with no mate flag and a check that never finds one would agree with
    // each other and pass.
    EXPECT_GT(mates, 0) << "a library of famous games holds some mates";
}

TEST(GameLibrary, ReplayCheckRejectsMovesTheDriverCannotRead) {
    struct Case {
        const char* name;
        std::vector<std::string> moves;
        const char* error;
    };
    // The last case in numbers: after f5e4 a black pawn stands on e4 and attacks d3 and f3, so the
    // king's step to f3 is played on the board and then refused.
    const Case cases[] = {
        {"empty from square", {"e3e4"}, "from square empty"},
        {"Black moves first", {"e7e5"}, "piece of the wrong colour"},
        {"own capture", {"d1d2"}, "captures its own piece"},
        {"castling after the rook left", {"g1f3", "a7a6", "e2e3", "a6a5", "f1e2", "a5a4", "h1g1", "b7b6", "e1g1"},
         "castling without a rook"},
        {"en passant onto an empty file", {"e2e4", "a7a6", "e4e5", "d7d6", "e5f6"}, "en passant without a pawn"},
        {"en passant a move too late", {"e2e4", "a7a6", "e4e5", "d7d5", "a2a3", "a6a5", "e5d6"},
         "en passant without a double step just before"},
        {"king steps next to a pawn", {"e2e4", "f7f5", "e1e2", "f5e4", "e2f3"}, "leaves its own king in check"},
    };
    for (const Case& c : cases) {
        // Moves are played up to the first error, and that one is compared. An earlier move
        // refused by mistake thus shows up as the wrong error text.
        Board b = startBoard();
        std::optional<std::string> error;
        for (const std::string& m : c.moves)
            if ((error = playReadingRules(b, m))) break;
        EXPECT_EQ(error.value_or("accepted"), c.error) << c.name;
    }
}

TEST(GameLibrary, MateCheckTellsMateFromCheck) {
    struct Case {
        const char* name;
        std::vector<std::string> moves;
        bool mate;
    };
    // The two checks that are no mate need different answers: g7g6 blocks the queen on h5, and the
    // king can take the unprotected bishop on f7.
    const Case cases[] = {
        {"fool's mate", {"f2f3", "e7e5", "g2g4", "d8h4"}, true},
        {"check that only a pawn can block", {"e2e4", "f7f6", "d1h5"}, false},
        {"check the king escapes", {"e2e4", "e7e5", "f1c4", "d7d6", "c4f7"}, false},
    };
    for (const Case& c : cases) {
        Board b = startBoard();
        // A refused move here would leave another position to be judged, so the test ends at once.
        for (const std::string& m : c.moves) ASSERT_EQ(playReadingRules(b, m), std::nullopt) << c.name << " " << m;
        EXPECT_EQ(isCheckmate(b), c.mate) << c.name;
    }
}

}  // namespace

// ------------------------------------------------------------------ evaluations

TEST(GameLibrary, EveryGameCarriesAnEvaluationPerPly) {
    // The evaluations are looked up by the game's index, so the tables must be equally long before
    // the loop starts.
    ASSERT_EQ(historicalEvaluationCount, historicalGameCount);
    const HistoricalLibrary library = historicalLibrary();
    size_t mates = 0;
    for (size_t i = 0; i < historicalGameCount; ++i) {
        const HistoricalGame& g = historicalGames[i];
        SCOPED_TRACE("game " + std::to_string(i) + ": " + g.White + " v " + g.Black + ", " + g.Year);
        const std::vector<Evaluation> e = historicalGameEvaluations(library, i);
        // One value for each move of either side. The ASSERT also has to come before e.back(),
        // which needs a list that is not empty.
        ASSERT_EQ(e.size(), splitMoves(g.Moves).size()) << "made for these moves";
        // A checkmate on the board is the engine's mate in 0 for the winner;
        // any other final position is not.
        const bool matedNow = evaluationIsMate(e.back()) && evaluationMateMoves(e.back()) == 0;
        EXPECT_EQ(matedNow, g.Mate);
        if (g.Mate) {
            // Ties the side named by the last evaluation to the winner in the record: White mates
            // exactly when the result is "1-0".
            EXPECT_EQ(evaluationWhiteMates(e.back()), std::strcmp(g.Result, "1-0") == 0);
        }
        // Leaves out the last position, which was judged above. Writing k + 1 < size avoids
        // subtracting from an unsigned size.
        for (size_t k = 0; k + 1 < e.size(); ++k) {
            EXPECT_FALSE(evaluationIsMate(e[k]) && evaluationMateMoves(e[k]) == 0) << "only the last position can be mate";
            mates += evaluationIsMate(e[k]) ? 1 : 0;
        }
    }
    EXPECT_GT(mates, 0u) << "famous games have forced mates on the way";
}

TEST(GameLibrary, EvaluationsMadeForOtherMovesAreNotUsed) {
    const Evaluation values[] = {20, -15, 40};
    const char* moves = "e2e4 e7e5 g1f3";
    const HistoricalGame games[] = {{"A", "B", "1900", "*", false, moves}};
    struct Case {
        const char* What;
        HistoricalEvaluations Entry;
        size_t Expected;
    };
    // The values count only if their number equals the number of moves and the fingerprint is that
    // of the move text. The second row differs in one character, f3 against f2, and still has to
    // be refused.
    const Case cases[] = {
        {"made for these moves", {values, 3, movesFingerprint(moves)}, 3},
        {"made for other moves", {values, 3, movesFingerprint("e2e4 e7e5 g1f2")}, 0},
        {"a count that is not the moves'", {values, 2, movesFingerprint(moves)}, 0},
        {"no values", {nullptr, 0, movesFingerprint(moves)}, 0},
    };
    for (const Case& c : cases) {
        // The library only points at the local tables here, so games, values and c.Entry have to
        // outlive it.
        const HistoricalLibrary library{games, 1, nullptr, 0, &c.Entry, 1};
        EXPECT_EQ(historicalGameEvaluations(library, 0).size(), c.Expected) << c.What;
    }
    const HistoricalLibrary without{games, 1, nullptr, 0, nullptr, 0};
    EXPECT_TRUE(historicalGameEvaluations(without, 0).empty());
    // Index 5 lies beyond the single game and must give an empty list as well.
    EXPECT_TRUE(historicalGameEvaluations(without, 5).empty());
}
