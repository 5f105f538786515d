#pragma once
// What the title needs from the system, as one table of functions: the
// saver's device and rendering contexts, the private installation of the
// embedded font, GDI fonts, text measurement and text drawn into an
// off-screen 32-bit bitmap. The title code itself is portable and calls only
// this table (and the GL table). On Windows title_platform_win.cpp fills it
// from the Win32 table; the unit tests fill it with a fake that draws
// deterministic coverage. Until a platform is installed every entry reports
// "nothing there" (no device context, no fonts, no bitmaps).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A GDI font handle (HFONT) as a pointer-sized number; 0 = none.
using TitleFont = uintptr_t;

// One piece of text drawn into the off-screen bitmap.
struct TitleTextRun {
    TitleFont Font = 0;
    int X = 0;
    int Y = 0;  // top edge of the text, or its baseline (TitleTextAlign::Baseline)
    std::u16string Text;
};

enum class TitleTextAlign { TopLeft, Baseline };

struct TitlePlatform {
    // The platform's own record, handed to each entry.
    void* Context = nullptr;
    // Whether the saver window's device context exists (GDI work needs it).
    bool (*HasDeviceContext)(void* context) = nullptr;
    // Whether the OpenGL rendering context exists (textures may be deleted).
    bool (*HasGlContext)(void* context) = nullptr;
    // Height of the saver window's client area in pixels; 0 without a window.
    int (*ClientHeight)(void* context) = nullptr;

    // Registers a TrueType file for this process only; returns the resource
    // handle, 0 on failure. RemovePrivateFont undoes it.
    uintptr_t (*AddPrivateFont)(void* context, const unsigned char* data, size_t size) = nullptr;
    void (*RemovePrivateFont)(void* context, uintptr_t handle) = nullptr;

    // CreateFontW for the title: character height `height` in pixels, the
    // given weight and face, antialiased TrueType output. 0 on failure.
    TitleFont (*MakeFont)(void* context, const std::u16string& face, int weight, int height) = nullptr;
    void (*ReleaseFont)(void* context, TitleFont font) = nullptr;

    // The face the system actually made `font` in: a font is made for any
    // face name, in another face when that one is missing. Empty when it
    // cannot be told.
    std::u16string (*FontFace)(void* context, TitleFont font) = nullptr;
    // How far the font's glyphs may reach below the baseline, in pixels; 0
    // when it cannot be told.
    int (*FontDescent)(void* context, TitleFont font) = nullptr;

    // Which UTF-16 units of `text` the font itself has a glyph for (one
    // entry per unit; no font linking, no substitution); false when it
    // cannot be told.
    bool (*GlyphsPresent)(void* context, TitleFont font, const std::u16string& text, std::vector<bool>* present) = nullptr;

    // Extent of `text` in `font` on the window's device context; false when
    // it cannot be measured.
    bool (*TextExtent)(void* context, TitleFont font, const std::u16string& text, int* cx, int* cy) = nullptr;

    // Draws the runs in white, with a transparent background, onto a w x h
    // bitmap cleared to black and hands back its pixels: w * h * 4 bytes,
    // blue, green, red, unused, rows from the top. False (and no pixels) when
    // any step fails; runs with no font or no text are skipped.
    bool (*DrawTextRuns)(void* context, int w, int h, TitleTextAlign align, const std::vector<TitleTextRun>& runs,
                         std::vector<uint8_t>* pixels) = nullptr;
};

// The platform in use; starts as nullTitlePlatform().
extern TitlePlatform titlePlatform;

// Every entry present, none of them with anything behind it.
TitlePlatform nullTitlePlatform();

#if defined(_WIN32)
// The table filled from the Win32 function table and the saver's contexts.
TitlePlatform windowsTitlePlatform();
#endif
