#include "title/title_font_fallback.h"

#include <algorithm>

#include "app/text_utf.h"
#include "title/embedded_font.h"

const std::vector<std::u16string>& titleFallbackFaces() {
    static const std::vector<std::u16string> faces = {
        u"Roboto Condensed",     // embedded: Latin, Cyrillic, Greek
        u"Segoe UI",             // Windows: Armenian, Georgian, Hebrew, Arabic
        u"Microsoft YaHei",      // Windows: Chinese
        u"Yu Gothic",            // Windows: Japanese
        u"Malgun Gothic",        // Windows: Korean
        u"Nirmala UI",           // Windows: the scripts of India
        u"Leelawadee UI",        // Windows: Thai, Lao
        u"Ebrima",               // Windows: Ethiopic and African scripts
        u"Arial Unicode MS",
        u"DejaVu Sans",          // Linux: Armenian, Georgian, Hebrew, Arabic
        u"Noto Sans",
        u"WenQuanYi Micro Hei",  // Linux: Chinese, Japanese, Korean
        u"Noto Sans CJK SC",
        u"Droid Sans Fallback",
    };
    return faces;
}

void installEmbeddedFallbackFont() {
    if (titleState.EmbeddedFallbackFontHandle == 0 && robotoCondensedBoldTtfSize != 0)
        titleState.EmbeddedFallbackFontHandle =
            titlePlatform.AddPrivateFont(titlePlatform.Context, robotoCondensedBoldTtf, robotoCondensedBoldTtfSize);
}

namespace {

// The character height of a font of the current pack; 0 for any other font.
int packFontHeight(TitleFont font) {
    for (const TitleFontPack& pack : titleState.FontPacks) {
        if (font == pack.MainFont) return pack.MainHeight;
        if (font == pack.VFont) return pack.VHeight;
        if (font == pack.MetaFont) return pack.MetaHeight;
    }
    return 0;
}

// The font of `face` made for `primary`, made on first use; 0 when the
// system has no such face. The last resort (an empty face) is "Segoe UI"
// in whatever face the system makes it.
TitleFont fallbackFont(TitleFont primary, int height, const std::u16string& face) {
    for (const TitleFallbackFont& f : titleState.FallbackFonts)
        if (f.Primary == primary && f.Face == face) return f.Font;
    // The embedded face is installed the first time a title needs it, which
    // keeps it out of the start of a run of Latin titles.
    if (face == titleFallbackFaces().front()) installEmbeddedFallbackFont();
    const std::u16string name = face.empty() ? utf8ToUtf16(kFallbackFace) : face;
    TitleFont font = titlePlatform.MakeFont(titlePlatform.Context, name, kTitleWeight, height);
    if (font != 0 && !face.empty() && titlePlatform.FontFace(titlePlatform.Context, font) != name) {
        titlePlatform.ReleaseFont(titlePlatform.Context, font);
        font = 0;
    }
    titleState.FallbackFonts.push_back({primary, face, font});
    return font;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// Characters that take the font of the piece they follow: spaces and
// punctuation, and the marks that combine with the letter before them.
bool followsPiece(char16_t u) {
    if (u < 0x80) return !((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'));
    return u == 0xA0 || (u >= 0x2000 && u <= 0x206F) || (u >= 0x0300 && u <= 0x036F) ||
           (u >= 0x0591 && u <= 0x05C7) || (u >= 0x064B && u <= 0x065F) || u == 0x0670;
}

// One candidate font for a line and which of its units it has glyphs for,
// asked once.
struct Candidate {
    TitleFont Font = 0;
    bool Asked = false;
    std::vector<bool> Present;
};

}  // namespace

std::vector<TitleTextPiece> titleTextPieces(const std::u16string& text, TitleFont font) {
    const int height = packFontHeight(font);
    if (text.empty()) return {};
    std::vector<bool> primary;
    if (font == 0 || height == 0 || !titlePlatform.GlyphsPresent ||
        !titlePlatform.GlyphsPresent(titlePlatform.Context, font, text, &primary) || primary.size() != text.size())
        return {{font, text}};
    if (std::all_of(primary.begin(), primary.end(), [](bool p) { return p; })) return {{font, text}};

    const std::vector<std::u16string>& faces = titleFallbackFaces();
    std::vector<Candidate> candidates(faces.size() + 1);
    candidates[0] = {font, true, primary};
    // Whether candidate k has glyphs for units [i, i + count).
    auto has = [&](size_t k, size_t i, size_t count) {
        Candidate& c = candidates[k];
        if (!c.Asked) {
            c.Asked = true;
            c.Font = fallbackFont(font, height, faces[k - 1]);
            if (c.Font == 0 || !titlePlatform.GlyphsPresent(titlePlatform.Context, c.Font, text, &c.Present) ||
                c.Present.size() != text.size())
                c.Present.assign(text.size(), false);
        }
        for (size_t j = i; j < i + count; ++j)
            if (!c.Present[j]) return false;
        return true;
    };

    std::vector<TitleTextPiece> pieces;
    auto append = [&](TitleFont chosen, size_t from, size_t count) {
        if (pieces.empty() || pieces.back().Font != chosen) pieces.push_back({chosen, u""});
        pieces.back().Text.append(text, from, count);
    };
    // The first candidate with glyphs for units [from, from + count); the
    // number of candidates when none has them all.
    auto first = [&](size_t from, size_t count) {
        size_t k = 0;
        while (k < candidates.size() && !has(k, from, count)) ++k;
        return k;
    };
    auto fontOf = [&](size_t k) {
        const TitleFont chosen = k < candidates.size() ? candidates[k].Font : fallbackFont(font, height, u"");
        return chosen != 0 ? chosen : font;
    };
    size_t current = 0;  // the candidate of the last piece
    for (size_t i = 0; i < text.size();) {
        if (followsPiece(text[i])) {
            if (pieces.empty() || current >= candidates.size() || !has(current, i, 1)) current = first(i, 1);
            append(fontOf(current), i, 1);
            ++i;
            continue;
        }
        // A word comes in one font where one has all its letters (a Greek
        // word keeps to one face even where the title's font has its "Δ").
        size_t end = i;
        while (end < text.size() && !followsPiece(text[end])) ++end;
        current = first(i, end - i);
        if (current < candidates.size()) {
            append(fontOf(current), i, end - i);
            i = end;
            continue;
        }
        // Otherwise letter by letter, a surrogate pair as one.
        while (i < end) {
            const size_t count = isHighSurrogate(text[i]) && i + 1 < end && isLowSurrogate(text[i + 1]) ? 2 : 1;
            current = first(i, count);
            append(fontOf(current), i, count);
            i += count;
        }
    }
    return pieces;
}
