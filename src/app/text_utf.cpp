/*
 * Two helpers do the conversions: decodeUtf8 turns bytes into code points and appendUtf8 turns
 * code points into bytes. The UTF-16 templates add surrogate pairing on top, so one body serves
 * both char16_t and wchar_t strings. Decoding loops hand their index to decodeUtf8, which moves it
 * by at least one byte per call, so they end on malformed input too. The well-formedness check
 * walks the bytes itself, since a decoded U+FFFD may also be a genuine character of the text.
 */
#include "app/text_utf.h"

#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i. An ill-formed sequence
// yields U+FFFD and consumes its longest valid-looking prefix (at least one
// byte), so the byte that broke the sequence starts the next one.
char32_t decodeUtf8(std::string_view text, size_t& i) {
    const auto byteAt = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    // The lead byte is read without a bounds check, so callers must ensure i < text.size().
    const uint8_t lead = byteAt(i++);
    if (lead < 0x80) return lead;

    int more = 0;
    char32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
    // C0 and C1 could only begin overlong forms of ASCII; they fall through to the replacement, as
    // do stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // no overlong forms
        if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return kReplacement;
    }
    // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (int k = 0; k < more; ++k) {
        if (i >= text.size()) return kReplacement;
        const uint8_t b = byteAt(i);
        // i still points at the offending byte here, so E2 82 41 yields U+FFFD and then 'A'.
        if (b < lo || b > hi) return kReplacement;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
        // The narrowed range holds for the first continuation byte only; kept longer, it would
        // reject the last byte of E0 A0 80 (U+0800).
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

template <typename Unit>
std::string unitsToUtf8(const Unit* units, size_t count) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t cp = static_cast<uint16_t>(units[i]);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count) {
            const char32_t next = static_cast<uint16_t>(units[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, cp);  // a surrogate left unpaired becomes U+FFFD there
    }
    return out;
}

template <typename Unit>
void appendUtf16(std::basic_string<Unit>& out, std::string_view text) {
    // The byte count is enough: four bytes make at most two units, and each replacement consumes
    // at least one byte.
    out.reserve(out.size() + text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = decodeUtf8(text, i);
        if (cp < 0x10000) {
            out += static_cast<Unit>(cp);
        } else {
            out += static_cast<Unit>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<Unit>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    appendUtf16(out, text);
    return out;
}

std::string utf16ToUtf8(std::u16string_view units) {
    return unitsToUtf8(units.data(), units.size());
}

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) out += decodeUtf8(text, i);
    return out;
}

std::string utf32ToUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

#if defined(_WIN32)
std::string utf16ToUtf8(std::wstring_view units) {
    return unitsToUtf8(units.data(), units.size());
}
#endif

Utf16Text utf16Ptr(std::string_view text) {
    Utf16Text result;
    // A reader of a zero-terminated buffer would stop at an embedded zero. Empty text passes and
    // gives a valid pointer to an empty string.
    if (text.find('\0') != std::string_view::npos) return result;
    appendUtf16(result.Units, text);
    result.Valid = true;
    return result;
}

bool isWellFormedUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Range errors show only in the assembled value: E0 80 80 gives 0 (overlong) and ED A0 80
        // gives 0xD800 (a surrogate). Two-byte forms need no length test, as a lead of C2 or more
        // gives at least 0x80.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// The result points into the caller's buffer and must not outlive it. Only ASCII bytes are
// trimmed, so no multi-byte character is split.
std::string_view trimmedText(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
