/*
 * Pins down the JSON form of a Settings record in both directions: the exact text that is written,
 * the number format, and what reading accepts, ignores or rejects. Records are compared through
 * their encoded text, so encoding is tested first and the decode tests lean on it. Expected
 * records are built by applying an edit to the defaults, and decoding starts from a base record
 * whose fields stay as they are unless the text gives a usable value. Two kinds of bad input are
 * kept apart: a wrong value in a well-formed object costs only its own field, while a malformed
 * text changes nothing at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "app/settings_json.h"

namespace {
using Edit = std::function<void(Settings&)>;

// Stands in for comparing two records, with a readable difference on failure. It sees only what
// the encoder writes, and every record that can't be encoded gives the same placeholder, so use it
// on records with finite reals.
std::string text(const Settings& s) { return encodeSettingsJson(s).value_or("<not encodable>"); }

// Starts from the defaults, so a test names only the fields that matter to it. The edit runs
// before this returns, which lets callers pass lambdas that capture locals by reference.
Settings edited(const Edit& edit) {
    Settings s = defaultSettings();
    edit(s);
    return s;
}

// The compiler joins these pieces into one line without white space between them. Key order and
// number form both count, because the encoder's output is compared with it byte for byte; the
// round-trip test also derives its expected texts from it.
const char kDefaultText[] =
    R"({"camera_speed":0.7,"orbit_speed":0.7,"fly_speed":1,"dive_every_sec":44,"fly_duration_sec":8,)"
    R"("fly_height":0.68,"camera_distance":9.5,"field_of_view":52,"piece_count":32,"randomize_each_start":true,)"
    R"("wireframe_thickness":2,"wire_overlay_opacity":16,"fps":60,"fly_through_enabled":false,)"
    R"("board_rotation_deg_per_sec":0,"render_mode":2,"light_strength":0.75,"ambient_light":0.2,)"
    R"("shading_contrast":1.1,"specular_strength":0.2,"moving_light":false,"polygon_detail":2,)"
    R"("chess_game_enabled":true,"game_mode":2,"move_gap_mode":1,"move_gap_sec":0.5,"move_gap_min_sec":0.4,)"
    R"("move_gap_max_sec":1,"capture_glow_sec":0.5,"historical_font":8,"show_moving_hand":false,)"
    R"("hand_opacity":100,"display_captured_pieces":true,"captured_piece_scale":50,)"
    R"("captured_piece_dimness":70,"captured_spotlight_intensity":80,"initial_view":0,"camera_tilt_deg":0,)"
    R"("shading_style":0,"smoothing_amount":100})";

TEST(SettingsJsonEncode, DefaultsGiveTheStoredText) {
    const std::optional<std::string> encoded = encodeSettingsJson(defaultSettings());
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, kDefaultText);
    // A literal length also fails when the encoder and kDefaultText are changed together, unless
    // the length happens to stay the same.
    EXPECT_EQ(encoded->size(), 865u);
}

// What loading a stored text and saving it again writes (the clamp comes
// between, as in storage): for the fields that no behaviour reads, the ranged
// fly-over values come back as stored within their limits and the fixed ones
// as their fixed values, whatever the text held.
TEST(SettingsJsonRoundTrip, StoredTextsComeBackByteForByte) {
    // Decoding starts from the defaults, so a key absent from the stored text is written with its
    // default value. An encoding that fails turns into a text that matches no expected one.
    auto resaved = [](const char* stored) {
        return encodeSettingsJson(clampSettings(decodeSettingsJson(stored, defaultSettings()))).value_or("");
    };
    // Builds an expected text by swapping single values in the default text. Each key must occur
    // there, since a failed search is not checked, and the value being replaced must contain no
    // comma or closing brace, because the first of these marks its end.
    auto withValues = [](std::vector<std::pair<std::string, std::string>> values) {
        std::string t = kDefaultText;
        for (const auto& [key, value] : values) {
            // Skips the key, its two quotes and the colon: for fly_speed that is 9 + 3 = 12
            // characters, which lands on the first character of the value.
            const size_t at = t.find("\"" + key + "\":") + key.size() + 3;
            t.replace(at, t.find_first_of(",}", at) - at, value);
        }
        return t;
    };
    struct Case {
        const char* Name;
        const char* Stored;
        std::string Saved;
    };
    // In the third case the ranged values are clamped (fly_duration_sec 500 becomes 40, fly_height
    // -1 becomes 0.35) while dive_every_sec 99 is within its limits, and fixed fields such as
    // piece_count 5 return to their default 32. In the fourth, only FLY_HEIGHT gets through,
    // because keys match in any letter case; the stored -0.0 for the board rotation is still saved
    // as 0.
    const Case cases[] = {
        {"the defaults", kDefaultText, kDefaultText},
        {"an empty object", "{}", kDefaultText},
        {"unusual fly-over values and fixed fields",
         R"({"fly_speed":2.75,"dive_every_sec":99,"fly_duration_sec":500,"fly_height":-1,"piece_count":5,)"
         R"("randomize_each_start":false,"fly_through_enabled":true,"board_rotation_deg_per_sec":15,)"
         R"("chess_game_enabled":false,"historical_font":3})",
         withValues({{"fly_speed", "2.75"}, {"dive_every_sec", "99"}, {"fly_duration_sec", "40"}, {"fly_height", "0.35"}})},
        {"wrong types for those fields",
         R"({"piece_count":"many","fly_speed":true,"historical_font":8.5,"board_rotation_deg_per_sec":-0.0,)"
         R"("randomize_each_start":1,"FLY_HEIGHT":1.25,"fly_through_enabled":null})",
         withValues({{"fly_height", "1.25"}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resaved(c.Stored), c.Saved) << c.Name;
        // A saved text must be a fixed point: loading and saving it once more may not change a
        // byte.
        EXPECT_EQ(resaved(c.Saved.c_str()), c.Saved) << c.Name << ": saved again";
    }
}

TEST(SettingsJsonEncode, RealsUseTheShortestFormAndTheMagnitudeRule) {
    struct Case {
        double value;
        const char* expected;
    };
    // The switch between plain digits and an exponent depends on magnitude alone, so a value and
    // its negative take the same form. 0.1 + 0.2 is not the same double as 0.3, which is why its
    // shortest exact form needs 17 digits.
    const Case cases[] = {
        {0.7, "0.7"},
        {44.0, "44"},
        {0.0, "0"},
        {-0.0, "-0.0"},  // "-0" would read back as +0
        {123456.789, "123456.789"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-6, "0.000001"},          // the smallest magnitude still written plainly
        {-1e-6, "-0.000001"},
        {9.99e-7, "9.99e-7"},
        {1e-7, "1e-7"},
        {-1.23e-7, "-1.23e-7"},
        {2.5e-10, "2.5e-10"},
        {5e-324, "5e-324"},
        {1e20, "100000000000000000000"},
        {9.99e20, "999000000000000000000"},  // just below the switch
        {1e21, "1e21"},
        {-1e21, "-1e21"},
        {1.5e300, "1.5e300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonRealText(c.value).value_or("<none>"), c.expected) << c.value;
    }
}

TEST(SettingsJsonEncode, RealTextReadsBackAsTheSameDouble) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 2000; ++i) {
        double v;
        // Random bit patterns spread over the whole range of exponents, including tiny and huge
        // values that a uniform range would hardly reach. Patterns with all exponent bits set are
        // infinities or NaN, about one in 2048, and are drawn again.
        do {
            const uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        const std::string t = jsonRealText(v).value();
        EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
        // These three checks fix the exponent's spelling: no plus sign and no leading zero, so
        // 1e21 and 1e-7 rather than 1e+21 and 1e-07.
        EXPECT_EQ(t.find('+'), std::string::npos) << t;
        EXPECT_EQ(t.find("e0"), std::string::npos) << t;
        EXPECT_EQ(t.find("e-0"), std::string::npos) << t;
    }
}

TEST(SettingsJsonEncode, FailsExactlyForNonFiniteReals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // JSON has no number for NaN or infinity, so a single such field makes the whole encoding fail
    // instead of being left out or replaced.
    const Edit failing[] = {
        [&](Settings& s) { s.CameraSpeed = nan; },
        [&](Settings& s) { s.MoveGapSec = nan; },
        [&](Settings& s) { s.CameraTiltDeg = inf; },
        [&](Settings& s) { s.FlyHeight = -inf; },
    };
    for (const Edit& edit : failing) EXPECT_FALSE(encodeSettingsJson(edited(edit)).has_value());

    // The counterpart of the failing edits: values at the very ends of their types are still
    // finite and must encode.
    const Settings extremes = edited([](Settings& s) {
        s.FPS = std::numeric_limits<int64_t>::min();
        s.HandOpacity = std::numeric_limits<int64_t>::max();
        s.OrbitSpeed = std::numeric_limits<double>::max();
        s.CameraTiltDeg = std::numeric_limits<double>::denorm_min();
    });
    const std::string t = encodeSettingsJson(extremes).value();
    // The comma in the searched text proves that the number ends there. Going through a double
    // would spoil the maximum, since 9223372036854775807 would round to 9223372036854775808.
    EXPECT_NE(t.find("\"fps\":-9223372036854775808,"), std::string::npos);
    EXPECT_NE(t.find("\"hand_opacity\":9223372036854775807,"), std::string::npos);
}

TEST(SettingsJsonDecode, EncodedRecordReadsBackWhole) {
    const Settings original = edited([](Settings& s) {
        s.CameraSpeed = -1e-300;
        s.OrbitSpeed = 3.25;
        s.FlyHeight = 1e21;
        s.FlySpeed = std::numeric_limits<double>::lowest();
        s.FPS = std::numeric_limits<int64_t>::max();
        s.MovingLight = true;
        s.MoveGapMinSec = 0.1 + 0.2;
        s.CameraTiltDeg = -7e-7;
        s.SmoothingAmount = -1;
        s.DiveEverySec = -0.0;
    });
    // Decoding over the defaults, not over the original, means each edited field has to come from
    // the text.
    const Settings decoded = decodeSettingsJson(text(original), defaultSettings());
    EXPECT_EQ(text(decoded), text(original));
    // An encoder that dropped the sign would give equal texts on both sides, and 0.0 == -0.0
    // holds, so only the sign bit shows the loss.
    EXPECT_TRUE(std::signbit(decoded.DiveEverySec)) << "negative zero came back as +0";
}

// One text and the change it should make; the test decodes the text over the defaults and compares
// the result with the edited defaults.
struct DecodeCase {
    const char* name;
    const char* json;
    Edit expected;  // applied to the defaults
};

// For texts that must leave the defaults alone. It has to come before the table, which copies it
// while the file's objects are initialised in order.
const Edit kUnchanged = [](Settings&) {};

// Most cases with a bad value also hold a good one, so they show both that the bad field is left
// and that reading goes on. An int field takes only integer notation: 30.0 and 3e1 are refused
// although they are whole. A real that is too large leaves its field, but 1e-400 is taken as 0.
// Duplicates apply in text order, whatever their letter case. A lone surrogate in a key turns it
// into a different key, so there only the second fps counts. In the last case the backslash itself
// is escaped, so no surrogate is involved.
const DecodeCase kDecodeCases[] = {
    {"empty object", "{}", kUnchanged},
    {"value is not clamped", R"({"fps":5})", [](Settings& s) { s.FPS = 5; }},
    {"white space around the value", " \r\n\t{ \"fps\" : 20 }\n\t\r ", [](Settings& s) { s.FPS = 20; }},
    {"key in other letter case", R"({"FPS":30})", [](Settings& s) { s.FPS = 30; }},
    {"mixed case", R"({"Show_Moving_Hand":true})", [](Settings& s) { s.ShowMovingHand = true; }},
    {"long s matches s", "{\"fp\xC5\xBF\":30}", [](Settings& s) { s.FPS = 30; }},
    {"escaped key", R"({"f\u0070s":25})", [](Settings& s) { s.FPS = 25; }},
    {"key with extra text", R"({"fps ":25,"fpss":26,"xfps":27})", kUnchanged},
    {"later duplicate wins", R"({"fps":20,"fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"later case-insensitive duplicate wins", R"({"fps":30,"FPS":20})", [](Settings& s) { s.FPS = 20; }},
    {"later exact duplicate wins", R"({"FPS":20,"fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"unknown keys ignored", R"({"colour":"red","fps":40,"extra":[1,{"a":null}]})", [](Settings& s) { s.FPS = 40; }},
    {"every kind applied",
     R"({"orbit_speed":1.5,"moving_light":true,"render_mode":0,"camera_tilt_deg":-12.25})",
     [](Settings& s) { s.OrbitSpeed = 1.5; s.MovingLight = true; s.RenderMode = RenderModeChoice::Wireframe; s.CameraTiltDeg = -12.25; }},
    // Wrong kinds leave the field and the rest is still read.
    {"fraction for an int", R"({"fps":30.5,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"zero fraction for an int", R"({"fps":30.0,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"exponent for an int", R"({"fps":3e1,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"text for an int", R"({"fps":"30","hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"bool for an int", R"({"fps":true,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"null for an int", R"({"fps":null,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"int above 64 bits", R"({"fps":9223372036854775808,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"int below 64 bits", R"({"fps":-9223372036854775809,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"int at 64-bit limits", R"({"fps":9223372036854775807,"hand_opacity":-9223372036854775808})",
     [](Settings& s) { s.FPS = std::numeric_limits<int64_t>::max(); s.HandOpacity = std::numeric_limits<int64_t>::min(); }},
    {"number for a bool", R"({"moving_light":1,"fps":20})", [](Settings& s) { s.FPS = 20; }},
    {"text for a bool", R"({"moving_light":"true","fps":20})", [](Settings& s) { s.FPS = 20; }},
    {"text for a real", R"({"orbit_speed":"2","fps":20})", [](Settings& s) { s.FPS = 20; }},
    {"bool for a real", R"({"orbit_speed":false,"fps":20})", [](Settings& s) { s.FPS = 20; }},
    {"integer for a real", R"({"orbit_speed":2,"fly_height":-3})", [](Settings& s) { s.OrbitSpeed = 2; s.FlyHeight = -3; }},
    {"huge integer for a real", R"({"orbit_speed":18446744073709551616})", [](Settings& s) { s.OrbitSpeed = 18446744073709551616.0; }},
    {"real beyond double range", R"({"orbit_speed":1e400,"fps":20,"fly_height":-2e308})", [](Settings& s) { s.FPS = 20; }},
    {"real below the smallest step", R"({"orbit_speed":1e-400})", [](Settings& s) { s.OrbitSpeed = 0; }},
    {"overflow inside a skipped value", R"({"other":[1e999,{"x":-1e999}],"fps":20})", [](Settings& s) { s.FPS = 20; }},
    {"array value skipped whole", R"({"fps":[20],"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
    {"object value skipped whole", R"({"orbit_speed":{"fps":20,"orbit_speed":3},"hand_opacity":50})",
     [](Settings& s) { s.HandOpacity = 50; }},
    // An escaped unpaired surrogate is valid JSON: it reads as U+FFFD.
    {"lone high surrogate", R"({"note":"\ud800","fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"lone low surrogate", R"({"note":"a\uDC00b","fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"high surrogate at the end of a text", R"({"note":"\udbff","fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"high surrogate before a pair", R"({"note":"\ud800\ud83d\ude00","fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"lone surrogate in a key", R"({"f\ud800ps":20,"fps":30})", [](Settings& s) { s.FPS = 30; }},
    {"escaped backslash before u", R"({"note":"\\ud800\"","fps":30})", [](Settings& s) { s.FPS = 30; }},
};

TEST(SettingsJsonDecode, AppliesTopLevelKeys) {
    for (const DecodeCase& c : kDecodeCases) {
        EXPECT_EQ(text(decodeSettingsJson(c.json, defaultSettings())), text(edited(c.expected))) << c.name;
    }
}

TEST(SettingsJsonDecode, AnythingButOneWellFormedObjectChangesNothing) {
    // Many of these have a valid fps before the mistake, so a decoder that stored fields while
    // still parsing would be caught with 20. The number 1e400 is tolerated in a complete object;
    // here it is the missing brace that rejects the text.
    const char* const texts[] = {
        "",
        "   ",
        R"({"fps":20)",                      // truncated
        R"({"fps":20,)",
        R"({"fps":20,})",                    // trailing comma
        R"({"fps":20} x)",                   // text after the value
        R"({"fps":20}{})",                   // two values
        R"({"fps":20} // note)",             // comments are not JSON
        R"({'fps':20})",
        R"({"fps":020})",                    // leading zero
        R"({"fps":20,"orbit_speed":NaN})",
        R"({"fps":20,"orbit_speed":Infinity})",
        R"({"fps":20,"orbit_speed":1e400)",  // out-of-range number and truncated
        "{\"fps\":20,\"name\":\"\xFF\"}",    // invalid UTF-8 in a text
        "\xEF\xBB\xBF{\"fps\":20}",          // byte-order mark
        R"([{"fps":20}])",                   // well formed, but not an object
        "20",
        R"("fps")",
        "null",
        "true",
    };
    // Both values differ from the defaults (60 and 0.7), and FPS also differs from the 20 in the
    // texts. A decoder that fell back to the defaults would therefore fail just like one that
    // applied half a text.
    const Settings base = edited([](Settings& s) { s.FPS = 44; s.OrbitSpeed = 2; });
    for (const char* t : texts) {
        EXPECT_EQ(text(decodeSettingsJson(t, base)), text(base)) << t;
    }
}

// A zero byte does not end the text early: what follows it is not ignored,
// the text is malformed.
TEST(SettingsJsonDecode, ZeroByteMakesTheTextMalformed) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero; a plain literal would be cut there on
    // conversion. The first two texts start with a complete object, so a decoder that stopped at
    // the zero byte would set fps to 20. In the third, \00 is one octal escape, a single zero byte
    // inside the object.
    const std::string texts[] = {
        "{\"fps\":20}\0{\"fps\""s,
        "{\"fps\":20}\0"s,
        "{\"fps\":2\00}"s,
        "{\"note\":\"a\0b\",\"fps\":20}"s,
    };
    const Settings base = edited([](Settings& s) { s.FPS = 44; });
    // The texts contain zero bytes, so the message identifies them by length, which differs for
    // each.
    for (const std::string& t : texts) EXPECT_EQ(text(decodeSettingsJson(t, base)), text(base)) << t.size();
}

TEST(SettingsJsonDecode, KeepsFieldsOfTheGivenBase) {
    // Neither value is the default, so a refused or absent key must show the base's value:
    // hand_opacity stays 3 rather than going to 100.
    const Settings base = edited([](Settings& s) { s.HandOpacity = 3; s.ShowMovingHand = true; });
    const Settings decoded = decodeSettingsJson(R"({"fps":20,"hand_opacity":"x"})", base);
    EXPECT_EQ(text(decoded), text(edited([](Settings& s) { s.HandOpacity = 3; s.ShowMovingHand = true; s.FPS = 20; })));
}
}  // namespace
