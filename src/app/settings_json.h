#pragma once
// The stored form of Settings: one JSON object with the 40 keys in field
// order, written without spaces.
#include <optional>
#include <string>
#include <string_view>

#include "app/settings.h"

// The JSON text of s, or nothing when a real field is NaN or infinite
// (JSON has no way to write those).
std::optional<std::string> encodeSettingsJson(const Settings& s);

// A real as the encoder writes it: the shortest decimal text that reads back
// as the same double, fixed notation unless the magnitude is below 1e-6 or at
// least 1e21 (then 1e-7, 1.5e300: no "+", no leading zeros in the exponent).
// Negative zero is written -0.0, since -0 would read back as +0. Nothing for
// NaN and infinities.
std::optional<std::string> jsonRealText(double v);

// Applies a stored JSON text onto base and returns the result (not clamped).
// Unless the text is exactly one well-formed JSON value followed by nothing
// but white space, base comes back unchanged. Each key of a top-level object
// that names a field (exact match first, else ignoring letter case) sets that
// field, the later of two equal keys winning; values of the wrong kind, null,
// and numbers outside the double range leave their field as it is. An escape
// of an unpaired UTF-16 surrogate reads as U+FFFD; a zero byte anywhere makes
// the text malformed.
Settings decodeSettingsJson(std::string_view text, const Settings& base);
