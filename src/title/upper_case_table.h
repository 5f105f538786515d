#pragma once
// The full Unicode upper-case mappings, generated at build time from the
// Unicode Character Database (tools/unicode/make_upper_table.py).
#include <cstddef>
#include <cstdint>

struct UpperCaseEntry {
    char32_t From;
    uint8_t Count;   // code points in To (1 to 3)
    char32_t To[3];
};

// Sorted by From; code points not listed map to themselves.
extern const UpperCaseEntry upperCaseTable[];
extern const size_t upperCaseTableSize;
