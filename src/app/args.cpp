#include "app/args.h"

#include <limits>

#include "app/text_utf.h"

namespace {
bool isWhiteSpace(char32_t c) {
    switch (c) {
        case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Lower case by code point. Beyond A-Z only the two characters whose lower
// case is plain ASCII matter here (the result is compared with ASCII words
// and read as a number); the rest are left as they are.
std::u32string toLower(std::u32string s) {
    for (char32_t& c : s) {
        if (c >= U'A' && c <= U'Z') {
            c = c - U'A' + U'a';
        } else if (c == 0x130) {  // capital I with dot above
            c = U'i';
        } else if (c == 0x212A) {  // Kelvin sign
            c = U'k';
        }
    }
    return s;
}

template <typename Pred>
std::u32string trimFront(std::u32string s, Pred drop) {
    size_t start = 0;
    while (start < s.size() && drop(s[start])) ++start;
    return s.substr(start);
}

template <typename Pred>
std::u32string trimBoth(std::u32string s, Pred drop) {
    s = trimFront(std::move(s), drop);
    size_t end = s.size();
    while (end > 0 && drop(s[end - 1])) --end;
    s.resize(end);
    return s;
}

bool isQuote(char32_t c) { return c == U'"'; }
bool isSwitchMark(char32_t c) { return c == U'/' || c == U'-'; }

std::u32string normalise(const std::string& arg) {
    std::u32string s = toLower(utf8ToUtf32(arg));
    s = trimBoth(std::move(s), isWhiteSpace);
    s = trimBoth(std::move(s), isQuote);
    return trimFront(std::move(s), isSwitchMark);
}

bool startsWith(const std::u32string& s, std::u32string_view prefix) {
    return s.size() >= prefix.size() && std::u32string_view(s).substr(0, prefix.size()) == prefix;
}

uint64_t handleFromText(std::u32string text) {
    text = trimBoth(std::move(text), isWhiteSpace);
    std::string ascii;
    for (char32_t c : text) {
        if (c >= 0x80) return 0;  // no digit of any base
        ascii += static_cast<char>(c);
    }
    return parseHandleNumber(ascii);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}
}  // namespace

uint64_t parseHandleNumber(std::string_view text) {
    if (text.empty()) return 0;
    unsigned base = 10;
    size_t first = 0;  // index of the first digit after any base prefix
    if (text[0] == '0') {
        const char mark = text.size() >= 3 ? static_cast<char>(text[1] | 0x20) : '\0';
        if (mark == 'x' || mark == 'b' || mark == 'o') {
            base = mark == 'x' ? 16 : mark == 'b' ? 2 : 8;
            first = 2;
        } else {
            base = 8;  // the leading zero is an octal digit of its own
        }
    }

    // An underscore must stand between two digits, or between the base
    // prefix and a digit.
    bool afterDigit = first == 2;
    bool afterUnderscore = false;
    uint64_t value = 0;
    bool overflow = false;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            if (!afterDigit) return 0;
            afterDigit = false;
            afterUnderscore = true;
            continue;
        }
        const int d = digitValue(c);
        if (d >= static_cast<int>(base)) return 0;
        afterDigit = true;
        afterUnderscore = false;
        // Past the limit the rest is still checked: a malformed text gives 0.
        if (value > (kMax - static_cast<uint64_t>(d)) / base) {
            overflow = true;
        } else {
            value = value * base + static_cast<uint64_t>(d);
        }
    }
    if (afterUnderscore) return 0;
    return overflow ? kMax : value;
}

ProgramArgs parseArgs(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::u32string a = normalise(args[i]);
        if (a == U"c" || startsWith(a, U"c:") || a == U"config" || a == U"configure" || a == U"settings") {
            // The owner: /c:<hwnd>, or /c <hwnd>.
            std::u32string handle;
            if (const size_t colon = a.find(U':'); colon != std::u32string::npos) {
                handle = a.substr(colon + 1);
            } else if (a == U"c" && i + 1 < args.size()) {
                handle = trimBoth(utf8ToUtf32(args[i + 1]), isQuote);
            }
            return {ProgramMode::config, handleFromText(std::move(handle))};
        }
        if (a == U"s" || a == U"show" || a == U"start") {
            return {ProgramMode::show, 0};
        }
        if (a == U"a" || startsWith(a, U"a:")) {
            return {ProgramMode::changePassword, 0};
        }
        if (a == U"p" || startsWith(a, U"p:") || a == U"preview") {
            std::u32string handle;
            if (const size_t colon = a.find(U':'); colon != std::u32string::npos) {
                handle = a.substr(colon + 1);
            } else if (i + 1 < args.size()) {
                handle = trimBoth(utf8ToUtf32(args[i + 1]), isQuote);
            }
            return {ProgramMode::preview, handleFromText(std::move(handle))};
        }
    }
    return {ProgramMode::config, 0};
}
