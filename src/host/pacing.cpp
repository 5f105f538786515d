/*
 * Computes when frames are due and what the loop does until then. Each turn asks decideTurn, and
 * after drawing reports to frameDrawn, which advances the due time; without that report the frame
 * stays due.
 */
#include "host/pacing.h"

#include <algorithm>

int64_t framePeriodNs(int64_t framesPerSecond) {
    const int64_t fps = std::clamp(framesPerSecond, kMinFramesPerSecond, kMaxFramesPerSecond);
    // Rounds down: 60 gives 16,666,666. The clamp also rules out division by zero.
    return 1'000'000'000 / fps;
}

PaceDecision decidePace(int64_t nowNs, int64_t nextFrameNs) {
    if (nowNs >= nextFrameNs) return {PaceAction::DrawFrame, 0};
    const int64_t remaining = nextFrameNs - nowNs;
    if (remaining > kLongestWaitNs) return {PaceAction::Sleep, kLongestWaitNs};
    if (remaining <= kYieldThresholdNs) return {PaceAction::Yield, 0};
    // Halving approaches the due time without oversleeping: 1,000,000 left sleeps 500,000.
    return {PaceAction::Sleep, remaining / 2};
}

int64_t nextFrameAfterDraw(int64_t nowNs, int64_t nextFrameNs, int64_t periodNs) {
    const int64_t next = nextFrameNs + periodNs;
    // With period 100 and due time 1000, now 1300 keeps 1100, while 1301 restarts at 1401.
    if (nowNs - next > 2 * periodNs) return nowNs + periodNs;
    return next;
}

PaceDecision decideTurn(FrameSchedule& schedule, bool displayOn, int64_t nowNs) {
    if (!displayOn) {
        schedule.Paused = true;
        return {PaceAction::WaitForMessage, 0};
    }
    if (schedule.Paused) {
        schedule.Paused = false;
        schedule.NextFrameNs = nowNs;
    }
    return decidePace(nowNs, schedule.NextFrameNs);
}

void frameDrawn(FrameSchedule& schedule, int64_t nowNs) {
    schedule.NextFrameNs = nextFrameAfterDraw(nowNs, schedule.NextFrameNs, schedule.PeriodNs);
}

double animationSeconds(std::chrono::nanoseconds elapsed) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto rest = elapsed - whole;
    return static_cast<double>(whole.count()) + static_cast<double>(rest.count()) / 1e9;
}
