#include "settings_window/form_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "app/text_utf.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text ready for std::from_chars, which takes a '-' but no '+': empty
// unless a sign is followed by the start of a plain number (not a second
// sign, "inf" or "nan").
std::string_view numberBody(std::string_view text) {
    const size_t signLength = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (text.size() <= signLength) return {};
    const char first = text[signLength];
    if (!isDigit(first) && first != '.') return {};
    return text[0] == '+' ? text.substr(1) : text;
}

}  // namespace

std::string realControlText(double value) {
    // Fixed notation without a precision gives the shortest text that reads
    // back as the same value; the longest, for the smallest subnormal, has
    // 327 characters.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed);
    if (ec != std::errc{}) return {};
    return std::string(buffer.data(), end);
}

std::string localNumberText(double value, std::string_view decimalSeparator) {
    std::string text = realControlText(value);
    if (const size_t point = text.find('.'); point != std::string::npos && !decimalSeparator.empty()) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::optional<double> parseDecimal(std::string_view text, std::string_view decimalSeparator) {
    // The user's separator becomes "." (at most once: a second one, or one
    // beside a ".", leaves a text that does not read).
    std::string local(trimmedText(text));
    if (!decimalSeparator.empty() && decimalSeparator != ".") {
        if (const size_t at = local.find(decimalSeparator); at != std::string::npos) {
            local.replace(at, decimalSeparator.size(), ".");
        }
    }
    const std::string_view body = numberBody(local);
    if (body.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                           std::chars_format::general);
    if (ec != std::errc{} || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double parseFloatOr(std::string_view text, double fallback, std::string_view decimalSeparator) {
    return parseDecimal(text, decimalSeparator).value_or(fallback);
}

std::optional<int64_t> parseInteger(std::string_view text) {
    const std::string_view body = numberBody(trimmedText(text));
    if (body.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, 10);
    if (ec != std::errc{} || end != body.data() + body.size()) return std::nullopt;
    return value;
}

int64_t parseIntOr(std::string_view text, int64_t fallback) { return parseInteger(text).value_or(fallback); }
