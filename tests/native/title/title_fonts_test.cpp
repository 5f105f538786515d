// The title's fonts: sizes from the window height, one pack at a time, the
// embedded font installed once, the "Segoe UI" fallback, and release.
#include <gtest/gtest.h>

#include "fake_title_platform.h"
#include "frame_at.h"
#include "gl_recorder.h"
#include "title/embedded_font.h"
#include "title/title_draw.h"
#include "title/title_font_fallback.h"
#include "title/title_fonts.h"

namespace {
using namespace title_test;

// A window height in pixels and the heights expected for the names, the "v" and the meta line, in
// that order.
struct SizeCase {
    int ClientHeight;
    TitleFontSizes Expected;
};

class TitleFontSizing : public ::testing::TestWithParam<SizeCase> {};

// Each size is limited on its own. At a height of 300, 300 / 13 gives 23, which is raised to 26,
// while the "v" and the meta line stop at 18 and 15. A height of 0 ends at the same lowest sizes,
// so a window without a height still gets usable fonts.
TEST_P(TitleFontSizing, FollowTheClientHeightWithinLimits) {
    const SizeCase& c = GetParam();
    const TitleFontSizes s = titleFontSizes(c.ClientHeight);
    EXPECT_EQ(s.Main, c.Expected.Main);
    EXPECT_EQ(s.V, c.Expected.V);
    EXPECT_EQ(s.Meta, c.Expected.Meta);
}

INSTANTIATE_TEST_SUITE_P(Heights, TitleFontSizing,
                         ::testing::Values(SizeCase{1080, {83, 50, 33}},  // 1080 / 13
                                           SizeCase{300, {26, 18, 15}},   // 23 raised; v and meta raised
                                           SizeCase{1440, {90, 54, 36}},  // 110 lowered
                                           SizeCase{240, {26, 18, 15}},   // a preview window
                                           SizeCase{0, {26, 18, 15}}));

using TitleFonts = TitleFixture;

TEST_F(TitleFonts, OnePackOfThreeBebasNeueFontsSizedFromTheWindow) {
    // The height has to be set before initTitleFonts, which works out the sizes as it makes the
    // fonts.
    fakeTitle.ClientHeight = 1080;
    initTitleFonts();
    ASSERT_EQ(titleState.FontPacks.size(), 1u);
    const TitleFontPack& p = titleState.FontPacks[0];
    EXPECT_EQ(p.MainHeight, 83);
    EXPECT_EQ(p.VHeight, 50);
    EXPECT_EQ(p.MetaHeight, 33);
    EXPECT_EQ(p.MainBase, 0u);
    EXPECT_EQ(p.VBase, 0u);
    EXPECT_EQ(p.MetaBase, 0u);
    // Three fonts and no more: fallback faces are not made ahead of the text that needs them.
    ASSERT_EQ(fakeTitle.Fonts.size(), 3u);
    const TitleFont fonts[] = {p.MainFont, p.VFont, p.MetaFont};
    const int heights[] = {83, 50, 33};
    for (int i = 0; i < 3; ++i) {
        const FakeFont& f = fakeTitle.font(fonts[i]);
        EXPECT_EQ(f.Face, u"Bebas Neue");
        EXPECT_EQ(f.Weight, 700);
        EXPECT_EQ(f.Height, heights[i]);
    }
}

TEST_F(TitleFonts, MadeTwiceKeepOnePackAndDeleteTheFirstPacksFonts) {
    initTitleFonts();
    // A copy, since the second initTitleFonts replaces the pack in titleState and the old handles
    // are still needed below.
    const TitleFontPack first = titleState.FontPacks.at(0);
    fakeTitle.ClientHeight = 300;
    initTitleFonts();
    ASSERT_EQ(titleState.FontPacks.size(), 1u);
    for (TitleFont f : {first.MainFont, first.VFont, first.MetaFont}) EXPECT_TRUE(fakeTitle.font(f).Deleted);
    const TitleFontPack& second = titleState.FontPacks[0];
    for (TitleFont f : {second.MainFont, second.VFont, second.MetaFont}) {
        EXPECT_FALSE(fakeTitle.font(f).Deleted);
        EXPECT_NE(f, first.MainFont);
    }
    EXPECT_EQ(second.MainHeight, 26);
    // Three deleted and three live fonts: the fake's list also counts the released ones.
    EXPECT_EQ(fakeTitle.Fonts.size(), 6u);
}

TEST_F(TitleFonts, TheEmbeddedFontsAreInstalledOncePerProcess) {
    initTitleFonts();
    initTitleFonts();
    installEmbeddedFonts();
    EXPECT_EQ(fakeTitle.FontResourcesAdded, 1) << "the condensed face waits for a letter the title font lacks";
    // Latin text is covered by the title font, so splitting it leaves the count at 1.
    titleTextPieces(u"KARPOV", titleState.FontPacks.at(0).MainFont);
    EXPECT_EQ(fakeTitle.FontResourcesAdded, 1);
    titleTextPieces(u"ЯН", titleState.FontPacks.at(0).MainFont);
    // The meta font gets a fallback font of its own, but the face behind it is already installed:
    // two fonts, one more resource.
    titleTextPieces(u"ЯН", titleState.FontPacks.at(0).MetaFont);
    EXPECT_EQ(fakeTitle.FontResourcesAdded, 2);
    // The whole TrueType files are handed over: sfnts of version 1.0.
    ASSERT_EQ(fakeTitle.Added.size(), 2u);
    // The pairs compare the pointer and the byte count, so the embedded data itself has to be
    // handed over, in the order of installation.
    EXPECT_EQ(fakeTitle.Added[0], std::make_pair(bebasNeueRegularTtf, size_t{57676}));
    EXPECT_EQ(fakeTitle.Added[1], std::make_pair(robotoCondensedBoldTtf, size_t{145528}));
    for (const unsigned char* font : {bebasNeueRegularTtf, robotoCondensedBoldTtf}) {
        EXPECT_EQ(font[0], 0x00);
        EXPECT_EQ(font[1], 0x01);
        EXPECT_EQ(font[2], 0x00);
        EXPECT_EQ(font[3], 0x00);
    }

    removeEmbeddedFonts();
    removeEmbeddedFonts();
    // Two resources were added and two are removed. The second removal finds nothing left to take
    // out.
    EXPECT_EQ(fakeTitle.FontResourcesRemoved, 2);
}

TEST_F(TitleFonts, AFailedInstallationIsTriedAgainAndTheFontsStillMade) {
    fakeTitle.FailFontResource = true;
    initTitleFonts();
    EXPECT_EQ(titleState.FontPacks.size(), 1u);
    initTitleFonts();
    // The fake counts attempts, failed ones included. A failure is not taken for an installation,
    // so the second initTitleFonts tries again.
    EXPECT_EQ(fakeTitle.FontResourcesAdded, 2);
    removeEmbeddedFonts();
    // Nothing was installed, so there is nothing to remove even after two attempts.
    EXPECT_EQ(fakeTitle.FontResourcesRemoved, 0);
}

TEST_F(TitleFonts, AFaceThatCannotBeMadeFallsBackToSegoeUiBold) {
    // A failing face yields no font at all, unlike a missing face, for which the fake makes a font
    // in "Arial".
    fakeTitle.FailingFaces = {u"Bebas Neue"};
    // Asks for weight 400 so that the 700 found below can come from the fallback alone. The height
    // of 40 is carried over.
    auto [font, base] = createTitleFontBitmaps("Bebas Neue", 400, 40);
    ASSERT_NE(font, 0u);
    EXPECT_EQ(base, 0u);
    EXPECT_EQ(fakeTitle.font(font).Face, u"Segoe UI");
    EXPECT_EQ(fakeTitle.font(font).Weight, 700);
    EXPECT_EQ(fakeTitle.font(font).Height, 40);

    // No second try for "Segoe UI" itself, and none when both fail.
    fakeTitle.FailingFaces = {u"Bebas Neue", u"Segoe UI"};
    EXPECT_EQ(createTitleFontBitmaps("Bebas Neue", 700, 40).first, 0u);
    EXPECT_EQ(createTitleFontBitmaps("Segoe UI", 700, 40).first, 0u);
    // Still the one font from the first call, since failed attempts leave no record in the fake.
    EXPECT_EQ(fakeTitle.Fonts.size(), 1u);
}

TEST_F(TitleFonts, AFaceMadeInAnotherFaceFallsBackToSegoeUiBold) {
    // The system makes a font for a missing face too, in a face of its own.
    fakeTitle.MissingFaces = {u"Bebas Neue"};
    // Each of the three fonts first comes in "Arial", is recognised by its face as the wrong one,
    // deleted and made again in "Segoe UI".
    initTitleFonts();
    const TitleFontPack& pack = titleState.FontPacks.at(0);
    for (TitleFont font : {pack.MainFont, pack.VFont, pack.MetaFont}) {
        EXPECT_EQ(fakeTitle.font(font).Face, u"Segoe UI");
        EXPECT_EQ(fakeTitle.font(font).Weight, 700);
    }
    EXPECT_EQ(fakeTitle.font(pack.MainFont).Height, pack.MainHeight);
    // The fonts in the wrong face are not kept.
    for (const FakeFont& f : fakeTitle.Fonts) EXPECT_EQ(f.Deleted, f.Face == u"Arial");

    // "Segoe UI" itself is kept in whatever face it comes.
    fakeTitle.MissingFaces = {u"Bebas Neue", u"Segoe UI"};
    const TitleFont font = createTitleFontBitmaps("Bebas Neue", 700, 40).first;
    // There is no further face to try after "Segoe UI", so a font in a strange face is better than
    // a title without text.
    ASSERT_NE(font, 0u);
    EXPECT_EQ(fakeTitle.font(font).Face, u"Arial");
    EXPECT_FALSE(fakeTitle.font(font).Deleted);
}

TEST_F(TitleFonts, NothingIsMadeWithoutADeviceContextOrAHeight) {
    // A height of 0 is refused even while a device context is at hand.
    EXPECT_EQ(createTitleFontBitmaps("Bebas Neue", 700, 0).first, 0u);
    fakeTitle.DeviceContext = false;
    EXPECT_EQ(createTitleFontBitmaps("Bebas Neue", 700, 40).first, 0u);
    initTitleFonts();
    EXPECT_TRUE(titleState.FontPacks.empty());
    // Without a device context not even the embedded font is installed, so nothing is left behind
    // to release.
    EXPECT_EQ(fakeTitle.FontResourcesAdded, 0);
    EXPECT_TRUE(fakeTitle.Fonts.empty());
}

TEST_F(TitleFonts, CleanupReleasesFontsTextureAndCachedRasters) {
    initTitleFonts();
    startHistoricalGame("Adolf Anderssen v Lionel Kieseritzky", "Casual game", "London", "1851");
    advanceTitle(currentSettings, chess.Game, 1.0);
    // Drawing one frame of a running title fills both the texture and the raster cache. Without it
    // the cleanup would have nothing to prove itself on.
    drawGameTitleGL(frameAt(1.0, 0, CameraPose{{0, -9, 7}, {0, 0, 0}, 52}));
    ASSERT_NE(titleState.Texture, 0u);
    ASSERT_FALSE(titleState.RasterCache.empty());
    // Kept aside because the cleanup sets titleState.Texture to 0.
    const GLuint texture = titleState.Texture;

    // Starts a fresh record after the drawing, so the first call in it is the deletion and the
    // index 0 below can be relied on.
    installGlRecorder();
    cleanupTitleFonts();
    EXPECT_TRUE(titleState.FontPacks.empty());
    EXPECT_TRUE(titleState.RasterCache.empty());
    EXPECT_EQ(titleState.Texture, 0u);
    EXPECT_EQ(countGlCalls("DeleteTextures", 1), 1);
    // Argument 0 is the number of textures, 1, and argument 1 is the texture's name.
    EXPECT_EQ(glCalls().at(0).args.at(1), texture);
    for (const FakeFont& f : fakeTitle.Fonts) EXPECT_TRUE(f.Deleted);
    cleanupTitleFonts();  // twice is harmless
    // The first cleanup left the texture at 0, so the second sends no further deletion.
    EXPECT_EQ(countGlCalls("DeleteTextures"), 1);
}

}  // namespace
