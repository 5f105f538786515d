// Text rasters of the title against the fake platform's glyph model:
// measured and estimated widths, cache keys, single lines, the players' line
// and the composition of the whole title.
#include <gtest/gtest.h>

#include "fake_title_platform.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

namespace {
using namespace title_test;

// The grey of the meta line as a fraction. It turns back into the byte 122 in cache keys and
// pixels.
constexpr double kGrey = 122.0 / 255.0;

// Gives each test a 1080 pixel window and the pack made for it. The pack is a copy, so a test can
// clear a handle in its own copy without touching titleState, but one that calls initTitleFonts
// again has to fetch the pack anew, as its handles are then deleted.
class TitleRaster : public TitleFixture {
protected:
    void SetUp() override {
        // The base has to set up first, because the height and the fonts below are given to the
        // fake platform.
        TitleFixture::SetUp();
        fakeTitle.ClientHeight = 1080;  // MainHeight 83, VHeight 50, MetaHeight 33
        initTitleFonts();
        pack = titleState.FontPacks.at(0);
    }
    TitleFontPack pack;
};

// True when `part` appears unchanged in `whole` with its row 0 at `row` and
// its column 0 at `column`.
::testing::AssertionResult holdsAt(const TitleTextRaster& whole, const TitleTextRaster& part, int row,
                                   int column) {
    for (int y = 0; y < part.H; ++y)
        for (int x = 0; x < part.W; ++x)
            for (int c = 0; c < 4; ++c) {
                // Pixels are stored row by row with four bytes each. In a raster 10 wide, the
                // pixel in row 2, column 3 starts at byte (2 * 10 + 3) * 4 = 92. All four channels
                // are compared, so the colour has to match under clear pixels too.
                const uint8_t a = whole.Pixels.at((size_t(row + y) * whole.W + size_t(column + x)) * 4 + c);
                const uint8_t b = part.Pixels.at((size_t(y) * part.W + size_t(x)) * 4 + c);
                if (a != b)
                    return ::testing::AssertionFailure()
                           << "differs at part pixel (" << x << ", " << y << ") channel " << c;
            }
    return ::testing::AssertionSuccess();
}

TEST_F(TitleRaster, WidthsAreMeasuredInUtf16AndEstimatedWithoutAFont) {
    // "ŁÓDŹ" is 4 UTF-16 units but 7 bytes of UTF-8.
    EXPECT_EQ(titleTextWidth("ŁÓDŹ", pack.MainFont, 83), 4 * glyphAdvance(83));
    EXPECT_EQ(titleTextWidth("LODZ", pack.MainFont, 83), 4 * glyphAdvance(83));
    EXPECT_EQ(titleTextWidth("", pack.MainFont, 83), 0);
    // The estimate counts bytes, not letters, so accented text comes out wider than when measured:
    // 302 here against 4 * 41 = 164.
    EXPECT_EQ(titleTextWidth("ŁÓDŹ", 0, 83), 302);  // trunc(0.52 * 83 * 7)
    EXPECT_EQ(titleTextWidth("TAL", 0, 50), 78);    // 0.52 * 50 * 3
    fakeTitle.DeviceContext = false;
    // A valid font is no help without a device context: the width falls back to the estimate of
    // the line before.
    EXPECT_EQ(titleTextWidth("TAL", pack.MainFont, 50), 78);
}

TEST_F(TitleRaster, WidthsOfThePlayersLineWithAndWithoutFonts) {
    const TitleWidths w = titleWidths(pack, "ANDERSSEN", "KIESERITZKY");
    EXPECT_EQ(w.White, 9 * 41);
    EXPECT_EQ(w.Black, 11 * 41);
    EXPECT_EQ(w.V, 25);
    // Both gaps of 29 count towards the total: 58 + 369 + 25 + 451 = 903.
    EXPECT_EQ(w.Total, 2 * 29 + 9 * 41 + 25 + 11 * 41);

    TitleFontPack noFonts = pack;
    // Clears the handles alone. The heights of 83 and 50 remain, and the estimates below are
    // worked out from them.
    noFonts.MainFont = noFonts.VFont = noFonts.MetaFont = 0;
    const TitleWidths e = titleWidths(noFonts, "TAL", "BOTVINNIK");
    EXPECT_EQ(e.White, 129);  // trunc(0.52 * 83 * 3)
    EXPECT_EQ(e.Black, 388);  // trunc(0.52 * 83 * 9)
    EXPECT_EQ(e.V, 26);       // trunc(0.52 * 50)
    EXPECT_EQ(e.Total, 58 + 129 + 26 + 388);
    // Widths can be estimated without fonts, but a raster cannot be drawn, so both functions
    // return nothing and no draw is attempted.
    EXPECT_FALSE(makeTitleMainLineRaster("TAL", "BOTVINNIK", noFonts));
    EXPECT_FALSE(composeTitleRaster("TAL", "BOTVINNIK", "MOSCOW", noFonts));
    EXPECT_TRUE(fakeTitle.Draws.empty());
}

TEST_F(TitleRaster, CacheKeyNamesFontTextAndColourBytes) {
    EXPECT_EQ(titleRasterKey("LONDON · 1851", 7, kGrey, kGrey, kGrey), "7|LONDON · 1851|122,122,122");
    // Colours are rounded to bytes, not cut off: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(titleRasterKey("A", 12345, 1, 0.5, 0), "12345|A|255,128,0");
    // The same rounding near the ends: 0.255 gives 0, 254.745 gives 255 and 0.51 gives 1.
    EXPECT_EQ(titleRasterKey("", 0, 0.001, 0.999, 0.002), "0||0,255,1");
}

TEST_F(TitleRaster, ASingleLineIsCoverageInTheRequestedColourWithRowsUpwards) {
    const TitleTextRaster* r = makeTitleTextRaster("LONDON", pack.MetaFont, kGrey, kGrey, kGrey);
    ASSERT_NE(r, nullptr);
    const int advance = glyphAdvance(33), tall = glyphHeight(33);
    // Three clear pixels on each side make up the 6, which is why the run starts at (3, 3).
    EXPECT_EQ(r->W, 6 * advance + 6);
    EXPECT_EQ(r->H, extentHeight(33) + 6);
    ASSERT_EQ(r->Pixels.size(), size_t(r->W) * size_t(r->H) * 4);
    ASSERT_EQ(fakeTitle.Draws.size(), 1u);
    EXPECT_EQ(fakeTitle.Draws[0].Align, TitleTextAlign::TopLeft);
    EXPECT_EQ(fakeTitle.Draws[0].Runs.at(0).X, 3);
    EXPECT_EQ(fakeTitle.Draws[0].Runs.at(0).Y, 3);

    // Drawn from the top at row 3, so in upward rows the text ends 3 rows
    // below the top and starts `tall` rows further down.
    EXPECT_EQ(coveredRows(*r), std::make_pair(r->H - 3 - tall, r->H - 4));
    // Each glyph of the fake leaves its last column empty. The text ends at column 3 + 6 * advance
    // - 1, so its last ink is one column before that.
    EXPECT_EQ(coveredColumns(*r), std::make_pair(3, 3 + 6 * advance - 2));
    // Full coverage whichever channel was brightest; colour everywhere.
    for (int x = 3; x < 3 + advance - 1; ++x) EXPECT_EQ(rasterAlpha(*r, x, r->H - 4), 255) << x;
    // The colour fills clear pixels as well, and the shape of the text is in alpha alone.
    for (size_t i = 0; i < r->Pixels.size(); i += 4) {
        ASSERT_EQ(r->Pixels[i], 122);
        ASSERT_EQ(r->Pixels[i + 1], 122);
        ASSERT_EQ(r->Pixels[i + 2], 122);
    }
    EXPECT_EQ(rasterAlpha(*r, 0, 0), 0);
}

TEST_F(TitleRaster, SingleLinesAreCachedByFontTextAndColour) {
    const TitleTextRaster* first = makeTitleTextRaster("ŁÓDŹ", pack.MetaFont, kGrey, kGrey, kGrey);
    const TitleTextRaster* again = makeTitleTextRaster("ŁÓDŹ", pack.MetaFont, kGrey, kGrey, kGrey);
    // The same pointer, not just equal pixels: the second call returns the cached raster and draws
    // nothing.
    EXPECT_EQ(first, again);
    EXPECT_EQ(fakeTitle.Draws.size(), 1u);
    EXPECT_EQ(fakeTitle.Draws[0].Runs.at(0).Text, u"ŁÓDŹ");
    EXPECT_EQ(first->W, 4 * glyphAdvance(33) + 6);
    EXPECT_EQ(titleState.RasterCache.count(titleRasterKey("ŁÓDŹ", pack.MetaFont, kGrey, kGrey, kGrey)), 1u);

    // Changes the colour alone, and the next line the font alone. Each is part of the key, so each
    // costs a draw and an entry.
    makeTitleTextRaster("ŁÓDŹ", pack.MetaFont, 1, 1, 1);
    makeTitleTextRaster("ŁÓDŹ", pack.MainFont, kGrey, kGrey, kGrey);
    EXPECT_EQ(fakeTitle.Draws.size(), 3u);
    EXPECT_EQ(titleState.RasterCache.size(), 3u);
}

TEST_F(TitleRaster, NoSingleLineWithoutTextFontDeviceOrBitmap) {
    EXPECT_EQ(makeTitleTextRaster("", pack.MetaFont, 1, 1, 1), nullptr);
    EXPECT_EQ(makeTitleTextRaster("A", 0, 1, 1, 1), nullptr);
    fakeTitle.FailDraw = true;
    EXPECT_EQ(makeTitleTextRaster("A", pack.MetaFont, 1, 1, 1), nullptr);
    EXPECT_TRUE(titleState.RasterCache.empty());  // a failure is not remembered
    fakeTitle.FailDraw = false;
    fakeTitle.DeviceContext = false;
    EXPECT_EQ(makeTitleTextRaster("A", pack.MetaFont, 1, 1, 1), nullptr);
    // The one draw is the attempt that failed. The other three calls gave up before they reached
    // the platform.
    EXPECT_EQ(fakeTitle.Draws.size(), 1u);
}

TEST_F(TitleRaster, ThePlayersLineSharesOneBaselineWith29PixelGapsAroundTheV) {
    auto line = makeTitleMainLineRaster("ABC", "XY", pack);
    ASSERT_TRUE(line);
    const int white = 3 * 41, black = 2 * 41, v = 25, gap = 29;  // gap = trunc(83 * 0.36)
    // The 8 is a margin of 4 on each side. The width is 58 + 123 + 25 + 82 + 8 = 296.
    EXPECT_EQ(line->W, 2 * gap + white + v + black + 8);
    EXPECT_EQ(line->H, 95);  // MainHeight 83 + 12

    ASSERT_EQ(fakeTitle.Draws.size(), 1u);
    const FakeDraw& d = fakeTitle.Draws[0];
    EXPECT_EQ(d.Align, TitleTextAlign::Baseline);
    ASSERT_EQ(d.Runs.size(), 3u);
    EXPECT_EQ(d.Runs[0].Text, u"ABC");
    EXPECT_EQ(d.Runs[1].Text, u"v");
    EXPECT_EQ(d.Runs[2].Text, u"XY");
    EXPECT_EQ(d.Runs[0].Font, pack.MainFont);
    EXPECT_EQ(d.Runs[1].Font, pack.VFont);
    EXPECT_EQ(d.Runs[2].Font, pack.MainFont);
    // From the margin of 4 the "v" starts at 4 + 123 + 29 = 156 and the second name at 156 + 25 +
    // 29 = 210, ending at 292, 4 short of the width.
    EXPECT_EQ(d.Runs[0].X, 4);
    EXPECT_EQ(d.Runs[1].X - (d.Runs[0].X + white), gap);
    EXPECT_EQ(d.Runs[2].X - (d.Runs[1].X + v), gap);
    for (const TitleTextRun& run : d.Runs) EXPECT_EQ(run.Y, 90);  // MainHeight + 7

    // The names and the smaller "v" end on the same row: the baseline, 5
    // rows above the raster's bottom (95 - 90).
    const int vColumn = d.Runs[1].X, nameColumn = d.Runs[0].X;
    int vBottom = -1, nameBottom = -1, vTop = -1, nameTop = -1;
    // Runs upwards from the bottom row: the first row with ink is kept as the bottom, while the
    // top is overwritten until the last one.
    for (int y = 0; y < line->H; ++y) {
        if (rasterAlpha(*line, vColumn, y) && vBottom < 0) vBottom = y;
        if (rasterAlpha(*line, nameColumn, y) && nameBottom < 0) nameBottom = y;
        if (rasterAlpha(*line, vColumn, y)) vTop = y;
        if (rasterAlpha(*line, nameColumn, y)) nameTop = y;
    }
    EXPECT_EQ(vBottom, 5);
    EXPECT_EQ(nameBottom, 5);
    EXPECT_LT(vTop, nameTop);  // the "v" is smaller
    // White text: every pixel white, coverage in alpha.
    for (size_t i = 0; i < line->Pixels.size(); i += 4) ASSERT_EQ(line->Pixels[i] & line->Pixels[i + 1] & line->Pixels[i + 2], 255);
}

TEST_F(TitleRaster, ThePlayersLineKeepsALetterReachingBelowItsFiveRows) {
    // A window 1024 pixels high: names 78 pixels high, whose "Ç" reaches 12
    // rows below the baseline.
    fakeTitle.ClientHeight = 1024;
    initTitleFonts();
    // The handles from SetUp were deleted by the second initTitleFonts, so the pack has to be read
    // again.
    pack = titleState.FontPacks.at(0);
    ASSERT_EQ(pack.MainHeight, 78);
    const int depth = cedillaDepth(78);
    // Makes sure the letter really reaches past the usual 5 rows. Otherwise the test would pass
    // without trying the deeper raster.
    ASSERT_GT(depth, 5);

    auto line = makeTitleMainLineRaster("FRANÇOIS-ANDRÉ PHILIDOR", "ANONYMOUS", pack);
    ASSERT_TRUE(line);
    // The baseline lies at row 78 + 7 = 85 from the top, and below it come as many rows as the
    // cedilla is deep.
    EXPECT_EQ(line->H, 78 + 7 + depth) << "the raster ends with the cedilla";
    ASSERT_EQ(fakeTitle.Draws.size(), 1u);
    // The drawing area has to be taller than the result, because the depth of the ink is known
    // only once the text is drawn. The spare rows are then cut away.
    EXPECT_GE(fakeTitle.Draws[0].H, 78 + 7 + fontDescent(78)) << "drawn with room for the font's descent";
    // The cedilla's column has ink in every row from the raster's bottom up
    // to the baseline and beyond.
    const int column = fakeTitle.Draws[0].Runs[0].X + 4 * glyphAdvance(78);  // "Ç" is the fifth letter
    // Rows 0 to depth - 1 lie under the baseline and row depth is the first above it, so the check
    // also covers the join with the letter.
    for (int y = 0; y <= depth; ++y) EXPECT_GT(rasterAlpha(*line, column, y), 0) << "row " << y;

    // Names without such a letter keep the usual 5 rows under the baseline.
    line = makeTitleMainLineRaster("FRANCOIS-ANDRE PHILIDOR", "ANONYMOUS", pack);
    ASSERT_TRUE(line);
    // 78 + 7 + 5 = 90: the rows under the baseline are not cut below 5, even where they hold no
    // ink.
    EXPECT_EQ(line->H, 78 + 12);
    EXPECT_EQ(coveredRows(*line).first, 5);
}

TEST_F(TitleRaster, ThePlayersLineLeavesOutEmptyPieces) {
    auto line = makeTitleMainLineRaster("ANONYMOUS", "", pack);
    ASSERT_TRUE(line);
    ASSERT_EQ(fakeTitle.Draws.size(), 1u);
    // An empty name adds no run, but the "v" stays although nothing follows it.
    ASSERT_EQ(fakeTitle.Draws[0].Runs.size(), 2u);  // the name and the "v"
    EXPECT_EQ(fakeTitle.Draws[0].Runs[0].Text, u"ANONYMOUS");
    EXPECT_EQ(fakeTitle.Draws[0].Runs[1].Text, u"v");

    TitleFontPack noV = pack;
    // A missing "v" font drops that run alone, and the two names are still drawn.
    noV.VFont = 0;
    // Forgets the earlier draw, so that index 0 is the line made next.
    fakeTitle.Draws.clear();
    ASSERT_TRUE(makeTitleMainLineRaster("TAL", "BOTVINNIK", noV));
    ASSERT_EQ(fakeTitle.Draws.at(0).Runs.size(), 2u);
    EXPECT_EQ(fakeTitle.Draws[0].Runs[1].Text, u"BOTVINNIK");
}

TEST_F(TitleRaster, WithoutAMetaLineTheTitleIsThePlayersLine) {
    auto line = makeTitleMainLineRaster("ANDERSSEN", "KIESERITZKY", pack);
    auto title = composeTitleRaster("ANDERSSEN", "KIESERITZKY", "", pack);
    ASSERT_TRUE(line);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->W, line->W);
    EXPECT_EQ(title->H, line->H);
    EXPECT_EQ(title->Pixels, line->Pixels);
    // The players' line is handed to the caller and not cached. Without a meta line the cache
    // therefore stays empty.
    EXPECT_TRUE(titleState.RasterCache.empty());
}

