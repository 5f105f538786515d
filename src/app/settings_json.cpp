#include "app/settings_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace {
// Compares a key with a stored (ASCII lower-case) key ignoring letter case.
// Besides A-Z, the only characters whose lower case is a stored key's
// letter are the Kelvin sign (k) and the long s (s).
bool sameKeyIgnoringCase(std::string_view key, std::string_view stored) {
    size_t i = 0;
    for (char want : stored) {
        if (i >= key.size()) return false;
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x80) {
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            if (lower != want) return false;
            ++i;
        } else if (key.substr(i, 3) == "\xE2\x84\xAA" && want == 'k') {  // U+212A
            i += 3;
        } else if (key.substr(i, 2) == "\xC5\xBF" && want == 's') {  // U+017F
            i += 2;
        } else {
            return false;
        }
    }
    return i == key.size();
}

const SettingsField* findField(std::string_view key) {
    for (const SettingsField& f : settingsFields) {
        if (key == f.Key) return &f;
    }
    for (const SettingsField& f : settingsFields) {
        if (sameKeyIgnoringCase(key, f.Key)) return &f;
    }
    return nullptr;
}

using Json = nlohmann::json;

// The value of four hexadecimal digits at text[pos], or -1.
int hexUnit(const std::string& text, size_t pos) {
    if (pos + 4 > text.size()) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// A \u escape of an unpaired UTF-16 surrogate is valid JSON, but the parser
// rejects the whole text for it. Each such escape becomes \ufffd (the same
// length), the replacement character, so the rest of the text still counts.
std::string withLoneSurrogatesReplaced(std::string_view text) {
    std::string out(text);
    bool inString = false;
    for (size_t i = 0; i < out.size(); ++i) {
        if (!inString) {
            inString = out[i] == '"';
            continue;
        }
        if (out[i] == '"') {
            inString = false;
            continue;
        }
        if (out[i] != '\\') continue;
        if (i + 1 >= out.size() || out[i + 1] != 'u') {
            ++i;  // a one-character escape
            continue;
        }
        const int unit = hexUnit(out, i + 2);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const bool escapeFollows = i + 8 <= out.size() && out[i + 6] == '\\' && out[i + 7] == 'u';
            const int next = escapeFollows ? hexUnit(out, i + 8) : -1;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                i += 11;  // a well-formed pair
                continue;
            }
            out.replace(i + 2, 4, "fffd");
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            out.replace(i + 2, 4, "fffd");
        }
        i += 5;
    }
    return out;
}

// Walks the parse events in text order; only scalar values directly inside
// the top-level object touch the record.
struct SettingsReader : nlohmann::json_sax<Json> {
    Settings result;
    int depth = 0;
    bool topIsObject = false;
    const SettingsField* field = nullptr;  // the field named by the last top-level key
    bool numberOverflow = false;
    size_t errorEnd = 0;
    std::string errorToken;

    explicit SettingsReader(const Settings& base) : result(base) {}

    // The field that a scalar at the current position would set, if any.
    const SettingsField* target() const { return depth == 1 && field && !field->Constant ? field : nullptr; }

    bool null() override { return true; }
    bool boolean(bool v) override {
        if (const SettingsField* f = target(); f && f->Kind == FieldKind::Flag) result.*(f->Flag) = v;
        return true;
    }
    bool number_integer(number_integer_t v) override {
        if (const SettingsField* f = target()) {
            if (f->Kind == FieldKind::Integer) result.*(f->Integer) = v;
            if (f->Kind == FieldKind::Choice) f->WriteChoice(result, v);
            if (f->Kind == FieldKind::Real) result.*(f->Real) = static_cast<double>(v);
        }
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (const SettingsField* f = target()) {
            const bool fits = v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
            if (f->Kind == FieldKind::Integer && fits) result.*(f->Integer) = static_cast<int64_t>(v);
            if (f->Kind == FieldKind::Choice && fits) f->WriteChoice(result, static_cast<int64_t>(v));
            if (f->Kind == FieldKind::Real) result.*(f->Real) = static_cast<double>(v);
        }
        return true;
    }
    // A fraction, an exponent or an integer beyond 64 bits: only reals take it.
    bool number_float(number_float_t v, const string_t&) override {
        if (const SettingsField* f = target(); f && f->Kind == FieldKind::Real && std::isfinite(v))
            result.*(f->Real) = v;
        return true;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (depth == 0) topIsObject = true;
        ++depth;
        return true;
    }
    bool key(string_t& k) override {
        if (depth == 1) field = findField(k);
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth;
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        numberOverflow = e.id == 406;
        errorEnd = position;
        errorToken = lastToken;
        return false;
    }
};
}  // namespace

std::optional<std::string> jsonRealText(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    // "-0" would read back as the integer 0, that is +0.
    if (v == 0 && std::signbit(v)) return "-0.0";
    const double magnitude = std::fabs(v);
    const bool exponent = magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21);
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                         exponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (ec != std::errc{}) return std::nullopt;
    std::string text(buffer.data(), end);
    if (exponent) {
        // to_chars writes e-07 / e+21; the stored form is e-7 / e21.
        const size_t e = text.find('e');
        size_t digits = e + 1;
        if (text[digits] == '+') {
            text.erase(digits, 1);
        } else if (text[digits] == '-') {
            ++digits;
        }
        while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
    }
    return text;
}

std::optional<std::string> encodeSettingsJson(const Settings& s) {
    std::string out = "{";
    for (const SettingsField& f : settingsFields) {
        if (out.size() > 1) out += ',';
        out += '"';
        out += f.Key;
        out += "\":";
        switch (f.Kind) {
            case FieldKind::Real: {
                const std::optional<std::string> number = jsonRealText(f.Constant ? f.Default : s.*(f.Real));
                if (!number) return std::nullopt;
                out += *number;
                break;
            }
            case FieldKind::Integer:
                out += std::to_string(f.Constant ? static_cast<int64_t>(f.Default) : s.*(f.Integer));
                break;
            case FieldKind::Choice:
                out += std::to_string(f.ReadChoice(s));
                break;
            case FieldKind::Flag:
                out += (f.Constant ? f.Default != 0 : s.*(f.Flag)) ? "true" : "false";
                break;
        }
    }
    out += '}';
    return out;
}

Settings decodeSettingsJson(std::string_view text, const Settings& base) {
    // A byte-order mark is not part of a JSON text (the parser would skip it).
    if (text.substr(0, 3) == "\xEF\xBB\xBF") return base;
    // Nor is a zero byte, where the parser would take the text to end.
    if (text.find('\0') != std::string_view::npos) return base;

    // The parser stops at a number too large for a double. Such a number
    // changes nothing wherever it stands, exactly like null, so it is
    // overwritten with null (padded with spaces) and the text read again.
    std::string work = withLoneSurrogatesReplaced(text);
    for (;;) {
        SettingsReader reader(base);
        if (Json::sax_parse(work, &reader)) {
            return reader.topIsObject ? reader.result : base;
        }
        const size_t length = reader.errorToken.size();
        if (!reader.numberOverflow || length < 4 || reader.errorEnd < length ||
            work.compare(reader.errorEnd - length, length, reader.errorToken) != 0) {
            return base;
        }
        work.replace(reader.errorEnd - length, length, "null" + std::string(length - 4, ' '));
    }
}
