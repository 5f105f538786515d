#include "title/title_raster.h"

#include <algorithm>
#include <cstring>

#include "app/clamp.h"
#include "app/text_utf.h"
#include "title/title_font_fallback.h"

namespace {
constexpr double kMetaGrey = 122.0 / 255.0;
constexpr int kLineMargin = 3;  // pixels around a single line
constexpr int kBelowBaseline = 5;  // rows of the players' line under its baseline

// Rounds to the nearest byte without clamping: 1.0 gives 255 and kMetaGrey gives 122. Callers keep
// c within 0 to 1 or clamp it first.
int32_t byteChannel(double c) { return static_cast<int32_t>(c * 255 + 0.5); }

// The text raster of a bitmap that GDI drew white on black: coverage is the
// brightest of blue, green and red; rows are turned to run upwards.
TitleTextRaster coverageRaster(int w, int h, const std::vector<uint8_t>& bgra, double red, double green,
                               double blue) {
    TitleTextRaster r;
    r.W = w;
    r.H = h;
    r.Pixels.assign(size_t(w) * size_t(h) * 4, 0);
    const auto r8 = static_cast<uint8_t>(byteChannel(clamp01(red)));
    const auto g8 = static_cast<uint8_t>(byteChannel(clamp01(green)));
    const auto b8 = static_cast<uint8_t>(byteChannel(clamp01(blue)));
    for (int i = 0; i < h; ++i) {
        const uint8_t* src = bgra.data() + size_t(i) * size_t(w) * 4;
        uint8_t* dst = r.Pixels.data() + size_t(h - 1 - i) * size_t(w) * 4;
        for (int j = 0; j < w; ++j, src += 4, dst += 4) {
            dst[0] = r8;
            dst[1] = g8;
            dst[2] = b8;
            dst[3] = std::max({src[0], src[1], src[2]});
        }
    }
    return r;
}

// Has GDI draw the runs into a w x h bitmap and turns it into a raster.
std::optional<TitleTextRaster> drawnRaster(int w, int h, TitleTextAlign align,
                                           const std::vector<TitleTextRun>& runs, double red, double green,
                                           double blue) {
    std::vector<uint8_t> bgra;
    if (!titlePlatform.DrawTextRuns(titlePlatform.Context, w, h, align, runs, &bgra)) return std::nullopt;
    if (bgra.size() != size_t(w) * size_t(h) * 4) return std::nullopt;
    return coverageRaster(w, h, bgra, red, green, blue);
}

// Removes the rows without coverage at the bottom of the raster, but keeps
// at least `minHeight` rows.
void dropEmptyBottomRows(TitleTextRaster& r, int minHeight) {
    int empty = 0;
    const size_t rowBytes = size_t(r.W) * 4;
    while (r.H - empty > minHeight) {
        const uint8_t* row = r.Pixels.data() + size_t(empty) * rowBytes;
        bool ink = false;
        for (size_t x = 3; x < rowBytes && !ink; x += 4) ink = row[x] != 0;
        if (ink) break;
        ++empty;
    }
    r.Pixels.erase(r.Pixels.begin(), r.Pixels.begin() + static_cast<std::ptrdiff_t>(size_t(empty) * rowBytes));
    r.H -= empty;
}

// A piece of a line with its measured extent and how far it reaches above
// its baseline.
struct MeasuredPiece {
    TitleTextPiece Piece;
    int Width = 0;
    int Height = 0;
    int Ascent = 0;
};

// The pieces of `text` in `font` with their extents; empty when one cannot
// be measured.
std::vector<MeasuredPiece> measuredPieces(const std::u16string& text, TitleFont font) {
    std::vector<MeasuredPiece> measured;
    for (TitleTextPiece& piece : titleTextPieces(text, font)) {
        int cx = 0, cy = 0;
        if (!titlePlatform.TextExtent(titlePlatform.Context, piece.Font, piece.Text, &cx, &cy)) return {};
        const int ascent = cy - titlePlatform.FontDescent(titlePlatform.Context, piece.Font);
        measured.push_back({std::move(piece), cx, cy, ascent});
    }
    return measured;
}

// Copies every row of `src` into `dst` from row `row`, starting at column `column`.
void blit(TitleTextRaster& dst, const TitleTextRaster& src, int row, int column) {
    for (int i = 0; i < src.H; ++i) {
        std::memcpy(dst.Pixels.data() + (size_t(row + i) * size_t(dst.W) + size_t(column)) * 4,
                    src.Pixels.data() + size_t(i) * size_t(src.W) * 4, size_t(src.W) * 4);
    }
}
}  // namespace

