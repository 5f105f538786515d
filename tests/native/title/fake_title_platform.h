#pragma once
// A stand-in for the title's platform (GDI on Windows): fonts are numbered
// records, text extents and drawn coverage follow a fixed glyph model, and
// every call is recorded. The fixture installs it together with the GL
// recorder and resets the title's state before each test.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chess/chess_state.h"
#include "title/title_platform.h"
#include "title/title_state.h"

namespace title_test {

// The glyph model. Every UTF-16 unit of a font `height` pixels high is
// glyphAdvance wide and glyphHeight tall; the text's extent is the sum of the
// advances by extentHeight. A drawn glyph covers a box one pixel narrower
// than its advance, from the top of the text down glyphHeight rows (from the
// baseline up, with baseline alignment). Inside the box the brightest of
// blue, green and red is 255, on a channel that changes with the column, the
// other two channels lower: coverage must be the brightest channel.
// "Ç" also reaches cedillaDepth rows below the baseline; the font's
// descent is fontDescent.
int glyphAdvance(int height);
int glyphHeight(int height);
int extentHeight(int height);
int cedillaDepth(int height);
int fontDescent(int height);

struct FakeFont {
    std::u16string Face;
    int Weight = 0;
    int Height = 0;
    bool Deleted = false;
};

struct FakeDraw {
    int W = 0;
    int H = 0;
    TitleTextAlign Align = TitleTextAlign::TopLeft;
    std::vector<TitleTextRun> Runs;
};

struct FakeTitleSystem {
    // What the fake offers.
    bool DeviceContext = true;
    bool GlContext = true;
    int ClientHeight = 1080;
    std::vector<std::u16string> FailingFaces;  // createFont gives 0 for these
    std::vector<std::u16string> MissingFaces;  // createFont makes these in "Arial"
    bool FailFontResource = false;
    // The glyphs a face has: every unit below its limit ("Bebas Neue" Latin
    // and, as a font of mathematics, "Δ"; "Roboto Condensed" and "Arial" up
    // to Armenian); a face not listed has every glyph. GlyphsUnknown: the
    // glyphs cannot be told.
    std::vector<std::pair<std::u16string, char16_t>> GlyphLimits = {
        {u"Bebas Neue", 0x0250}, {u"Roboto Condensed", 0x0530}, {u"Arial", 0x0530}};
    bool GlyphsUnknown = false;
    bool FailDraw = false;

    // What it saw.
    std::vector<FakeFont> Fonts;  // font handle = index + 1
    int FontResourcesAdded = 0;
    int FontResourcesRemoved = 0;
    std::vector<std::pair<const unsigned char*, size_t>> Added;  // the data and size of each font added
    int Measures = 0;
    std::vector<FakeDraw> Draws;

    const FakeFont& font(TitleFont handle) const { return Fonts.at(handle - 1); }
};

extern FakeTitleSystem fakeTitle;

// Resets the fake and the title's state and makes the fake the platform.
void installFakeTitlePlatform();

// The alpha of raster pixel (column x, row y counted from the bottom).
int rasterAlpha(const TitleTextRaster& r, int x, int y);
// Columns and rows (from the bottom) that hold any coverage: {first, last}, or {-1, -1}.
std::pair<int, int> coveredColumns(const TitleTextRaster& r);
std::pair<int, int> coveredRows(const TitleTextRaster& r);

// Fresh fake platform, GL recorder, title state, game and settings for each test.
class TitleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A historical game in progress: title, event, place, year, moves left.
    // A new game serial, so the title starts afresh as for a new game.
    void startHistoricalGame(const std::string& title, const std::string& event, const std::string& place,
                             const std::string& year, double start = 0);
};

}  // namespace title_test
