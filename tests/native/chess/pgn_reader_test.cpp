// The PGN reader: the reference collection move for move, the forms of SAN
// and of the import format, and bad input that skips a game with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chess/pgn_reader.h"
#include "temp_path.h"

namespace {
PgnReadResult readText(const std::string& text) {
    PgnReadResult r;
    r.Read = true;
    readPgnText(text, r);
    return r;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    if (!std::filesystem::exists(dir / "historical-games.pgn"))
        GTEST_SKIP() << "reference collection not found in " << dir << " (set TW_REFERENCE_DIR)";
    const PgnReadResult r = readPgnPath((dir / "historical-games.pgn").string());
    ASSERT_TRUE(r.Read);
    EXPECT_TRUE(r.Problems.empty()) << r.Problems.front();
    std::istringstream listing(readFile(dir / "historical-games-uci.txt"));
    std::string header, moves;
    size_t index = 0;
    while (std::getline(listing, header) && std::getline(listing, moves)) {
        ASSERT_LT(index, r.Games.size());
        const PgnGame& g = r.Games[index++];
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
    EXPECT_EQ(index, 240u);
    EXPECT_EQ(r.Games.size(), 240u);
}

struct SanCase {
    const char* What;
    const char* Fen;       // empty: the standard start
    const char* Movetext;
    const char* Expected;  // coordinate moves, or the reason the game is skipped
    bool Mate = false;
};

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
};

class SanTable : public ::testing::TestWithParam<SanCase> {};

TEST_P(SanTable, ResolvesOrRejects) {
    const SanCase& c = GetParam();
    std::string text = "[White \"A\"]\n[Black \"B\"]\n";
    if (*c.Fen != 0) text += std::string("[SetUp \"1\"]\n[FEN \"") + c.Fen + "\"]\n";
    text += std::string("\n") + c.Movetext + " *\n";
    const PgnReadResult r = readText(text);
    ASSERT_EQ(r.Order.size(), 1u) << c.What;
    if (r.Games.empty()) {
        ASSERT_EQ(r.Problems.size(), 1u);
        EXPECT_EQ(r.Problems[0], c.Expected) << c.What;
        return;
    }
    EXPECT_EQ(pgnMovesText(r.Games[0]), c.Expected) << c.What;
    EXPECT_EQ(r.Games[0].Mate, c.Mate) << c.What;
    EXPECT_EQ(r.Games[0].Fen, c.Fen) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, SanTable, ::testing::ValuesIn(kSanCases));

// Everything of the import format around the moves is read or passed over.
TEST(PgnReader, ReadsTheImportFormat) {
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
    ASSERT_EQ(r.Games.size(), 2u) << (r.Problems.empty() ? "" : r.Problems[0]);
    const PgnGame& g = r.Games[0];
    EXPECT_EQ(g.Event, "The \"Big\" Open \\ 2");
    EXPECT_EQ(g.Site, "M\xC3\xBCnchen");
    EXPECT_EQ(g.Year, "1901");
    EXPECT_EQ(g.Result, "1-0");
    EXPECT_EQ(pgnMovesText(g), "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4");
    // Bytes that are not UTF-8 are Windows-1252.
    EXPECT_EQ(r.Games[1].White, "M\xC3\xBCller, J\xC3\xB6rg");
    EXPECT_EQ(r.Games[1].Result, "*");
}

struct BadCase {
    const char* What;
    const char* Text;     // between two good games, unless it must end the text
    const char* Reason;   // the reason of the bad game (game 2)
    bool AtEnd = false;   // the bad game ends the text
};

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
    for (const PgnGame& g : r.Games) EXPECT_EQ(g.White, "Good") << c.What;
    ASSERT_EQ(r.Problems.size(), 1u) << c.What;
    EXPECT_EQ(r.Problems[0], c.Reason) << c.What;
    ASSERT_EQ(r.Order.size(), goodGames + 1);
    EXPECT_EQ(r.Order[1], -1) << "the skipped game keeps its place in file order";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kBadCases));

