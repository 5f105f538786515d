// The title's texts: full Unicode upper-casing, the players' names and the
// grey line of event, place and year.
#include <gtest/gtest.h>

#include "chess/game_driver.h"
#include "chess/game_library.h"
#include "chess/user_games.h"
#include "saver/run.h"
#include "frame_at.h"
#include "fake_title_platform.h"
#include "title/title_draw.h"
#include "title/upper_case.h"

namespace {
using namespace title_test;

// Checks the strings the title shows: upper-casing on its own, the joined line of event, place and
// year, the removal of event words that city or year repeat, and the split into two names. Tables
// of cases feed the parameterized tests, each row holding the inputs and the exact text expected.
// Two further tests run the same functions over the whole built-in library and check properties
// instead of fixed strings. The tests on a title fixture first put a game into the shared chess
// state, then read the result from chess.Game, so the game has to be started before the line or
// names are asked for.
struct UpperCase {
    const char* text;
    const char* upper;
};

class UpperCasing : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCasing, UsesTheFullUnicodeMapping) { EXPECT_EQ(upperCaseText(GetParam().text), GetParam().upper); }

// Results may differ in length from their input, so an in-place, letter-by-letter conversion could
// not satisfy these rows. In the last row the hex escapes end correctly only because z and Z are
// not hex digits; a letter from a to f there would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpperCasing,
    ::testing::Values(UpperCase{"Réti", "RÉTI"}, UpperCase{"Łódź", "ŁÓDŹ"}, UpperCase{"ß", "SS"},
                      UpperCase{"Großmeister", "GROSSMEISTER"}, UpperCase{"Nimzowitsch", "NIMZOWITSCH"},
                      UpperCase{"Přerov, Česko", "PŘEROV, ČESKO"}, UpperCase{"Ðuro Đukić", "ÐURO ĐUKIĆ"},
                      UpperCase{"ﬃ", "FFI"},            // a ligature becomes three letters
                      UpperCase{"ŉ", "ʼN"},             // one letter becomes two different ones
                      UpperCase{"ΐ", "\u0399\u0308\u0301"},  // three code points
                      UpperCase{"σς", "ΣΣ"},            // final sigma too
                      UpperCase{"ǆ", "Ǆ"}, UpperCase{"istanbul", "ISTANBUL"},  // no language rules
                      UpperCase{"Широв", "ШИРОВ"}, UpperCase{"Παπαδόπουλος", "ΠΑΠΑΔΌΠΟΥΛΟΣ"},
                      UpperCase{"Արոնյան", "ԱՐՈՆՅԱՆ"},
                      UpperCase{"ჯობავა", "ჯობავა"},  // Georgian keeps its one case
                      UpperCase{"1851 · c. 3", "1851 · C. 3"},
                      UpperCase{"ALREADY UPPER", "ALREADY UPPER"}, UpperCase{"", ""},
                      UpperCase{"a\xFFz", "A\xEF\xBF\xBDZ"}));  // a broken byte becomes U+FFFD

// This property would also hold for a function that returned its input unchanged, so the fixed
// mappings in the table above are needed beside it.
TEST(UpperCasingLibrary, EveryTitleTextOfTheLibraryEndsInCapitals) {
    // Upper-casing twice changes nothing: no letter with an upper-case form is left.
    for (size_t i = 0; i < historicalGameCount; ++i) {
        for (const char* text : {historicalGames[i].White, historicalGames[i].Black}) {
            const std::string once = upperCaseText(text);
            EXPECT_EQ(upperCaseText(once), once) << text;
        }
    }
    // The events have a count of their own, so they get a separate loop instead of sharing the
    // index of the games.
    for (size_t i = 0; i < historicalEventCount; ++i) {
        for (const char* text : {historicalEvents[i].Event, historicalEvents[i].Location}) {
            const std::string once = upperCaseText(text);
            EXPECT_EQ(upperCaseText(once), once) << text;
        }
    }
}

struct MetaCase {
    const char* event;
    const char* place;
    const char* year;
    const char* line;
};

// Uses WithParamInterface rather than TestWithParam because the latter derives from testing::Test
// itself, which the title fixture already brings in; two such bases would be ambiguous.
class MetaLine : public TitleFixture, public ::testing::WithParamInterface<MetaCase> {};

TEST_P(MetaLine, JoinsTheTrimmedPartsThatAreLeft) {
    const MetaCase& c = GetParam();
    // The title is a fixed filler, since only event, place and year reach the line under test.
    startHistoricalGame("A v B", c.event, c.place, c.year);
    EXPECT_EQ(titleMetaLine(chess.Game), c.line);
}

