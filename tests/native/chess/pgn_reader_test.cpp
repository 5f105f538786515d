// The PGN reader: the reference collection move for move, the forms of SAN
// and of the import format, and bad input that skips a game with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_utf.h"
#include "chess/pgn_reader.h"
#include "temp_path.h"

namespace {
// Parses text held in memory. Read is set here because no file is opened, and the tests pass this
// result on to pgnReadSummary. The return value of readPgnText is dropped, so a refusal would show
// only in Games and Problems; the test of NUL bytes calls readPgnText itself for that reason.
PgnReadResult readText(const std::string& text) {
    PgnReadResult r;
    r.Read = true;
    readPgnText(text, r);
    return r;
}

// Binary mode keeps line ends and high bytes as they are on disk. A file that cannot be opened
// gives an empty string and no error, so the caller has to notice the missing content.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Cuts at each whole occurrence of the separator and keeps empty fields, so n separators give n +
// 1 parts and an empty line gives one empty part. The separator must not be empty: the search
// would then find it at start again and again and the loop would not end.
std::vector<std::string> splitFields(const std::string& line, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + separator.size();
    }
}

// Removes spaces only; tabs and line ends stay. For a string of nothing but spaces
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the first erase empties it and the
// second has nothing left to remove.
std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
}  // namespace

// The 240 games of the reference collection, written by others, read to
// exactly the moves, years, places and mate flags of its coordinate listing.
TEST(PgnReader, ReadsTheReferenceCollectionMoveForMove) {
    const std::filesystem::path dir = TW_REFERENCE_DIR;
    // Only the game file is looked for. If the listing beside it is missing, it reads as empty
    // text and the count of 240 at the end fails.
    if (!std::filesystem::exists(dir / "historical-games.pgn"))
        GTEST_SKIP() << "reference collection not found in " << dir << " (set TW_REFERENCE_DIR)";
    const PgnReadResult r = readPgnPath((dir / "historical-games.pgn").string());
    ASSERT_TRUE(r.Read);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(r.Problems.empty()) << r.Problems.front();
    std::istringstream listing(readFile(dir / "historical-games-uci.txt"));
    std::string header, moves;
    size_t index = 0;
    // The listing holds two lines for each game, a header and then its moves. The pairs must
    // follow the order of r.Games, since index alone ties them together.
    while (std::getline(listing, header) && std::getline(listing, moves)) {
        ASSERT_LT(index, r.Games.size());
        const PgnGame& g = r.Games[index++];
        // The first two characters of the header are a prefix and are cut off; the rest must split
        // into eight fields. Field 0 is not compared, fields 1 to 7 are.
        const std::vector<std::string> f = splitFields(header.substr(2), " | ");
        ASSERT_EQ(f.size(), 8u) << header;
        EXPECT_EQ(g.White, f[1]) << header;
        EXPECT_EQ(g.Black, f[2]) << header;
        EXPECT_EQ(g.Year, f[3]) << header;
        EXPECT_EQ(g.Event, f[4]) << header;
        EXPECT_EQ(g.Site, f[5]) << header;
        EXPECT_EQ(g.Result, f[6]) << header;
        EXPECT_EQ(g.Mate, f[7] == "mate=true") << header;
        EXPECT_EQ(pgnMovesText(g), trimmed(moves)) << header;
    }
    // Both counts are needed. The loop ends with the listing, so a short listing would leave games
    // unchecked, and games read beyond its end would go unseen.
    EXPECT_EQ(index, 240u);
    EXPECT_EQ(r.Games.size(), 240u);
}

// One row of the SAN table. Expected has two meanings, and the row does not say which one holds:
// the test compares it with the moves if the game was read and with the reason if it was skipped.
// A game that ends up on the wrong side therefore fails on the text.
struct SanCase {
    const char* What;
    const char* Fen;       // empty: the standard start
    const char* Movetext;
    const char* Expected;  // coordinate moves, or the reason the game is skipped
    // Compared only when the game is read. It is the mate found on the board, so a row with a # in
    // its movetext can still expect false.
    bool Mate = false;
    const char* Variant = "";  // the Variant tag, when there is one
};

