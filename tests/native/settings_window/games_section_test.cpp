// The settings window's Games section: the choice shown and saved, the
// status line following the latest read, Browse... and typing turning Play to
// "My games", OK waiting for the read under way, and OK refused while "My
// games" has nothing to play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_form.h"
#include "temp_path.h"

using namespace form_test;

namespace {
// Adds two game files on disk to the fake window, one with a playable game and one with none, so
// the status line comes from really reading them.
class GamesSection : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The first game is legal. In the second, 2. Ke3 would take the king two squares from e1,
        // so that game is skipped and the status reads 1 read, 1 skipped. The temporary stream
        // closes at the end of the statement, so the text is on disk before a test reads it.
        std::ofstream(good) << "[White \"A\"]\n\n1. e4 *\n\n[White \"B\"]\n\n1. e4 e5 2. Ke3 *\n";
        std::ofstream(bad) << "no chess here\n";
    }
    void TearDown() override {
        std::filesystem::remove(good);
        std::filesystem::remove(bad);
        // The base class puts back the global settings and games choice, which a confirmed window
        // changes.
        FormFixture::TearDown();
    }
    // Initialised when the test object is built, so both paths are ready before SetUp writes to
    // them.
    std::filesystem::path good = uniqueTempPath("tarrowind_games_section_good", ".pgn");
    std::filesystem::path bad = uniqueTempPath("tarrowind_games_section_bad", ".pgn");
};
}  // namespace

TEST_F(GamesSection, ShowsTheStoredChoiceWithItsStatus) {
    open(Settings{});
    populateGamesControls(window(), {GamesSource::Mine, good.string()});
    EXPECT_EQ(at(kGamesSourceList).Selection, 1);
    EXPECT_EQ(at(kGamesPathBox).Text, good.string());
    EXPECT_EQ(at(kGamesStatusText).Text, "1 game read, 1 skipped (game 2: illegal move 2.Ke3)");

    // Restoring defaults resets the source list but not the path, so the user can switch back
    // without browsing again.
    restoreDefaultControls(window());
    EXPECT_EQ(at(kGamesSourceList).Selection, 0) << "the famous games are the default";
    EXPECT_EQ(at(kGamesPathBox).Text, good.string()) << "the path is kept";
}

TEST_F(GamesSection, BrowseFillsThePathAndReadsIt) {
    open(Settings{});
    populateGamesControls(window(), {});
    // An empty result from the file dialog stands for a cancel.
    fake.ChosenFile = "";
    browseForGames(window());
    EXPECT_EQ(at(kGamesPathBox).Text, "") << "a cancelled dialog changes nothing";
    fake.ChosenFile = good.string();
    browseForGames(window());
    EXPECT_EQ(at(kGamesPathBox).Text, good.string());
    EXPECT_EQ(at(kGamesStatusText).Text, "1 game read, 1 skipped (game 2: illegal move 2.Ke3)");
}

TEST_F(GamesSection, OkWithMyGamesAndNothingToPlayKeepsTheWindowOpen) {
    open(Settings{});
    // Three ways to have nothing to play: a file without games, an empty path and a file that does
    // not exist.
    for (const std::string& path : {bad.string(), std::string(), (bad.parent_path() / "no_such_file.pgn").string()}) {
        populateGamesControls(window(), {GamesSource::Mine, path});
        fake.Errors.clear();
        confirmSettings(window());
        ASSERT_EQ(fake.Errors.size(), 1u) << path;
        // rfind from position 0 finds only a match at the very start, so the message must begin
        // with this text but may go on with details.
        EXPECT_EQ(fake.Errors[0].rfind(kNoGamesText, 0), 0u) << fake.Errors[0];
        EXPECT_EQ(fake.Closes, 0);
        EXPECT_TRUE(fake.Saves.empty() && fake.GamesSaves.empty());
        EXPECT_FALSE(at(kGamesStatusText).Text.empty());
    }
    // "Both" still has the famous games to play.
    populateGamesControls(window(), {GamesSource::Both, bad.string()});
    // The loop above left Closes at 0, so a count of 1 here comes from this confirmation alone.
    confirmSettings(window());
    EXPECT_EQ(fake.Closes, 1);
}

