/*
 * Checks the conversions between UTF-8, UTF-16 and UTF-32, the zero-terminated UTF-16 buffer, and
 * trimming. Well-formed text must survive a round trip unchanged, while ill-formed input is never
 * refused by the conversions tested here but turned into U+FFFD, with the number of replacements
 * fixed. The buffer is the exception: it comes back null for text with a zero byte inside.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/text_utf.h"

namespace {
TEST(TextUtf, WellFormedTextRoundTrips) {
    // ASCII, 2-, 3- and 4-byte forms, and the edges of each range.
    const std::string texts[] = {
        "",
        "Kasparov - Topalov, Wijk aan Zee 1999",
        "R\xC3\xA9ti \xE2\x80\x93 Alekhine",                  // é, en dash
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",                   // U+1F600, U+10FFFF
        "\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF",
    };
    for (const std::string& t : texts) {
        const std::u16string units = utf8ToUtf16(t);
        EXPECT_EQ(utf16ToUtf8(units), t);
        EXPECT_EQ(utf32ToUtf8(utf8ToUtf32(t)), t);
    }
    // A round trip alone would pass if both directions shared a mistake, so the units are checked
    // too. U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give 0xD83D and its lower ten
    // 0x200 give 0xDE00.
    EXPECT_EQ(utf8ToUtf16("\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'\u00E9', 0xD83D, 0xDE00}));
    EXPECT_EQ(utf8ToUtf32("a\xF4\x8F\xBF\xBF"), (std::u32string{U'a', 0x10FFFF}));
}

TEST(TextUtf, UnpairedSurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::u16string units;
        std::string expected;
    };
    // A high surrogate followed by another high one costs only itself; the second is looked at
    // afresh and can still pair. Some literals are split because a hex escape would otherwise
    // swallow the following letter b.
    const Case cases[] = {
        {{u'a', 0xD800}, "a\xEF\xBF\xBD"},                       // high surrogate at the end
        {{0xDC00, u'b'}, "\xEF\xBF\xBD" "b"},                    // low surrogate alone
        {{0xD83D, u'x', 0xDE00}, "\xEF\xBF\xBDx\xEF\xBF\xBD"},   // separated pair
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // second high pairs
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},          // reversed pair
    };
    for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(c.units), c.expected);
}

TEST(TextUtf, IllFormedUtf8BecomesReplacementCharacters) {
    const char16_t r = 0xFFFD;
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // A cut-off sequence that was valid so far becomes one replacement: E2 82 before z gives one.
    // Bytes that can't continue the sequence count singly, so ED A0 80 gives three, because A0 may
    // not follow ED. The byte that breaks a sequence is read again, which keeps the z and the é.
    const Case cases[] = {
        {"lone continuation", "a\x80z", {u'a', r, u'z'}},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", {r, r, r, r}},
        {"overlong two bytes", "\xC1\xBF", {r, r}},
        {"overlong three bytes", "\xE0\x9F\xBF", {r, r, r}},
        {"encoded surrogate", "\xED\xA0\x80", {r, r, r}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {r, r, r, r}},
        {"truncated sequence then ASCII", "\xE2\x82z", {r, u'z'}},
        {"truncated at the end", "ok\xF0\x9F\x98", {u'o', u'k', r}},
        {"broken by a new lead", "\xE2\x82\xC3\xA9", {r, 0xE9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.bytes), c.expected) << c.name;
        EXPECT_FALSE(isWellFormedUtf8(c.bytes)) << c.name;
    }
    for (const char* good : {"", "plain", "Zo\xC3\xAB", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(isWellFormedUtf8(good)) << good;
    // Surrogates and values above 0x10FFFF are not characters, so each becomes one replacement.
    EXPECT_EQ(utf32ToUtf8(std::u32string{0xD800, 0x110000, U'a'}), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");
}

TEST(TextUtf, SystemBufferIsZeroTerminatedOrNull) {
    const Utf16Text title = utf16Ptr("Tarrowind - Settings \xE2\x80\x93 \xF0\x9F\x98\x80");
    ASSERT_NE(title.get(), nullptr);
    const std::u16string expected = utf8ToUtf16("Tarrowind - Settings \xE2\x80\x93 \xF0\x9F\x98\x80");
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(static_cast<char16_t>(title.get()[i]), expected[i]) << i;
    EXPECT_EQ(title.get()[expected.size()], 0);

    // Empty text still gives a buffer holding just the terminator, which keeps it apart from the
    // null result.
    const Utf16Text empty = utf16Ptr("");
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty.get()[0], 0);

    // A zero inside the text would end it early for any reader of a zero-terminated buffer, so
    // null is returned instead of a shortened text. The explicit length 7 keeps the bytes after
    // the zero.
    EXPECT_EQ(utf16Ptr(std::string("abc\0def", 7)).get(), nullptr);
    EXPECT_EQ(utf16Ptr(std::string(1, '\0')).get(), nullptr);
}
}  // namespace

TEST(TextUtf, TrimmingTakesSpaceTabsAndLineBreaksFromBothEndsOnly) {
    EXPECT_EQ(trimmedText("  Zo\xC3\xAB  Ma\t\r\n"), "Zo\xC3\xAB  Ma");
    EXPECT_EQ(trimmedText("\v\f x"), "x");
    EXPECT_EQ(trimmedText(" \t\n"), "");
    EXPECT_EQ(trimmedText(""), "");
    EXPECT_EQ(trimmedText("a b"), "a b");
}