// Rows often come in pairs that differ in one detail, so that a rule is seen both to allow and to
// refuse. A later move may prove an earlier one: in the first Chess960 row castling is listed as
// b1e1, and the following f1f7 is possible only if the rook landed on f1. In the row starting at
// move 30, the reason says 31...e5 because numbering runs on from the set-up's counter.
const SanCase kSanCases[] = {
    {"disambiguation by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "1. Nbd2 Kd7 2. Nfe3", "b1d2 e8d7 f1e3"},
    {"the other knight by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "1. Nfd2", "f1d2"},
    {"two knights without a file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "1. Nd2", "game 1: ambiguous move 1.Nd2"},
    {"disambiguation by rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "1. R1a3", "a1a3"},
    {"the other rook by rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "1. R5a3", "a5a3"},
    {"disambiguation by file and rank", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "1. Qa1b2", "a1b2"},
    {"file alone not enough for three queens", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "1. Qab2",
     "game 1: ambiguous move 1.Qab2"},
    {"a pinned knight does not make the move ambiguous", "4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1", "1. Ne4", "g3e4"},
    {"the pinned knight itself may not move", "4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1", "1. Nce4",
     "game 1: illegal move 1.Nce4"},
    {"promotion with =", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "1. e8=Q+", "e7e8q"},
    {"promotion without =", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "1. e8Q+", "e7e8q"},
    {"under-promotion with a capture", "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "1. exd8=N", "e7d8n"},
    {"a pawn on the last rank must promote", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "1. e8", "game 1: illegal move 1.e8"},
    {"castling through check", "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "1. O-O", "game 1: illegal move 1.O-O"},
    {"castling into check", "4k3/8/8/8/8/8/6r1/4K2R w K - 0 1", "1. O-O", "game 1: illegal move 1.O-O"},
    {"castling out of check", "4k3/8/8/8/8/8/4r3/4K2R w K - 0 1", "1. O-O", "game 1: illegal move 1.O-O"},
    {"castling without the right", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "1. O-O", "game 1: illegal move 1.O-O"},
    {"castling written with zeros", "", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 d6 5. d4 Bg4 6. Nc3 Qd7 7. Be3 0-0-0",
     "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 d7d6 d2d4 c8g4 b1c3 d8d7 c1e3 e8c8"},
    {"en passant with e.p.", "", "1. e4 a6 2. e5 d5 3. exd6 e.p.", "e2e4 a7a6 e4e5 d7d5 e5d6"},
    {"en passant joined to e.p.", "", "1. e4 a6 2. e5 d5 3. exd6e.p.", "e2e4 a7a6 e4e5 d7d5 e5d6"},
    {"en passant without e.p.", "", "1. e4 a6 2. e5 d5 3. exd6", "e2e4 a7a6 e4e5 d7d5 e5d6"},
    {"en passant only right after the double step", "", "1. e4 a6 2. e5 d5 3. a3 a5 4. exd6",
     "game 1: illegal move 4.exd6"},
    {"mate found from the position", "", "1. f3 e5 2. g4 Qh4#", "f2f3 e7e5 g2g4 d8h4", true},
    {"a mate sign without mate", "", "1. e4 e5 2. Qh5#", "e2e4 e7e5 d1h5", false},
    {"mate without a sign", "", "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", true},
    {"a set-up with castling rights and an en passant square", "r3k2r/8/8/8/3Pp3/8/8/R3K2R b KQkq d3 0 1",
     "1... exd3 2. O-O-O O-O", "e4d3 e1c1 e8g8"},
    {"numbers from the set-up's move counter", "r3k2r/8/8/8/3Pp3/8/8/R3K2R b KQkq d3 0 30", "30... exd3 31. Kf1 e5",
     "game 1: illegal move 31...e5"},
    {"long algebraic and annotations", "", "1. e2-e4! e7-e5?! 2. Ng1-f3!! $1 Nb8-c6??", "e2e4 e7e5 g1f3 b8c6"},
    {"a pawn capture written without x", "", "1. e4 d5 2. ed5", "e2e4 d7d5 e4d5"},
    {"standard chess by another name", "", "1. e4", "e2e4", false, "Standard"},
    {"a variant that is not played", "", "1. e4", "game 1: variant Atomic is not played", false, "Atomic"},
    // Chess960: castling is written as the king's move onto its rook.
    {"Chess960 king side: the king passes its rook's square", "1k6/8/8/8/8/8/8/RK2R3 w KQ - 0 1", "1. O-O Kc7 2. Rf7+",
     "b1e1 b8c7 f1f7", false, "Chess960"},
    {"Chess960: the rook's square attacked on the king's path", "1k2r3/8/8/8/8/8/8/RK2R3 w KQ - 0 1", "1. O-O",
     "game 1: illegal move 1.O-O", false, "Chess960"},
    {"Chess960 X-FEN rights, the rook over the king", "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w KQkq - 0 1", "1. O-O-O O-O-O",
     "b1a1 b8a8", false, "Fischerandom"},
    {"Chess960 king side with the king on g1", "4k3/8/8/8/8/8/8/6KR w H - 0 1", "1. O-O Kd7 2. Rf7+", "g1h1 e8d7 f1f7",
     false, "chess 960"},
    {"Chess960 castling through check", "2r1k3/8/8/8/8/8/8/RK6 w A - 0 1", "1. O-O-O", "game 1: illegal move 1.O-O-O",
     false, "Chess960"},
    {"Chess960 without a set-up plays from the standard start", "", "1. Nf3 Nf6 2. g3 g6 3. Bg2 Bg7 4. O-O O-O",
     "g1f3 g8f6 g2g3 g7g6 f1g2 f8g7 e1h1 e8h8", false, "Chess960"},
    {"standard chess reads Chess960 rights in its own way", "1r2kr1r/8/8/8/8/8/8/1R2KR1R w Fq - 0 1", "1. O-O",
     "game 1: illegal move 1.O-O"},
};

// Makes each row a test of its own, so an ASSERT that stops one row leaves the others running.
class SanTable : public ::testing::TestWithParam<SanCase> {};

TEST_P(SanTable, ResolvesOrRejects) {
    const SanCase& c = GetParam();
    std::string text = "[White \"A\"]\n[Black \"B\"]\n";
    // An empty Variant or Fen writes no tag at all, which is a different input from a tag with an
    // empty value.
    if (*c.Variant != 0) text += std::string("[Variant \"") + c.Variant + "\"]\n";
    if (*c.Fen != 0) text += std::string("[SetUp \"1\"]\n[FEN \"") + c.Fen + "\"]\n";
    text += std::string("\n") + c.Movetext + " *\n";
    const PgnReadResult r = readText(text);
    // Order gets one entry for the game whether it is read or skipped, so this holds before it is
    // known which of the two happened.
    ASSERT_EQ(r.Order.size(), 1u) << c.What;
    if (r.Games.empty()) {
        ASSERT_EQ(r.Problems.size(), 1u);
        EXPECT_EQ(r.Problems[0], c.Expected) << c.What;
        return;
    }
    EXPECT_EQ(pgnMovesText(r.Games[0]), c.Expected) << c.What;
    EXPECT_EQ(r.Games[0].Mate, c.Mate) << c.What;
    // The set-up is kept exactly as written, and stays empty for a game from the standard start.
    EXPECT_EQ(r.Games[0].Fen, c.Fen) << c.What;
    // The game replays from the position its reader saw.
    ChessPosition pos = pgnStartPosition(r.Games[0]);
    // Equal move text does not yet show that the packed moves can be played. Each move is checked
    // against the position the moves before it left, so the check must come before applyMove and
    // the moves must go in order.
    for (PgnMove m : r.Games[0].Moves) {
        ASSERT_TRUE(moveIsLegal(pos, unpackPgnMove(m))) << c.What;
        applyMove(pos, unpackPgnMove(m));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SanTable, ::testing::ValuesIn(kSanCases));

// Everything of the import format around the moves is read or passed over.
TEST(PgnReader, ReadsTheImportFormat) {
    // The first game has CRLF line ends and a site in valid UTF-8, the second bare LF and single
    // bytes for its umlauts. Both names must come out right, so one encoding chosen for the whole
    // text would not do: it would spoil either the site or the second player.
    const std::string text =
        "\xEF\xBB\xBF% an escape line, ignored\r\n"
        "[Event \"The \\\"Big\\\" Open \\\\ 2\"]\r\n"
        "[Site \"M\xC3\xBCnchen\"]\r\n"
        "[Date \"1901.05.??\"]\r\n"
        "[White \"Zoe\"]\r\n[Black \"Yann\"]\r\n[Result \"1-0\"]\r\n\r\n"
        "1. e4 {a comment (with a bracket} e5 ; to the end of the line\r\n2. Nf3 "
        "2... Nc6 $14 (2... d6 3. d4 (3. Bc4 {inner}) exd4) 3.Bb5 a6!? 4. Ba4 1-0\r\n"
        "\r\n"
        "[White \"M\xFCller, J\xF6rg\"]\n[Black \"?\"]\n\n1. d4 *\n";
    const PgnReadResult r = readText(text);
    // The reason is added only if there is one, because this message is also built when Games has
    // the wrong size and Problems is empty.
    ASSERT_EQ(r.Games.size(), 2u) << (r.Problems.empty() ? "" : r.Problems[0]);
    const PgnGame& g = r.Games[0];
    // Inside a tag value a backslash escapes a quote or another backslash, so the value read holds
    // plain quotes and a single backslash.
    EXPECT_EQ(g.Event, "The \"Big\" Open \\ 2");
    EXPECT_EQ(g.Site, "M\xC3\xBCnchen");
    EXPECT_EQ(g.Year, "1901");
    EXPECT_EQ(g.Result, "1-0");
    // Only the main line is left: the variation with 2... d6 and the one nested in it at 3. Bc4
    // are both passed over, along with comments and $14. The repeated number in 2... Nc6 and the
    // missing space in 3.Bb5 make no difference.
    EXPECT_EQ(pgnMovesText(g), "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4");
    // Bytes that are not UTF-8 are Windows-1252.
    EXPECT_EQ(r.Games[1].White, "M\xC3\xBCller, J\xC3\xB6rg");
    EXPECT_EQ(r.Games[1].Result, "*");
}

struct BadCase {
    const char* What;
    const char* Text;     // between two good games, unless it must end the text
    // An empty reason marks a game that must be kept instead of skipped.
    const char* Reason;   // the reason of the bad game (game 2)
    // When set, nothing follows Text, so the end of the input itself has to close the game and not
    // the tags of a next one.
    bool AtEnd = false;   // the bad game ends the text
};

// The reasons count from the second game, as a good one comes first. In the row with too many
// pieces Black has 8 on the back rank, 8 pawns and a queen on a6, 17 in all, while White has 16,
// so one piece over the limit on one side is enough. In the row with hello the word stands where
// Black's first move should, hence 1...hello.
const BadCase kBadCases[] = {
    {"a game of tags only at the end", "[White \"X\"]\n[Black \"Y\"]\n\n", "game 2: no moves", true},
    {"a truncated game", "[White \"X\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O Bg4 6. h3 h5 7. hxg4\n",
     "", false},
    {"a game cut mid-move at the end of the file", "[White \"X\"]\n\n1. e4 e5 2. N", "game 2: unreadable move 2.N", true},
    {"an unterminated comment", "[White \"X\"]\n\n1. e4 {never closed\n", "game 2: unterminated comment", true},
    {"an unterminated variation", "[White \"X\"]\n\n1. e4 (1. d4 d5\n", "game 2: unterminated variation", true},
    {"an illegal move", "[White \"X\"]\n\n1. e4 e5 2. Ke3 *\n", "game 2: illegal move 2.Ke3"},
    {"a word where a move should be", "[White \"X\"]\n\n1. e4 hello *\n", "game 2: unreadable move 1...hello"},
    {"a broken set-up", "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n",
     "game 2: FEN without exactly one king of each side"},
    {"too many pieces in a set-up", "[SetUp \"1\"]\n[FEN \"qqqqkqqq/pppppppp/q7/8/8/8/PPPPPPPP/QQQQKQQQ w - - 0 1\"]\n\n1. a3 *\n",
     "game 2: FEN with more than 16 pieces of a side"},
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// The bad game gives its reason; the games around it are read.
TEST_P(BadInput, SkipsTheGameWithItsReason) {
    const BadCase& c = GetParam();
    const std::string good = "[White \"Good\"]\n\n1. e4 e5 *\n\n";
    // The extra line break makes the second good game begin on a line of its own even where Text
    // does not end with an empty line.
    const std::string text = good + c.Text + (c.AtEnd ? "" : "\n" + good);
    const PgnReadResult r = readText(text);
    const size_t goodGames = c.AtEnd ? 1 : 2;
    if (*c.Reason == 0) {
        // A game without a result that ends where the next game's tags begin is kept.
        EXPECT_EQ(r.Games.size(), goodGames + 1) << c.What;
        EXPECT_TRUE(r.Problems.empty()) << c.What;
        return;
    }
    ASSERT_EQ(r.Games.size(), goodGames) << c.What;
    // Both neighbours bear the same name, so a game of another name here would be the bad one,
    // read in spite of its fault.
    for (const PgnGame& g : r.Games) EXPECT_EQ(g.White, "Good") << c.What;
    ASSERT_EQ(r.Problems.size(), 1u) << c.What;
    EXPECT_EQ(r.Problems[0], c.Reason) << c.What;
    ASSERT_EQ(r.Order.size(), goodGames + 1);
    // A negative entry e stands for Problems[-1 - e], so -1 is the first reason. The bad game is
    // second in the text and so has index 1 in Order.
    EXPECT_EQ(r.Order[1], -1) << "the skipped game keeps its place in file order";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kBadCases));

// The games of a result in file order: White's name for a game read, the
// reason for a game skipped.
std::string outline(const PgnReadResult& r) {
    std::string text;
    // Order joins two lists in one row of numbers: e from 0 up is an index into Games, and a
    // negative e is one into Problems, shifted by one because 0 has no sign. So -1 gives
    // Problems[0] and -2 gives Problems[1].
    for (int64_t e : r.Order) {
        // A game without a White tag adds an empty name after the separator, so an outline can end
        // in a bar and a space.
        if (!text.empty()) text += " | ";
        text += e >= 0 ? r.Games[static_cast<size_t>(e)].White : r.Problems[static_cast<size_t>(-1 - e)];
    }
    return text;
}

// A game left broken ends at the next tag pair; the games after it are read
// as if they stood alone.
TEST(PgnReader, RecoversAtTheNextTagPair) {
    struct Case {
        const char* What;
        const char* Broken;  // the movetext of game A
        const char* Outline;
    };
    const Case cases[] = {
        {"a variation never closed", "1. e4 e5 (1... c5 *", "game 1: unterminated variation | B | C | D"},
        {"a variation closed only in a later game", "1. e4 e5 2. Nf3 (2. Nc3 Nc6 *",
         "game 1: unterminated variation | B | C | D"},
        {"a comment never closed", "1. e4 {a note e5 *", "game 1: unterminated comment | B | C | D"},
        {"a comment never closed inside a variation", "1. e4 (1. d4 {a note) e5 *",
         "game 1: unterminated comment | B | C | D"},
        {"a bad token", "1. e4 e5 2. Ke3 Nc6 *", "game 1: illegal move 2.Ke3 | B | C | D"},
        {"a comment over lines that start with brackets, closed", "1. e4 {see\n[the note]\n[%clk 0:10:00]} e5 *",
         "A | B | C | D"},
    };
    for (const Case& c : cases) {
        // The games after A are chosen to mislead a reader that is still inside A. B has a closing
        // bracket of its own that A's open variation must not take, C has an opening bracket
        // within a comment, and D's tag pair is indented by two spaces yet still begins a game.
        const std::string text = std::string("[White \"A\"]\n\n") + c.Broken +
                                 "\n\n[White \"B\"]\n[Black \"b\"]\n\n1. d4 (1. c4) d5 *\n\n"
                                 "[White \"C\"]\n\n1. c4 {(} e5 *\n\n  [White \"D\"]\n\n1. Nf3 Nf6 *\n";
        EXPECT_EQ(outline(readText(text)), c.Outline) << c.What;
    }
}

// A result joined to the last move is a token of its own.
TEST(PgnReader, ReadsAResultJoinedToTheLastMove) {
    // Four games, the last without any tags: the result 1/2-1/2 alone ends game I, and the
    // movetext after it starts a new game. That game ends in 2.*, where a result is joined to a
    // move number instead of a move.
    const PgnReadResult r = readText(
        "[White \"G\"]\n\n1. e4 h6*\n\n[White \"H\"]\n\n1. f3 e5 2. g4 Qh4#0-1\n\n"
        "[White \"I\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 1/2-1/2\n1. e4 e5 2.*\n");
    // The empty name at the end is the game without tags. The ASSERT also makes sure that four
    // games exist before they are indexed below.
    ASSERT_EQ(outline(r), "G | H | I | ");
    EXPECT_EQ(pgnMovesText(r.Games[0]), "e2e4 h7h6");
    EXPECT_EQ(r.Games[0].Result, "*");
    EXPECT_EQ(pgnMovesText(r.Games[1]), "f2f3 e7e5 g2g4 d8h4");
    EXPECT_EQ(r.Games[1].Result, "0-1");
    // The mate is still found with 0-1 written straight after the # sign.
    EXPECT_TRUE(r.Games[1].Mate);
    EXPECT_EQ(r.Games[2].Result, "1/2-1/2");
    EXPECT_EQ(pgnMovesText(r.Games[3]), "e2e4 e7e5");
}

// Bytes a text editor may write: UTF-16 in both byte orders read as the
// UTF-8 text; NUL bytes otherwise refuse the file; no control character
// reaches a name or a reason.
TEST(PgnReader, ReadsUtf16AndKeepsControlCharactersOut) {
    // The clef in Black's name lies outside the 16-bit range and takes two UTF-16 units, so the
    // reader must join a surrogate pair into one character.
    const std::u16string text = u"[White \"Ян Непомнящий\"]\n[Black \"Αλέξης 𝄞\"]\n\n1. e4 e5 *\n";
    for (bool little : {true, false}) {
        // The byte-order mark comes first and tells the two orders apart.
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            // The opening bracket, U+005B, becomes 5B 00 in little-endian order and 00 5B in
            // big-endian. The braces build a string of exactly two characters, so a zero byte is
            // kept and does not end the string.
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        PgnReadResult r;
        // Mark and text together have an even number of bytes, so the line break added in the
        // little-endian round leaves half a unit at the end.
        ASSERT_TRUE(readPgnText(bytes + (little ? "\n" : ""), r)) << "an odd last byte is left out";
        ASSERT_EQ(r.Games.size(), 1u) << little;
        EXPECT_EQ(r.Games[0].White, "Ян Непомнящий");
        EXPECT_EQ(r.Games[0].Black, "Αλέξης 𝄞");
        EXPECT_EQ(pgnMovesText(r.Games[0]), "e2e4 e7e5");
    }

    PgnReadResult refused;
    // The length 12 is needed: without it the string would end at the first zero byte and hold
    // only the bracket. The bytes look like little-endian UTF-16, but there is no mark to say so.
    // The third argument is the name the reason begins with.
    EXPECT_FALSE(readPgnText(std::string("[\0W\0h\0i\0t\0e\0", 12), refused, "notepad.pgn"));
    ASSERT_EQ(refused.Problems.size(), 1u);
    EXPECT_EQ(refused.Problems[0], "notepad.pgn holds NUL bytes but is not UTF-16 text with a byte-order mark, not read");

    // The first game is good but has control characters in its tags, the second has a token made
    // of nothing else, and the third has a long unreadable token that the reason must shorten
    // without splitting a two-byte character.
    const PgnReadResult r = readText(
        "[White \"Tab\tBell\a\"]\n[Black \"Next\xC2\x85Line\"]\n[Event \"\x1B[31mred\"]\n\n1. e4 e5 *\n\n"
        "[White \"X\"]\n\n1. e4 \x01\x7F\xC2\x9B *\n\n[White \"Y\"]\n\n1. e4 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 *\n");
    ASSERT_EQ(r.Games.size(), 1u);
    // The tab inside the name turns into a space, while the bell at its end leaves nothing behind.
    EXPECT_EQ(r.Games[0].White, "Tab Bell");
    EXPECT_EQ(r.Games[0].Black, "Next Line");
    ASSERT_EQ(r.Problems.size(), 2u);
    EXPECT_EQ(r.Problems[1], "game 3: unreadable move 1...\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")
        << "cut at a character boundary";
    std::vector<std::string> shown = r.Problems;
    for (const PgnGame& g : r.Games) shown.insert(shown.end(), {g.White, g.Black, g.Event, g.Site});
    // The test is made on code points, not bytes: the values 80 to 9F are control characters as
    // code points, but as bytes they also occur within ordinary letters, as in C3 9F for ß. FFFD
    // is refused too, so no replacement character may show up.
    for (const std::string& t : shown)
        for (const char32_t c : utf8ToUtf32(t)) EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD) << t;
}

// A set-up whose castling rights or en-passant square cannot be used plays
// without them, with a note; the summary shows the reason of a skipped game
// before any note.
TEST(PgnReader, NotesWhatASetUpDrops) {
    // Black has no rook on h8, so the right k is dropped while q stays. White's long castling puts
    // a rook on d1, which attacks d8 along the open file; Black's king would have to cross d8, so
    // 1...O-O-O is illegal. The outline must show that reason and not the note about the right.
    const PgnReadResult r = readText(
        "[White \"A\"]\n[SetUp \"1\"]\n[FEN \"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1\"]\n\n1. O-O-O O-O-O *\n\n"
        "[White \"B\"]\n\n1. e4 e4 *\n");
    EXPECT_EQ(outline(r), "game 1: illegal move 1...O-O-O | game 2: illegal move 1...e4");
    // The same set-up with a legal reply, so game A is kept although it has a note.
    const PgnReadResult played = readText(
        "[White \"A\"]\n[SetUp \"1\"]\n[FEN \"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1\"]\n\n1. O-O-O Kf7 *\n\n"
        "[White \"B\"]\n\n1. e4 e4 *\n");
    EXPECT_EQ(outline(played), "A | game 2: illegal move 1...e4");
    // The note takes Problems[0], so the reason of game 2 is Problems[1] and its entry in Order
    // must be -2, as the outline above confirms.
    ASSERT_EQ(played.Problems.size(), 2u);
    EXPECT_EQ(played.Problems[0], "game 1: castling rights k dropped (no king and rook on their squares for them)");
    // One skipped, although Problems has two entries: a note does not count as a skipped game.
    EXPECT_EQ(pgnReadSummary(played), "1 game read, 1 skipped (game 2: illegal move 1...e4)");
    // The pawn still stands on e2, so it cannot have passed e3. With nothing skipped, the summary
    // shows the note.
    PgnReadResult alone = readText("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - e3 0 1\"]\n\n1... Kd7 *\n");
    EXPECT_EQ(pgnReadSummary(alone), "1 game read (game 1: en passant square e3 dropped (no pawn has just passed it))");
}

TEST(PgnReader, CutsAHugeTagAndKeepsToTheLimits) {
    // Black's name is 79 letters and a two-byte é, 81 bytes in all. A cut after 80 bytes would
    // fall inside the é, so the whole character has to go and 79 bytes remain.
    std::string text = "[White \"" + std::string(1 << 20, 'W') + "\"]\n[Black \"" + std::string(79, 'a') + "\xC3\xA9\"]\n\n1. e4 *\n";
    PgnReadResult r = readText(text);
    ASSERT_EQ(r.Games.size(), 1u);
    EXPECT_EQ(r.Games[0].White, std::string(kPgnMaxTagBytes, 'W'));
    EXPECT_EQ(r.Games[0].Black, std::string(79, 'a')) << "a character is never cut in half";

    // Knights shuffling for more than the ply limit.
    std::string shuffle = "[White \"Long\"]\n\n";
    // Each round is four plies and brings the knights home, so every move stays legal and length
    // is the only thing wrong. With the limit of 1000 there are 251 rounds, or 1004 plies; 250
    // would only reach the limit and not pass it.
    for (size_t i = 0; i < kPgnMaxPlies / 4 + 1; ++i) shuffle += "Nf3 Nf6 Ng1 Ng8 ";
    r = readText(shuffle + "*\n\n[White \"Next\"]\n\n1. c4 *\n");
    ASSERT_EQ(r.Games.size(), 1u);
    EXPECT_EQ(r.Games[0].White, "Next");
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0], "game 1: more than 1000 moves (plies)");

    // Games beyond the limit are not read, and the note says so.
    std::string many;
    // The <= writes one game more than the limit. The games have no tags, so each is ended by its
    // star alone.
    for (size_t i = 0; i <= kPgnMaxGames; ++i) many += "1. e4 *\n";
    r = readText(many);
    EXPECT_EQ(r.Games.size(), kPgnMaxGames);
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0], "only the first 100000 games are read");

    // A file over 64 MB is not read at all (a sparse file: no disk is used).
    const std::filesystem::path big = uniqueTempPath("tarrowind_pgn_too_big", ".pgn");
    std::ofstream(big) << "1. e4 *\n";
    // One byte over the limit. The stream above was a temporary and is already closed, so nothing
    // is written after the size is set.
    std::filesystem::resize_file(big, kPgnMaxFileBytes + 1);
    r = readPgnPath(big.string());
    // Removed before the expectations, so a failing one does not leave the file behind.
    std::filesystem::remove(big);
    EXPECT_FALSE(r.Read);
    EXPECT_EQ(pgnReadSummary(r), "the file is larger than 64 MB, not read") << "the user named the file";
}

TEST(PgnReader, SurvivesRandomBytesAndEmptyText) {
    PgnReadResult empty = readText("");
    EXPECT_TRUE(empty.Games.empty());
    EXPECT_EQ(pgnReadSummary(empty), "0 games read");

    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (int round = 0; round < 50; ++round) {
        std::string noise(4096, '\0');
        for (char& c : noise) {
            state = state * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // cycles. The unsigned product above wraps at 32 bits, which is well defined.
            c = static_cast<char>(state >> 24);
        }
        // The leading line break puts the tag pair at the start of a line, where the reader can
        // pick up again after the noise.
        const PgnReadResult r = readText(noise + "\n[White \"After\"]\n\n1. e4 *\n");
        // Whatever the noise held, the game after it is read (the noise may
        // swallow it only inside an unterminated comment or variation).
        if (noise.find('{') == std::string::npos && noise.find('(') == std::string::npos) {
            ASSERT_FALSE(r.Games.empty());
            EXPECT_EQ(r.Games.back().White, "After");
        }
        // Should the noise happen to form a game, its moves must still be legal from its start
        // position.
        for (const PgnGame& g : r.Games) {
            ChessPosition pos = pgnStartPosition(g);
            for (PgnMove m : g.Moves) {
                ASSERT_TRUE(moveIsLegal(pos, unpackPgnMove(m)));
                applyMove(pos, unpackPgnMove(m));
            }
        }
    }
}

// A folder: every .pgn file in name order, other files left alone; reasons
// name their file.
TEST(PgnReader, ReadsAFolderOfMixedFiles) {
    const std::filesystem::path dir = uniqueTempPath("tarrowind_pgn_folder");
    // Clears what an interrupted earlier run may have left, since any stray .pgn file would change
    // the counts.
    std::filesystem::remove_all(dir);
    // A folder whose name ends in .pgn must not be read as a file. It gives no reason either,
    // since only one problem is expected below.
    std::filesystem::create_directories(dir / "sub.pgn");
    // The capital extension counts as well. The file is written before a.pgn, so the order of
    // creation cannot pass for the order of names. 1. e5 is illegal because a pawn on e2 reaches
    // e4 at most.
    std::ofstream(dir / "b.PGN") << "[White \"B1\"]\n\n1. e4 *\n\n[White \"B2\"]\n\n1. e5 *\n";
    std::ofstream(dir / "a.pgn") << "[White \"A1\"]\n\n1. d4 *\n";
    std::ofstream(dir / "notes.txt") << "1. e4 *\n";
    // The stream creates the file and writes nothing; an empty file adds neither a game nor a
    // problem.
    std::ofstream(dir / "empty.pgn");
    const PgnReadResult r = readPgnPath(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(r.Read);
    ASSERT_EQ(r.Games.size(), 2u);
    EXPECT_EQ(r.Games[0].White, "A1");
    EXPECT_EQ(r.Games[1].White, "B1");
    ASSERT_EQ(r.Problems.size(), 1u);
    // Games are numbered within their file: this one is the third in the folder but the second in
    // b.PGN.
    EXPECT_EQ(r.Problems[0], "b.PGN, game 2: illegal move 1.e5");
    EXPECT_EQ(pgnReadSummary(r), "2 games read, 1 skipped (b.PGN, game 2: illegal move 1.e5)");

    // The folder is already gone, so no part of this path below the temporary folder exists.
    const PgnReadResult missing = readPgnPath((dir / "nothing.pgn").string());
    EXPECT_FALSE(missing.Read);
    EXPECT_EQ(pgnReadSummary(missing), "the file does not exist");
}

// Explorer's order (StrCmpLogicalW): each list is sorted.
TEST(PgnReader, OrdersFileNamesAsExplorerDoes) {
    // Runs of digits compare as numbers, so game 2 comes before game 10, and 2024-1-10 falls
    // between the 9th and the 11th because 1 and 01 have the same value. Case does not matter at
    // first, which puts Game 11 between game 10 and game 100. Comparing bytes would put é after f,
    // but here it comes before.
    const std::vector<std::vector<std::string>> lists = {
        {"_x.pgn", "9.pgn", "10.pgn", "a.pgn", "B.pgn"},
        {"game 2.pgn", "game 10.pgn", "Game 11.pgn", "game 100.pgn"},
        {"a.pgn", "a1.pgn", "a01b.pgn", "a2.pgn", "a10.pgn"},
        {"2024-01-09.pgn", "2024-1-10.pgn", "2024-01-11.pgn"},
        {"b.pgn", "\xC3\xA9t\xC3\xA9.pgn", "f.pgn", "\xD0\x91.pgn", "\xD0\xB2.pgn"},
        {"x 1.pgn", "x_1.pgn", "x1.pgn", "xa.pgn"},
    };
    for (const auto& list : lists)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = 0; j < list.size(); ++j) {
                const int c = compareFileNames(list[i], list[j]);
                EXPECT_EQ(c < 0, i < j) << list[i] << " against " << list[j];
                // A result of 0 is allowed only for a name against itself. Running over all pairs
                // in both directions also shows that swapping the names turns the sign round.
                EXPECT_EQ(c == 0, i == j) << list[i] << " against " << list[j];
            }
    EXPECT_NE(compareFileNames("A.pgn", "a.pgn"), 0) << "names that differ only in case still have an order";
    // The two results must be exact negatives, not merely of opposite sign.
    EXPECT_EQ(compareFileNames("A.pgn", "a.pgn"), -compareFileNames("a.pgn", "A.pgn"));
}

// A folder is read in that order; a name that is not valid Unicode and a
// file that is not a regular file are left out with a reason naming them
// once; a path that is neither file nor folder says so.
TEST(PgnReader, ReadsAFolderInExplorersOrderAndSkipsWhatItCannotRead) {
    const std::filesystem::path dir = uniqueTempPath("tarrowind_pgn_order");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Written in an order that differs from the expected one, and each name is repeated in the
    // White tag, so that the outline shows the order of the files.
    for (const char* name : {"10", "9", "B", "_x", "a"})
        std::ofstream(dir / (std::string(name) + ".pgn")) << "[White \"" << name << "\"]\n\n1. e4 *\n";
    // The byte FF cannot occur in UTF-8. The content is a good game, so only the name can be the
    // cause if it is left out.
    std::ofstream(dir / "bad\xFFname.pgn") << "[White \"bad\"]\n\n1. e4 *\n";
    const std::filesystem::path fifo = dir / "pipe.pgn";
    // Where mkfifo does not succeed, the checks on the pipe are skipped and the rest of the test
    // still counts.
    const bool haveFifo = std::system(("mkfifo '" + fifo.string() + "'").c_str()) == 0;
    const PgnReadResult r = readPgnPath(dir.string());
    // Both reads must come before the folder is removed. Opening a pipe that nobody writes to
    // blocks, so a reader that tried it would hang here and not just fail.
    const PgnReadResult pipe = readPgnPath(fifo.string());
    std::filesystem::remove_all(dir);
    // Reasons about whole files do not appear in the outline, so they take no place in Order,
    // unlike those of skipped games.
    EXPECT_EQ(outline(r), "_x | 9 | 10 | a | B");
    // The byte FF is shown as the replacement character, EF BF BD in UTF-8, which keeps the reason
    // itself valid text.
    std::vector<std::string> expected = {"bad\xEF\xBF\xBDname.pgn: the name is not valid Unicode, not read"};
    if (haveFifo) expected.push_back("pipe.pgn is not a regular file, not read");
    // Both lists are sorted because the test does not fix the order of the two reasons. Comparing
    // whole lists also catches a reason given twice.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> problems = r.Problems;
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, expected);
    if (haveFifo) {
        EXPECT_FALSE(pipe.Read);
        EXPECT_EQ(pgnReadSummary(pipe), "the path is neither a file nor a folder (a device, a pipe or the like), not read");
    }
}
