/*
 * Makes the fonts the title is drawn in and keeps them in titleState, calling the system only
 * through titlePlatform. initTitleFonts installs the embedded face, empties the old state and
 * stores one new pack sized from the window height. The move line's font joins that pack later,
 * when ensureMoveFont is first called. cleanupTitleFonts releases fonts but leaves the installed
 * faces, which removeEmbeddedFonts takes out.
 */
#include "title/title_fonts.h"

#include <algorithm>

#include "app/text_utf.h"
#include "title/embedded_font.h"
#include "title/title_draw.h"
#include "title/title_font_fallback.h"
#include "title/line_texture.h"

namespace {
const char* const kTitleFace = "Bebas Neue";
// Bebas Neue has capitals only, so "bxc4" would read as "Bxc4": the moves
// come in the condensed face of the title's fallback, which has both cases.
const char* const kMoveFace = "Roboto Condensed";
}  // namespace

TitleFontSizes titleFontSizes(int clientHeight) {
    // A height of 1080 gives 83, 50 and 33; a height of 0 gives the minimums 26, 18 and 15.
    const int32_t size = std::clamp(clientHeight / 13, 26, 90);
    return {size, std::max(18, static_cast<int32_t>(0.6 * size + 0.5)),
            std::max(15, static_cast<int32_t>(0.4 * size + 0.5))};
}

void installEmbeddedFonts() {
    if (titleState.EmbeddedFontHandle == 0 && bebasNeueRegularTtfSize != 0)
        titleState.EmbeddedFontHandle =
            titlePlatform.AddPrivateFont(titlePlatform.Context, bebasNeueRegularTtf, bebasNeueRegularTtfSize);
}

int32_t moveLineFontHeight(int32_t mainHeight) { return std::max(16, static_cast<int32_t>(0.5 * mainHeight + 0.5)); }

bool ensureMoveFont() {
    if (titleState.FontPacks.empty()) return false;
    TitleFontPack& pack = titleState.FontPacks.front();
    // MoveHeight is at least 16 once set, so a nonzero height with no font marks a failed attempt,
    // which is not repeated for this pack.
    if (pack.MoveFont != 0 || pack.MoveHeight != 0) return pack.MoveFont != 0;
    pack.MoveHeight = moveLineFontHeight(pack.MainHeight);
    // The face must be installed before the font is made, or the system may not find it and the
    // line would come in "Segoe UI".
    installEmbeddedFallbackFont();
    pack.MoveFont = createTitleFontBitmaps(kMoveFace, kTitleWeight, pack.MoveHeight).first;
    return pack.MoveFont != 0;
}

void removeEmbeddedFonts() {
    // Pointers, so that zeroing reaches titleState and a later install call registers the face
    // again.
    for (uintptr_t* handle : {&titleState.EmbeddedFontHandle, &titleState.EmbeddedFallbackFontHandle}) {
        if (*handle == 0) continue;
        titlePlatform.RemovePrivateFont(titlePlatform.Context, *handle);
        *handle = 0;
    }
}

std::pair<TitleFont, uintptr_t> createTitleFontBitmaps(const std::string& face, int weight, int height) {
    if (!titlePlatform.HasDeviceContext(titlePlatform.Context) || height < 1) return {0, 0};
    const std::u16string name = utf8ToUtf16(face);
    TitleFont font = titlePlatform.MakeFont(titlePlatform.Context, name, weight, height);
    // The last resort is taken in whatever face the system gives, so its name is not checked.
    if (face == kFallbackFace) return {font, 0};
    // A font is made for any face name; when the face is missing it comes in
    // another one, which only the face actually selected tells.
    if (font != 0 && titlePlatform.FontFace(titlePlatform.Context, font) != name) {
        titlePlatform.ReleaseFont(titlePlatform.Context, font);
        font = 0;
    }
    if (font == 0) font = titlePlatform.MakeFont(titlePlatform.Context, utf8ToUtf16(kFallbackFace), kTitleWeight, height);
    return {font, 0};
}

void initTitleFonts() {
    if (!titlePlatform.HasDeviceContext(titlePlatform.Context)) return;
    installEmbeddedFonts();
    // Runs only after the device context check, so a call without one leaves the present pack in
    // use.
    cleanupTitleFonts();
    const TitleFontSizes sizes = titleFontSizes(titlePlatform.ClientHeight(titlePlatform.Context));
    TitleFontPack pack;
    pack.MainFont = createTitleFontBitmaps(kTitleFace, kTitleWeight, sizes.Main).first;
    pack.VFont = createTitleFontBitmaps(kTitleFace, kTitleWeight, sizes.V).first;
    pack.MetaFont = createTitleFontBitmaps(kTitleFace, kTitleWeight, sizes.Meta).first;
    // The fallback code looks these heights up by font; a font with height 0 would get no fallback
    // pieces.
    pack.MainHeight = sizes.Main;
    pack.VHeight = sizes.V;
    pack.MetaHeight = sizes.Meta;
    titleState.FontPacks = {pack};
}

void cleanupTitleFonts() {
    clearTitleTexture();
    clearLineTexture(titleState.MoveLineTexture);
    clearLineTexture(titleState.MateTexture);
    for (const TitleFallbackFont& f : titleState.FallbackFonts)
        if (f.Font != 0) titlePlatform.ReleaseFont(titlePlatform.Context, f.Font);
    // Entries are keyed by the primary font's handle, so they must not outlive the pack.
    titleState.FallbackFonts.clear();
    for (const TitleFontPack& pack : titleState.FontPacks) {
        for (TitleFont font : {pack.MainFont, pack.VFont, pack.MetaFont, pack.MoveFont})
            if (font != 0) titlePlatform.ReleaseFont(titlePlatform.Context, font);
    }
    titleState.FontPacks.clear();
    titleState.RasterCache = {};
}
