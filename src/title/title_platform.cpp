#include "title/title_platform.h"

namespace {
bool no() { return false; }
int none() { return 0; }
uintptr_t noFontResource(const unsigned char*, size_t) { return 0; }
void ignoreHandle(uintptr_t) {}
TitleFont noFont(const std::u16string&, int, int) { return 0; }
std::u16string noFace(TitleFont) { return {}; }
int noDescent(TitleFont) { return 0; }
bool noExtent(TitleFont, const std::u16string&, int*, int*) { return false; }
bool noBitmap(int, int, TitleTextAlign, const std::vector<TitleTextRun>&, std::vector<uint8_t>*) { return false; }
}  // namespace

TitlePlatform nullTitlePlatform() {
    return TitlePlatform{no, no, none, noFontResource, ignoreHandle, noFont, ignoreHandle, noFace, noDescent, noExtent, noBitmap};
}

TitlePlatform titlePlatform = nullTitlePlatform();
