// The command line from arbitrary bytes: the input is split at zero bytes
// into arguments (UTF-8, possibly ill-formed). parseArgs never fails, only a
// preview has a parent window, and reading the arguments twice gives the
// same answer. The handle reader alone also gets the whole input, and reads
// back any number written in decimal, hexadecimal or octal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/args.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0) args.clear();

    const ProgramArgs first = parseArgs(args);
    const ProgramArgs second = parseArgs(args);
    FUZZ_CHECK(first.Mode == second.Mode && first.Parent == second.Parent, "two readings differ");
    // A window handle belongs to a preview (its parent) or the settings
    // window (its owner), never to a full-screen run or /a.
    FUZZ_CHECK(first.Mode == ProgramMode::preview || first.Mode == ProgramMode::config || first.Parent == 0,
               "a window handle for a full-screen run");

    (void)parseHandleNumber(text);

    uint64_t n = 0;
    std::memcpy(&n, data, size < sizeof n ? size : sizeof n);
    char written[32];
    const char* const forms[] = {"%llu", "0x%llx", "0X%llX", "0%llo", "0o%llo"};
    for (const char* form : forms) {
        std::snprintf(written, sizeof written, form, static_cast<unsigned long long>(n));
        FUZZ_CHECK(parseHandleNumber(written) == n, "%s read as %llu", written,
                   static_cast<unsigned long long>(parseHandleNumber(written)));
    }
    return 0;
}
