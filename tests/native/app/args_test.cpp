#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/args.h"

namespace {
// The largest 64-bit value, expected both for text that equals it and for text beyond it, so
// 18446744073709551615 and 18446744073709551616 give the same result.
constexpr uint64_t kMax = 18446744073709551615ull;

const char* modeName(ProgramMode m) {
    switch (m) {
        case ProgramMode::show: return "show";
        case ProgramMode::preview: return "preview";
        case ProgramMode::config: return "config";
        case ProgramMode::changePassword: return "changePassword";
    }
    return "?";
}

// The list starts with the first real argument, not the program path. A path such as C:\... at the
// front would itself be read as the letter c before a colon and choose config, hiding a later /s.
struct ArgsCase {
    std::vector<std::string> args;
    ProgramMode mode;
    // Zero for show and config rows, and for preview when the handle is missing or unreadable.
    uint64_t parent;
};

TEST(ParseArgs, RecognisesTheSaverForms) {
    const ArgsCase cases[] = {
        {{}, ProgramMode::config, 0},
        {{"/c"}, ProgramMode::config, 0},
        {{"-C"}, ProgramMode::config, 0},
        {{"/c:788"}, ProgramMode::config, 788},  // the settings window's owner
        {{"/c", "788"}, ProgramMode::config, 788},
        {{"/C:0x1F"}, ProgramMode::config, 31},
        {{"/c", "/s"}, ProgramMode::config, 0},    // no handle after /c
        {{"/config", "788"}, ProgramMode::config, 0},  // only /c takes a handle after it
        {{"config"}, ProgramMode::config, 0},
        {{"/configure"}, ProgramMode::config, 0},
        {{"--Settings"}, ProgramMode::config, 0},
        {{"C:\\Windows\\Tarrowind.scr", "/s"}, ProgramMode::config, 0},  // a path on drive C
        {{"/s"}, ProgramMode::show, 0},
        {{"-S"}, ProgramMode::show, 0},
        {{"//s"}, ProgramMode::show, 0},
        {{"\"/s\""}, ProgramMode::show, 0},
        {{"  \"/s\"  "}, ProgramMode::show, 0},
        {{"\xC2\xA0/s\xE3\x80\x80"}, ProgramMode::show, 0},  // no-break and ideographic spaces
        {{"start"}, ProgramMode::show, 0},
        {{"SHOW"}, ProgramMode::show, 0},
        {{"/x", "unknown", "/s"}, ProgramMode::show, 0},
        {{"/s", "/c"}, ProgramMode::show, 0},  // the first recognised one decides
        {{"/sx"}, ProgramMode::config, 0},
        {{"/preview:5"}, ProgramMode::config, 0},  // neither "preview" nor "p:"
        {{"/sett\xC4\xB0ngs", "/s"}, ProgramMode::config, 0},  // capital dotted I lowers to i
        {{"/a", "788"}, ProgramMode::changePassword, 0},
        {{"-A:788"}, ProgramMode::changePassword, 0},
        {{"/about", "/s"}, ProgramMode::show, 0},  // neither "a" nor "a:"
        {{"/p", "788"}, ProgramMode::preview, 788},
        {{"/P:788"}, ProgramMode::preview, 788},
        {{"\"/p:5\""}, ProgramMode::preview, 5},
        {{"/p: 12 "}, ProgramMode::preview, 12},
        {{"/p:0X1F"}, ProgramMode::preview, 31},
        {{"/p:12:34"}, ProgramMode::preview, 0},  // further colons stay in the handle text
        {{"preview", "12"}, ProgramMode::preview, 12},
        {{"/p"}, ProgramMode::preview, 0},
        {{"/p", "abc"}, ProgramMode::preview, 0},
        {{"/p", "0x1F"}, ProgramMode::preview, 31},
        {{"/p", "0X1F"}, ProgramMode::preview, 31},
        {{"/p", "017"}, ProgramMode::preview, 15},
        {{"/p", "\"788\""}, ProgramMode::preview, 788},
        {{"/p", "\" 788 \""}, ProgramMode::preview, 788},  // quotes first, then white space
        {{"/p", " \"788\" "}, ProgramMode::preview, 0},    // white space hides the quotes
        {{"/p", "-788"}, ProgramMode::preview, 0},         // the handle keeps its dash
        {{"/p", "/s"}, ProgramMode::preview, 0},           // the next argument is always the handle
        {{"/p", "18446744073709551616"}, ProgramMode::preview, kMax},
        {{"/p", "\xD9\xA3"}, ProgramMode::preview, 0},     // a non-ASCII digit is no digit
        {{"bogus", "/p", "9"}, ProgramMode::preview, 9},
    };
    for (const ArgsCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const ProgramArgs r = parseArgs(c.args);
        EXPECT_STREQ(modeName(r.Mode), modeName(c.mode)) << shown;
        EXPECT_EQ(r.Parent, c.parent) << shown;
    }
}

TEST(ParseHandleNumber, ReadsEveryBaseAndRejectsMalformedText) {
    struct Case {
        const char* text;
        uint64_t value;
    };
    // A leading 0 selects octal, so "08" is rejected rather than read as 8. An underscore must
    // stand between digits or between a prefix and a digit. The row ending in x means that reading
    // can't stop at the first overflow: the rest must still be checked before kMax is returned.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"31", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0b101", 5},
        {"0B11", 3},
        {"0o17", 15},
        {"0O17", 15},
        {"017", 15},
        {"00", 0},
        {"08", 0},       // not an octal digit
        {"0x", 0},       // a prefix without digits
        {"0b", 0},
        {"0b2", 0},
        {"0xg", 0},
        {"1_000", 1000},
        {"0x_1F", 31},   // between the prefix and a digit
        {"0_17", 15},
        {"1__0", 0},
        {"_1", 0},
        {"1_", 0},
        {"0x1F_", 0},
        {"+5", 0},
        {"-5", 0},
        {"1 2", 0},
        {"12:34", 0},
        {"18446744073709551615", kMax},
        {"18446744073709551616", kMax},
        {"99999999999999999999999999", kMax},
        {"0xFFFFFFFFFFFFFFFF", kMax},
        {"0x1_0000_0000_0000_0000", kMax},
        {"01777777777777777777777", kMax},
        {"02000000000000000000000", kMax},
        {"0b1111111111111111111111111111111111111111111111111111111111111111", kMax},
        {"0b11111111111111111111111111111111111111111111111111111111111111111", kMax},
        {"99999999999999999999999x", 0},  // malformed wins over overflow
    };
    for (const Case& c : cases) EXPECT_EQ(parseHandleNumber(c.text), c.value) << c.text;
}
}  // namespace
