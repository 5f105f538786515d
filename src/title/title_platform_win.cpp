// The title's platform table on Windows: GDI through the Win32 function
// table, on the saver window's device context.
#include <cstring>

#include "host/gl_context.h"
#include "host/win_api.h"
#include "title/title_platform.h"

namespace {

// Implements the title's font and text operations with GDI and hands them out as one function
// table. Font handles cross that table as plain numbers, with 0 for none, and are cast back to GDI
// handles here. Queries select the font into the window's device context just for one call, while
// drawing happens in a temporary memory bitmap whose pixels are copied out. The text functions
// read the device context from the shared record on each call and report failure when it is null.
HFONT asFont(TitleFont font) { return reinterpret_cast<HFONT>(font); }

// The context is the saver's GL context record: its window and device context.
const GlContextState& contextOf(void* context) { return *static_cast<const GlContextState*>(context); }

bool hasDeviceContext(void* context) { return contextOf(context).DeviceContext != nullptr; }
bool hasGlContext(void* context) { return contextOf(context).RenderContext != nullptr; }

// Returns 0 both without a window and when the query fails, so 0 means the height is unknown.
int clientHeight(void* context) {
    const HWND window = contextOf(context).Window;
    if (!window) return 0;
    RECT r{};
    if (!win.GetClientRect(window, &r)) return 0;
    return r.bottom - r.top;
}

// Yields 0 when GDI refuses the data, a value that removeFontResource skips.
uintptr_t addFontResource(void*, const unsigned char* data, size_t size) {
    DWORD fonts = 0;
    // The call copies the data; it never writes to it.
    HANDLE h = win.AddFontMemResourceEx(const_cast<unsigned char*>(data), static_cast<DWORD>(size), nullptr, &fonts);
    return reinterpret_cast<uintptr_t>(h);
}

void removeFontResource(void*, uintptr_t handle) {
    if (handle) win.RemoveFontMemResourceEx(reinterpret_cast<HANDLE>(handle));
}

TitleFont createFont(void*, const std::u16string& face, int weight, int height) {
    const std::wstring name(face.begin(), face.end());
    // A negative height asks GDI for the character height without internal leading: 40 is passed
    // as -40. Antialiased quality gives the grey edge pixels that later become partial alpha.
    HFONT f = win.CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                              CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_ROMAN, name.c_str());
    return reinterpret_cast<TitleFont>(f);
}

void deleteFont(void*, TitleFont font) {
    if (font) win.DeleteObject(asFont(font));
}

// Runs `use` with `font` selected into the window's device context, and
// selects the previous font back.
template <typename Use>
void withFontSelected(HDC dc, TitleFont font, Use use) {
    HGDIOBJ previous = win.SelectObject(dc, asFont(font));
    use();
    // SelectObject returns null when the selection failed; then there is nothing to put back.
    if (previous) win.SelectObject(dc, previous);
}

// Names the face GDI actually selected, which can differ from the one createFont asked for,
// because GDI substitutes a face it does not have.
std::u16string fontFace(void* context, TitleFont font) {
    const HDC dc = contextOf(context).DeviceContext;
    if (!dc || !font) return {};
    wchar_t face[LF_FACESIZE] = {};
    int length = 0;
    withFontSelected(dc, font, [&] { length = win.GetTextFaceW(dc, LF_FACESIZE, face); });
    if (length <= 0) return {};
    // GDI's returned length counts the terminating null, so it serves only as a success test and
    // the name is cut at the terminator.
    return std::u16string(face, face + wcsnlen(face, LF_FACESIZE));
}

int fontDescent(void* context, TitleFont font) {
    const HDC dc = contextOf(context).DeviceContext;
    if (!dc || !font) return 0;
    TEXTMETRICW metrics{};
    BOOL ok = FALSE;
    withFontSelected(dc, font, [&] { ok = win.GetTextMetricsW(dc, &metrics); });
    return ok ? metrics.tmDescent : 0;
}

