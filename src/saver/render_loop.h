#pragma once
// The saver's render loop on Windows: messages, the mouse exit and paced
// frames (the schedule itself is host/render_loop.h).
#if !defined(_WIN32)
#error "render_loop.h is for the Windows build only"
#endif
#include <windows.h>

// Pumps messages and draws paced frames until WM_QUIT arrives.
void runRenderLoop(HWND window);
