/*
 * Checks the GL calls that one drawn frame sends: none for a window too small, otherwise a fixed
 * opening sequence, the projection, the view matrix and then the board. Each test installs a
 * recorder, draws through drawFrameGL at a chosen time and reads the calls back, so the recorder
 * has to be in place before the draw. Expected matrices are built from viewPoseNow and compared
 * with the camera path. Settings are shared globals, which the fixture prepares before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/settings.h"
#include "camera/camera.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "frame_at.h"
#include "gl_recorder.h"
#include "saver/run.h"

namespace {
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        currentSettings.GameMode = GameModeChoice::NoGame;  // keep the game out of these checks
    }
    void TearDown() override { resetRunState(); }
};

TEST_F(FrameTest, TooSmallWindowDrawsNothing) {
    installGlRecorder();
    // One side of 1 is enough to refuse the frame: 1 x 600 and 800 x 1 fail just as 1 x 1 does.
    for (auto [w, h] : {std::pair{1, 1}, {1, 600}, {800, 1}, {0, 0}}) {
        EXPECT_FALSE(drawFrameGL(currentSettings, w, h, 3.0));
    }
    // Checked before the 2 x 2 draw below, which is accepted and may add calls to the same
    // recorder.
    EXPECT_TRUE(glCalls().empty());
    EXPECT_TRUE(drawFrameGL(currentSettings, 2, 2, 3.0));
}

TEST_F(FrameTest, ProjectionAndViewOfAWideWindow) {
    installGlRecorder();
    ASSERT_TRUE(drawFrameGL(currentSettings, 1920, 1080, 0));
    const auto& calls = glCalls();
    const std::vector<std::string> start{"Viewport", "Clear", "Disable", "Disable", "Enable", "DepthFunc",
                                         "MatrixMode", "LoadIdentity", "Frustum", "MatrixMode", "LoadMatrixd"};
    // The reads by fixed index below need at least these eleven calls, in this order.
    ASSERT_GE(calls.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(calls[i].name, start[i]) << i;

    EXPECT_EQ(calls[0].args, (std::vector<double>{0, 0, 1920, 1080}));
    EXPECT_EQ(calls[1].args[0], double(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    EXPECT_EQ(calls[2].args[0], GL_COLOR_LOGIC_OP);
    EXPECT_EQ(calls[3].args[0], GL_LIGHTING);
    EXPECT_EQ(calls[4].args[0], GL_DEPTH_TEST);
    EXPECT_EQ(calls[5].args[0], GL_LEQUAL);
    EXPECT_EQ(calls[6].args[0], GL_PROJECTION);
    EXPECT_EQ(calls[9].args[0], GL_MODELVIEW);

    // Half of a 52 degree vertical field of view at near distance 0.12: top is about 0.0585, and
    // right about 0.104 at 16:9.
    const double top = 0.12 * std::tan(26 * std::numbers::pi / 180);
    const double right = (1920.0 / 1080.0) * top;
    const auto& f = calls[8].args;
    EXPECT_DOUBLE_EQ(f[0], -right);
    EXPECT_DOUBLE_EQ(f[1], right);
    EXPECT_DOUBLE_EQ(f[2], -top);
    EXPECT_DOUBLE_EQ(f[3], top);
    EXPECT_EQ(f[4], 0.12);
    EXPECT_EQ(f[5], 80);

    // The view's own pose, looking the way the path looks at time 0.
    const CameraPose cam = viewPoseNow(0, 1920.0 / 1080.0), path = cameraForTime(0, currentSettings);
    auto view = lookAtMatrix(cam.Eye, cam.Target), pathView = lookAtMatrix(path.Eye, path.Target);
    EXPECT_EQ(calls[10].args, std::vector<double>(view.begin(), view.end()));
    // Entries 0 to 2, 4 to 6 and 8 to 10 are the rotation of the column-major matrix; the
    // translation in 12 to 14 is left out because the view's eye may stand elsewhere than the
    // path's.
    for (size_t i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(view[i], pathView[i], 1e-12) << i;
}

TEST_F(FrameTest, CameraRunsOnScaledTime) {
    installGlRecorder();
    drawFrameGL(currentSettings, 800, 600, 10.0);
    std::vector<double> loaded;
    for (const GlCall& c : glCalls())
        if (c.name == "LoadMatrixd") loaded = c.args;
    // The path's pose at camera time 0.7 t, moved without turning (the
    // target only across the line of sight) to fit a 4:3 view.
    const CameraPose path = cameraForTime(0.7 * 10.0, currentSettings);
    const CameraPose cam = viewPoseNow(10.0, 800.0 / 600.0);
    const Vec3 a = normalize(cam.Target - cam.Eye), b = normalize(path.Target - path.Eye);
    EXPECT_NEAR(dot(a, b), 1, 1e-12);
    EXPECT_NEAR(dot(cam.Target - path.Target, b), 0, 1e-9);
    // Camera time is 7 here; were the path's target still where it was at 0, the checks above
    // could pass with a camera that never moves.
    EXPECT_NE(cameraForTime(0, currentSettings).Target.X, path.Target.X) << "the path has moved on";
    auto view = lookAtMatrix(cam.Eye, cam.Target);
    EXPECT_EQ(loaded, std::vector<double>(view.begin(), view.end()));
}

TEST_F(FrameTest, BoardComesRightAfterTheView) {
    installGlRecorder();
    drawFrameGL(currentSettings, 800, 600, 0);
    const auto& calls = glCalls();
    size_t i = 0;
    while (i < calls.size() && calls[i].name != "LoadMatrixd") ++i;
    // Without a LoadMatrixd the search ends at calls.size(), so this also stops the test before it
    // reads past the end.
    ASSERT_LT(i + 3, calls.size());
    // drawBoardGL starts by switching lighting and the logic op off, then pushes.
    EXPECT_EQ(calls[i + 1].name, "Disable");
    EXPECT_EQ(calls[i + 3].name, "PushMatrix");
    EXPECT_EQ(countGlCalls("Begin", GL_QUADS), 1);
}
}  // namespace
