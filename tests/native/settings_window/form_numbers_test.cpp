/*
 * Pins down how numbers become the text of a form box and how that text is read again.
 * realControlText and parseDecimal are tested as a pair: a double written in plain digits must
 * read back as the very same double. parseFloatOr and parseIntOr are tested for the texts they
 * accept and for handing back the caller's fallback otherwise. The last test gives parseDecimal a
 * second decimal separator, which localNumberText also writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "settings_window/form_numbers.h"

namespace {

TEST(RealControlText, ShortestPlainDecimal) {
    struct Case {
        double value;
        const char* expected;
    };
    // The text is the shortest one that still names the same double: 0.1 + 0.2 needs all its 17
    // digits, because "0.3" would read back as a different value. 1e21 and 1e-7 are written out in
    // full, without an exponent.
    const Case cases[] = {
        {0.7, "0.7"},
        {5.0, "5"},
        {0.0, "0"},
        {10.0, "10"},
        {-30.0, "-30"},
        {9.5, "9.5"},
        {1e-7, "0.0000001"},
        {1.25e-8, "0.0000000125"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000"},
        {123456.789, "123456.789"},
    };
    for (const Case& c : cases) EXPECT_EQ(realControlText(c.value), c.expected) << c.value;
}

TEST(RealControlText, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 2000; ++i) {
        // Drawing the exponent separately spreads the values over many magnitudes. A mantissa of
        // 2.5 with an exponent of -8 gives about 2.5e-8, where a general number format would
        // switch to "e" notation.
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = realControlText(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // The comparison is exact, with no tolerance, and a text that parseDecimal refuses fails
        // too, since an empty optional equals no number.
        ASSERT_EQ(parseDecimal(text), v) << text;
    }
    const double tiniest = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(parseDecimal(realControlText(tiniest)), tiniest);
    EXPECT_EQ(parseDecimal(realControlText(-std::numeric_limits<double>::max())),
              -std::numeric_limits<double>::max());
}

TEST(ParseFloatOr, AcceptsPlainDecimalsOnly) {
    // No row reads as -99.5, so a refused text cannot be mistaken for a parsed one. "1e400" is
    // well formed but too large for a double, and gives the fallback instead of infinity.
    constexpr double kFallback = -99.5;
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.7", 0.7},
        {" 2.5 ", 2.5},
        {"\t-3\r\n", -3},
        {"+4", 4},
        {"-0", -0.0},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5e+1", 25},
        {".5", 0.5},
        {"5.", 5},
        {"007.50", 7.5},
        {"", kFallback},
        {"   ", kFallback},
        {"abc", kFallback},
        {"1,5", kFallback},
        {"2.5x", kFallback},
        {"1 2", kFallback},
        {"+-1", kFallback},
        {"-+1", kFallback},
        {"--1", kFallback},
        {"+", kFallback},
        {"-", kFallback},
        {".", kFallback},
        {"1e", kFallback},
        {"e5", kFallback},
        {"inf", kFallback},
        {"-infinity", kFallback},
        {"nan", kFallback},
        {"0x10", kFallback},
        {"1e400", kFallback},
        {"1_000", kFallback},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFloatOr(c.text, kFallback), c.expected) << '"' << c.text << '"';
}

TEST(ParseIntOr, AcceptsSignedDecimalIntegersInSixtyFourBits) {
    constexpr int64_t kFallback = -77;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Both ends of the 64-bit range are accepted. One step beyond either end gives the fallback,
    // neither wrapped round nor clamped.
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"\t+8\n", 8},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", kFallback},
        {"-9223372036854775809", kFallback},
        {"99999999999999999999999", kFallback},
        {"2.5", kFallback},
        {"2.", kFallback},
        {"1e3", kFallback},
        {"0x1F", kFallback},
        {"", kFallback},
        {"  ", kFallback},
        {"abc", kFallback},
        {"12abc", kFallback},
        {"+-1", kFallback},
        {"--1", kFallback},
        {"+", kFallback},
        {"1 000", kFallback},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIntOr(c.text, kFallback), c.expected) << '"' << c.text << '"';
}

}  // namespace

namespace {

TEST(ParseDecimal, TakesTheUsersDecimalSeparatorBesideThePoint) {
    struct Case {
        const char* text;
        const char* separator;
        std::optional<double> value;
    };
    // The separator is not a grouping mark: "1,000.5" holds two decimal marks and is refused. It
    // is passed as a string because U+066B takes more than one byte in UTF-8.
    const Case cases[] = {
        {"1,5", ",", 1.5},        {"1.5", ",", 1.5},         {" -0,25 ", ",", -0.25},
        {",5", ",", 0.5},         {"1,5", ".", std::nullopt}, {"1,5,1", ",", std::nullopt},
        {"1.5,1", ",", std::nullopt}, {"1,000.5", ",", std::nullopt}, {"2\u066B5", "\u066B", 2.5},
        {"1,5", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDecimal(c.text, c.separator), c.value) << c.text << " with '" << c.separator << "'";
    }
    EXPECT_EQ(localNumberText(9.5, ","), "9,5");
    EXPECT_EQ(localNumberText(-30, ","), "-30");
    EXPECT_EQ(localNumberText(0.0000001, "\u066B"), "0\u066B0000001");
    EXPECT_EQ(parseInteger("1,5"), std::nullopt);
    EXPECT_EQ(parseInteger(" +42 "), 42);
}

}  // namespace
