#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "host/pacing.h"

namespace {

// Drives the pacing functions the way the render loop does, on a virtual
// clock: a yield costs 1 us, a sleep exactly what was asked, and a frame
// whatever frameCost says for its index.
struct PacedRun {
    std::vector<int64_t> frameStarts;  // clock value read before each frame
    int64_t longestWaitNs = 0;
};

PacedRun runPaced(int64_t fps, int64_t untilNs, const std::function<int64_t(size_t)>& frameCost) {
    PacedRun run;
    const int64_t period = framePeriodNs(fps);
    int64_t now = 0;
    int64_t next = 0;
    while (now < untilNs) {
        const PaceDecision d = decidePace(now, next);
        switch (d.Action) {
        case PaceAction::DrawFrame: {
            run.frameStarts.push_back(now);
            next = nextFrameAfterDraw(now, next, period);
            now += frameCost(run.frameStarts.size() - 1);
            break;
        }
        case PaceAction::Sleep:
            EXPECT_GT(d.SleepNs, 0);
            run.longestWaitNs = std::max(run.longestWaitNs, d.SleepNs);
            now += d.SleepNs;
            break;
        case PaceAction::Yield:
            now += 1'000;
            break;
        case PaceAction::WaitForMessage:
            ADD_FAILURE() << "decidePace never waits for messages";
            return run;
        }
    }
    return run;
}

int64_t cheapFrame(size_t) { return 1'000'000; }

TEST(FramePacing, PeriodIsWholeNanosecondsOfTheClampedRate) {
    struct Case {
        int64_t fps;
        int64_t period;
    };
    const Case cases[] = {
        {60, 16'666'666},
        {10, 100'000'000},
        {30, 33'333'333},
        {59, 16'949'152},
        {9, 100'000'000},
        {0, 100'000'000},
        {-60, 100'000'000},
        {61, 16'666'666},
        {std::numeric_limits<int64_t>::max(), 16'666'666},
        {std::numeric_limits<int64_t>::min(), 100'000'000},
    };
    for (const Case& c : cases) EXPECT_EQ(framePeriodNs(c.fps), c.period) << "fps " << c.fps;
}

TEST(FramePacing, WaitDependsOnTimeLeft) {
    struct Case {
        int64_t remaining;  // next - now
        PaceAction action;
        int64_t sleepNs;
    };
    const Case cases[] = {
        {0, PaceAction::DrawFrame, 0},
        {-1, PaceAction::DrawFrame, 0},
        {-5'000'000'000, PaceAction::DrawFrame, 0},
        {1, PaceAction::Yield, 0},
        {200'000, PaceAction::Yield, 0},
        {200'001, PaceAction::Sleep, 100'000},
        {333'333, PaceAction::Sleep, 166'666},
        {2'000'000, PaceAction::Sleep, 1'000'000},
        {2'000'001, PaceAction::Sleep, 2'000'000},
        {100'000'000, PaceAction::Sleep, 2'000'000},
    };
    const int64_t now = 7'000'000'123;
    for (const Case& c : cases) {
        const PaceDecision d = decidePace(now, now + c.remaining);
        EXPECT_EQ(d.Action, c.action) << "remaining " << c.remaining;
        if (c.action == PaceAction::Sleep) {
            EXPECT_EQ(d.SleepNs, c.sleepNs) << "remaining " << c.remaining;
        }
    }
}

TEST(FramePacing, SteadyRunKeepsExactDeadlines) {
    struct Case {
        int64_t fps;
        int64_t period;
    };
    for (const Case c : {Case{60, 16'666'666}, Case{10, 100'000'000}, Case{25, 40'000'000}}) {
        const PacedRun run = runPaced(c.fps, 1'000'000'000 + c.period / 2, cheapFrame);
        // Frames start at 0 and then at each deadline; a deadline is reached
        // within a few microseconds (the loop yields just before it).
        ASSERT_EQ(run.frameStarts.size(), static_cast<size_t>(1'000'000'000 / c.period + 1)) << c.fps;
        for (size_t i = 0; i < run.frameStarts.size(); ++i) {
            const int64_t deadline = static_cast<int64_t>(i) * c.period;
            EXPECT_GE(run.frameStarts[i], deadline);
            EXPECT_LT(run.frameStarts[i], deadline + 2'000) << "fps " << c.fps << " frame " << i;
        }
        EXPECT_LE(run.longestWaitNs, kLongestWaitNs);
    }
}

TEST(FramePacing, OneSecondStallGivesOneFrameThenRestartsTheSchedule) {
    const int64_t period = framePeriodNs(60);
    // Frame 3 takes a whole second; every other frame is cheap.
    const PacedRun run = runPaced(60, 1'200'000'000, [](size_t i) {
        return i == 3 ? int64_t{1'000'000'000} : int64_t{1'000'000};
    });
    ASSERT_GE(run.frameStarts.size(), 6u);
    const int64_t stallEnd = run.frameStarts[3] + 1'000'000'000;
    // Exactly one frame as soon as the loop resumes...
    EXPECT_EQ(run.frameStarts[4], stallEnd);
    // ...and the next one a period after the time read before that frame.
    EXPECT_GE(run.frameStarts[5], stallEnd + period);
    EXPECT_LT(run.frameStarts[5], stallEnd + period + 2'000);

    EXPECT_EQ(nextFrameAfterDraw(1'000'000'000, 0, period), 1'000'000'000 + period);
}

TEST(FramePacing, ShortLatenessIsCaughtUpBackToBack) {
    const int64_t period = framePeriodNs(60);
    // Frame 0 overruns by half a period; frame 1 is then due at once and frame 2
    // is back on the original grid.
    const PacedRun run = runPaced(60, 200'000'000, [period](size_t i) {
        return i == 0 ? period + period / 2 : int64_t{1'000};
    });
    ASSERT_GE(run.frameStarts.size(), 4u);
    EXPECT_EQ(run.frameStarts[1], period + period / 2);
    EXPECT_GE(run.frameStarts[2], 2 * period);
    EXPECT_LT(run.frameStarts[2], 2 * period + 2'000);
    EXPECT_GE(run.frameStarts[3], 3 * period);
    EXPECT_LT(run.frameStarts[3], 3 * period + 2'000);
}

TEST(FramePacing, BacklogOfExactlyTwoPeriodsIsKept) {
    const int64_t period = 100'000'000;
    struct Case {
        int64_t now;  // read before the frame due at 0
        int64_t next;
    };
    const Case cases[] = {
        {0, period},                            // on time
        {3 * period, period},                   // two periods past the new deadline: kept
        {3 * period + 1, 3 * period + 1 + period},  // one nanosecond more: restarted
        {-5, period},                           // (drawn early) still one period on
    };
    for (const Case& c : cases) EXPECT_EQ(nextFrameAfterDraw(c.now, 0, period), c.next) << c.now;
}

TEST(FramePacing, AnimationSecondsSplitWholeAndFraction) {
    using std::chrono::nanoseconds;
    EXPECT_DOUBLE_EQ(animationSeconds(nanoseconds(0)), 0.0);
    EXPECT_DOUBLE_EQ(animationSeconds(nanoseconds(1'500'000'000)), 1.5);
    EXPECT_DOUBLE_EQ(animationSeconds(nanoseconds(999'999'999)), 0.999999999);
    // Ten days and a bit: the fraction keeps its nanoseconds beside a large count.
    const int64_t tenDays = int64_t{864'000} * 1'000'000'000;
    EXPECT_DOUBLE_EQ(animationSeconds(nanoseconds(tenDays + 250'000'000)), 864'000.25);
}

}  // namespace
