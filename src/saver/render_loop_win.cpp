#include <algorithm>

#include "app/settings.h"
#include "host/pacing.h"
#include "host/render_loop.h"
#include "saver/saver.h"
#include "host/win_api.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Sleep() only counts whole milliseconds (and often rounds up to the system
// tick), too coarse for the short waits before a deadline. A high-resolution
// waitable timer sleeps to within a fraction of a millisecond; where the
// system lacks one an ordinary timer is used, and Sleep() as the last resort.
HANDLE loopTimer = nullptr;

void openLoopTimer() {
    if (!win.CreateWaitableTimerExW || !win.SetWaitableTimer || !win.WaitForSingleObject) return;
    loopTimer = win.CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS);
    if (!loopTimer) loopTimer = win.CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

void closeLoopTimer() {
    if (loopTimer) win.CloseHandle(loopTimer);
    loopTimer = nullptr;
}

void sleepFor(int64_t ns) {
    if (loopTimer) {
        LARGE_INTEGER due{};
        due.QuadPart = -std::max<int64_t>(1, ns / 100);  // relative, in 100 ns units
        if (win.SetWaitableTimer(loopTimer, &due, 0, nullptr, nullptr, FALSE)) {
            // The timeout only guards against a timer that never fires.
            win.WaitForSingleObject(loopTimer, static_cast<DWORD>(ns / 1'000'000 + 50));
            return;
        }
    }
    win.Sleep(static_cast<DWORD>(std::max<int64_t>(1, (ns + 999'999) / 1'000'000)));
}

int64_t clockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SaverClock::now().time_since_epoch())
        .count();
}

HWND loopWindow = nullptr;

bool pumpMessages() {
    MSG msg{};
    while (win.PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        win.TranslateMessage(&msg);
        win.DispatchMessageW(&msg);
    }
    return true;
}

bool mouseClosed() {
    if (saverIsPreview || !mouseMovedEnough()) return false;
    requestSaverClose(loopWindow);
    return true;
}

bool displayOn() { return !saver.DisplayOff; }
void drawFrame() { renderGLFrame(loopWindow); }
void yieldSlice() {
    if (win.SwitchToThread)
        win.SwitchToThread();
    else
        win.Sleep(0);
}
void waitForMessage() { win.WaitMessage(); }

}  // namespace

void runRenderLoop(HWND window) {
    loopWindow = window;
    openLoopTimer();
    const RenderLoopPorts ports{.pumpMessages = pumpMessages,
                                .mouseClosed = mouseClosed,
                                .clockNs = clockNs,
                                .displayOn = displayOn,
                                .drawFrame = drawFrame,
                                .sleepNs = sleepFor,
                                .yieldSlice = yieldSlice,
                                .waitForMessage = waitForMessage};
    runRenderLoopWith(ports, framePeriodNs(currentSettings.FPS));
    closeLoopTimer();
    loopWindow = nullptr;
}
