#pragma once
// The title overlay's one state record: the installed font, the title fonts,
// the cache of single-line rasters, the GL texture of the current title,
// where that title is placed on screen and which game it belongs to.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/frame_description.h"
#include "host/gl_api.h"
#include "title/title_platform.h"

// The three GDI fonts of a title. The list bases are always 0: text is drawn
// through rasters, never through GL display lists.
struct TitleFontPack {
    TitleFont MainFont = 0;   // the players' names
    uintptr_t MainBase = 0;
    TitleFont VFont = 0;      // the small "v" between the names
    uintptr_t VBase = 0;
    TitleFont MetaFont = 0;   // event, place and year beneath
    uintptr_t MetaBase = 0;
    int32_t MainHeight = 0;   // character heights in pixels
    int32_t VHeight = 0;
    int32_t MetaHeight = 0;
    // The move line and the evaluation bar's mate text, in the condensed
    // face (it has lower-case letters, which tell "bxc4" from "Bxc4"); made
    // when the first move is shown.
    TitleFont MoveFont = 0;
    int32_t MoveHeight = 0;
};

// Coverage of drawn text as RGBA, 8 bits a channel; rows run upwards from
// the bottom of the text (row 0), as GL reads a texture.
struct TitleTextRaster {
    int W = 0;
    int H = 0;
    std::vector<uint8_t> Pixels;  // W * H * 4 bytes
};

// Where the current game's title sits, computed once per game from the first
// frame that shows it. Window pixels, origin at the bottom-left corner.
struct TitlePlacement {
    int64_t X = 0;      // centre
    int64_t Y = 0;
    double Scale = 0;   // factor on the texture's size
    bool Init = false;  // placement done for this game
    int Width = 0;      // the view it was placed in
    int Height = 0;
};

// A font for the letters a title font lacks: `Face` at the height and
// weight of `Primary`. Font 0 when the system has no such face.
struct TitleFallbackFont {
    TitleFont Primary = 0;
    std::u16string Face;
    TitleFont Font = 0;
};

// A line of text in a GL texture of its own (the move line, the bar's mate
// text), kept by its key until a different text is wanted.
struct TitleLineTexture {
    GLuint Texture = 0;  // 0 = none
    int Width = 0;
    int Height = 0;
    std::string Key;  // font handle|text
    std::vector<TitleTexelRect> Ink;  // the parts of the texture that hold ink
};

struct TitleState {
    uintptr_t EmbeddedFontHandle = 0;  // the private installation of the font; 0 = none
    uintptr_t EmbeddedFallbackFontHandle = 0;  // the same for the condensed face of other scripts
    std::vector<TitleFontPack> FontPacks;  // empty, or the one pack in use
    // The fallback fonts made so far for the pack's fonts, each face tried
    // once per font.
    std::vector<TitleFallbackFont> FallbackFonts;
    std::unordered_map<std::string, TitleTextRaster> RasterCache;  // single lines by raster key
    GLuint Texture = 0;  // the composed title; 0 = none
    int TextureWidth = 0;
    int TextureHeight = 0;
    std::string TextureKey;  // white|black|meta|main font handle
    // The parts of the texture that hold ink, the only parts drawn: each
    // band of rows with ink (a line of the title, or accents standing
    // apart), trimmed to the columns that hold ink in it.
    std::vector<TitleTexelRect> TextureInk;
    TitlePlacement Placement;
    // With several monitors of different sizes, the placements in the views
    // whose size differs from the first one's.
    std::vector<TitlePlacement> OtherPlacements;
    // The chess.Game.Serial the texture, rasters and placement belong to; a
    // different serial means a new game has started since.
    int64_t GameSerial = 0;
    // The game time of the latest frame of this game in which the title was
    // due; negative before the first. When the game's last move is made or
    // its ending begins, the title fades out from this time.
    double DueUntil = -1;
    // The move line: its text, the game time it began to show (its fade
    // starts there) and its texture.
    std::string MoveLineText;
    double MoveLineSince = 0;
    TitleLineTexture MoveLineTexture;
    // The evaluation bar's mate text ("M3").
    TitleLineTexture MateTexture;
};

extern TitleState titleState;

// Forgets everything without releasing anything (for tests, between cases).
void resetTitleState();
