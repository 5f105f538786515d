#pragma once
// The camera: eye, target and field of view as a pure function of time.
#include <array>
#include <span>

#include "app/settings.h"
#include "geometry/mesh.h"

// The depth range of every view's perspective projection.
constexpr double kNearPlane = 0.12;
constexpr double kFarPlane = 80;

struct CameraPose {
    Vec3 Eye;
    Vec3 Target;
    double FieldOfView = 52;
};

// Pose for camera time t (animation seconds times CameraSpeed) under the
// camera settings (OrbitSpeed, CameraDistance, CameraTiltDeg, InitialView,
// FieldOfView).
CameraPose cameraForTime(double t, const Settings& settings);
Vec3 rotateViewOffset(double x, double y, double z, double angle);
// Moves the eye on the vertical circle about the target; returns the new eye.
Vec3 applyCameraTilt(Vec3 eye, Vec3 target, double tiltDeg);
// The eye's axes looking from eye to target: S to the right (level), U up,
// F ahead; S is +X when the view is vertical.
struct ViewAxes {
    Vec3 S, U, F;
};
ViewAxes lookAtAxes(Vec3 eye, Vec3 target);
// Column-major 4x4 view matrix, as glLoadMatrixd takes it, from lookAtAxes.
std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target);

// Points a pose must show, and the share (0 to 1] of the view's half-width
// and half-height they may use: 1 is the whole view, 0.8 its middle 80%.
struct ViewPoints {
    std::span<const Vec3> Points;
    double Share = 1;
};

// Where a point appears in a view of the given aspect (width / height):
// -1 to 1 across the width (X) and the height (Y), and its depth in front of
// the eye (Z, negative behind it).
Vec3 projectToView(const CameraPose& pose, double aspect, Vec3 p);

// The pose with its eye moved back along its line of sight, as little as
// needed for every point to lie inside the view of that aspect; unchanged
// when they already do. The direction of view stays.
CameraPose fitPoseToView(CameraPose pose, double aspect, ViewPoints keep);

// The pose moved, keeping its direction of view, as little as needed for
// the focus points to lie inside their share of the view and the kept
// points inside theirs: sideways and up or down first, back only where that
// is not enough. Unchanged when both already hold.
CameraPose framePoseOnPoints(CameraPose pose, double aspect, ViewPoints focus, ViewPoints keep);

// The pose moved, keeping its direction of view, so that the centred points
// have as much room on the left of the view as on the right and the kept
// points lie inside their share of it: sideways to centre, and back as far
// as the kept points need, never up or down.
CameraPose centrePoseOnPoints(CameraPose pose, double aspect, ViewPoints centre, ViewPoints keep);

// Eye and target w of the way (0 to 1) from a to b; the field of view of a.
CameraPose blendCameraPoses(const CameraPose& a, const CameraPose& b, double w);