TEST_F(GamesSection, OkSavesTheChoiceBesideTheSettings) {
    open(Settings{});
    populateGamesControls(window(), {GamesSource::Mine, good.string()});
    confirmSettings(window());
    ASSERT_EQ(fake.GamesSaves.size(), 1u);
    EXPECT_EQ(fake.GamesSaves[0].Source, GamesSource::Mine);
    EXPECT_EQ(fake.GamesSaves[0].Path, good.string());
    // One confirmation saves both records, and the global games choice is updated along with them.
    EXPECT_EQ(fake.Saves.size(), 1u);
    EXPECT_EQ(currentGamesChoice.Path, good.string());
    EXPECT_EQ(fake.Closes, 1);
}

// A chosen or typed path plays the user's games where Play showed the famous
// ones; "My games" and "Both" stay as they are.
TEST_F(GamesSection, AChosenOrTypedPathSwitchesTheFamousGamesToMyGames) {
    struct Case {
        GamesSource shown;
        bool browse;
        int64_t expected;
    };
    const Case cases[] = {
        {GamesSource::Famous, true, 1}, {GamesSource::Famous, false, 1},
        {GamesSource::Both, true, 2},   {GamesSource::Mine, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shown) * 10 + c.browse);
        populateGamesControls(window(), {c.shown, ""});
        if (c.browse) {
            fake.ChosenFile = good.string();
            browseForGames(window());
        } else {
            at(kGamesPathBox).Text = good.string();
            gamesPathTyped(window());
        }
        EXPECT_EQ(at(kGamesSourceList).Selection, c.expected);
    }
    // A cancelled dialog leaves Play alone.
    populateGamesControls(window(), {GamesSource::Famous, ""});
    fake.ChosenFile = "";
    browseForGames(window());
    EXPECT_EQ(at(kGamesSourceList).Selection, 0);
}

// Reads finish in any order; the status line shows the latest one asked for.
TEST_F(GamesSection, TheLatestReadWinsTheStatusLine) {
    fake.ReadAtOnce = false;
    populateGamesControls(window(), {GamesSource::Mine, bad.string()});
    at(kGamesPathBox).Text = good.string();
    requestGamesRead(window());
    ASSERT_EQ(fake.Reads.size(), 2u);
    EXPECT_EQ(at(kGamesStatusText).Text, kReadingGamesText);
    finishFakeRead(&fake, 1);
    const std::string goodStatus = "1 game read, 1 skipped (game 2: illegal move 2.Ke3)";
    EXPECT_EQ(at(kGamesStatusText).Text, goodStatus);
    finishFakeRead(&fake, 0);  // the older read comes last and is dropped
    EXPECT_EQ(at(kGamesStatusText).Text, goodStatus);
}

// OK while the path is being read waits for that read, and no other; the
// window closes (or says there is nothing to play) once it is done. A path
// never read is read first.
TEST_F(GamesSection, OkWaitsForTheReadUnderWayAndNoOther) {
    fake.ReadAtOnce = false;
    open(Settings{});
    populateGamesControls(window(), {GamesSource::Mine, good.string()});
    confirmSettings(window());
    EXPECT_EQ(fake.Reads.size(), 1u);
    EXPECT_EQ(fake.Closes, 0);
    EXPECT_TRUE(fake.GamesSaves.empty());
    finishFakeRead(&fake, 0);
    EXPECT_EQ(fake.Closes, 1);
    ASSERT_EQ(fake.GamesSaves.size(), 1u);
    EXPECT_EQ(fake.GamesSaves[0].Path, good.string());

    // Typed and not read yet (OK came within the pause): read now, then judged.
    at(kGamesPathBox).Text = bad.string();
    confirmSettings(window());
    ASSERT_EQ(fake.Reads.size(), 2u);
    EXPECT_EQ(fake.Reads[1].first, bad.string());
    finishFakeRead(&fake, 1);
    ASSERT_EQ(fake.Errors.size(), 1u);
    EXPECT_EQ(fake.Errors[0].rfind(kNoGamesText, 0), 0u);
    EXPECT_EQ(fake.Closes, 1);

    // Read already: OK judges at once, without reading again.
    confirmSettings(window());
    EXPECT_EQ(fake.Reads.size(), 2u);
    EXPECT_EQ(fake.Errors.size(), 2u);
}
