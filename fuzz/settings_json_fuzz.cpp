// Stored settings text from arbitrary bytes. Properties:
// - decoding never fails and encoding its result always succeeds;
// - decode -> encode -> decode gives the same record;
// - clampSettings is idempotent, and the clamped record round-trips too.
// Records are compared through their encoded text, which writes every real
// in the shortest form that reads back as the same double (so two texts are
// equal exactly when every field is).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "app/settings_json.h"
#include "fuzz_check.h"

namespace {
std::string encoded(const Settings& s, const char* what) {
    const std::optional<std::string> text = encodeSettingsJson(s);
    FUZZ_CHECK(text.has_value(), "%s cannot be encoded", what);
    return *text;
}

// Encodes s, decodes the text onto the defaults, and checks that the result
// encodes to the same text.
void checkRoundTrip(const Settings& s, const char* what) {
    const std::string first = encoded(s, what);
    const std::string second = encoded(decodeSettingsJson(first, defaultSettings()), what);
    FUZZ_CHECK(first == second, "%s does not read back:\n  %s\n  %s", what, first.c_str(), second.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings decoded = decodeSettingsJson(text, defaultSettings());
    checkRoundTrip(decoded, "the decoded record");

    const Settings clamped = clampSettings(decoded);
    FUZZ_CHECK(encoded(clampSettings(clamped), "clamp twice") == encoded(clamped, "clamp once"),
               "clampSettings is not idempotent");
    checkRoundTrip(clamped, "the clamped record");
    return 0;
}
