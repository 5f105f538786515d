// Loading and saving the settings against the real registry (run under Wine
// with a fresh prefix). Each test starts and ends without the program's key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_json.h"
#include "app/settings_store.h"
#include "host/win_api.h"

namespace {
// Every direct registry access in these tests goes through this key under HKEY_CURRENT_USER. It
// has to be the same key the load and save functions use, or planted values would never be seen
// and saved ones never found.
const wchar_t kStoreKey[] = L"Software\\Varnek\\Tarrowind";
const wchar_t kCurrentName[] = L"SettingsJSONV62User";
// Read only when the current value can't serve as a text: it is absent, not REG_SZ, or too long. A
// current text that is malformed JSON does not lead here; the defaults are kept instead.
const wchar_t kOlderName[] = L"SettingsJSONV60User";

using Edit = std::function<void(Settings&)>;

// Compares whole Settings through their encoded JSON, so a mismatch prints readable text. Two
// settings that both fail to encode would give the same placeholder and count as equal.
std::string storeText(const Settings& s) { return encodeSettingsJson(s).value_or("<not encodable>"); }

// The edit runs on a fresh copy of the defaults and nothing is clamped here, so expected values
// must be written as they are after clamping.
Settings defaultsWith(const Edit& edit) {
    Settings s = defaultSettings();
    edit(s);
    return s;
}

// The result is ignored on purpose of use: deleting a key that isn't there fails harmlessly. Given
// a subkey name, RegDeleteTreeW removes that key itself along with its values and subkeys.
void deleteStoreKey() { RegDeleteTreeW(HKEY_CURRENT_USER, kStoreKey); }

bool storeKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Writes the first `counted` UTF-16 units (all when npos) as a value of any
// type. The registry itself adds a terminator to a text whose counted units
// are followed by a zero, so an unterminated text needs a non-zero unit after it.
void putValue(const wchar_t* name, DWORD type, const std::u16string& units, size_t counted = std::u16string::npos) {
    // Without a count the whole string is written, including a terminating zero that withZero put
    // there.
    if (counted == std::u16string::npos) counted = units.size();
    HKEY key = nullptr;
    // The key is created if needed, otherwise opened with its values kept. ASSERT_EQ requires a
    // void function and on failure returns from this helper only; the calling test runs on.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The registry wants a size in bytes, so 100,000 counted units are passed as 200,000.
    const LSTATUS status = RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(units.data()),
                                          static_cast<DWORD>(counted * sizeof(char16_t)));
    // The key is closed before the status is asserted, since a failing ASSERT_EQ returns at once
    // and would leave the handle open.
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

// A REG_SZ text as the program stores it: ASCII JSON with its terminating zero.
std::u16string withZero(const std::string& ascii) {
    // Each char becomes one UTF-16 unit, which is right for ASCII only; a multi-byte UTF-8
    // character would be split into wrong units.
    std::u16string units(ascii.begin(), ascii.end());
    units += u'\0';
    return units;
}

// The value exactly as stored: for a text, the bytes include its terminating zero.
struct StoredValue {
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

// Gives nothing when the key or the value is missing or a query fails, so a test can tell an
// absent value from an empty one.
std::optional<StoredValue> getValue(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    StoredValue value;
    DWORD size = 0;
    // With no data buffer the query only reports type and size in bytes; the second query then
    // fills a buffer of that size.
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.bytes.resize(size);
        status = RegQueryValueExW(key, name, nullptr, &value.type, value.bytes.data(), &size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return value;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static makes the load run once per process, before the first registry call of a
        // test. Its result is kept, so after a failure every test of this fixture stops at the
        // assert below.
        static const bool tablesLoaded = [] {
            std::wstring missing;
            return loadPlatformTables(missing);
        }();
        ASSERT_TRUE(tablesLoaded);
        deleteStoreKey();
    }
    // Runs even when an assertion ended the test early, so no value leaks into the next one.
    void TearDown() override { deleteStoreKey(); }
};

TEST_F(SettingsStoreTest, NoKeyGivesDefaultsAndLeavesNoKey) {
    EXPECT_EQ(storeText(loadSettings()), storeText(defaultSettings()));
    EXPECT_FALSE(storeKeyExists());
}

// One row of PicksTheValueToRead. The expected rate shows which source was used: 20 is the current
// value, 30 the older one and 60 the default.
struct SourceCase {
    const char* name;
    std::optional<DWORD> currentType;  // nothing: no current value
    std::u16string currentUnits;
    std::optional<DWORD> olderType;
    std::u16string olderUnits;
    int64_t expectedFps;
    size_t currentCounted = std::u16string::npos;  // units of the current value written; npos: all
};

TEST_F(SettingsStoreTest, PicksTheValueToRead) {
    const std::u16string current = withZero(R"({"fps":20})");
    const std::u16string older = withZero(R"({"fps":30})");
    // A text is read whole whatever its length: padded with spaces to 5,000
    // and 100,000 characters, and 100,000 without a terminating zero. Past two
    // million characters it counts as not found.
    const auto padded = [](size_t length) {
        std::string text = R"({"fps":20})";
        // The spaces go right after the opening brace, where JSON allows them. The text has 10
        // characters, so a length of 5,000 inserts 4,990; a length below 10 would wrap the
        // unsigned subtraction.
        text.insert(1, length - text.size(), ' ');
        return text;
    };
    const std::u16string fiveThousand = withZero(padded(5000));
    const std::u16string hundredThousand = withZero(padded(100000));
    const std::string unterminatedText = padded(100000);
    // The extra brace is unit 100,001. With 100,000 units counted it is never stored, but it is
    // the non-zero unit that keeps the registry from adding a terminator.
    const std::u16string unterminated = std::u16string(unterminatedText.begin(), unterminatedText.end()) + u"}";
    // 2 * 1024 * 1024 is 2,097,152 characters, plus the terminating zero.
    const std::u16string tooLong = withZero(padded(2 * 1024 * 1024));

    const SourceCase cases[] = {
        {"empty key", std::nullopt, u"", std::nullopt, u"", 60},
        {"only the older value", std::nullopt, u"", REG_SZ, older, 30},
        {"current value wins", REG_SZ, current, REG_SZ, older, 20},
        {"expandable current value is not read", REG_EXPAND_SZ, current, REG_SZ, older, 30},
        {"binary current value is not read", REG_BINARY, current, REG_SZ, older, 30},
        {"multi-text current value is not read", REG_MULTI_SZ, current + u'\0', REG_SZ, older, 30},
        {"malformed current value keeps the defaults", REG_SZ, withZero(R"({"fps":20,)"), REG_SZ, older, 60},
        {"older value of another type", std::nullopt, u"", REG_EXPAND_SZ, older, 60},
        {"5,000 characters", REG_SZ, fiveThousand, REG_SZ, older, 20},
        {"100,000 characters", REG_SZ, hundredThousand, REG_SZ, older, 20},
        {"100,000 characters without a zero", REG_SZ, unterminated, REG_SZ, older, 20, 100000},
        {"beyond two million characters", REG_SZ, tooLong, REG_SZ, older, 30},
        {"beyond two million characters, no older value", REG_SZ, tooLong, std::nullopt, u"", 60},
        {"text ends at its first zero", REG_SZ, withZero(R"({"fps":20})") + u"garbage", REG_SZ, older, 20},
        {"unpaired surrogate inside a text",
         REG_SZ, u"{\"name\":\"x" + std::u16string(1, char16_t(0xD800)) + u"\",\"fps\":20}" + u'\0', REG_SZ, older, 20},
    };
    for (const SourceCase& c : cases) {
        // Without this, a value from the previous row would survive into rows that leave theirs
        // out.
        deleteStoreKey();
        putValue(L"Unrelated", REG_SZ, withZero("x"));  // makes sure the key exists
        if (c.currentType) putValue(kCurrentName, *c.currentType, c.currentUnits, c.currentCounted);
        if (c.olderType) putValue(kOlderName, *c.olderType, c.olderUnits);
        EXPECT_EQ(loadSettings().FPS, c.expectedFps) << c.name;
    }
}

TEST_F(SettingsStoreTest, DecodesAndClampsTheStoredText) {
    // Out-of-range numbers are clamped, as 5 becomes 10, while a fraction or a text for fps leaves
    // the default and the fields after it are still read. Key case doesn't matter. A maximum gap
    // below the minimum is raised to it, so 6 and 2 give 6 and 6.
    struct Case {
        const char* json;
        Edit expected;
    };
    const Case cases[] = {
        {R"({"fps":5})", [](Settings& s) { s.FPS = 10; }},
        {R"({"fps":30.5,"hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
        {R"({"fps":"30","hand_opacity":50})", [](Settings& s) { s.HandOpacity = 50; }},
        {R"({"FPS":30})", [](Settings& s) { s.FPS = 30; }},
        {R"({"move_gap_min_sec":6,"move_gap_max_sec":2,"field_of_view":90})",
         [](Settings& s) { s.MoveGapMinSec = 6; s.MoveGapMaxSec = 6; }},
    };
    for (const Case& c : cases) {
        deleteStoreKey();
        putValue(kCurrentName, REG_SZ, withZero(c.json));
        EXPECT_EQ(storeText(loadSettings()), storeText(defaultsWith(c.expected))) << c.json;
    }
}

TEST_F(SettingsStoreTest, SavingDefaultsWritesTheExactText) {
    ASSERT_TRUE(saveSettings(defaultSettings()));
    const std::optional<StoredValue> stored = getValue(kCurrentName);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    // 865 characters and the terminating zero are 866 units of two bytes, 1,732 in all. Any change
    // to the default values or the encoding that alters the length must be matched here and in the
    // two tests below that repeat the number.
    ASSERT_EQ(stored->bytes.size(), 1732u);
    const std::u16string expected = withZero(*encodeSettingsJson(defaultSettings()));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(stored->bytes.data()), stored->bytes.size() / 2),
              expected);
}

TEST_F(SettingsStoreTest, SavedSettingsLoadBackClampedAndLeaveTheOlderValue) {
    putValue(kOlderName, REG_SZ, withZero(R"({"fps":30})"));
    const Settings chosen = defaultsWith([](Settings& s) {
        s.FPS = 500;
        s.OrbitSpeed = 1.25;
        s.ShowMovingHand = true;
        s.CameraTiltDeg = -12.5;
        s.RenderMode = RenderModeChoice::Solid;
    });
    ASSERT_TRUE(saveSettings(chosen));
    // The expectation goes through clampSettings, so it holds whatever the limits are, and whether
    // clamping happens on saving or on loading.
    EXPECT_EQ(storeText(loadSettings()), storeText(clampSettings(chosen)));
    const std::optional<StoredValue> older = getValue(kOlderName);
    ASSERT_TRUE(older.has_value());
    // The older text is 10 characters and a zero, so 22 bytes; only the size is compared.
    EXPECT_EQ(older->bytes.size(), withZero(R"({"fps":30})").size() * 2);
}

TEST_F(SettingsStoreTest, NonFiniteSettingsAreNotSaved) {
    const Settings bad = defaultsWith([](Settings& s) { s.MoveGapSec = std::nan(""); });
    EXPECT_FALSE(saveSettings(bad));
    // A refused save must not even create the key.
    EXPECT_FALSE(storeKeyExists());

    ASSERT_TRUE(saveSettings(defaultsWith([](Settings& s) { s.FPS = 30; })));
    const std::optional<StoredValue> before = getValue(kCurrentName);
    // Now a good value exists, and refused saves must leave it byte for byte. The second attempt
    // puts the NaN in a different field.
    EXPECT_FALSE(saveSettings(bad));
    EXPECT_FALSE(saveSettings(defaultsWith([](Settings& s) { s.CameraTiltDeg = std::nan(""); })));
    const std::optional<StoredValue> after = getValue(kCurrentName);
    ASSERT_TRUE(before.has_value() && after.has_value());
    EXPECT_EQ(after->bytes, before->bytes);
    EXPECT_EQ(loadSettings().FPS, 30);
}
}  // namespace

