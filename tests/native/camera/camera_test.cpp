#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <algorithm>

#include "app/settings.h"
#include "camera/camera.h"
#include "saver/run.h"

namespace {
constexpr double kPi = std::numbers::pi;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { resetRunState(); }
    void TearDown() override { resetRunState(); }
};

void expectNear(Vec3 a, Vec3 b, double tol = 1e-9) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

double elevationDeg(Vec3 eye, Vec3 target) {
    Vec3 d = eye - target;
    return std::atan2(d.Z, std::hypot(d.X, d.Y)) * 180 / kPi;
}

TEST_F(CameraTest, DefaultPoseAtTimeZero) {
    CameraPose p = cameraForTime(0, currentSettings);
    expectNear(p.Eye, {9.5, 0, 5.325});
    expectNear(p.Target, {0, 0.42 * std::sin(1.2), 0.68});
    EXPECT_EQ(p.FieldOfView, 52);
}

TEST_F(CameraTest, FixedCameraNeverMovesAndEqualsOrbitStart) {
    for (int64_t view = 0; view < 4; ++view) {
        currentSettings.InitialView = InitialViewChoice{view};
        currentSettings.OrbitSpeed = 0.7;
        CameraPose orbitStart = cameraForTime(0, currentSettings);
        currentSettings.OrbitSpeed = 0;
        for (double t : {0.0, 13.7, 5000.0}) {
            CameraPose p = cameraForTime(t, currentSettings);
            expectNear(p.Eye, orbitStart.Eye, 1e-12);
            expectNear(p.Target, orbitStart.Target, 1e-12);
        }
    }
}

TEST_F(CameraTest, BaseAngleOfEachInitialView) {
    struct Case {
        int64_t view;
        Vec3 eye, target;
    };
    const double h = 0.42 * std::sin(1.2);
    const Case cases[] = {
        {0, {9.5, 0, 5.325}, {0, h, 0.68}},
        {1, {-9.5, 0, 5.325}, {0, -h, 0.68}},
        {2, {0, -9.5, 5.325}, {0, 0, 0.68}},  // behind White, target on the centre line
        {3, {0, 9.5, 5.325}, {0, 0, 0.68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        currentSettings.InitialView = InitialViewChoice{c.view};
        CameraPose p = cameraForTime(0, currentSettings);
        expectNear(p.Eye, c.eye);
        expectNear(p.Target, c.target);
    }
}

TEST_F(CameraTest, OrbitStaysInItsBands) {
    for (double t = 0; t < 2000; t += 7.3) {
        CameraPose p = cameraForTime(t, currentSettings);
        EXPECT_GE(p.Eye.Z, 4.7 - 1e-12);
        EXPECT_LE(p.Eye.Z, 5.95 + 1e-12);
        double r = std::hypot(p.Eye.X, p.Eye.Y);
        EXPECT_NEAR(r, 9.5, 9.5 * 0.07 + 1e-9);
        EXPECT_LE(std::hypot(p.Target.X, p.Target.Y), 0.42 * std::sqrt(2.0) + 1e-12);
    }
}

TEST_F(CameraTest, TiltRaisesElevationKeepingDistance) {
    CameraPose flat = cameraForTime(0, currentSettings);
    currentSettings.CameraTiltDeg = 30;
    CameraPose tilted = cameraForTime(0, currentSettings);
    EXPECT_NEAR(elevationDeg(flat.Eye, flat.Target), 26.04, 0.01);
    EXPECT_NEAR(elevationDeg(tilted.Eye, tilted.Target), 56.04, 0.01);
    EXPECT_NEAR(length(tilted.Eye - tilted.Target), length(flat.Eye - flat.Target), 1e-12);
    // Compass direction is kept.
    EXPECT_NEAR(std::atan2(tilted.Eye.Y - tilted.Target.Y, tilted.Eye.X - tilted.Target.X),
                std::atan2(flat.Eye.Y - flat.Target.Y, flat.Eye.X - flat.Target.X), 1e-12);
}

TEST_F(CameraTest, TiltClampsElevationOnlyWhenSet) {
    const Vec3 target{0, 0, 0};
    const Vec3 steep{0.1, 0, 10};  // about 89.4 degrees up
    expectNear(applyCameraTilt(steep, target, 0), steep, 0);
    EXPECT_NEAR(elevationDeg(applyCameraTilt(steep, target, 1e-6), target), 85, 1e-9);
    EXPECT_NEAR(elevationDeg(applyCameraTilt({10, 0, 0.1}, target, -30), target), 3, 1e-9);
    // Straight above: nothing to turn about.
    expectNear(applyCameraTilt({0, 0, 10}, target, 20), {0, 0, 10}, 0);
}

Vec3 transform(const std::array<double, 16>& m, Vec3 p) {
    return {m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12], m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13],
            m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14]};
}