// Composes the title and checks it against its two lines made alone: the
// grey line at the bottom, the gap, the players' line above, each centred,
// nothing anywhere else. Returns the widths of both lines.
std::pair<int, int> expectComposedTitle(const TitleFontPack& pack, const std::string& white,
                                        const std::string& black, const std::string& meta) {
    // The line and the title belong to this function, while the meta raster is a pointer into the
    // cache and must not be freed here.
    auto line = makeTitleMainLineRaster(white, black, pack);
    auto title = composeTitleRaster(white, black, meta, pack);
    const TitleTextRaster* m = makeTitleTextRaster(meta, pack.MetaFont, kGrey, kGrey, kGrey);
    if (!line || !title || !m) {
        ADD_FAILURE() << "no raster for " << white << " / " << black << " / " << meta;
        return {0, 0};
    }
    // 83 * 0.1 = 8.3 gives 8. The number holds for a main height of 83, so a caller with another
    // pack would need another gap.
    const int gap = 8;  // max(4, trunc(83 * 0.1))
    EXPECT_EQ(title->W, std::max(line->W, m->W));
    EXPECT_EQ(title->H, line->H + gap + m->H);
    // Whole-number halves: when the widths differ by 5, 2 columns are left free on the left and 3
    // on the right. The wider line starts at column 0.
    const int metaColumn = (title->W - m->W) / 2, lineColumn = (title->W - line->W) / 2;
    EXPECT_TRUE(holdsAt(*title, *m, 0, metaColumn));
    EXPECT_TRUE(holdsAt(*title, *line, m->H + gap, lineColumn));
    for (int y = 0; y < title->H; ++y) {
        const bool metaRow = y < m->H, lineRow = y >= m->H + gap;
        // In a gap row both limits are the title's width, so each column counts as outside and has
        // to be clear.
        const int from = metaRow ? metaColumn : lineRow ? lineColumn : title->W;
        const int to = metaRow ? metaColumn + m->W : lineRow ? lineColumn + line->W : title->W;
        for (int x = 0; x < title->W; ++x) {
            if (x < from || x >= to) {
                EXPECT_EQ(rasterAlpha(*title, x, y), 0) << x << ", " << y;
            }
        }
    }
    return {line->W, m->W};
}

