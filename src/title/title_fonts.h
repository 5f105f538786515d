#pragma once
// The title's fonts: the embedded "Bebas Neue" and "Roboto Condensed"
// installed privately for the process, the three GDI fonts of a title sized
// from the window height, and the fonts for letters those lack.
// All GDI work goes through titlePlatform and needs the saver's device
// context; without it nothing is created.
#include <cstdint>
#include <string>
#include <utility>

#include "title/title_state.h"

// Character heights of the players' line, the "v" and the line beneath for
// a window client area `clientHeight` pixels high.
struct TitleFontSizes {
    int32_t Main = 0;
    int32_t V = 0;
    int32_t Meta = 0;
};
TitleFontSizes titleFontSizes(int clientHeight);

// Installs the embedded title font once per process; a failure is ignored
// (the face then falls back to "Segoe UI"). The condensed face is installed
// when a title first needs it (title_font_fallback.h).
void installEmbeddedFonts();
// Removes the installations made by installEmbeddedFonts, if any.
void removeEmbeddedFonts();

// (Re)creates the title fonts for the current window: titleState.FontPacks holds
// exactly one pack afterwards. Needs the device context.
void initTitleFonts();

// The character height of the move line for a players' line of mainHeight
// pixels.
int32_t moveLineFontHeight(int32_t mainHeight);
// True when the pack in use has its move line font, making it (in the
// embedded condensed face) on the first call; tried once per pack.
bool ensureMoveFont();

// One font of `height` pixels in the face, or in "Segoe UI" bold when the
// face cannot be created or the system makes it in another face. Returns
// (font, list base); the list base is 0.
std::pair<TitleFont, uintptr_t> createTitleFontBitmaps(const std::string& face, int weight, int height);

// Releases the title texture, the fonts and the cached rasters (which were
// made with those fonts). Needs the GL context to still be current.
void cleanupTitleFonts();
