/*
 * These tests check the words the settings window shows. A language identifier picks one table of
 * texts; fillIn puts values into a table's numbered patterns, and rangeLabel builds a field's
 * label from its name, limits and unit. The table checks walk allSettingsTexts(), so a table added
 * there is tested as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings_window/settings_texts.h"

namespace {

// The low ten bits of a Windows language identifier name the language and the rest the region, so
// 0x0407, 0x0807 and 0x0C07 all expect German. Identifiers without a table, 0x0000 and 0xFFFF
// among them, expect English.
TEST(SettingsTexts, TheUsersInterfaceLanguageChoosesTheTable) {
    struct Case {
        uint16_t languageId;
        const char* language;
    };
    const Case cases[] = {
        {0x0409, "English"},  {0x0809, "English"},  {0x0407, "Deutsch"},  {0x0807, "Deutsch"},
        {0x0C07, "Deutsch"},  {0x040C, "Fran\u00E7ais"}, {0x0C0C, "Fran\u00E7ais"}, {0x0C0A, "Espa\u00F1ol"},
        {0x080A, "Espa\u00F1ol"}, {0x0419, "Русский"}, {0x0411, "English"}, {0x0415, "English"},
        {0x0000, "English"},  {0xFFFF, "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsTextsFor(c.languageId).Language, c.language) << std::hex << c.languageId;
    }
    // This compares addresses: the first entry must be the English table itself, not an equal
    // copy.
    EXPECT_EQ(allSettingsTexts()[0], &englishSettingsTexts());
}

// Every table has the words the window and its messages need, with the
// placeholders its patterns are filled in with, and calls the program a
// screen saver in the language's own word.
TEST(SettingsTexts, EveryTableHasItsPlaceholdersAndItsWordForScreenSaver) {
    // Indexed together with allSettingsTexts(), so it needs one entry per table in the same order.
    // The Russian entry is a stem, which matches whatever case ending follows.
    const char* const screenSaver[] = {"screen saver", "Bildschirmschoner", "\u00E9cran de veille",
                                       "protector de pantalla", "заставк"};
    for (size_t i = 0; i < allSettingsTexts().size(); ++i) {
        const SettingsTexts& t = *allSettingsTexts()[i];
        SCOPED_TRACE(std::string(t.Language));
        const auto has = [](std::string_view text, std::string_view part) {
            return text.find(part) != std::string_view::npos;
        };
        for (std::string_view pattern : {t.NumberRange, t.WholeNumberRange}) {
            EXPECT_TRUE(has(pattern, "{1}") && has(pattern, "{2}") && has(pattern, "{3}")) << pattern;
        }
        EXPECT_TRUE(has(t.RangeLabel, "{1}") && has(t.RangeLabel, "{4}")) << t.RangeLabel;
        EXPECT_TRUE(has(t.OpenFailed, "{1}")) << t.OpenFailed;
        EXPECT_TRUE(has(t.Version, "{1}")) << t.Version;
        // The link starts exactly where this line ends, so the trailing space is the gap between
        // them.
        EXPECT_TRUE(t.Donation.ends_with(' ')) << t.Donation;
        EXPECT_TRUE(t.WindowTitle.starts_with("Tarrowind - ")) << t.WindowTitle;
        for (std::string_view message : {t.SaveFailed, t.RegisterFailed, t.CreateFailed, t.Donation}) {
            EXPECT_TRUE(has(message, screenSaver[i])) << message;
        }
        EXPECT_FALSE(has(t.SaveFailed, "screensaver")) << t.SaveFailed;
        for (std::string_view text : {t.RandomGapRange, t.RandomGapOrder, t.FixedGapRange, t.NoGames, t.Ok,
                                      t.Cancel, t.CameraHeading, t.GamesHeading, t.SmoothingAmount}) {
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST(FillIn, PutsTheValuesInTheirPlaces) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    // Placeholders count from 1. One with no matching value, such as {2} with a single value,
    // stays as written, and so do {0}, {x} and a lone brace.
    const Case cases[] = {
        {"{1} must be a number from {2} to {3}.", {"Camera tilt", "-30", "30"},
         "Camera tilt must be a number from -30 to 30."},
        {"{2} before {1}", {"a", "b"}, "b before a"},
        {"{1}{1}", {"x"}, "xx"},
        {"no value for {2}", {"a"}, "no value for {2}"},
        {"{0} and {x} and {", {"a"}, "{0} and {x} and {"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillIn(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(RangeLabel, WritesTheLimitsWithTheDecimalSeparator) {
    const FieldLimits contrast = range(0.1, 2.5);
    const NumberText name{"Shading co&ntrast", ""};
    // The access key's "&" passes through unchanged.
    EXPECT_EQ(rangeLabel(englishSettingsTexts(), name, contrast, "."), "Shading co&ntrast (0.1 to 2.5)");
    EXPECT_EQ(rangeLabel(settingsTextsFor(0x040C), {"Taille", "\u00A0%"}, range(10, 100), ","),
              "Taille (10 \u00E0 100\u00A0%)");
    // The unit follows the upper limit only.
    EXPECT_EQ(rangeLabel(settingsTextsFor(0x0419), {"Наклон", "\u00B0"}, range(-30, 30), ","), "Наклон (от -30 до 30\u00B0)");
    EXPECT_EQ(rangeLabel(settingsTextsFor(0x0407), name, contrast, ","), "Shading co&ntrast (0,1 bis 2,5)");
}

}  // namespace
