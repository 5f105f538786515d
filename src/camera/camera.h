#pragma once
// The camera: eye, target and field of view as a pure function of time.
#include <array>

#include "geometry/mesh.h"

struct CameraPose {
    Vec3 Eye;
    Vec3 Target;
    double FieldOfView = 52;
};

// Pose for camera time t (animation seconds times CameraSpeed), from
// currentSettings.
CameraPose cameraForTime(double t);
Vec3 rotateViewOffset(double x, double y, double z, double angle);
// Moves the eye on the vertical circle about the target; returns the new eye.
Vec3 applyCameraTilt(Vec3 eye, Vec3 target, double tiltDeg);
// Column-major 4x4 view matrix, as glLoadMatrixd takes it.
std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target);
