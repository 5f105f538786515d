// UTF-8 <-> UTF-16 conversions of arbitrary bytes, checked against the C
// library's iconv as an independent decoder:
// - well-formed UTF-8 (iconv accepts it) converts to exactly iconv's UTF-16
//   and back to the same bytes, and so through UTF-32;
// - ill-formed UTF-8 gives U+FFFD somewhere, and the result is well-formed;
// - the same bytes read as UTF-16 units give well-formed UTF-8, and units
//   without an unpaired surrogate come back unchanged;
// - utf16Ptr gives a buffer exactly when the text has no zero byte.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/text_utf.h"
#include "fuzz_check.h"

namespace {
// iconv's conversion from one encoding to another; nothing when it rejects the input.
std::optional<std::string> iconvConvert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1), "iconv_open(%s, %s) failed", to, from);
    std::string input(in);
    std::string out(input.size() * 4 + 16, '\0');
    char* inPtr = input.data();
    size_t inLeft = input.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

bool wellFormedUtf8(std::string_view text) { return iconvConvert("UTF-16LE", "UTF-8", text).has_value(); }

std::string asBytes(const std::u16string& units) {
    std::string bytes;
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

bool hasUnpairedSurrogate(const std::u16string& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            return true;
        }
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::u16string units = utf8ToUtf16(text);
    const std::string back = utf16ToUtf8(units);
    FUZZ_CHECK(wellFormedUtf8(back), "UTF-8 written from UTF-16 is ill-formed");
    const std::u32string codePoints = utf8ToUtf32(text);
    FUZZ_CHECK(utf32ToUtf8(codePoints) == back, "the UTF-32 path differs from the UTF-16 path");

    const std::optional<std::string> expected = iconvConvert("UTF-16LE", "UTF-8", text);
    if (expected) {
        FUZZ_CHECK(asBytes(units) == *expected, "UTF-16 differs from iconv's");
        FUZZ_CHECK(back == text, "well-formed UTF-8 does not round-trip");
    } else {
        FUZZ_CHECK(units.find(u'\uFFFD') != std::u16string::npos, "ill-formed UTF-8 without U+FFFD");
        FUZZ_CHECK(utf8ToUtf16(back) == units, "the repaired text does not round-trip");
    }

    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromRaw = utf16ToUtf8(raw);
    FUZZ_CHECK(wellFormedUtf8(fromRaw), "UTF-8 written from arbitrary units is ill-formed");
    if (!hasUnpairedSurrogate(raw)) {
        FUZZ_CHECK(utf8ToUtf16(fromRaw) == raw, "well-formed UTF-16 does not round-trip");
    } else {
        FUZZ_CHECK(fromRaw.find("\xEF\xBF\xBD") != std::string::npos, "an unpaired surrogate without U+FFFD");
    }

    const Utf16Text forWindows = utf16Ptr(text);
    const bool hasZero = std::memchr(data, 0, size) != nullptr;
    FUZZ_CHECK((forWindows.get() == nullptr) == hasZero, "utf16Ptr and the zero byte disagree");
    if (!hasZero) {
        FUZZ_CHECK(std::u16string(forWindows.Units.begin(), forWindows.Units.end()) == units,
                   "utf16Ptr converts differently");
    }
    return 0;
}