// The games choice: two values of their own beside the settings' text, which
// they leave exactly as it is; wrong types and unknown numbers play the
// famous games.
TEST_F(SettingsStoreTest, GamesChoiceSavesBesideTheSettingsAndLoadsBack) {
    EXPECT_EQ(loadGamesChoice().Source, GamesSource::Famous);
    EXPECT_EQ(loadGamesChoice().Path, "");
    EXPECT_FALSE(storeKeyExists());

    ASSERT_TRUE(saveSettings(defaultSettings()));
    // The ë lies outside ASCII, so the round trip also covers converting the path to registry text
    // and back.
    const GamesChoice chosen{GamesSource::Both, "C:\\Users\\Zoë\\Schach\\Partien.pgn"};
    ASSERT_TRUE(saveGamesChoice(chosen));
    const GamesChoice loaded = loadGamesChoice();
    EXPECT_EQ(loaded.Source, GamesSource::Both);
    EXPECT_EQ(loaded.Path, chosen.Path);
    const std::optional<StoredValue> source = getValue(L"GamesSource");
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->type, static_cast<DWORD>(REG_DWORD));
    const std::optional<StoredValue> text = getValue(kCurrentName);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->bytes.size(), 1732u) << "the settings' 865 characters stay as they are";
    EXPECT_EQ(storeText(loadSettings()), storeText(defaultSettings()));

    // Replaces both type and data of the number just saved, so a result of Famous can't come from
    // the stored choice, which was Both.
    putValue(L"GamesSource", REG_SZ, withZero("1"));
    EXPECT_EQ(loadGamesChoice().Source, GamesSource::Famous) << "a text is not a source";
    // putValue takes UTF-16 text, so the number is written directly. Opening does not create the
    // key; it exists from the saves above.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    const DWORD unknown = 7;
    RegSetValueExW(key, L"GamesSource", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&unknown), sizeof unknown);
    RegCloseKey(key);
    EXPECT_EQ(loadGamesChoice().Source, GamesSource::Famous) << "an unknown number";
}

