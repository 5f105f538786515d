// The PGN reader and the file names Windows allows: a name with an unpaired
// UTF-16 surrogate (NTFS keeps it; std::filesystem's u8string() throws for
// it) is named with U+FFFD and known to be invalid, without an exception;
// a folder of names in other scripts is read in Explorer's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/text_utf.h"
#include "chess/pgn_reader.h"

TEST(PgnFiles, NamesAnUnpairedSurrogateWithoutThrowing) {
    const std::filesystem::path lone(std::wstring(L"lone\xD800surrogate.pgn"));
    EXPECT_ANY_THROW((void)lone.u8string()) << "the library's own conversion fails on this name";
    std::string shown;
    bool valid = true;
    EXPECT_NO_THROW(valid = fileNameAsUtf8(lone, shown));
    EXPECT_FALSE(valid);
    EXPECT_EQ(shown, "lone\xEF\xBF\xBDsurrogate.pgn");

    const std::filesystem::path paired(std::wstring(L"clef \xD834\xDD1E.pgn"));
    EXPECT_TRUE(fileNameAsUtf8(paired, shown));
    EXPECT_EQ(shown, "clef \xF0\x9D\x84\x9E.pgn");
}

TEST(PgnFiles, ReadsAFolderOfWideNamesInExplorersOrder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / L"tarrowind_pgn_names";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / L"Непомнящий 10.pgn") << "[White \"Ten\"]\n\n1. e4 *\n";
    std::ofstream(dir / L"непомнящий 9.pgn") << "[White \"Nine\"]\n\n1. d4 *\n";
    std::ofstream(dir / L"_первый.PGN") << "[White \"First\"]\n\n1. c4 *\n";
    PgnReadResult r;
    EXPECT_NO_THROW(r = readPgnPath(utf16ToUtf8(dir.wstring())));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    EXPECT_TRUE(r.Read);
    ASSERT_EQ(r.Games.size(), 3u) << (r.Problems.empty() ? "" : r.Problems[0]);
    EXPECT_EQ(r.Games[0].White, "First");
    EXPECT_EQ(r.Games[1].White, "Nine");
    EXPECT_EQ(r.Games[2].White, "Ten");
}
