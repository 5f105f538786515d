#include "saver/render_loop.h"

#include <algorithm>

#include "app/settings.h"
#include "host/pacing.h"
#include "host/render_loop.h"
#include "host/win_api.h"
#include "saver/frame.h"
#include "saver/input_exit.h"
#include "saver/saver_state.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Sleep() only counts whole milliseconds (and often rounds up to the system
// tick), too coarse for the short waits before a deadline. A high-resolution
// waitable timer sleeps to within a fraction of a millisecond; where the
// system lacks one an ordinary timer is used, and Sleep() as the last resort.
void openLoopTimer(SaverState& s) {
    if (!win.CreateWaitableTimerExW || !win.SetWaitableTimer || !win.WaitForSingleObject) return;
    s.LoopTimer = win.CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                             TIMER_ALL_ACCESS);
    if (!s.LoopTimer) s.LoopTimer = win.CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

void closeLoopTimer(SaverState& s) {
    if (s.LoopTimer) win.CloseHandle(s.LoopTimer);
    s.LoopTimer = nullptr;
}

SaverState& saverOf(void* context) { return *static_cast<SaverState*>(context); }

void sleepFor(void* context, int64_t ns) {
    const HANDLE timer = saverOf(context).LoopTimer;
    if (timer) {
        LARGE_INTEGER due{};
        due.QuadPart = -std::max<int64_t>(1, ns / 100);  // relative, in 100 ns units
        if (win.SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            // The timeout only guards against a timer that never fires.
            win.WaitForSingleObject(timer, static_cast<DWORD>(ns / 1'000'000 + 50));
            return;
        }
    }
    win.Sleep(static_cast<DWORD>(std::max<int64_t>(1, (ns + 999'999) / 1'000'000)));
}

int64_t clockNs(void*) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SaverClock::now().time_since_epoch())
        .count();
}

bool pumpMessages(void*) {
    MSG msg{};
    while (win.PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        win.TranslateMessage(&msg);
        win.DispatchMessageW(&msg);
    }
    return true;
}

bool mouseClosed(void* context) {
    SaverState& s = saverOf(context);
    if (s.IsPreview || !mouseMovedEnough()) return false;
    requestSaverClose(s.LoopWindow);
    return true;
}

bool displayOn(void* context) { return !saverOf(context).DisplayOff; }
void drawFrame(void* context) { renderGLFrame(saverOf(context).LoopWindow); }
void yieldSlice(void*) {
    if (win.SwitchToThread)
        win.SwitchToThread();
    else
        win.Sleep(0);
}
void waitForMessage(void*) { win.WaitMessage(); }

}  // namespace

void runRenderLoop(HWND window) {
    saver.LoopWindow = window;
    openLoopTimer(saver);
    const RenderLoopPorts ports{.Context = &saver,
                                .PumpMessages = pumpMessages,
                                .MouseClosed = mouseClosed,
                                .ClockNs = clockNs,
                                .DisplayOn = displayOn,
                                .DrawFrame = drawFrame,
                                .SleepNs = sleepFor,
                                .YieldSlice = yieldSlice,
                                .WaitForMessage = waitForMessage};
    runRenderLoopWith(ports, framePeriodNs(currentSettings.FPS));
    closeLoopTimer(saver);
    saver.LoopWindow = nullptr;
}
