#include <algorithm>

#include "app/settings.h"
#include "host/pacing.h"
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

}  // namespace

void runRenderLoop(HWND window) {
    const int64_t period = framePeriodNs(currentSettings.FPS);
    int64_t nextFrame = clockNs();
    openLoopTimer();

    MSG msg{};
    for (;;) {
        while (win.PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                closeLoopTimer();
                return;
            }
            win.TranslateMessage(&msg);
            win.DispatchMessageW(&msg);
        }

        if (!saverIsPreview && mouseMovedEnough()) {
            // Destroying the window posts WM_QUIT for the next turn.
            requestSaverClose(window);
            continue;
        }

        const int64_t now = clockNs();
        const PaceDecision pace = decidePace(now, nextFrame);
        switch (pace.Action) {
        case PaceAction::DrawFrame:
            renderGLFrame(window);
            nextFrame = nextFrameAfterDraw(now, nextFrame, period);
            break;
        case PaceAction::Sleep:
            sleepFor(pace.SleepNs);
            break;
        case PaceAction::Yield:
            if (win.SwitchToThread)
                win.SwitchToThread();
            else
                win.Sleep(0);
            break;
        }
    }
}
