#pragma once
// The title's typefaces, compiled in as the bytes of their TrueType files
// (assets/fonts/, both under the SIL Open Font License 1.1): "Bebas Neue"
// Regular 2.000, Latin capitals, and "Roboto Condensed" Bold, a condensed
// face of Latin, Cyrillic and Greek for the letters Bebas Neue lacks. The
// build generates the arrays from the files.
#include <cstddef>

extern const unsigned char bebasNeueRegularTtf[];
extern const size_t bebasNeueRegularTtfSize;
extern const unsigned char robotoCondensedBoldTtf[];
extern const size_t robotoCondensedBoldTtfSize;