TEST_F(TitleRaster, TheMetaLineSitsBelowThePlayersLineBothCentred) {
    const auto [lineWidth, metaWidth] = expectComposedTitle(pack, "ANDERSSEN", "KIESERITZKY", "LONDON · 1851");
    // Confirms that the names are the wider line here, so it is the meta line that gets moved to
    // the centre.
    EXPECT_LT(metaWidth, lineWidth);
}

TEST_F(TitleRaster, AMetaLineWiderThanThePlayersWidensTheTitle) {
    const auto [lineWidth, metaWidth] =
        expectComposedTitle(pack, "A", "B", "LONDON CHESS CLUB CHAMPIONSHIP · LONDON, ENGLAND · 1851");
    // The opposite case: the title takes the meta line's width and the players' line is moved in.
    EXPECT_GT(metaWidth, lineWidth);
}

TEST_F(TitleRaster, AFailedMetaLineLeavesThePlayersLine) {
    TitleFontPack noMeta = pack;
    // A meta line without a font is treated like an empty one: the title keeps the size and pixels
    // of the players' line.
    noMeta.MetaFont = 0;
    auto title = composeTitleRaster("TAL", "BOTVINNIK", "MOSCOW · 1960", noMeta);
    auto line = makeTitleMainLineRaster("TAL", "BOTVINNIK", noMeta);
    ASSERT_TRUE(title && line);
    EXPECT_EQ(title->Pixels, line->Pixels);

    fakeTitle.FailDraw = true;
    // When drawing itself fails, the players' line is lost too, and then there is no title at all.
    EXPECT_FALSE(composeTitleRaster("TAL", "BOTVINNIK", "MOSCOW · 1960", pack));
}

}  // namespace

