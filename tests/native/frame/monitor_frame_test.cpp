// Frames shown on several monitors: one view per monitor, each a whole frame
// of its own size, the game moved once per frame, black around the views.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "app/random.h"
#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/frame.h"
#include "frame/views.h"
#include "saver/run.h"
#include "gl_recorder.h"

namespace {

class MonitorFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        startRun();
        // A moment in the first game with pieces moving: every pass has work.
        // The frames lead up to that moment and include it, so the meshes it
        // shows have their lists made and the frames compared only call them.
        installGlNoop();
        for (double t = 0; t <= kTime; t += 0.25) drawFrameGL(currentSettings, 640, 480, t);
    }
    void TearDown() override { resetRunState(); }
    static constexpr double kTime = 12.0;
};

std::vector<GlCall> recordFrame(int w, int h, const std::vector<FrameView>& views, double t) {
    installGlRecorder();
    EXPECT_TRUE(drawFrameViewsGL(currentSettings, w, h, views, t));
    return glCalls();
}

std::vector<GlCall> recordWholeFrame(int w, int h, double t) {
    installGlRecorder();
    EXPECT_TRUE(drawFrameGL(currentSettings, w, h, t));
    return glCalls();
}

bool sameCalls(const std::vector<GlCall>& a, const std::vector<GlCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args) return false;
    return true;
}

TEST_F(MonitorFrameTest, OneMonitorDrawsExactlyTheWholeWindowFrame) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1280, 1024}, {800, 600}}) {
        const ScreenRect monitor{0, 0, w, h};
        const auto views = viewsForMonitors(w, h, 0, 0, {&monitor, 1});
        const auto viaMonitors = recordFrame(w, h, views, kTime);
        const auto whole = recordWholeFrame(w, h, kTime);
        EXPECT_TRUE(sameCalls(viaMonitors, whole)) << w << "x" << h;
        EXPECT_EQ(viaMonitors.front().name, "Viewport");
        EXPECT_EQ(viaMonitors.front().args, (std::vector<double>{0, 0, double(w), double(h)}));
        installGlRecorder();
        drawFrameViewsGL(currentSettings, w, h, views, kTime);
        EXPECT_EQ(countGlCalls("Scissor"), 0);
        EXPECT_EQ(countGlCalls("Enable", GL_SCISSOR_TEST), 0);
    }
}

TEST_F(MonitorFrameTest, EachMonitorGetsAWholeFrameOfItsOwnSize) {
    struct Case {
        const char* layout;
        int width, height, originX, originY;
        std::vector<ScreenRect> monitors;
    };
    const Case cases[] = {
        {"side by side, different sizes", 1824, 768, 0, 0, {{0, 0, 1024, 768}, {1024, 0, 1824, 600}}},
        {"one above another", 1280, 1792, 0, -768, {{0, 0, 1280, 1024}, {0, -768, 1024, 0}}},
        {"three in a row", 5760, 1080, -1920, 0, {{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}, {1920, 0, 3840, 1080}}},
    };
    const double top = 0.12 * std::tan(26 * std::numbers::pi / 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto views = viewsForMonitors(c.width, c.height, c.originX, c.originY, c.monitors);
        ASSERT_EQ(views.size(), c.monitors.size());
        const auto calls = recordFrame(c.width, c.height, views, kTime);

        // The whole window is cleared to black first, then drawing is clipped.
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[0].name, "Viewport");
        EXPECT_EQ(calls[0].args, (std::vector<double>{0, 0, double(c.width), double(c.height)}));
        EXPECT_EQ(calls[1].name, "Clear");
        EXPECT_EQ(calls[1].args[0], double(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
        EXPECT_EQ(calls[2].name, "Enable");
        EXPECT_EQ(calls[2].args[0], GL_SCISSOR_TEST);
        EXPECT_EQ(calls.back().name, "Disable");
        EXPECT_EQ(calls.back().args[0], GL_SCISSOR_TEST);

        // Cut the rest at each scissor: one part per view.
        std::vector<std::vector<GlCall>> parts;
        for (size_t i = 3; i + 1 < calls.size(); ++i) {
            if (calls[i].name == "Scissor") parts.emplace_back();
            ASSERT_FALSE(parts.empty()) << "call before the first scissor: " << calls[i].name;
            parts.back().push_back(calls[i]);
        }
        ASSERT_EQ(parts.size(), views.size());
        for (size_t k = 0; k < views.size(); ++k) {
            const FrameView& v = views[k];
            SCOPED_TRACE(k);
            const std::vector<double> rect{double(v.X), double(v.Y), double(v.Width), double(v.Height)};
            EXPECT_EQ(parts[k][0].args, rect) << "scissor";
            ASSERT_GT(parts[k].size(), 1u);
            EXPECT_EQ(parts[k][1].name, "Viewport");
            EXPECT_EQ(parts[k][1].args, rect);
            for (const GlCall& call : parts[k]) {
                if (call.name != "Frustum") continue;
                EXPECT_DOUBLE_EQ(call.args[1], double(v.Width) / double(v.Height) * top);
                EXPECT_DOUBLE_EQ(call.args[3], top);
            }
            // Apart from where the viewport sits, the view is the frame of a
            // window of its size: same camera, same moment of the same game.
            std::vector<GlCall> own(parts[k].begin() + 1, parts[k].end());
            own[0].args[0] = 0;
            own[0].args[1] = 0;
            EXPECT_TRUE(sameCalls(own, recordWholeFrame(v.Width, v.Height, kTime)));
        }
    }
}

TEST_F(MonitorFrameTest, TinyWindowDrawsNothingWhateverTheMonitors) {
    installGlRecorder();
    const std::vector<FrameView> views{{0, 0, 1, 1}, {1, 0, 1, 1}};
    EXPECT_FALSE(drawFrameViewsGL(currentSettings, 1, 1, views, kTime));
    EXPECT_TRUE(glCalls().empty());
}

// The game's phase and move count after every frame of a run.
using GameTrace = std::vector<std::tuple<GamePhase, int64_t, double>>;

GameTrace playRun(const std::vector<FrameView>* views) {
    resetRunState();
    // No gap between moves: a second update in the same frame would start
    // the next move at once, so any extra update shows in the trace.
    currentSettings.MoveGapMinSec = 0;
    currentSettings.MoveGapMaxSec = 0;
    randomState.Generator.seed(12);
    startRun();
    installGlNoop();
    GameTrace trace;
    for (double t = 0; t < 30; t += 1.0 / 30) {
        if (views) {
            drawFrameViewsGL(currentSettings, 1824, 768, *views, t);
        } else {
            updateChessGame(t);
        }
        trace.emplace_back(chess.Game.Phase, chess.Game.ScriptIndex, chess.Game.PhaseStart);
    }
    return trace;
}

TEST_F(MonitorFrameTest, GameAdvancesOncePerFrameWhateverTheViews) {
    const std::vector<ScreenRect> monitors{{0, 0, 1024, 768}, {1024, 0, 1824, 600}};
    const auto views = viewsForMonitors(1824, 768, 0, 0, monitors);
    const GameTrace once = playRun(nullptr);
    const GameTrace framed = playRun(&views);
    ASSERT_GT(std::get<1>(once.back()), 5) << "the run plays several moves";
    EXPECT_EQ(framed, once);
}

}  // namespace
