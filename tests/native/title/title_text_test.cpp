// The title's texts: full Unicode upper-casing, the players' names and the
// grey line of event, place and year.
#include <gtest/gtest.h>

#include "chess/game_library.h"
#include "frame_at.h"
#include "fake_title_platform.h"
#include "title/title_draw.h"
#include "title/upper_case.h"

namespace {
using namespace title_test;

struct UpperCase {
    const char* text;
    const char* upper;
};

class UpperCasing : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCasing, UsesTheFullUnicodeMapping) { EXPECT_EQ(upperCaseText(GetParam().text), GetParam().upper); }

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
                      UpperCase{"Широв", "ШИРОВ"}, UpperCase{"1851 · c. 3", "1851 · C. 3"},
                      UpperCase{"ALREADY UPPER", "ALREADY UPPER"}, UpperCase{"", ""},
                      UpperCase{"a\xFFz", "A\xEF\xBF\xBDZ"}));  // a broken byte becomes U+FFFD

TEST(UpperCasingLibrary, EveryTitleTextOfTheLibraryEndsInCapitals) {
    // Upper-casing twice changes nothing: no letter with an upper-case form is left.
    for (size_t i = 0; i < historicalGameCount; ++i) {
        for (const char* text : {historicalGames[i].White, historicalGames[i].Black}) {
            const std::string once = upperCaseText(text);
            EXPECT_EQ(upperCaseText(once), once) << text;
        }
    }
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

class MetaLine : public TitleFixture, public ::testing::WithParamInterface<MetaCase> {};

TEST_P(MetaLine, JoinsTheTrimmedPartsThatAreLeft) {
    const MetaCase& c = GetParam();
    startHistoricalGame("A v B", c.event, c.place, c.year);
    EXPECT_EQ(historicalMetaLine(chess.Game), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MetaLine,
    ::testing::Values(MetaCase{"Casual game", "London", "1851", "CASUAL GAME · LONDON · 1851"},
                      MetaCase{"  Hastings  ", "\tHastings, England\n", " 1895 ", "HASTINGS · HASTINGS, ENGLAND · 1895"},
                      MetaCase{"", "   ", "1858", "1858"}, MetaCase{"", "", "", ""},
                      MetaCase{"Ostend", "", "", "OSTEND"}, MetaCase{"", "Paris", "", "PARIS"},
                      MetaCase{"Łódź Championship", "Łódź", "1938", "ŁÓDŹ CHAMPIONSHIP · ŁÓDŹ · 1938"},
                      MetaCase{"Match", "Bad Kissingen", "c. 1928", "MATCH · BAD KISSINGEN · c. 1928"}));

using PlayerNames = TitleFixture;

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
        const auto [white, black] = historicalTitleNames(chess.Game);
        EXPECT_EQ(white, c.white) << c.title;
        EXPECT_EQ(black, c.black) << c.title;
    }
}

}  // namespace
