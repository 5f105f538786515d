/*
 * Holds the decisions of the pixel format probe that need no system call. The probe in
 * gl_context_win.cpp normally turns away a software renderer first, then looks for the extensions,
 * then hands the attribute list to the driver.
 */
#include "host/pixel_format.h"

namespace {
// The WGL_ARB_pixel_format and WGL_ARB_multisample attribute names.
constexpr int kWglDrawToWindow = 0x2001;
constexpr int kWglAcceleration = 0x2003;
constexpr int kWglSupportOpenGL = 0x2010;
constexpr int kWglDoubleBuffer = 0x2011;
constexpr int kWglPixelType = 0x2013;
constexpr int kWglColorBits = 0x2014;
constexpr int kWglDepthBits = 0x2022;
constexpr int kWglStencilBits = 0x2023;
constexpr int kWglFullAcceleration = 0x2027;
constexpr int kWglTypeRgba = 0x202B;
constexpr int kWglSampleBuffers = 0x2041;
constexpr int kWglSamples = 0x2042;
}  // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
    if (glRenderer == "GDI Generic") return true;
    // Mesa's names are searched for inside the string, which may carry further details such as a
    // version.
    for (std::string_view mesa : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glRenderer.find(mesa) != std::string_view::npos) return true;
    return false;
}

bool hasExtension(std::string_view extensions, std::string_view extension) {
    if (extension.empty()) return false;
    for (size_t at = extensions.find(extension); at != std::string_view::npos;
         at = extensions.find(extension, at + 1)) {
        // In "WGL_ARB_pixel_format_float WGL_ARB_pixel_format" the hit at 0 ends at 20 on an
        // underscore and is refused; the search goes on and accepts the hit at 27.
        const size_t end = at + extension.size();
        const bool startsWord = at == 0 || extensions[at - 1] == ' ';
        const bool endsWord = end == extensions.size() || extensions[end] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Ten name and value pairs plus the closing 0 make 21, so a new pair raises the size by 2.
std::array<int, 21> multisampledFormatAttributes(int samples) {
    return {kWglDrawToWindow, 1,  kWglSupportOpenGL, 1, kWglDoubleBuffer, 1,       kWglPixelType,
            kWglTypeRgba,     kWglColorBits, 24,     kWglDepthBits,    24,      kWglStencilBits,
            8,                kWglSampleBuffers, 1,  kWglSamples,      samples, kWglAcceleration,
            kWglFullAcceleration, 0};
}
