/*
 * Supplies a table whose entries do nothing and report failure or emptiness, and starts
 * titlePlatform with it, so that calls made before a real platform is installed still reach a
 * function.
 */
#include "title/title_platform.h"

namespace {
bool no(void*) { return false; }
int none(void*) { return 0; }
uintptr_t noFontResource(void*, const unsigned char*, size_t) { return 0; }
void ignoreHandle(void*, uintptr_t) {}
TitleFont noFont(void*, const std::u16string&, int, int) { return 0; }
std::u16string noFace(void*, TitleFont) { return {}; }
int noDescent(void*, TitleFont) { return 0; }
bool noGlyphs(void*, TitleFont, const std::u16string&, std::vector<bool>*) { return false; }
bool noExtent(void*, TitleFont, const std::u16string&, int*, int*) { return false; }
bool noBitmap(void*, int, int, TitleTextAlign, const std::vector<TitleTextRun>&, std::vector<uint8_t>*) { return false; }
}  // namespace

TitlePlatform nullTitlePlatform() {
    // The values are positional and must follow the field order of TitlePlatform; ignoreHandle
    // fits both release entries because TitleFont is a uintptr_t.
    return TitlePlatform{nullptr, no,      no,        none,     noFontResource, ignoreHandle,
                         noFont,  ignoreHandle, noFace, noDescent, noGlyphs,     noExtent, noBitmap};
}

TitlePlatform titlePlatform = nullTitlePlatform();