bool glyphsPresent(void* context, TitleFont font, const std::u16string& text, std::vector<bool>* present) {
    const HDC dc = contextOf(context).DeviceContext;
    if (!dc || !font || text.empty()) return false;
    const std::wstring units(text.begin(), text.end());
    std::vector<WORD> glyphs(units.size(), 0);
    DWORD done = GDI_ERROR;
    withFontSelected(dc, font, [&] {
        done = win.GetGlyphIndicesW(dc, units.c_str(), static_cast<int>(units.size()), glyphs.data(),
                                    GGI_MARK_NONEXISTING_GLYPHS);
    });
    // `present` is written only past this point; on failure the caller's vector keeps its old
    // contents.
    if (done == GDI_ERROR) return false;
    present->assign(glyphs.size(), false);
    // GGI_MARK_NONEXISTING_GLYPHS makes GDI store 0xFFFF for a missing glyph. The result has one
    // flag per UTF-16 unit, not per character.
    for (size_t i = 0; i < glyphs.size(); ++i) (*present)[i] = glyphs[i] != 0xFFFF;
    return true;
}

bool textExtent(void* context, TitleFont font, const std::u16string& text, int* cx, int* cy) {
    const HDC dc = contextOf(context).DeviceContext;
    if (!dc || !font) return false;
    const std::wstring units(text.begin(), text.end());
    SIZE size{};
    BOOL ok = FALSE;
    withFontSelected(dc, font, [&] {
        ok = win.GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size);
    });
    if (!ok) return false;
    *cx = size.cx;
    *cy = size.cy;
    return true;
}

// A memory device context holding a top-down 32-bit DIB section; everything
// it selected is put back and released when it goes out of scope.
struct TextBitmap {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    // Only the font the context started with, not the ones selected between runs.
    HGDIOBJ previousFont = nullptr;
    // Memory owned by the bitmap; invalid once the bitmap is deleted.
    void* bits = nullptr;

    // May fail halfway: the destructor releases whatever was already made.
    bool create(HDC windowDc, int w, int h) {
        dc = win.CreateCompatibleDC(windowDc);
        if (!dc) return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;  // rows run from the top
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel rows need no padding, so the image is exactly w * h * 4 bytes.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap = win.CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits) return false;
        previousBitmap = win.SelectObject(dc, bitmap);
        return true;
    }

    void selectFont(HFONT font) {
        HGDIOBJ previous = win.SelectObject(dc, font);
        // With fonts A then B, the second call returns A, which must not replace the original.
        if (!previousFont) previousFont = previous;
    }

    // Originals go back first, because GDI does not delete a bitmap that is still selected into a
    // context.
    ~TextBitmap() {
        if (dc && previousFont) win.SelectObject(dc, previousFont);
        if (dc && previousBitmap) win.SelectObject(dc, previousBitmap);
        if (bitmap) win.DeleteObject(bitmap);
        if (dc) win.DeleteDC(dc);
    }
};

bool drawText(void* context, int w, int h, TitleTextAlign align, const std::vector<TitleTextRun>& runs,
              std::vector<uint8_t>* pixels) {
    const HDC windowDc = contextOf(context).DeviceContext;
    if (!windowDc || w <= 0 || h <= 0) return false;
    TextBitmap bmp;
    if (!bmp.create(windowDc, w, h)) return false;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    std::memset(bmp.bits, 0, bytes);
    // The default opaque mode would fill each run's box with the background colour, which would
    // then count as coverage.
    win.SetBkMode(bmp.dc, TRANSPARENT);
    win.SetTextColor(bmp.dc, RGB(255, 255, 255));
    // A new context already aligns to the top left, so only Baseline needs a call; run.Y is then
    // the baseline.
    if (align == TitleTextAlign::Baseline) win.SetTextAlign(bmp.dc, TA_BASELINE);
    for (const TitleTextRun& run : runs) {
        if (!run.Font || run.Text.empty()) continue;
        bmp.selectFont(asFont(run.Font));
        const std::wstring units(run.Text.begin(), run.Text.end());
        win.TextOutW(bmp.dc, run.X, run.Y, units.c_str(), static_cast<int>(units.size()));
    }
    // GDI may batch drawing calls; the bits are read only after they are done.
    win.GdiFlush();
    const auto* src = static_cast<const uint8_t*>(bmp.bits);
    // Copied out here because `bmp` frees the bits on return.
    pixels->assign(src, src + bytes);
    return true;
}

}  // namespace

// The entries are positional and must follow the member order of TitlePlatform. The context is the
// record's address, so the table sees a window or device context set later.
TitlePlatform windowsTitlePlatform() {
    return TitlePlatform{&glContext, hasDeviceContext, hasGlContext, clientHeight, addFontResource, removeFontResource,
                         createFont, deleteFont,  fontFace,     fontDescent,  glyphsPresent,   textExtent,
                         drawText};
}
