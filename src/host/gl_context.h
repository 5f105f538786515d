#pragma once
// The saver window's OpenGL rendering context: creation, the handles every
// drawing function checks, and teardown.
#if !defined(_WIN32)
#error "gl_context.h is for the Windows build only"
#endif
#include <windows.h>

// The context's state record; all 0 while no context exists.
struct GlContextState {
    HDC DeviceContext = nullptr;  // the window's own device context (CS_OWNDC), kept for the run
    HGLRC RenderContext = nullptr;
    HWND Window = nullptr;  // the window that owns DeviceContext
    int Samples = 0;        // samples per pixel of a multisampled format; 0 for the ordinary one
    int StencilBits = 0;    // the stencil bits of the format set, as the system describes it
};

// What the saver asks of its pixel format beyond the ordinary one.
struct PixelFormatWish {
    // A multisampled format (smooth edges) where the renderer is a hardware
    // one that offers it through WGL_ARB_pixel_format and WGL_ARB_multisample.
    bool SmoothEdges = false;
    // Treats a software renderer as hardware, so that tests on one can take
    // the multisampled path too.
    bool SoftwareCountsAsHardware = false;
};

extern GlContextState glContext;

// The pixel format the saver asks for: double-buffered RGBA, 24-bit colour,
// 24-bit depth, 8-bit stencil.
PIXELFORMATDESCRIPTOR saverPixelFormatRequest();

// Gives `window` a current double-buffered OpenGL context, multisampled
// where `wish` asks for it and the renderer allows it (found with a
// throwaway window and context, since a window's pixel format is set only
// once), the ordinary format otherwise. Returns false, with everything it
// acquired released again, when any step fails.
bool initOpenGL(HWND window, const PixelFormatWish& wish = {});

// Releases the context and the device context. Safe to call when nothing
// was created, and any number of times.
void cleanupOpenGL();
