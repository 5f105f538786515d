#pragma once
// Text rasters of the title: GDI draws each line white on black into an
// off-screen bitmap (through titlePlatform) and the glyph coverage becomes
// the alpha channel of an RGBA raster. Single lines are cached by font, text
// and colour in titleState.RasterCache; the players' line and the whole title are
// made once per game, when the title texture is built.
#include <cstdint>
#include <optional>
#include <string>

#include "title/title_state.h"

// Width of `text` (UTF-8) in `font`, in pixels. Without a font or a device
// context it is estimated from the character height and the byte count.
int32_t titleTextWidth(const std::string& text, TitleFont font, int height);

// "font|text|r,g,b" with the channels in 0..255.
std::string titleRasterKey(const std::string& text, TitleFont font, double red, double green, double blue);

// One line of text in one colour (channels in [0, 1]), with a 3-pixel margin
// around the text's extent. Returns the cached raster, or nullptr when the
// text is empty, there is no font or device context, or GDI fails. The
// pointer stays valid until titleState.RasterCache is replaced.
const TitleTextRaster* makeTitleTextRaster(const std::string& text, TitleFont font, double red,
                                                     double green, double blue);

struct TitleWidths {
    int32_t White = 0;  // the white player's name
    int32_t Black = 0;
    int32_t V = 0;      // the "v" between them
    int32_t Total = 0;  // names, "v" and the gaps on either side of the "v"
};
TitleWidths titleWidths(const TitleFontPack& pack, const std::string& whiteName,
                        const std::string& blackName);

// The players' line in white: white name, a smaller "v" on the same
// baseline, black name, with 5 rows under the baseline, or as many as a
// letter reaching further down needs. Not cached.
std::optional<TitleTextRaster> makeTitleMainLineRaster(const std::string& whiteName,
                                                       const std::string& blackName,
                                                       const TitleFontPack& pack);

// The whole title: the players' line above the grey meta line (when there
// is one), both centred horizontally.
std::optional<TitleTextRaster> composeTitleRaster(const std::string& whiteName,
                                                  const std::string& blackName,
                                                  const std::string& metaLine,
                                                  const TitleFontPack& pack);

// The parts of a raster that hold ink: every band of rows with some coverage
// (bands are separated by fully transparent rows), each trimmed to the
// columns with coverage in it; from the bottom band up.
std::vector<TitleTexelRect> titleInkRects(const TitleTextRaster& raster);