int32_t titleTextWidth(const std::string& text, TitleFont font, int height) {
    if (font == 0 || !titlePlatform.HasDeviceContext(titlePlatform.Context))
        return static_cast<int32_t>(0.52 * height * static_cast<double>(text.size()));
    int32_t width = 0;
    for (const MeasuredPiece& piece : measuredPieces(utf8ToUtf16(text), font)) width += piece.Width;
    return width;
}

std::string titleRasterKey(const std::string& text, TitleFont font, double red, double green, double blue) {
    return std::to_string(font) + "|" + text + "|" + std::to_string(byteChannel(red)) + "," +
           std::to_string(byteChannel(green)) + "," + std::to_string(byteChannel(blue));
}

const TitleTextRaster* makeTitleTextRaster(const std::string& text, TitleFont font, double red,
                                                     double green, double blue) {
    if (text.empty() || font == 0 || !titlePlatform.HasDeviceContext(titlePlatform.Context)) return nullptr;
    const std::string key = titleRasterKey(text, font, red, green, blue);
    if (auto it = titleState.RasterCache.find(key); it != titleState.RasterCache.end()) return &it->second;

    // The pieces stand on one baseline: each is drawn from its top, lowered
    // by how much less than the tallest it reaches above the baseline.
    const std::vector<MeasuredPiece> pieces = measuredPieces(utf8ToUtf16(text), font);
    if (pieces.empty()) return nullptr;
    int width = 0, ascent = 0, below = 0;
    for (const MeasuredPiece& p : pieces) {
        width += p.Width;
        ascent = std::max(ascent, p.Ascent);
        below = std::max(below, p.Height - p.Ascent);
    }
    const int w = width + 2 * kLineMargin, h = ascent + below + 2 * kLineMargin;
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<TitleTextRun> runs;
    int x = kLineMargin;
    for (const MeasuredPiece& p : pieces) {
        runs.push_back({p.Piece.Font, x, kLineMargin + ascent - p.Ascent, p.Piece.Text});
        x += p.Width;
    }
    std::optional<TitleTextRaster> raster = drawnRaster(w, h, TitleTextAlign::TopLeft, runs, red, green, blue);
    if (!raster) return nullptr;
    return &(titleState.RasterCache[key] = std::move(*raster));
}

TitleWidths titleWidths(const TitleFontPack& pack, const std::string& whiteName,
                        const std::string& blackName) {
    TitleWidths w;
    w.White = titleTextWidth(whiteName, pack.MainFont, pack.MainHeight);
    w.Black = titleTextWidth(blackName, pack.MainFont, pack.MainHeight);
    w.V = titleTextWidth("v", pack.VFont, pack.VHeight);
    const auto gap = static_cast<int32_t>(pack.MainHeight * 0.36);
    w.Total = 2 * gap + w.White + w.V + w.Black;
    return w;
}