// An empty or blank part takes its separator with it, so a lone year stands without a dot. In the
// second row the event is trimmed, loses "Hastings" because the place names that city, and leaves
// "CONGRESS". Event and place are upper-cased but the year is not: "c. 1928" keeps its small c.
INSTANTIATE_TEST_SUITE_P(
    Parts, MetaLine,
    ::testing::Values(MetaCase{"Casual game", "London", "1851", "CASUAL GAME · LONDON · 1851"},
                      MetaCase{"  Hastings Congress  ", "\tHastings, England\n", " 1895 ", "CONGRESS · HASTINGS, ENGLAND · 1895"},
                      MetaCase{"", "   ", "1858", "1858"}, MetaCase{"", "", "", ""},
                      MetaCase{"Ostend", "", "", "OSTEND"}, MetaCase{"", "Paris", "", "PARIS"},
                      MetaCase{"Łódź Championship", "Łódź", "1938", "CHAMPIONSHIP · ŁÓDŹ · 1938"},
                      MetaCase{"Hastings 1895", "Hastings, England", "1895", "HASTINGS, ENGLAND · 1895"},
                      MetaCase{"Łódź 1907", "Łódź, Russia", "1907", "ŁÓDŹ, RUSSIA · 1907"},
                      MetaCase{"AVRO 1938", "Rotterdam, Netherlands", "1938", "AVRO · ROTTERDAM, NETHERLANDS · 1938"},
                      MetaCase{"Match", "Bad Kissingen", "c. 1928", "MATCH · BAD KISSINGEN · c. 1928"}));

struct EventCase {
    const char* event;
    const char* place;
    const char* year;
    // Keeps the spelling and case of the event; upper-casing belongs to the finished line.
    const char* kept;
};

class EventRepeats : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventRepeats, LeavesOutTheWordsThatCityOrYearRepeat) {
    const EventCase& c = GetParam();
    EXPECT_EQ(eventWithoutRepeats(c.event, c.place, c.year), c.kept);
}

// The city is the place up to its first comma, without a trailing country code: "Hastings ENG"
// counts as Hastings, while "La Paz" stays whole and a lone "USA" is itself the city. The country
// after a comma does not count, so "Russia v Rest of the World" survives. A season matches either
// of its years, with the short one completed across the century: 1899/00 covers 1900, but 1930/31
// does not cover 1932. Punctuation left hanging by a removed word goes too.
INSTANTIATE_TEST_SUITE_P(
    Events, EventRepeats,
    ::testing::Values(EventCase{"Hastings 1895", "Hastings, England", "1895", ""},
                      EventCase{"AVRO 1938", "Rotterdam, Netherlands", "1938", "AVRO"},
                      EventCase{"Hoogovens 1999", "Wijk aan Zee, Netherlands", "1999", "Hoogovens"},
                      EventCase{"New York 1924", "New York, USA", "1924", ""},
                      EventCase{"St. Petersburg 1914", "St. Petersburg, Russia", "1914", ""},
                      EventCase{"Teplitz-Schönau 1922", "Teplitz-Schönau, Czechoslovakia", "1922", ""},
                      EventCase{"Moscow Championship", "Moscow, Soviet Union", "1943", "Championship"},
                      EventCase{"Russia v Rest of the World", "Moscow, Russia", "2002", "Russia v Rest of the World"},
                      EventCase{"World Championship", "New York, USA", "1995", "World Championship"},
                      EventCase{"York Open", "New York, USA", "1990", "York Open"},  // only the whole city
                      EventCase{"Newport 1950", "New York, USA", "1950", "Newport"},   // only whole words
                      EventCase{"London 1851", "London, England", "1862", "1851"},     // another year stays
                      EventCase{"hastings 1895", "HASTINGS, ENGLAND", "1895", ""},     // any case
                      EventCase{"ŁÓDŹ 1907", "Łódź, Russia", "1907", ""},
                      EventCase{"Hastings 1930/31", "Hastings, England", "1930", ""},  // a season naming the year
                      EventCase{"St. Petersburg 1895/96", "St. Petersburg, Russia", "1896", ""},
                      EventCase{"Hastings 1899/00", "Hastings, England", "1900", ""},
                      EventCase{"Hastings 1999-2000", "Hastings, England", "2000", ""},
                      EventCase{"Hastings 1930/31", "Hastings, England", "1932", "1930/31"},
                      EventCase{"Hastings, 1895", "Hastings, England", "1895", ""},
                      EventCase{"Ch URS, Moscow", "Moscow, Soviet Union", "1940", "Ch URS"},
                      EventCase{"Moscow (1925)", "Moscow", "1925", ""},
                      EventCase{"Hastings 1895", "Hastings ENG", "1895", ""},  // a PGN site with its country code
                      EventCase{"Wijk aan Zee 2004", "Wijk aan Zee NED", "2004", ""},
                      EventCase{"La Paz 1990", "La Paz", "1990", ""},
                      EventCase{"Paz Open", "La Paz", "1990", "Paz Open"},
                      EventCase{"USA Championship", "USA", "1950", "Championship"},
                      EventCase{"Casual game", "", "", "Casual game"}, EventCase{"1895", "", "1895", ""},
                      EventCase{"", "Hastings, England", "1895", ""},
                      EventCase{"Hastings - 1895", "Hastings, England", "1895", ""}));

