#pragma once
// The saver's window: its class, its message handling and the run that
// creates it, draws the first frame and enters the render loop.
#if !defined(_WIN32)
#error "saver.h is for the Windows build only"
#endif
#include <windows.h>

#include <cstdint>

// The window class of the saver window.
inline constexpr const wchar_t* kSaverWindowClass = L"TarrowindSaverWindowV63";

// Runs the saver, full screen or as a child of `parent` (0: none, which also
// makes a preview request run full screen). Returns when the window is gone
// or after a reported failure.
void runScreensaver(bool isPreview, uint64_t parent);

LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
