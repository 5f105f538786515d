#include <algorithm>
#include <optional>
#include <string>

#include "app/settings_json.h"
#include "app/settings_store.h"
#include "app/text_utf.h"
#include "host/win_api.h"

namespace {
constexpr const char* kKeyPath = "Software\\Varnek\\Tarrowind";
constexpr const char* kCurrentValue = "SettingsJSONV62User";
constexpr const char* kOlderValue = "SettingsJSONV60User";
constexpr const char* kGamesSourceValue = "GamesSource";
constexpr const char* kGamesPathValue = "GamesPath";
// The longest text read, in bytes (two million characters): far beyond any
// settings text or path, short of what could hurt to hold in memory. A
// longer value counts as not found.
constexpr DWORD kMostTextBytes = 4u << 20;
// A value rewritten between asking for its size and reading it is asked for again.
constexpr int kReadAttempts = 4;

// The whole text of a REG_SZ value, whatever its length: the registry is
// asked for the size, then the value is read into a buffer of that size.
// Anything else (a missing value, another type, a text above kMostTextBytes)
// counts as not found. The text ends at its first zero unit.
std::optional<std::string> readTextValue(HKEY key, const char* name) {
    const Utf16Text valueName = utf16Ptr(name);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        LSTATUS status = win.RegQueryValueExW(key, valueName.get(), nullptr, &type, nullptr, &bytes);
        if (status != ERROR_SUCCESS || type != REG_SZ || bytes > kMostTextBytes) return std::nullopt;
        std::u16string buffer(bytes / sizeof(char16_t) + 1, u'\0');  // room for a missing terminating zero
        DWORD read = bytes;
        status = win.RegQueryValueExW(key, valueName.get(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                                      &read);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
        buffer.resize(std::min<size_t>(buffer.size(), read / sizeof(char16_t)));
        return utf16ToUtf8(std::u16string_view(buffer).substr(0, buffer.find(u'\0')));
    }
    return std::nullopt;
}

// The number of a REG_DWORD value; nothing for a missing value or another type.
std::optional<DWORD> readNumberValue(HKEY key, const char* name) {
    DWORD value = 0, type = 0, bytes = sizeof(value);
    if (win.RegQueryValueExW(key, utf16Ptr(name).get(), nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && bytes == sizeof(value))
        return value;
    return std::nullopt;
}

LSTATUS writeNumberValue(HKEY key, const char* name, DWORD value) {
    return win.RegSetValueExW(key, utf16Ptr(name).get(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value));
}

// Opens the key, creating it if missing. The caller must close the handle; nullptr means there is
// nothing to close.
HKEY openKeyForWriting() {
    HKEY key = nullptr;
    if (win.RegCreateKeyExW(HKEY_CURRENT_USER, utf16Ptr(kKeyPath).get(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

LSTATUS writeTextValue(HKEY key, const char* name, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);  // c_str() supplies the terminating zero
    // The size is in bytes and includes the terminating zero: "{}" gives (2 + 1) * 2 = 6.
    const auto bytes = static_cast<DWORD>((units.size() + 1) * sizeof(char16_t));
    return win.RegSetValueExW(key, utf16Ptr(name).get(), 0, REG_SZ, reinterpret_cast<const BYTE*>(units.c_str()),
                              bytes);
}
}  // namespace

Settings loadSettings() {
    const Settings defaults = defaultSettings();
    HKEY key = nullptr;
    if (win.RegOpenKeyExW(HKEY_CURRENT_USER, utf16Ptr(kKeyPath).get(), 0, KEY_READ, &key) != ERROR_SUCCESS ||
        key == nullptr) {
        return defaults;
    }
    std::optional<std::string> text = readTextValue(key, kCurrentValue);
    // The older value is tried when the current one is not found as text. A current text that is
    // found but malformed as JSON gives the defaults instead.
    if (!text) text = readTextValue(key, kOlderValue);
    Settings loaded = text ? decodeSettingsJson(*text, defaults) : defaults;
    loaded = clampSettings(loaded);
    win.RegCloseKey(key);
    return loaded;
}

bool saveSettings(const Settings& s) {
    // Encoding comes before the key is opened, so a failure here leaves the registry untouched.
    const std::optional<std::string> text = encodeSettingsJson(clampSettings(s));
    if (!text) return false;
    HKEY key = openKeyForWriting();
    if (key == nullptr) return false;
    const LSTATUS status = writeTextValue(key, kCurrentValue, *text);
    win.RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

GamesChoice loadGamesChoice() {
    GamesChoice choice;
    HKEY key = nullptr;
    if (win.RegOpenKeyExW(HKEY_CURRENT_USER, utf16Ptr(kKeyPath).get(), 0, KEY_READ, &key) != ERROR_SUCCESS ||
        key == nullptr) {
        return choice;
    }
    if (std::optional<DWORD> source = readNumberValue(key, kGamesSourceValue))
        choice.Source = gamesSourceFromNumber(*source);
    if (std::optional<std::string> path = readTextValue(key, kGamesPathValue)) choice.Path = *path;
    win.RegCloseKey(key);
    return choice;
}

bool saveGamesChoice(const GamesChoice& choice) {
    HKEY key = openKeyForWriting();
    if (key == nullptr) return false;
    LSTATUS status = writeNumberValue(key, kGamesSourceValue, static_cast<DWORD>(choice.Source));
    if (status == ERROR_SUCCESS) status = writeTextValue(key, kGamesPathValue, choice.Path);
    win.RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

DisplayChoices loadDisplayChoices() {
    HKEY key = nullptr;
    if (win.RegOpenKeyExW(HKEY_CURRENT_USER, utf16Ptr(kKeyPath).get(), 0, KEY_READ, &key) != ERROR_SUCCESS ||
        key == nullptr) {
        return DisplayChoices{};
    }
    const DisplayChoices choices =
        displayChoicesFrom([key](const char* name) -> std::optional<uint32_t> { return readNumberValue(key, name); });
    win.RegCloseKey(key);
    return choices;
}

bool saveDisplayChoices(const DisplayChoices& choices) {
    HKEY key = openKeyForWriting();
    if (key == nullptr) return false;
    LSTATUS status = ERROR_SUCCESS;
    for (const DisplayChoiceField& field : displayChoiceFields)
        if (status == ERROR_SUCCESS) status = writeNumberValue(key, field.Name, field.Read(choices));
    win.RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
