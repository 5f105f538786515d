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
};

extern GlContextState glContext;

// The pixel format the saver asks for: double-buffered RGBA, 24-bit colour,
// 24-bit depth, 8-bit stencil.
PIXELFORMATDESCRIPTOR saverPixelFormatRequest();

// Gives `window` a current double-buffered OpenGL context. Returns false,
// with everything it acquired released again, when any step fails.
bool initOpenGL(HWND window);

// Releases the context and the device context. Safe to call when nothing
// was created, and any number of times.
void cleanupOpenGL();
