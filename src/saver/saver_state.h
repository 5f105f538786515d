#pragma once
// The saver's state record: what its window, frames, displays and input
// exit share during a run.
#if !defined(_WIN32)
#error "saver_state.h is for the Windows build only"
#endif
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "frame/views.h"

// The monotonic clock of the run: the start time, the animation time and the
// frame schedule are all read from it.
using SaverClock = std::chrono::steady_clock;

// A screen point remembered once the mouse grace period is over.
struct CursorReference {
    int32_t X = 0;
    int32_t Y = 0;
    bool Captured = false;
};

// The saver's state record.
struct SaverState {
    bool IsPreview = false;  // running inside the host's preview window
    bool Closing = false;    // a close was requested; the window is destroyed once
    CursorReference Cursor;
    SaverClock::time_point StartTime = SaverClock::now();
    bool DisplayOff = false;              // the console display is off: draw nothing
    HPOWERNOTIFY PowerNotify = nullptr;   // display-state registration, null when none
    // The monitors the full-screen window covers, in screen coordinates, and
    // the screen position of the window's client area; none in preview.
    std::vector<ScreenRect> Monitors;
    POINT ClientOrigin{};
    // The render loop's window, and its waitable timer for the short waits
    // before a frame is due (null where the system has none).
    HWND LoopWindow = nullptr;
    HANDLE LoopTimer = nullptr;
};

extern SaverState saver;

// A fresh record for a run starting now.
void resetSaverState();
