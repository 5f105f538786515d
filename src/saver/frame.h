#pragma once
// One frame of the saver window.
#if !defined(_WIN32)
#error "frame.h is for the Windows build only"
#endif
#include <windows.h>

// Draws one frame into the saver window and shows it.
void renderGLFrame(HWND window);
