#pragma once
// What decides the saver's pixel format: whether the OpenGL renderer is a
// software one (where multisampling costs more than it is worth) and the
// attributes of the multisampled format asked of WGL_ARB_pixel_format.
#include <array>
#include <string_view>

// Samples per pixel of the multisampled format.
constexpr int kSmoothEdgeSamples = 4;

// True for the renderers that draw on the processor: Microsoft's
// "GDI Generic" and Mesa's llvmpipe, softpipe and swrast.
bool isSoftwareRenderer(std::string_view glRenderer);

// True when the space-separated extension list names `extension` exactly.
bool hasExtension(std::string_view extensions, std::string_view extension);

// The zero-terminated attribute list for wglChoosePixelFormatARB: a
// double-buffered RGBA window format, 24-bit colour, 24-bit depth, 8-bit
// stencil (as the ordinary format), with `samples` samples per pixel.
std::array<int, 21> multisampledFormatAttributes(int samples);
