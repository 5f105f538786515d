#include "camera/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/settings.h"

namespace {
constexpr double kPi = std::numbers::pi;

double baseAngle(InitialViewChoice view) {
    switch (view) {
        case InitialViewChoice::WhiteBlack: break;
        case InitialViewChoice::BlackWhite: return kPi;
        case InitialViewChoice::BehindWhite: return -kPi / 2;
        case InitialViewChoice::BehindBlack: return kPi / 2;
    }
    return 0;
}

bool behindPlayer(InitialViewChoice view) {
    return view == InitialViewChoice::BehindWhite || view == InitialViewChoice::BehindBlack;
}
}  // namespace

Vec3 rotateViewOffset(double x, double y, double z, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {x * c - y * s, x * s + y * c, z};
}

Vec3 applyCameraTilt(Vec3 eye, Vec3 target, double tiltDeg) {
    if (std::fabs(tiltDeg) < 1e-9) return eye;
    double dx = eye.X - target.X, dy = eye.Y - target.Y, dz = eye.Z - target.Z;
    double hd = std::hypot(dx, dy);
    if (hd < 1e-9) return eye;
    double elevation = tiltDeg * kPi / 180 + std::atan2(dz, hd);
    elevation = std::clamp(elevation, 0.05235987755982989, 1.4835298641951802);
    double r = std::hypot(hd, dz);
    double k = std::cos(elevation) * r / hd;
    return {target.X + dx * k, target.Y + dy * k, target.Z + r * std::sin(elevation)};
}

CameraPose cameraForTime(double t) {
    const Settings& s = currentSettings;
    double a0 = baseAngle(s.InitialView);
    double d = s.CameraDistance;
    CameraPose pose;
    pose.FieldOfView = s.FieldOfView;
    if (!(s.OrbitSpeed > 0)) {
        pose.Eye = {d * std::cos(a0), d * std::sin(a0), 5.325};
        double h = behindPlayer(s.InitialView) ? 0 : 0.42 * std::sin(1.2);
        pose.Target = rotateViewOffset(0, h, 0.68, a0);
    } else {
        double angle = 0.145 * t * s.OrbitSpeed + a0 + 0.3 * std::sin(0.041 * t);
        double radius = (1 + 0.07 * std::sin(0.073 * t)) * d;
        pose.Eye = {radius * std::cos(angle), radius * std::sin(angle),
                    4.7 + 1.25 * (0.5 + 0.5 * std::sin(0.061 * t))};
        double ox = 0.42 * std::sin(0.049 * t);
        double oy = behindPlayer(s.InitialView) ? 0.42 * (std::sin(0.043 * t + 1.2) - std::sin(1.2))
                                                : 0.42 * std::sin(0.043 * t + 1.2);
        pose.Target = rotateViewOffset(ox, oy, 0.68, a0);
    }
    pose.Eye = applyCameraTilt(pose.Eye, pose.Target, s.CameraTiltDeg);
    return pose;
}

std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target) {
    Vec3 f = normalize(target - eye);
    Vec3 s = normalize({f.Y, -f.X, 0});
    if (dot(s, s) < 1e-10) s = {1, 0, 0};
    Vec3 u = cross(s, f);
    return {s.X,          u.X,          -f.X,        0,  //
            s.Y,          u.Y,          -f.Y,        0,  //
            s.Z,          u.Z,          -f.Z,        0,  //
            -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}
