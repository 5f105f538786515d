// The letters a title font lacks: which face each word and letter comes in,
// the fallback fonts made once and released, and text kept whole where the
// glyphs cannot be told.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fake_title_platform.h"
#include "title/title_font_fallback.h"
#include "title/title_fonts.h"

namespace {
using namespace title_test;

using TitleFontFallback = TitleFixture;

// Each piece as (face, text).
using FacedPieces = std::vector<std::pair<std::u16string, std::u16string>>;

// Looks each piece's font handle up in the fake platform, so the expectations can name faces
// instead of handles that depend on the order of creation.
FacedPieces facedPieces(const std::vector<TitleTextPiece>& pieces) {
    FacedPieces faced;
    for (const TitleTextPiece& p : pieces) faced.emplace_back(fakeTitle.font(p.Font).Face, p.Text);
    return faced;
}

// One text with the faces the system lacks while it is split. The expected pieces stand in text
// order, and joined together they give the text back unchanged.
struct PieceCase {
    const char* what;
    std::u16string text;
    std::vector<std::u16string> missingFaces;
    FacedPieces expected;
};

TEST_F(TitleFontFallback, LettersTheTitleFontLacksComeInTheFirstFallbackFaceThatHasThem) {
    // Leaves out the first fallback face, "Roboto Condensed", so it can still be made when the
    // others are missing. The two iterators come from two calls, so titleFallbackFaces() has to
    // return the same container both times.
    const std::vector<std::u16string> allFallbacks(titleFallbackFaces().begin() + 1, titleFallbackFaces().end());
    const PieceCase cases[] = {
        {"Latin stays in the title font", u"MÜLLER V ANAND", {}, {{u"Bebas Neue", u"MÜLLER V ANAND"}}},
        {"Cyrillic, with its space", u"ЯН НЕПОМНЯЩИЙ", {}, {{u"Roboto Condensed", u"ЯН НЕПОМНЯЩИЙ"}}},
        {"Greek", u"ΠΑΠΑΔΟΠΟΥΛΟΣ", {}, {{u"Roboto Condensed", u"ΠΑΠΑΔΟΠΟΥΛΟΣ"}}},
        {"a word keeps to one face though the title's font has some of its letters", u"ΔΑΦΝΗ Δ", {},
         {{u"Roboto Condensed", u"ΔΑΦΝΗ "}, {u"Bebas Neue", u"Δ"}}},
        {"a hyphen stays before the next script", u"KARPOV-ЯН", {},
         {{u"Bebas Neue", u"KARPOV-"}, {u"Roboto Condensed", u"ЯН"}}},
        {"Armenian in the first system face", u"ԼԵՎՈՆ ԱՐՈՆՅԱՆ", {}, {{u"Segoe UI", u"ԼԵՎՈՆ ԱՐՈՆՅԱՆ"}}},
        {"Arabic stays one piece, its space and marks included", u"مُحَمَّد علي", {}, {{u"Segoe UI", u"مُحَمَّد علي"}}},
        {"a missing face is passed over", u"丁立人", {u"Segoe UI"}, {{u"Microsoft YaHei", u"丁立人"}}},
        {"Latin, then Chinese", u"DING 丁立人", {}, {{u"Bebas Neue", u"DING "}, {u"Segoe UI", u"丁立人"}}},
        {"no face has it: the last resort in whatever face it comes", u"ԱՐ", allFallbacks,
         {{u"Arial", u"ԱՐ"}}},
        {"a word no face has whole goes letter by letter", u"ЯԱ", allFallbacks,
         {{u"Roboto Condensed", u"Я"}, {u"Arial", u"Ա"}}},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        installFakeTitlePlatform();
        // Set before initTitleFonts, so the pack's fonts and the fallback fonts made later meet
        // the same set of faces.
        fakeTitle.MissingFaces = c.missingFaces;
        initTitleFonts();
        const TitleFontPack pack = titleState.FontPacks.at(0);
        EXPECT_EQ(facedPieces(titleTextPieces(c.text, pack.MainFont)), c.expected);
        // A fallback piece has to match the main font in height and weight, or the line would
        // change size in the middle of a name.
        for (const TitleTextPiece& p : titleTextPieces(c.text, pack.MainFont)) {
            EXPECT_EQ(fakeTitle.font(p.Font).Height, pack.MainHeight);
            EXPECT_EQ(fakeTitle.font(p.Font).Weight, 700);
        }
    }
}

TEST_F(TitleFontFallback, FallbackFontsAreMadeOncePerFaceAndReleasedWithThePack) {
    initTitleFonts();
    const TitleFontPack pack = titleState.FontPacks.at(0);
    const size_t before = fakeTitle.Fonts.size();
    titleTextPieces(u"ЯН ԱՐ", pack.MainFont);
    // The same two scripts in reverse order: the fonts made by the first call have to be found
    // again whichever comes first.
    titleTextPieces(u"ԱՐ ЯН", pack.MainFont);
    EXPECT_EQ(fakeTitle.Fonts.size(), before + 2);  // "Roboto Condensed" and "Segoe UI", once each
    // The smaller meta font needs a "Roboto Condensed" of its own height, so the one made for the
    // main font cannot serve here.
    titleTextPieces(u"ЯН", pack.MetaFont);
    EXPECT_EQ(fakeTitle.Fonts.size(), before + 3);
    EXPECT_EQ(fakeTitle.Fonts.back().Height, pack.MetaHeight);
    cleanupTitleFonts();
    // The fake keeps the record of a deleted font, so the pack's fonts and the fallback fonts can
    // all be checked after the release.
    for (const FakeFont& f : fakeTitle.Fonts) EXPECT_TRUE(f.Deleted);
    EXPECT_TRUE(titleState.FallbackFonts.empty());
}

TEST_F(TitleFontFallback, TextIsOnePieceWhenTheGlyphsCannotBeToldOrTheFontIsNotThePacks) {
    initTitleFonts();
    const TitleFont main = titleState.FontPacks.at(0).MainFont;
    fakeTitle.GlyphsUnknown = true;
    EXPECT_EQ(titleTextPieces(u"ЯН", main), (std::vector<TitleTextPiece>{{main, u"ЯН"}}));
    // With the glyphs known again, the next check rests on the handle alone: 99 is no font of the
    // pack, and the text keeps it.
    fakeTitle.GlyphsUnknown = false;
    EXPECT_EQ(titleTextPieces(u"ЯН", 99), (std::vector<TitleTextPiece>{{99, u"ЯН"}}));
    // Empty text gives no piece at all, not one empty piece.
    EXPECT_TRUE(titleTextPieces(u"", main).empty());
}

}  // namespace
