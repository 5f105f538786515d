// The render loop's turns on a virtual clock, with the display switched off
// and on again: nothing is drawn and nothing waits on a timer while it is off,
// and drawing resumes at the current time without catching up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "frame/frame.h"
#include "gl_recorder.h"
#include "host/pacing.h"
#include "host/render_loop.h"
#include "saver/run.h"

namespace {

// What the loop did, in order, and when.
struct LoopEvent {
    std::string what;  // "draw", "sleep", "yield" or "wait"
    int64_t at = 0;    // virtual clock when it started
    size_t glCallsBefore = 0;
};

// The fake system: a virtual clock that moves only when the loop sleeps,
// yields, waits or draws; a display that is off from offAt to onAt; and a
// quit message once the clock reaches quitAt.
struct FakeSystem {
    int64_t now = 0;
    int64_t offAt = INT64_MAX;
    int64_t onAt = INT64_MAX;
    int64_t quitAt = INT64_MAX;
    int64_t messageGapNs = 0;  // how long a wait lasts until the next message
    int pumps = 0;
    std::vector<LoopEvent> events;
};
FakeSystem fake;

void note(const char* what) { fake.events.push_back({what, fake.now, glCalls().size()}); }

bool fakePump(void*) {
    ++fake.pumps;
    return fake.now < fake.quitAt;
}
bool fakeMouseClosed(void*) { return false; }
int64_t fakeClock(void*) { return fake.now; }
bool fakeDisplayOn(void*) { return fake.now < fake.offAt || fake.now >= fake.onAt; }
void fakeDraw(void*) {
    note("draw");
    // A real frame into the recorder, so a paused loop's GL calls would show.
    const size_t before = glCalls().size();
    drawFrameGL(currentSettings, 800, 600, double(fake.now) / 1e9);
    EXPECT_GT(glCalls().size(), before);
    fake.now += 1'000'000;
}
void fakeSleep(void*, int64_t ns) {
    note("sleep");
    fake.now += ns;
}
void fakeYield(void*) {
    note("yield");
    fake.now += 1'000;
}
void fakeWait(void*) {
    note("wait");
    fake.now += fake.messageGapNs;
}

RenderLoopPorts fakePorts() {
    return {&fake, fakePump, fakeMouseClosed, fakeClock, fakeDisplayOn, fakeDraw, fakeSleep, fakeYield, fakeWait};
}

class RenderLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        currentSettings.GameMode = GameModeChoice::NoGame;  // the board and an idle scene are enough
        fake = FakeSystem{};
        installGlRecorder();
    }
    void TearDown() override { resetRunState(); }
    const int64_t period = framePeriodNs(60);
};

std::vector<int64_t> drawTimes(int64_t from, int64_t to) {
    std::vector<int64_t> times;
    for (const LoopEvent& e : fake.events)
        if (e.what == "draw" && e.at >= from && e.at < to) times.push_back(e.at);
    return times;
}

TEST_F(RenderLoopTest, DisplayOffOnlyWaitsForMessagesAndResumesWithoutCatchingUp) {
    fake.offAt = 110'000'000;
    fake.onAt = 5'100'000'000;
    fake.quitAt = 6'000'000'000;
    fake.messageGapNs = 700'000'000;  // a message now and then while the display is off
    runRenderLoopWith(fakePorts(), period);

    // Frames until the display goes off.
    EXPECT_EQ(drawTimes(0, fake.offAt).size(), 7u);

    // While it is off: only message waits, and not a single GL call.
    size_t firstWait = 0;
    while (firstWait < fake.events.size() && fake.events[firstWait].what != "wait") ++firstWait;
    ASSERT_LT(firstWait, fake.events.size());
    size_t resumed = firstWait;
    while (resumed < fake.events.size() && fake.events[resumed].what == "wait") ++resumed;
    ASSERT_LT(resumed, fake.events.size());
    EXPECT_EQ(resumed - firstWait, 8u) << "one wait per message over the five seconds";
    EXPECT_EQ(fake.events[resumed].glCallsBefore, fake.events[firstWait].glCallsBefore)
        << "GL calls while the display was off";
    for (const LoopEvent& e : fake.events) {
        if (e.at >= fake.offAt + period && e.at < fake.onAt) {
            EXPECT_EQ(e.what, "wait") << "at " << e.at;
        }
    }

    // Back on: one frame at once at the current time, the next a period
    // later; none of the frames missed while off is drawn.
    const LoopEvent& first = fake.events[resumed];
    EXPECT_EQ(first.what, "draw");
    EXPECT_GE(first.at, fake.onAt);
    const std::vector<int64_t> after = drawTimes(first.at, fake.quitAt);
    ASSERT_GE(after.size(), 2u);
    EXPECT_GE(after[1], first.at + period);
    EXPECT_LT(after[1], first.at + period + 2'000);
    EXPECT_LE(after.size(), size_t((fake.quitAt - first.at) / period + 1));
}

TEST_F(RenderLoopTest, QuitWhileTheDisplayIsOffEndsTheLoop) {
    fake.offAt = 0;
    fake.quitAt = 3'000'000'000;
    fake.messageGapNs = 1'000'000'000;
    runRenderLoopWith(fakePorts(), period);
    EXPECT_TRUE(glCalls().empty());
    EXPECT_EQ(fake.events.size(), 3u);
    for (const LoopEvent& e : fake.events) EXPECT_EQ(e.what, "wait");
    EXPECT_EQ(fake.pumps, 4) << "messages are still handled on every turn";
}

TEST_F(RenderLoopTest, DisplayOnKeepsTheUsualSchedule) {
    fake.quitAt = 200'000'000;
    runRenderLoopWith(fakePorts(), period);
    const std::vector<int64_t> frames = drawTimes(0, fake.quitAt);
    ASSERT_EQ(frames.size(), 12u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GE(frames[i], int64_t(i) * period);
        EXPECT_LT(frames[i], int64_t(i) * period + 2'000);
    }
    for (const LoopEvent& e : fake.events) EXPECT_NE(e.what, "wait");
}

TEST(FrameScheduleTest, PauseAndResumeDecisions) {
    const int64_t period = framePeriodNs(60);
    FrameSchedule s{period, 1'000, false};
    // Off: always a message wait, whatever the schedule says.
    for (int64_t now : {int64_t{0}, int64_t{1'000}, int64_t{5'000'000'000}}) {
        EXPECT_EQ(decideTurn(s, false, now).Action, PaceAction::WaitForMessage);
        EXPECT_TRUE(s.Paused);
    }
    // On again: due at once, at the current time.
    const PaceDecision d = decideTurn(s, true, 9'000'000'000);
    EXPECT_EQ(d.Action, PaceAction::DrawFrame);
    EXPECT_FALSE(s.Paused);
    EXPECT_EQ(s.NextFrameNs, 9'000'000'000);
    frameDrawn(s, 9'000'000'000);
    EXPECT_EQ(s.NextFrameNs, 9'000'000'000 + period);
    // Back in step: the usual waits before the next frame.
    EXPECT_EQ(decideTurn(s, true, 9'000'000'000 + 1'000'000).Action, PaceAction::Sleep);
    // A brief off and on within one period still restarts at the current time.
    decideTurn(s, false, 9'000'000'000 + 2'000'000);
    EXPECT_EQ(decideTurn(s, true, 9'000'000'000 + 3'000'000).Action, PaceAction::DrawFrame);
}

}  // namespace
