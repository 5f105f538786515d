#include "camera/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/settings.h"

namespace {
constexpr double kPi = std::numbers::pi;

// The path: the eye circles at the camera distance, swinging in angle,
// radius and height; the target wanders about a point above the board.
constexpr double kOrbitRate = 0.145;          // radians per camera second and unit of OrbitSpeed
constexpr double kAngleSwing = 0.3;           // radians
constexpr double kAngleSwingRate = 0.041;
constexpr double kRadiusSwing = 0.07;         // share of the distance
constexpr double kRadiusSwingRate = 0.073;
constexpr double kEyeLowest = 4.7;
constexpr double kEyeRise = 1.25;             // the eye height swings from 4.7 to 5.95
constexpr double kEyeRiseRate = 0.061;
constexpr double kTargetHeight = 0.68;
constexpr double kTargetSwing = 0.42;
constexpr double kTargetSwingRateX = 0.049;
constexpr double kTargetSwingRateY = 0.043;
constexpr double kTargetPhaseY = 1.2;         // the y swing starts 1.2 radians in
// A tilted eye keeps its elevation between 3 and 85 degrees (in radians,
// rounded to the nearest double).
constexpr double kLowestElevation = 0.05235987755982989;
constexpr double kHighestElevation = 1.4835298641951802;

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

ViewAxes viewAxes(const CameraPose& pose) { return lookAtAxes(pose.Eye, pose.Target); }

// Tangents of half the view's width and height.
struct ViewSlopes {
    double X, Y;
};

ViewSlopes viewSlopes(const CameraPose& pose, double aspect) {
    const double y = std::tan(kPi * pose.FieldOfView / 360);
    return {aspect * y, y};
}

// The bounds of one group of points along one axis of the view, for eye
// moves a (along that axis) and c (along the line of sight): a point at
// sideways offset x and depth d stays inside slope k while
// |x - a| <= k (d - c), that is A + k c <= a <= B - k c.
struct AxisBounds {
    double A = -1e300, B = 1e300, K = 1;
};

AxisBounds axisBounds(const ViewPoints& group, Vec3 eye, Vec3 axis, Vec3 ahead, double slope) {
    AxisBounds b;
    b.K = slope * group.Share;
    for (const Vec3& p : group.Points) {
        const double x = dot(p - eye, axis), d = dot(p - eye, ahead);
        b.A = std::max(b.A, x - b.K * d);
        b.B = std::min(b.B, x + b.K * d);
    }
    return b;
}

// The largest move c along the line of sight at which a sideways move
// satisfies both groups on this axis.
double largestAdvance(const AxisBounds& g, const AxisBounds& h) {
    double c = 1e300;
    for (const AxisBounds* lo : {&g, &h})
        for (const AxisBounds* hi : {&g, &h}) c = std::min(c, (hi->B - lo->A) / (lo->K + hi->K));
    return c;
}

// The sideways move nearest 0 that satisfies both groups at advance c.
double nearestShift(const AxisBounds& g, const AxisBounds& h, double c) {
    const double lo = std::max(g.A + g.K * c, h.A + h.K * c);
    const double hi = std::min(g.B - g.K * c, h.B - h.K * c);
    if (lo > hi) return 0.5 * (lo + hi);  // only by rounding
    return std::clamp(0.0, lo, hi);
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
    elevation = std::clamp(elevation, kLowestElevation, kHighestElevation);
    double r = std::hypot(hd, dz);
    double k = std::cos(elevation) * r / hd;
    return {target.X + dx * k, target.Y + dy * k, target.Z + r * std::sin(elevation)};
}

CameraPose cameraForTime(double t, const Settings& s) {
    double a0 = baseAngle(s.InitialView);
    double d = s.CameraDistance;
    CameraPose pose;
    pose.FieldOfView = s.FieldOfView;
    if (!(s.OrbitSpeed > 0)) {
        // The orbit's pose at t = 0.
        pose.Eye = {d * std::cos(a0), d * std::sin(a0), kEyeLowest + kEyeRise * 0.5};
        double h = behindPlayer(s.InitialView) ? 0 : kTargetSwing * std::sin(kTargetPhaseY);
        pose.Target = rotateViewOffset(0, h, kTargetHeight, a0);
    } else {
        double angle = kOrbitRate * t * s.OrbitSpeed + a0 + kAngleSwing * std::sin(kAngleSwingRate * t);
        double radius = (1 + kRadiusSwing * std::sin(kRadiusSwingRate * t)) * d;
        pose.Eye = {radius * std::cos(angle), radius * std::sin(angle),
                    kEyeLowest + kEyeRise * (0.5 + 0.5 * std::sin(kEyeRiseRate * t))};
        double ox = kTargetSwing * std::sin(kTargetSwingRateX * t);
        double swingY = std::sin(kTargetSwingRateY * t + kTargetPhaseY);
        double oy = behindPlayer(s.InitialView) ? kTargetSwing * (swingY - std::sin(kTargetPhaseY))
                                                : kTargetSwing * swingY;
        pose.Target = rotateViewOffset(ox, oy, kTargetHeight, a0);
    }
    pose.Eye = applyCameraTilt(pose.Eye, pose.Target, s.CameraTiltDeg);
    return pose;
}

ViewAxes lookAtAxes(Vec3 eye, Vec3 target) {
    const Vec3 f = normalize(target - eye);
    Vec3 s = normalize({f.Y, -f.X, 0});  // f x (0, 0, 1)
    if (dot(s, s) < 1e-10) s = {1, 0, 0};  // looking straight up or down
    return {s, cross(s, f), f};
}

std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target) {
    const ViewAxes axes = lookAtAxes(eye, target);
    const Vec3 s = axes.S, u = axes.U, f = axes.F;
    return {s.X,          u.X,          -f.X,        0,  //
            s.Y,          u.Y,          -f.Y,        0,  //
            s.Z,          u.Z,          -f.Z,        0,  //
            -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

Vec3 projectToView(const CameraPose& pose, double aspect, Vec3 p) {
    const ViewAxes axes = viewAxes(pose);
    const ViewSlopes k = viewSlopes(pose, aspect);
    const Vec3 d = p - pose.Eye;
    const double depth = dot(d, axes.F);
    if (std::fabs(depth) < 1e-12) return {0, 0, depth};
    return {dot(d, axes.S) / (depth * k.X), dot(d, axes.U) / (depth * k.Y), depth};
}

CameraPose fitPoseToView(CameraPose pose, double aspect, ViewPoints keep) {
    const ViewAxes axes = viewAxes(pose);
    const ViewSlopes k = viewSlopes(pose, aspect);
    if (!(k.X > 0) || !(k.Y > 0) || !(keep.Share > 0)) return pose;
    // The eye at advance c sees a point at offset x and depth d inside the
    // view while |x| <= k (d - c).
    double c = 0;
    for (const Vec3& p : keep.Points) {
        const Vec3 d = p - pose.Eye;
        const double depth = dot(d, axes.F);
        c = std::min({c, depth - std::fabs(dot(d, axes.S)) / (k.X * keep.Share),
                      depth - std::fabs(dot(d, axes.U)) / (k.Y * keep.Share)});
    }
    pose.Eye = pose.Eye + axes.F * c;
    return pose;
}

CameraPose framePoseOnPoints(CameraPose pose, double aspect, ViewPoints focus, ViewPoints keep) {
    const ViewAxes axes = viewAxes(pose);
    const ViewSlopes k = viewSlopes(pose, aspect);
    if (!(k.X > 0) || !(k.Y > 0) || !(focus.Share > 0) || !(keep.Share > 0)) return pose;
    const AxisBounds fx = axisBounds(focus, pose.Eye, axes.S, axes.F, k.X);
    const AxisBounds kx = axisBounds(keep, pose.Eye, axes.S, axes.F, k.X);
    const AxisBounds fy = axisBounds(focus, pose.Eye, axes.U, axes.F, k.Y);
    const AxisBounds ky = axisBounds(keep, pose.Eye, axes.U, axes.F, k.Y);
    const double c = std::min({0.0, largestAdvance(fx, kx), largestAdvance(fy, ky)});
    const double a = nearestShift(fx, kx, c), b = nearestShift(fy, ky, c);
    const Vec3 shift = axes.S * a + axes.U * b;
    pose.Eye = pose.Eye + shift + axes.F * c;
    pose.Target = pose.Target + shift;
    return pose;
}

CameraPose centrePoseOnPoints(CameraPose pose, double aspect, ViewPoints centre, ViewPoints keep) {
    const ViewAxes axes = viewAxes(pose);
    const ViewSlopes k = viewSlopes(pose, aspect);
    if (!(k.X > 0) || !(k.Y > 0) || !(keep.Share > 0) || keep.Points.empty() || centre.Points.empty()) return pose;
    const AxisBounds kx = axisBounds(keep, pose.Eye, axes.S, axes.F, k.X);
    const AxisBounds ky = axisBounds(keep, pose.Eye, axes.U, axes.F, k.Y);
    // Across the view at advance c: the shift a at which the rightmost
    // centred point R lies as far right of the middle as the leftmost L lies
    // left of it, (xR - a) / (dR - c) = (a - xL) / (dL - c); solved for the
    // extreme points of the last shift until they stay the same.
    const auto centredShift = [&](double c) {
        double a = 0;
        const Vec3* left = nullptr;
        const Vec3* right = nullptr;
        for (int i = 0; i < 8; ++i) {
            const Vec3 *l = nullptr, *r = nullptr;
            double least = 1e300, most = -1e300;
            for (const Vec3& p : centre.Points) {
                const Vec3 d = p - pose.Eye;
                const double slope = (dot(d, axes.S) - a) / (dot(d, axes.F) - c);
                if (slope < least) {
                    least = slope;
                    l = &p;
                }
                if (slope > most) {
                    most = slope;
                    r = &p;
                }
            }
            if (l == left && r == right) break;
            left = l;
            right = r;
            const double xl = dot(*l - pose.Eye, axes.S), dl = dot(*l - pose.Eye, axes.F) - c;
            const double xr = dot(*r - pose.Eye, axes.S), dr = dot(*r - pose.Eye, axes.F) - c;
            a = (xr * dl + xl * dr) / (dl + dr);
        }
        return a;
    };
    // Centred, the kept points must still fit across: back off (c falls)
    // as little as that needs.
    const auto fitsAcross = [&](double c) {
        const double a = centredShift(c);
        return a >= kx.A + kx.K * c - 1e-12 && a <= kx.B - kx.K * c + 1e-12;
    };
    // Up and down the view the pose does not move: it backs off until the
    // kept points fit (a point at height y and depth d fits while
    // |y| <= k (d - c)), which keeps the room above the scene that the title
    // takes.
    double c = std::min(0.0, largestAdvance(kx, kx));
    for (const Vec3& p : keep.Points) {
        const Vec3 d = p - pose.Eye;
        c = std::min(c, dot(d, axes.F) - std::fabs(dot(d, axes.U)) / ky.K);
    }
    if (!fitsAcross(c)) {
        double lo = c - 1, hi = c;  // lo fits, hi does not
        while (!fitsAcross(lo) && lo > c - 1e4) lo = c - 2 * (c - lo);
        for (int i = 0; i < 40; ++i) {
            const double mid = 0.5 * (lo + hi);
            (fitsAcross(mid) ? lo : hi) = mid;
        }
        c = lo;
    }
    const Vec3 shift = axes.S * centredShift(c);
    pose.Eye = pose.Eye + shift + axes.F * c;
    pose.Target = pose.Target + shift;
    return pose;
}

CameraPose blendCameraPoses(const CameraPose& a, const CameraPose& b, double w) {
    CameraPose pose = a;
    pose.Eye = a.Eye + (b.Eye - a.Eye) * w;
    pose.Target = a.Target + (b.Target - a.Target) * w;
    return pose;
}