TEST(EventRepeatsLibrary, NoLineOfTheLibraryRepeatsItsCityOrYear) {
    // Every built-in game's line as the title shows it: place and year as
    // recorded, the event's words in their order, none of them repeating the
    // city or the year, and the event kept whole where nothing repeats.
    for (size_t i = 0; i < historicalGameCount; ++i) {
        // Games and events are parallel arrays: one index must describe the same game in both, and
        // there must be at least as many events as games.
        const std::string event = historicalEvents[i].Event, place = historicalEvents[i].Location;
        const std::string year = historicalGames[i].Year;
        const std::string kept = eventWithoutRepeats(event, place, year);
        // Without a comma, find gives npos and substr takes the whole place.
        const std::string city = upperCaseText(place.substr(0, place.find(',')));
        // The added blanks let a search for the city between blanks match at either end of the
        // text, yet only as whole words: " YORKSHIRE OPEN " does not contain " YORK ".
        const std::string upperKept = " " + upperCaseText(kept) + " ";
        EXPECT_EQ(upperKept.find(" " + city + " "), std::string::npos) << i << ": " << kept;
        // The year is sought without blanks, so it is also found inside a longer word. An empty
        // year would match at position 0 and fail here, so each library game needs one.
        EXPECT_EQ(upperKept.find(year), std::string::npos) << i << ": " << kept;
        const std::string upperEvent = " " + upperCaseText(event) + " ";
        // Applies the same two searches to the original event to decide which outcome is due, so
        // both a needless cut and a missed repeat fail.
        if (upperEvent.find(" " + city + " ") == std::string::npos && upperEvent.find(year) == std::string::npos)
            EXPECT_EQ(kept, event) << i;
        else
            EXPECT_NE(kept, event) << i;
        // Looks up the first kept word in the event with its case intact; a single word has no
        // blank, so substr returns all of it.
        if (!kept.empty()) { EXPECT_NE(event.find(kept.substr(0, kept.find(' '))), std::string::npos) << i; }
    }
}

using OwnGameLine = TitleFixture;

TEST_F(OwnGameLine, AGameOfTheUsersFileLeavesOutTheRepeatsToo) {
    PgnReadResult read;
    readPgnText("[Event \"Hastings 1895\"]\n[Site \"Hastings ENG\"]\n[Date \"1895.08.10\"]\n"
                "[White \"Pillsbury, Harry\"]\n[Black \"Tarrasch, Siegbert\"]\n[Result \"*\"]\n\n1. e4 e5 *\n",
                read);
    // Checked before the result is moved away below, and fatal because the rest relies on exactly
    // one game to draw.
    ASSERT_EQ(read.Games.size(), 1u);
    startRun();
    userGames.Source = GamesSource::Mine;
    userGames.Read = std::move(read);
    chess.GameOrder.clear();  // drawn afresh from the one game
    initChessGame(10);
    // Proves that the game drawn is the one from the PGN text, with "Pillsbury, Harry" turned
    // round, before its line is judged.
    ASSERT_EQ(chess.Game.Title, "Harry Pillsbury v Siegbert Tarrasch");
    // The country code is ignored when comparing but still shown with the place. The event
    // "Hastings 1895" vanishes entirely, and only the year of the full date appears.
    EXPECT_EQ(titleMetaLine(chess.Game), "HASTINGS ENG \u00B7 1895");
}

using PlayerNames = TitleFixture;

// Only the first " v " separates: "A v B v C" gives "A" and "B V C", the second v being
// upper-cased with the rest. A title without one becomes the white name and leaves black empty.
TEST_F(PlayerNames, SplitAtTheFirstVAndUpperCased) {
    struct Case {
        const char* title;
        const char* white;
        const char* black;
    } cases[] = {
        {"Richard Réti v Alexander Alekhine", "RICHARD RÉTI", "ALEXANDER ALEKHINE"},
        {"Anonymous", "ANONYMOUS", ""},
        {"A v B v C", "A", "B V C"},
        {"Gavrikov v Lautier", "GAVRIKOV", "LAUTIER"},  // a "v" inside a name does not split
        {"Straße v Weiß", "STRASSE", "WEISS"},
    };
    for (const Case& c : cases) {
        startHistoricalGame(c.title, "", "", "");
        const auto [white, black] = titleNames(chess.Game);
        EXPECT_EQ(white, c.white) << c.title;
        EXPECT_EQ(black, c.black) << c.title;
    }
}

}  // namespace
