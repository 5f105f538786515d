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

// A tolerance of 0 demands equal coordinates, which is how tests state that a pose was left
// untouched.
void expectNear(Vec3 a, Vec3 b, double tol = 1e-9) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

// Angle of the line from target to eye above the horizontal plane; atan2 keeps it defined even
// when the eye is straight above.
double elevationDeg(Vec3 eye, Vec3 target) {
    Vec3 d = eye - target;
    return std::atan2(d.Z, std::hypot(d.X, d.Y)) * 180 / kPi;
}

// Compass angle of the eye about the board's vertical axis.
double compass(const CameraPose& p) { return std::atan2(p.Eye.Y, p.Eye.X); }

// Where a white and a black square of the board's middle files appear on a
// 16:9 screen, seen from each starting view at the start: beside each other
// for the side views, near and far for the views from behind a player.
TEST_F(CameraTest, EachInitialViewShowsThePlayersWhereItsNameSays) {
    struct Case {
        InitialViewChoice view;
        double whiteX, whiteY;  // the sign of the white square's place on screen; 0: centred
    } cases[] = {
        {InitialViewChoice::WhiteBlack, -1, 0},  // White on the left
        {InitialViewChoice::BlackWhite, 1, 0},
        {InitialViewChoice::BehindWhite, 0, -1},  // White nearest, at the bottom
        {InitialViewChoice::BehindBlack, 0, 1},
    };
    const Vec3 whiteSide{0, -3.5, 0}, blackSide{0, 3.5, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        currentSettings.InitialView = c.view;
        const CameraPose p = cameraForTime(0, currentSettings);
        const Vec3 white = projectToView(p, 16.0 / 9, whiteSide), black = projectToView(p, 16.0 / 9, blackSide);
        ASSERT_GT(white.Z, 0);
        ASSERT_GT(black.Z, 0);
        if (c.whiteX != 0) {
            EXPECT_GT(white.X * c.whiteX, 0.1);
            EXPECT_LT(black.X * c.whiteX, -0.1);
            EXPECT_NEAR(white.Y, black.Y, 0.1) << "side by side";
        } else {
            EXPECT_GT(white.Y * c.whiteY, black.Y * c.whiteY);
            EXPECT_NEAR(white.X, 0, 1e-9) << "straight along the middle of the board";
            EXPECT_NEAR(black.X, 0, 1e-9);
        }
    }
}

