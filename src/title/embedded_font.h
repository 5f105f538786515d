#pragma once
// The title's typeface, "Bebas Neue" Regular 2.000 (SIL Open Font License
// 1.1; assets/fonts/), compiled in as the bytes of its TrueType file. The
// build generates the array from the file.
#include <cstddef>

extern const unsigned char bebasNeueRegularTtf[];
extern const size_t bebasNeueRegularTtfSize;