// The display choices: one REG_DWORD each beside the settings' text, which
// they leave exactly as it is; a value of another type or out of range keeps
// that field's default, the others load as stored.
TEST_F(SettingsStoreTest, DisplayChoicesSaveBesideTheSettingsAndLoadBack) {
    EXPECT_EQ(loadDisplayChoices().BoardSet, BoardSetChoice::Classic);
    EXPECT_FALSE(storeKeyExists());

    ASSERT_TRUE(saveSettings(defaultSettings()));
    DisplayChoices chosen;
    chosen.SmoothEdges = false;
    chosen.Reflections = true;
    chosen.BoardSet = BoardSetChoice::Tournament;
    chosen.EvaluationBar = true;
    ASSERT_TRUE(saveDisplayChoices(chosen));
    // Walking the field table means a field added to it is checked here too, for its type and for
    // its value after loading.
    for (const DisplayChoiceField& field : displayChoiceFields) {
        // Widens the name char by char, which suits ASCII names. The temporary string lives until
        // the full expression ends, so the pointer stays valid during the call.
        const std::optional<StoredValue> stored = getValue(std::wstring(field.Name, field.Name + std::strlen(field.Name)).c_str());
        ASSERT_TRUE(stored.has_value()) << field.Name;
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD)) << field.Name;
        EXPECT_EQ(field.Read(loadDisplayChoices()), field.Read(chosen)) << field.Name;
    }
    EXPECT_EQ(getValue(kCurrentName)->bytes.size(), 1732u) << "the settings' 865 characters stay as they are";

    // Two of the saved values are spoiled, a flag stored as true and the Tournament board set, so
    // falling back to false and Classic is visible. The other two must still load as saved.
    putValue(L"Reflections", REG_SZ, withZero("1"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    const DWORD unknown = 9;
    RegSetValueExW(key, L"BoardSet", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&unknown), sizeof unknown);
    RegCloseKey(key);
    const DisplayChoices loaded = loadDisplayChoices();
    EXPECT_FALSE(loaded.Reflections) << "a text is not a flag";
    EXPECT_EQ(loaded.BoardSet, BoardSetChoice::Classic) << "an unknown board set";
    EXPECT_FALSE(loaded.SmoothEdges);
    EXPECT_TRUE(loaded.EvaluationBar);
}