TEST_F(CameraTest, LookAtPutsEyeAtOriginAndTargetAhead) {
    const Vec3 eye{9.5, 1, 5.325}, target{0.2, 0.3, 0.68};
    auto m = lookAtMatrix(eye, target);
    expectNear(transform(m, eye), {0, 0, 0}, 1e-12);
    expectNear(transform(m, target), {0, 0, -length(target - eye)}, 1e-12);
    // World up stays up on screen: a point above the target has positive view y.
    EXPECT_GT(transform(m, target + Vec3{0, 0, 1}).Y, 0);
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[15], 1);
}

TEST_F(CameraTest, LookAtStraightDownUsesSideVectorX) {
    auto m = lookAtMatrix({0, 0, 10}, {0, 0, 0});
    EXPECT_EQ(m[0], 1);  // s.x
    EXPECT_EQ(m[4], 0);  // s.y
    EXPECT_EQ(m[8], 0);  // s.z
    for (double v : m) EXPECT_TRUE(std::isfinite(v));
    expectNear(transform(m, {0, 0, 0}), {0, 0, -10}, 1e-12);
}
}  // namespace

namespace {
const double kAspects[] = {16.0 / 9, 1.6, 1.25, 4.0 / 3, 9.0 / 16};

bool insideShare(const CameraPose& pose, double aspect, Vec3 p, double share) {
    const Vec3 v = projectToView(pose, aspect, p);
    return v.Z > 0 && std::fabs(v.X) <= share + 1e-9 && std::fabs(v.Y) <= share + 1e-9;
}

double onEdge(const CameraPose& pose, double aspect, std::span<const Vec3> points) {
    double most = 0;
    for (const Vec3& p : points) {
        const Vec3 v = projectToView(pose, aspect, p);
        most = std::max({most, std::fabs(v.X), std::fabs(v.Y)});
    }
    return most;
}

Vec3 direction(const CameraPose& p) { return normalize(p.Target - p.Eye); }

// A board-sized square seen from the default pose, and a small cluster near
// its corner.
const Vec3 kSquare[] = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
const Vec3 kCorner[] = {{3.5, 3.5, 0.2}, {4.5, 3.5, 0.2}, {3.5, 4.5, 1.5}, {2.5, 3.0, 0.8}};
}  // namespace

TEST_F(CameraTest, FitToViewMovesBackAlongTheLineOfSightOnlyWhenNeeded) {
    for (double t : {0.0, 40.0, 123.4}) {
        const CameraPose path = cameraForTime(t, currentSettings);
        for (double aspect : kAspects) {
            SCOPED_TRACE(::testing::Message() << "t " << t << " aspect " << aspect);
            const CameraPose fit = fitPoseToView(path, aspect, {kSquare, 1});
            for (const Vec3& p : kSquare) EXPECT_TRUE(insideShare(fit, aspect, p, 1));
            expectNear(fit.Target, path.Target, 1e-12);
            expectNear(direction(fit), direction(path), 1e-12);
            EXPECT_GE(std::hypot(fit.Eye.X - fit.Target.X, fit.Eye.Y - fit.Target.Y),
                      std::hypot(path.Eye.X - path.Target.X, path.Eye.Y - path.Target.Y) - 1e-12);
            if (onEdge(path, aspect, kSquare) <= 1) {
                expectNear(fit.Eye, path.Eye, 0);  // it fits: nothing changes
            } else {
                EXPECT_NEAR(onEdge(fit, aspect, kSquare), 1, 1e-9);  // no further back than needed
            }
        }
    }
}

TEST_F(CameraTest, FramingBringsFocusIntoItsShareAndKeepsTheRestInView) {
    for (double t : {0.0, 40.0, 123.4}) {
        for (double aspect : kAspects) {
            SCOPED_TRACE(::testing::Message() << "t " << t << " aspect " << aspect);
            const CameraPose path = fitPoseToView(cameraForTime(t, currentSettings), aspect, {kSquare, 1});
            const CameraPose framed = framePoseOnPoints(path, aspect, {kCorner, 0.3}, {kSquare, 1});
            for (const Vec3& p : kCorner) EXPECT_TRUE(insideShare(framed, aspect, p, 0.3));
            for (const Vec3& p : kSquare) EXPECT_TRUE(insideShare(framed, aspect, p, 1));
            expectNear(direction(framed), direction(path), 1e-12);
            // Already inside: unchanged.
            const CameraPose again = framePoseOnPoints(framed, aspect, {kCorner, 0.3 + 1e-6}, {kSquare, 1 + 1e-6});
            expectNear(again.Eye, framed.Eye, 1e-12);
            expectNear(again.Target, framed.Target, 1e-12);
            // Halfway between the two poses the view looks the same way.
            expectNear(direction(blendCameraPoses(path, framed, 0.5)), direction(path), 1e-12);
        }
    }
}