TEST(PgnReader, CutsAHugeTagAndKeepsToTheLimits) {
    std::string text = "[White \"" + std::string(1 << 20, 'W') + "\"]\n[Black \"" + std::string(79, 'a') + "\xC3\xA9\"]\n\n1. e4 *\n";
    PgnReadResult r = readText(text);
    ASSERT_EQ(r.Games.size(), 1u);
    EXPECT_EQ(r.Games[0].White, std::string(kPgnMaxTagBytes, 'W'));
    EXPECT_EQ(r.Games[0].Black, std::string(79, 'a')) << "a character is never cut in half";

    // Knights shuffling for more than the ply limit.
    std::string shuffle = "[White \"Long\"]\n\n";
    for (size_t i = 0; i < kPgnMaxPlies / 4 + 1; ++i) shuffle += "Nf3 Nf6 Ng1 Ng8 ";
    r = readText(shuffle + "*\n\n[White \"Next\"]\n\n1. c4 *\n");
    ASSERT_EQ(r.Games.size(), 1u);
    EXPECT_EQ(r.Games[0].White, "Next");
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0], "game 1: more than 1000 moves (plies)");

    // Games beyond the limit are not read, and the note says so.
    std::string many;
    for (size_t i = 0; i <= kPgnMaxGames; ++i) many += "1. e4 *\n";
    r = readText(many);
    EXPECT_EQ(r.Games.size(), kPgnMaxGames);
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0], "only the first 100000 games are read");

    // A file over 64 MB is not read at all (a sparse file: no disk is used).
    const std::filesystem::path big = uniqueTempPath("tarrowind_pgn_too_big", ".pgn");
    std::ofstream(big) << "1. e4 *\n";
    std::filesystem::resize_file(big, kPgnMaxFileBytes + 1);
    r = readPgnPath(big.string());
    std::filesystem::remove(big);
    EXPECT_FALSE(r.Read);
    EXPECT_EQ(pgnReadSummary(r), "the file is larger than 64 MB, not read") << "the user named the file";
}

TEST(PgnReader, SurvivesRandomBytesAndEmptyText) {
    PgnReadResult empty = readText("");
    EXPECT_TRUE(empty.Games.empty());
    EXPECT_EQ(pgnReadSummary(empty), "0 games read");

    uint32_t state = 12345;
    for (int round = 0; round < 50; ++round) {
        std::string noise(4096, '\0');
        for (char& c : noise) {
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        const PgnReadResult r = readText(noise + "\n[White \"After\"]\n\n1. e4 *\n");
        // Whatever the noise held, the game after it is read (the noise may
        // swallow it only inside an unterminated comment or variation).
        if (noise.find('{') == std::string::npos && noise.find('(') == std::string::npos) {
            ASSERT_FALSE(r.Games.empty());
            EXPECT_EQ(r.Games.back().White, "After");
        }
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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub.pgn");
    std::ofstream(dir / "b.PGN") << "[White \"B1\"]\n\n1. e4 *\n\n[White \"B2\"]\n\n1. e5 *\n";
    std::ofstream(dir / "a.pgn") << "[White \"A1\"]\n\n1. d4 *\n";
    std::ofstream(dir / "notes.txt") << "1. e4 *\n";
    std::ofstream(dir / "empty.pgn");
    const PgnReadResult r = readPgnPath(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(r.Read);
    ASSERT_EQ(r.Games.size(), 2u);
    EXPECT_EQ(r.Games[0].White, "A1");
    EXPECT_EQ(r.Games[1].White, "B1");
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0], "b.PGN, game 2: illegal move 1.e5");
    EXPECT_EQ(pgnReadSummary(r), "2 games read, 1 skipped (b.PGN, game 2: illegal move 1.e5)");

    const PgnReadResult missing = readPgnPath((dir / "nothing.pgn").string());
    EXPECT_FALSE(missing.Read);
    EXPECT_EQ(pgnReadSummary(missing), "the file does not exist");
}