std::optional<TitleTextRaster> makeTitleMainLineRaster(const std::string& whiteName,
                                                       const std::string& blackName,
                                                       const TitleFontPack& pack) {
    // Without the names' font nothing of the line could be drawn.
    if (pack.MainFont == 0 || !titlePlatform.HasDeviceContext(titlePlatform.Context)) return std::nullopt;
    const TitleWidths widths = titleWidths(pack, whiteName, blackName);
    const auto gap = static_cast<int32_t>(pack.MainHeight * 0.36);
    // Each name in its pieces (a letter the title's font lacks comes in a
    // fallback font), all on one baseline.
    std::vector<TitleTextRun> runs;
    int ascent = 0, descent = titlePlatform.FontDescent(titlePlatform.Context, pack.MainFont);
    auto add = [&](const std::string& text, TitleFont font, int x) {
        if (text.empty() || font == 0) return;
        for (const MeasuredPiece& p : measuredPieces(utf8ToUtf16(text), font)) {
            runs.push_back({p.Piece.Font, x, 0, p.Piece.Text});
            x += p.Width;
            ascent = std::max(ascent, p.Ascent);
            descent = std::max(descent, p.Height - p.Ascent);
        }
    };
    add(whiteName, pack.MainFont, 4);
    add("v", pack.VFont, widths.White + gap + 4);
    add(blackName, pack.MainFont, widths.White + widths.V + 2 * gap + 4);
    const int baseline = std::max(pack.MainHeight + 7, ascent + 1);
    for (TitleTextRun& run : runs) run.Y = baseline;
    // The line keeps kBelowBaseline rows under the baseline, and more where
    // a letter reaches further down ("Ç"): it is drawn with room for the
    // fonts' whole descent and then loses only the empty rows beyond those.
    const int w = widths.Total + 8, h = baseline + kBelowBaseline;
    const int drawnH = baseline + std::max(kBelowBaseline, descent + 1);
    if (w <= 0 || h <= 0) return std::nullopt;

    std::optional<TitleTextRaster> line = drawnRaster(w, drawnH, TitleTextAlign::Baseline, runs, 1, 1, 1);
    if (line) dropEmptyBottomRows(*line, h);
    return line;
}

std::optional<TitleTextRaster> composeTitleRaster(const std::string& whiteName,
                                                  const std::string& blackName,
                                                  const std::string& metaLine,
                                                  const TitleFontPack& pack) {
    const std::optional<TitleTextRaster> players = makeTitleMainLineRaster(whiteName, blackName, pack);
    if (!players) return std::nullopt;
    const TitleTextRaster* meta =
        metaLine.empty() ? nullptr : makeTitleTextRaster(metaLine, pack.MetaFont, kMetaGrey, kMetaGrey, kMetaGrey);
    const int gap = std::max(4, static_cast<int>(pack.MainHeight * 0.1));

    TitleTextRaster title;
    title.W = players->W;
    title.H = players->H;
    if (meta) {
        title.W = std::max(players->W, meta->W);
        title.H = players->H + gap + meta->H;
    }
    title.Pixels.assign(size_t(title.W) * size_t(title.H) * 4, 0);
    if (meta) {
        blit(title, *meta, 0, (title.W - meta->W) / 2);
        blit(title, *players, meta->H + gap, (title.W - players->W) / 2);
    } else {
        blit(title, *players, 0, (title.W - players->W) / 2);
    }
    return title;
}

std::vector<TitleTexelRect> titleInkRects(const TitleTextRaster& raster) {
    std::vector<TitleTexelRect> rects;
    const auto alpha = [&](int x, int y) { return raster.Pixels[(size_t(y) * size_t(raster.W) + size_t(x)) * 4 + 3]; };
    if (raster.Pixels.size() != size_t(raster.W) * size_t(raster.H) * 4) return rects;
    bool inBand = false;
    for (int y = 0; y < raster.H; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < raster.W; ++x)
            if (alpha(x, y) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) rects.push_back({first, y, last + 1, y + 1});
        inBand = true;
        TitleTexelRect& band = rects.back();
        band.X0 = std::min(band.X0, first);
        band.X1 = std::max(band.X1, last + 1);
        band.Y1 = y + 1;
    }
    return rects;
}
