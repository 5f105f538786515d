#pragma once
// The title's fonts: the embedded "Bebas Neue" and "Roboto Condensed"
// installed privately for the process, the three GDI fonts of a title sized
// from the window height, and the fonts for letters those lack.
// All GDI work goes through titlePlatform and needs the saver's device
// context; without it nothing is created.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "title/title_state.h"

// Character heights of the players' line, the "v" and the line beneath for
// a window client area `clientHeight` pixels high.
struct HistoricalFontSizes {
    int32_t Main = 0;
    int32_t V = 0;
    int32_t Meta = 0;
};
HistoricalFontSizes historicalFontSizes(int clientHeight);

// Installs the embedded fonts once per process; a failure is ignored (the
// title's face then falls back to "Segoe UI", the condensed face to the
// system's fonts).
void installEmbeddedFonts();
// Removes the installations made by installEmbeddedFonts, if any.
void removeEmbeddedFonts();

// (Re)creates the title fonts for the current window: titleState.FontPacks holds
// exactly one pack afterwards. Needs the device context.
void initHistoricalFont();

// One font of `height` pixels in the face, or in "Segoe UI" bold when the
// face cannot be created or the system makes it in another face. Returns
// (font, list base); the list base is 0.
std::pair<TitleFont, uintptr_t> createHistoricalFontBitmaps(const std::string& face, int weight, int height);

// A piece of a line of text drawn in one font.
struct TitleTextPiece {
    TitleFont Font = 0;
    std::u16string Text;
    bool operator==(const TitleTextPiece&) const = default;
};

// `text` split into pieces by font, for `font` of the current pack: each
// character in `font` where it has a glyph for it, otherwise in the first
// face of titleFallbackFaces() that the system has and that has the glyph
// (at the same height and weight), and where none has it in "Segoe UI",
// whose font links on Windows reach further still. Spaces, punctuation and
// combining marks stay in the piece before them when its font has them, so
// that a name in a right-to-left script stays one piece, which the system
// orders from right to left. The whole text is one piece in `font` when the
// font's glyphs cannot be told or `font` is not one of the pack's.
std::vector<TitleTextPiece> titleTextPieces(const std::u16string& text, TitleFont font);

// The faces tried, in order, for characters a title font lacks: the
// embedded condensed face (Latin, Cyrillic, Greek), then system faces of
// Windows and of common Linux font packages (which Wine shows) that cover
// other scripts.
const std::vector<std::u16string>& titleFallbackFaces();

// Releases the title texture, the fonts and the cached rasters (which were
// made with those fonts). Needs the GL context to still be current.
void cleanupHistoricalFonts();
