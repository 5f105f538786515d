#pragma once
// The saver's exit on input: the mouse rule and the one close request.
#if !defined(_WIN32)
#error "input_exit.h is for the Windows build only"
#endif
#include <windows.h>

#include <chrono>

// Time after the start during which mouse movement never ends the saver.
inline constexpr std::chrono::milliseconds kMouseGracePeriod{900};
// Largest cursor offset, on either axis, that still does not end the saver.
inline constexpr int kMouseDeadZonePixels = 5;

// True when the cursor has left the dead zone around its reference point.
// Always false in preview and during the grace period.
bool mouseMovedEnough();

// Destroys the saver window unless a close was already requested.
void requestSaverClose(HWND window);
