#pragma once
// Numbers as the settings window shows and reads them in its edit boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The shortest decimal text that reads back as the same double, always in
// plain notation (0.0000001, never 1e-07; 5.0 is "5").
std::string realControlText(double value);

// realControlText with the user's decimal separator in place of ".".
std::string localNumberText(double value, std::string_view decimalSeparator);

// Trims white space from both ends and reads the rest as a decimal number:
// an optional sign, digits with an optional fraction, an optional exponent.
// The fraction may follow the user's decimal separator as well as ".".
// Nothing for any other text, for infinities and not-a-number, and for
// magnitudes beyond the double range.
std::optional<double> parseDecimal(std::string_view text, std::string_view decimalSeparator = ".");

// parseDecimal, or fallback when the text is not such a number.
double parseFloatOr(std::string_view text, double fallback, std::string_view decimalSeparator = ".");

// Trims white space from both ends and reads the rest as a signed decimal
// integer (optional + or -, no fraction, within the signed 64-bit range).
std::optional<int64_t> parseInteger(std::string_view text);

// Trims white space from both ends and reads the rest as a signed decimal
// integer (optional + or -, no fraction, within the signed 64-bit range);
// fallback for any other text.
int64_t parseIntOr(std::string_view text, int64_t fallback);
