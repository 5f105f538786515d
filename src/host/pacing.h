#pragma once
// Frame pacing of the render loop, kept free of any system call so the
// schedule can be checked on its own. Times are nanoseconds on the one
// monotonic clock of the run.
#include <chrono>
#include <cstdint>

// Frame rates the loop accepts; anything else is clamped into this range.
constexpr int64_t kMinFramesPerSecond = 10;
constexpr int64_t kMaxFramesPerSecond = 60;

// A wait longer than this is cut to this, so messages are handled often.
constexpr int64_t kLongestWaitNs = 2'000'000;
// At or below this much time left, the loop yields instead of sleeping.
constexpr int64_t kYieldThresholdNs = 200'000;

// Whole nanoseconds between frames for a frame-rate setting (clamped first).
int64_t framePeriodNs(int64_t framesPerSecond);

enum class PaceAction {
    DrawFrame,  // the frame is due now
    Sleep,      // sleep SleepNs, then look again
    Yield,      // give up the rest of the time slice once, then look again
    WaitForMessage,  // the display is off: block until a message arrives, no timeout
};

struct PaceDecision {
    PaceAction Action = PaceAction::DrawFrame;
    int64_t SleepNs = 0;  // only for Sleep
};

// What one turn of the loop does at `nowNs` when the next frame is due at
// `nextFrameNs`.
PaceDecision decidePace(int64_t nowNs, int64_t nextFrameNs);

// The next due time after a frame was drawn. `nowNs` is the time read before
// that frame. The schedule moves by whole periods; after falling more than two
// periods behind it restarts one period after `nowNs` instead of bursting.
int64_t nextFrameAfterDraw(int64_t nowNs, int64_t nextFrameNs, int64_t periodNs);

// The render loop's schedule: the frame period, when the next frame is due,
// and whether drawing is paused because the display is off.
struct FrameSchedule {
    int64_t PeriodNs = 0;
    int64_t NextFrameNs = 0;
    bool Paused = false;
};

// What one turn of the loop does at `nowNs`. While the display is off it only
// waits for messages. When the display comes back the schedule restarts at
// `nowNs`: one frame at once, at the current time, and none of the frames
// that were skipped meanwhile.
PaceDecision decideTurn(FrameSchedule& schedule, bool displayOn, int64_t nowNs);

// Moves the schedule on after a frame drawn at `nowNs` (see nextFrameAfterDraw).
void frameDrawn(FrameSchedule& schedule, int64_t nowNs);

// Animation seconds for an elapsed time: whole seconds plus the remaining
// nanoseconds divided by 1e9.
double animationSeconds(std::chrono::nanoseconds elapsed);