// A plain TEST, since the rects are worked out from pixels alone and need neither fonts nor the
// fake platform.
TEST(TitleInk, BandsOfRowsWithInkEachTrimmedToItsColumns) {
    // Rasters drawn as text, rows from the top; '#' holds ink. Rects count
    // rows from the bottom.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<TitleTexelRect> ink;
    };
    // A rect is left, bottom, right, top, with right and top one past the ink: a texel in column
    // 2, row 1 gives {2, 1, 3, 2}. Bands are listed from the bottom up, and a row without ink
    // parts them. With "two lines apart" the lowest row gives {0, 0, 8, 1}, row 1 is empty, and
    // rows 2 and 3 give {2, 2, 5, 4}.
    const Case cases[] = {
        {"nothing", {"....", "...."}, {}},
        {"one texel", {"....", "..#.", "...."}, {{2, 1, 3, 2}}},
        {"one band over touching rows", {".#..", "...#", "#..."}, {{0, 0, 4, 3}}},
        {"two lines apart",
         {"..##....", "..#.#...", "........", "#......#"},
         {{0, 0, 8, 1}, {2, 2, 5, 4}}},
        {"an accent standing apart", {"..#..", ".....", "#####"}, {{0, 0, 5, 1}, {2, 2, 3, 3}}},
    };
    for (const Case& c : cases) {
        TitleTextRaster r;
        r.H = static_cast<int>(c.rows.size());
        // The first row sets the width, so all rows of a case have to be equally long.
        r.W = static_cast<int>(c.rows[0].size());
        // Starts with 255 in every channel and then sets alpha texel by texel. The colour stays
        // 255 in clear texels too, so taking colour for ink would fail the cases.
        r.Pixels.assign(size_t(r.W) * r.H * 4, 255);
        // Turns the picture upside down for storage: in a raster 4 rows high, the top string goes
        // to row 3 and the last one to row 0.
        for (int i = 0; i < r.H; ++i)
            for (int x = 0; x < r.W; ++x)
                r.Pixels[(size_t(r.H - 1 - i) * r.W + x) * 4 + 3] = c.rows[i][x] == '#' ? 200 : 0;
        EXPECT_EQ(titleInkRects(r), c.ink) << c.what;
    }
}