// At the start every view has the eye at the set distance from the board's
// axis and at one height, with the set field of view; turning the board half
// round turns one view into its opposite.
TEST_F(CameraTest, InitialViewsAreOnePoseTurnedAboutTheBoard) {
    for (double distance : {5.5, 9.5, 18.0}) {
        SCOPED_TRACE(distance);
        currentSettings.CameraDistance = distance;
        CameraPose poses[4];
        for (int64_t view = 0; view < 4; ++view) {
            currentSettings.InitialView = InitialViewChoice{view};
            poses[view] = cameraForTime(0, currentSettings);
            EXPECT_NEAR(std::hypot(poses[view].Eye.X, poses[view].Eye.Y), distance, 1e-12);
            EXPECT_NEAR(poses[view].Eye.Z, poses[0].Eye.Z, 1e-12);
            EXPECT_EQ(poses[view].FieldOfView, currentSettings.FieldOfView);
        }
        for (auto [a, b] : {std::pair{0, 1}, std::pair{2, 3}}) {
            const auto halfTurn = [](Vec3 v) { return Vec3{-v.X, -v.Y, v.Z}; };
            expectNear(poses[b].Eye, halfTurn(poses[a].Eye), 1e-12);
            expectNear(poses[b].Target, halfTurn(poses[a].Target), 1e-12);
        }
        EXPECT_NEAR(std::remainder(compass(poses[2]) - compass(poses[0]), 2 * kPi), -kPi / 2, 1e-12)
            << "behind White is a quarter turn from the side view";
    }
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

// The orbit goes round the board one way, without jumps, keeping roughly
// its distance, looking down on the board from above at its middle; a faster
// orbit speed goes round faster.
TEST_F(CameraTest, OrbitCirclesTheBoardSmoothly) {
    double turnedAt[2] = {0, 0};
    const double speeds[2] = {0.7, 2.0};
    for (int i = 0; i < 2; ++i) {
        for (double distance : {5.5, 9.5, 18.0}) {
            SCOPED_TRACE(::testing::Message() << "speed " << speeds[i] << " distance " << distance);
            currentSettings.OrbitSpeed = speeds[i];
            currentSettings.CameraDistance = distance;
            CameraPose last = cameraForTime(0, currentSettings);
            double turned = 0;
            for (double t = 0.1; t < 600; t += 0.1) {
                const CameraPose p = cameraForTime(t, currentSettings);
                const double step = std::remainder(compass(p) - compass(last), 2 * kPi);
                ASSERT_GT(step, 0) << "t " << t;
                turned += step;
                ASSERT_LT(length(p.Eye - last.Eye), 0.1 * distance * speeds[i]) << "t " << t;
                ASSERT_LT(length(p.Target - last.Target), 0.01) << "t " << t;
                ASSERT_NEAR(std::hypot(p.Eye.X, p.Eye.Y), distance, 0.1 * distance) << "t " << t;
                const double elevation = elevationDeg(p.Eye, p.Target);
                ASSERT_GT(elevation, 10) << "t " << t;
                ASSERT_LT(elevation, 60) << "t " << t;
                ASSERT_LT(std::hypot(p.Target.X, p.Target.Y), 1) << "t " << t;
                ASSERT_GT(p.Target.Z, 0) << "t " << t;
                ASSERT_LT(p.Target.Z, 2) << "t " << t;
                last = p;
            }
            EXPECT_GT(turned, 2 * kPi) << "all the way round in ten minutes";
            if (distance == 9.5) turnedAt[i] = turned;
        }
    }
    EXPECT_GT(turnedAt[1], 2 * turnedAt[0]);
}

// Tilting moves the eye up or down its vertical circle about the target by
// the tilt: the distance and the compass direction stay.
TEST_F(CameraTest, TiltRaisesElevationKeepingDistance) {
    for (double t : {0.0, 77.0}) {
        for (double tilt : {-15.0, -5.0, 10.0, 30.0}) {  // within the limits
            SCOPED_TRACE(::testing::Message() << "t " << t << " tilt " << tilt);
            currentSettings.CameraTiltDeg = 0;
            const CameraPose flat = cameraForTime(t, currentSettings);
            currentSettings.CameraTiltDeg = tilt;
            const CameraPose tilted = cameraForTime(t, currentSettings);
            EXPECT_NEAR(elevationDeg(tilted.Eye, tilted.Target), elevationDeg(flat.Eye, flat.Target) + tilt, 1e-9);
            EXPECT_NEAR(length(tilted.Eye - tilted.Target), length(flat.Eye - flat.Target), 1e-12);
            EXPECT_NEAR(std::atan2(tilted.Eye.Y - tilted.Target.Y, tilted.Eye.X - tilted.Target.X),
                        std::atan2(flat.Eye.Y - flat.Target.Y, flat.Eye.X - flat.Target.X), 1e-12);
            expectNear(tilted.Target, flat.Target, 0);
        }
    }
}

// However far it is tilted, the eye stops short of straight above the target
// and stays above its level, at one ceiling and one floor; without a tilt
// even a steep eye is left as it is.
TEST_F(CameraTest, TiltStopsAtACeilingAndAFloor) {
    const Vec3 target{0, 0, 0};
    const Vec3 steep{0.1, 0, 10};  // about 89.4 degrees up
    expectNear(applyCameraTilt(steep, target, 0), steep, 0);

    double ceiling = 0, floor = 0;
    for (Vec3 eye : {Vec3{10, 0, 1}, Vec3{7, 7, 5}, steep}) {
        SCOPED_TRACE(::testing::Message() << eye.X << " " << eye.Y << " " << eye.Z);
        const double up = elevationDeg(applyCameraTilt(eye, target, 1e6), target);
        const double down = elevationDeg(applyCameraTilt(eye, target, -1e6), target);
        if (ceiling == 0) ceiling = up, floor = down;
        EXPECT_NEAR(up, ceiling, 1e-9);
        EXPECT_NEAR(down, floor, 1e-9);
        // Between them the elevation follows the tilt.
        double last = -90;
        for (double tilt = -90; tilt <= 90; tilt += 5) {
            const double e = elevationDeg(applyCameraTilt(eye, target, tilt == 0 ? 1e-6 : tilt), target);
            EXPECT_GE(e, last - 1e-9);
            EXPECT_GE(e, floor - 1e-9);
            EXPECT_LE(e, ceiling + 1e-9);
            last = e;
        }
    }
    EXPECT_GT(ceiling, 80);
    EXPECT_LT(ceiling, 90);
    EXPECT_GT(floor, 0);
    EXPECT_LT(floor, 10);
    // Straight above: nothing to turn about.
    expectNear(applyCameraTilt({0, 0, 10}, target, 20), {0, 0, 10}, 0);
}

// The matrix is stored by columns, with the translation in elements 12 to 14. The bottom row is
// taken to be 0, 0, 0, 1 and is not applied.
Vec3 transform(const std::array<double, 16>& m, Vec3 p) {
    return {m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12], m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13],
            m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14]};
}

TEST_F(CameraTest, LookAtPutsEyeAtOriginAndTargetAhead) {
    const Vec3 eye{9.5, 1, 5.325}, target{0.2, 0.3, 0.68};
    auto m = lookAtMatrix(eye, target);
    expectNear(transform(m, eye), {0, 0, 0}, 1e-12);
    // The view looks along negative z, so the target lands at minus its distance from the eye.
    expectNear(transform(m, target), {0, 0, -length(target - eye)}, 1e-12);
    // World up stays up on screen: a point above the target has positive view y.
    EXPECT_GT(transform(m, target + Vec3{0, 0, 1}).Y, 0);
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[15], 1);
}

// Looking straight down, where the usual side vector vanishes, the view
// still has world +X to the right and the eye at the origin.
TEST_F(CameraTest, LookAtStraightDownKeepsXToTheRight) {
    auto m = lookAtMatrix({0, 0, 10}, {0, 0, 0});
    for (double v : m) EXPECT_TRUE(std::isfinite(v));
    expectNear(transform(m, {0, 0, 0}), {0, 0, -10}, 1e-12);
    expectNear(transform(m, {1, 0, 0}) - transform(m, {0, 0, 0}), {1, 0, 0}, 1e-12);
    // The rotation part keeps lengths and right angles.
    const Vec3 axes[3] = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(dot(axes[i], axes[j]), i == j ? 1 : 0, 1e-12);
}
}  // namespace

namespace {
// Includes a portrait screen, where the width rather than the height tends to limit the view.
const double kAspects[] = {16.0 / 9, 1.6, 1.25, 4.0 / 3, 9.0 / 16};

bool insideShare(const CameraPose& pose, double aspect, Vec3 p, double share) {
    // The depth test comes first because a point behind the eye can still project to coordinates
    // within the share.
    const Vec3 v = projectToView(pose, aspect, p);
    return v.Z > 0 && std::fabs(v.X) <= share + 1e-9 && std::fabs(v.Y) <= share + 1e-9;
}

// Largest projected coordinate of the points in either direction; above 1 means that some point
// falls outside the screen.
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
