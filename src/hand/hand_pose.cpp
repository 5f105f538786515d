#include "hand/hand_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/clamp.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kHandScale = 1.5;

double smoothWeight(double x) { return smootherstep(clamp01(x)); }

// A rotation by a fixed angle, kept as its cosine and sine.
struct Turn {
    double Cos = 1, Sin = 0;
    static Turn of(double angle) { return {std::cos(angle), std::sin(angle)}; }
};

Vec3 turnAroundX(Vec3 p, Vec3 c, Turn r) {
    const double dy = p.Y - c.Y, dz = p.Z - c.Z;
    return {p.X, c.Y + r.Cos * dy - r.Sin * dz, c.Z + r.Sin * dy + r.Cos * dz};
}

Vec3 turnAroundZ(Vec3 p, Vec3 c, Turn r) {
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    return {c.X + r.Cos * dx - r.Sin * dy, c.Y + r.Sin * dx + r.Cos * dy, p.Z};
}

// Rodrigues' rotation of p about the unit axis u through c.
Vec3 rodrigues(Vec3 p, Vec3 c, Vec3 u, Turn r) {
    const Vec3 v = p - c;
    return c + v * r.Cos + cross(u, v) * r.Sin + u * (dot(u, v) * (1 - r.Cos));
}

// The hand frame's tilt against the piece frame at the grip: +45 degrees
// takes a piece-frame offset into the hand frame, -45 back.
const Turn kIntoHand = Turn::of(45 * kDegree);
const Turn kIntoPiece = Turn::of(-45 * kDegree);

// The joint turns of one closure for one kind, shared by every vertex.
struct HandBend {
    double Narrowing = 0;  // e x m5
    Turn ThumbSwing, ThumbTuck, Knuckle, Middle, End;
};

HandBend handBendFor(PieceKind kind, double t) {
    const double e = smootherstep(clamp01(t));
    const auto m = handGripMotion(kind);
    return {e * m[5],
            Turn::of(36 * kDegree * e * m[3]),
            Turn::of(-32 * kDegree * e * m[4]),
            Turn::of(-28 * kDegree * e * m[0]),
            Turn::of(-48 * kDegree * e * m[1]),
            Turn::of(-34 * kDegree * e * m[2])};
}

Vec3 bendVertex(const HandBend& b, Vec3 r) {
    if (isHandThumbVertex(r)) {
        const Vec3 pivot{0.24, -0.18, 0.05};
        return turnAroundX(turnAroundZ(r, pivot, b.ThumbSwing), pivot, b.ThumbTuck);
    }
    if (r.Y <= -0.02) return r;

    // Fingers and the palm above the knuckle line, always at 65 % of their
    // rest length beyond it. The joint tests read the unshortened rest y.
    const double yc = 0.65 * (r.Y + 0.02) - 0.02;
    const double f = clamp01((r.Y + 0.02) / 0.35);
    const double xn = r.X * (1 - f * 0.1 * b.Narrowing);
    const Vec3 knuckle{xn, -0.02, 0.09};
    Vec3 p = turnAroundX({xn, yc, r.Z}, knuckle, b.Knuckle);
    if (r.Y > 0.4) {
        // 0.253 and 0.461: the shortened images of the joints at y 0.4 and 0.72.
        const Vec3 j2 = turnAroundX({xn, 0.253, 0.09}, knuckle, b.Knuckle);
        p = turnAroundX(p, j2, b.Middle);
        if (r.Y > 0.72) {
            const Vec3 j3 = turnAroundX(turnAroundX({xn, 0.461, 0.08}, knuckle, b.Knuckle), j2, b.Middle);
            p = turnAroundX(p, j3, b.End);
        }
    }
    return p;
}

bool isFingerVertex(Vec3 rest, int finger) { return handFingerOf(rest) == finger; }

template <typename Test>
DigitCentre meanOf(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Test test) {
    DigitCentre c;
    Vec3 sum;
    size_t count = 0;
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i = 0; i < n; ++i) {
        if (!test(rest[i])) continue;
        sum = sum + posed[i];
        ++count;
    }
    if (count == 0) return c;
    c.Found = true;
    c.Point = sum * (1.0 / double(count));
    return c;
}

// Turns the vertices picked by weightOf (weight > 0) about joint centre J so
// that the direction J -> T turns towards target.
template <typename WeightOf>
void rotateSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, DigitCentre joint,
                         DigitCentre tip, Vec3 target, double amount, double maxAngle, WeightOf weightOf) {
    if (!joint.Found || !tip.Found) return;
    const Vec3 J = joint.Point;
    Vec3 D = tip.Point - J;
    Vec3 G = target - J;
    if (length(D) < 1e-8 || length(G) < 1e-8) return;
    D = normalize(D);
    G = normalize(G);
    const double angle = std::numbers::pi / 2 - std::asin(std::clamp(dot(D, G), -1.0, 1.0));
    const Vec3 axis = cross(D, G);
    if (dot(axis, axis) < 1e-12 || angle < 1e-7) return;
    const double rot = amount * std::min(maxAngle, angle);
    const Vec3 u = normalize(axis);
    const size_t n = std::min(posed.size(), rest.size());
    double lastAngle = 0;
    Turn turn;  // of lastAngle: most of a section turns by the full angle
    for (size_t i = 0; i < n; ++i) {
        const double w = weightOf(rest[i]);
        if (w < 0) continue;  // not part of the section
        const double a = w * rot;
        if (std::fabs(a) < 1e-12) continue;
        if (a != lastAngle) {
            lastAngle = a;
            turn = Turn::of(a);
        }
        posed[i] = rodrigues(posed[i], J, u, turn);
    }
}

// Moves the picked vertices by weight x delta, delta being target - centre
// shortened to at most 0.022.
template <typename WeightOf>
void nudgeToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, DigitCentre centre, Vec3 target,
                 double c, WeightOf weightOf) {
    if (!centre.Found) return;
    Vec3 delta = target - centre.Point;
    const double len = length(delta);
    if (len > 0.022) delta = delta * (0.022 / len);
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i = 0; i < n; ++i) {
        double w = weightOf(rest[i]);
        if (w < 0) continue;
        posed[i] = posed[i] + delta * (w * c);
    }
}

}  // namespace

std::array<double, 6> handGripMotion(PieceKind kind) {
    switch (kind) {
        case PieceKind::King:
        case PieceKind::Rook:
            return {0.82, 0.78, 0.72, 0.84, 0.76, 0.78};
        case PieceKind::Queen:
            return {0.86, 0.82, 0.76, 0.88, 0.8, 0.82};
        case PieceKind::Bishop:
            return {0.91, 0.87, 0.8, 0.92, 0.85, 0.88};
        case PieceKind::Knight:
            return {0.94, 0.9, 0.82, 0.94, 0.88, 0.9};
        case PieceKind::Pawn:
            return {1, 1, 0.94, 1, 0.96, 1};
    }
    return {0.9, 0.86, 0.8, 0.9, 0.84, 0.86};
}

std::array<double, 5> pieceFingerContactAngles(PieceKind kind) {
    std::array<double, 5> deg{-44, 134, 104, 76, 46};
    switch (kind) {
        case PieceKind::King:
        case PieceKind::Rook:
            deg = {-48, 140, 108, 72, 40};
            break;
        case PieceKind::Queen:
            deg = {-46, 138, 107, 73, 42};
            break;
        case PieceKind::Bishop:
            deg = {-42, 134, 105, 75, 46};
            break;
        case PieceKind::Knight:
            deg = {-38, 126, 101, 76, 51};
            break;
        case PieceKind::Pawn:
            deg = {-43, 132, 104, 77, 49};
            break;
    }
    for (double& a : deg) a = a * std::numbers::pi / 180;
    return deg;
}

Vec3 handGripAnchorLocal(const PieceGripTarget& grip) {
    const double k = handGripSlide;
    return {0, k - (0.36 - 0.5 * grip.PieceWidth), 0.46 + grip.Height + 0.3 * grip.PieceHeight - k};
}

Vec3 rotatePointAroundX(Vec3 p, Vec3 c, double a) { return turnAroundX(p, c, Turn::of(a)); }

Vec3 rotatePointAroundZ(Vec3 p, Vec3 c, double a) { return turnAroundZ(p, c, Turn::of(a)); }

Vec3 rotatePointAroundAxis(Vec3 p, Vec3 c, Vec3 axis, double a) {
    const Vec3 u = normalize(axis);
    if (dot(u, u) < 1e-12 || std::fabs(a) < 1e-12) return p;
    return rodrigues(p, c, u, Turn::of(a));
}

bool isHandThumbVertex(Vec3 r) { return r.X > 0.28 && r.Y > -0.22 && r.Y < 0.6; }

int handFingerOf(Vec3 r) {
    if (r.Y < 0.18 || isHandThumbVertex(r)) return -1;
    if (r.X < -0.21) return 0;
    if (r.X < -0.055) return 1;
    if (r.X < 0.11) return 2;
    return 3;
}

Vec3 deformAnatomicalHandVertexForPiece(PieceKind kind, Vec3 r, double t) {
    return bendVertex(handBendFor(kind, t), r);
}

Vec3 pieceSurfaceContactLocal(const PieceGripTarget& grip, double theta, double h,
                              const PieceContactEnvelope& envelope) {
    double r = radiusAt(envelope, std::cos(theta), std::sin(theta), h);
    if (r <= 0) r = grip.Radius;
    r += 0.01 + 0.006 * grip.PieceWidth;
    const Vec3 q = Vec3{r * std::cos(theta), r * std::sin(theta), h} - handGripAnchorLocal(grip);
    return turnAroundX(q, {}, kIntoHand);
}

DigitCentre fingerTipCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger) {
    return meanOf(posed, rest, [finger](Vec3 r) { return isFingerVertex(r, finger) && r.Y >= 0.78; });
}

DigitCentre fingerJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger,
                              double lo, double hi) {
    return meanOf(posed, rest,
                  [finger, lo, hi](Vec3 r) { return isFingerVertex(r, finger) && lo <= r.Y && r.Y <= hi; });
}

DigitCentre thumbPadCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    return meanOf(posed, rest, [](Vec3 r) { return isHandThumbVertex(r) && r.X >= 0.48; });
}

DigitCentre thumbJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest) {
    return meanOf(posed, rest, [](Vec3 r) { return isHandThumbVertex(r) && 0.3 <= r.X && r.X <= 0.39; });
}

void rotateFingerSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger, double lo,
                               double hi, double start, Vec3 target, double amount, double maxAngle) {
    rotateSectionToward(posed, rest, fingerJointCentre(posed, rest, finger, lo, hi),
                        fingerTipCentre(posed, rest, finger), target, amount, maxAngle,
                        [finger, start](Vec3 r) {
                            if (!isFingerVertex(r, finger) || r.Y < start) return -1.0;
                            return smoothWeight((r.Y - start) / 0.055);
                        });
}

void rotateThumbToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Vec3 target, double amount,
                       double maxAngle) {
    rotateSectionToward(posed, rest, thumbJointCentre(posed, rest), thumbPadCentre(posed, rest), target, amount,
                        maxAngle, [](Vec3 r) {
                            if (!isHandThumbVertex(r) || r.X < 0.34) return -1.0;
                            return smoothWeight((r.X - 0.34) / 0.055);
                        });
}

void seatAnatomicalDigitTips(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, PieceKind kind,
                             const PieceGripTarget& grip, double t, const PieceContactEnvelope& envelope) {
    const double c = smootherstep(clamp01((t - 0.4) / 0.6));
    if (c <= 0 || posed.size() != rest.size()) return;
    const auto angles = pieceFingerContactAngles(kind);
    const double h = grip.Height;
    Vec3 fingerTarget[4];
    for (int i = 0; i < 4; ++i) fingerTarget[i] = pieceSurfaceContactLocal(grip, angles[size_t(i) + 1], h, envelope);
    const Vec3 thumbTarget = pieceSurfaceContactLocal(grip, angles[0], h, envelope);

    for (int i = 0; i < 4; ++i) {
        rotateFingerSectionToward(posed, rest, i, 0.38, 0.46, 0.4, fingerTarget[i], 0.74 * c, 20 * kDegree);
        rotateFingerSectionToward(posed, rest, i, 0.67, 0.74, 0.69, fingerTarget[i], 0.98 * c, 26 * kDegree);
    }
    rotateThumbToward(posed, rest, thumbTarget, 0.9 * c, 24 * kDegree);

    for (int i = 0; i < 4; ++i) {
        nudgeToward(posed, rest, fingerTipCentre(posed, rest, i), fingerTarget[i], c, [i](Vec3 r) {
            if (!isFingerVertex(r, i) || r.Y < 0.72) return -1.0;
            return smoothWeight((r.Y - 0.72) / 0.055);
        });
    }
    nudgeToward(posed, rest, thumbPadCentre(posed, rest), thumbTarget, c, [](Vec3 r) {
        if (!isHandThumbVertex(r) || r.X < 0.44) return -1.0;
        return smoothWeight((r.X - 0.44) / 0.05);
    });
}

Vec3 stopDigitAtPieceSurface(const PieceGripTarget& grip, Vec3 p, Vec3 r, double t,
                             const PieceContactEnvelope& envelope) {
    const bool thumb = isHandThumbVertex(r);
    if (!(thumb || r.Y > -0.02) || !(t > 0.35)) return p;
    // The seated outer finger sections and thumb tip stay where seating put them.
    if (handFingerOf(r) >= 0 && r.Y >= 0.56) return p;
    if (thumb && r.X >= 0.4) return p;

    const Vec3 anchor = handGripAnchorLocal(grip);
    const Vec3 q = turnAroundX(p, {}, kIntoPiece) + anchor;
    const double R = radiusAt(envelope, q.X, q.Y, q.Z);
    if (R <= 0) return p;
    const double stop = R + 0.012 + 0.01 * grip.PieceWidth;
    const double d = std::sqrt(q.X * q.X + q.Y * q.Y);
    if (!(d >= 1e-8 && d < stop)) return p;
    const Vec3 pushed{q.X * stop / d, q.Y * stop / d, q.Z};
    const Vec3 out = turnAroundX(pushed - anchor, {}, kIntoHand);
    const double w = smootherstep(clamp01((t - 0.35) / 0.65));
    return p + (out - p) * w;
}

std::vector<Vec3> shortenedHandRest(const std::vector<Vec3>& handRest) {
    std::vector<Vec3> rest = handRest;
    for (Vec3& v : rest)
        if (v.Y < -0.25) v.Y = (v.Y + 0.25) * 0.45 - 0.25;
    return rest;
}

std::vector<Vec3> handPoseVerticesForPiece(PieceKind kind, const PieceGripTarget& grip, double t,
                                           const PieceContactEnvelope& envelope, const std::vector<Vec3>& handRest) {
    const std::vector<Vec3> rest = shortenedHandRest(handRest);
    const HandBend bend = handBendFor(kind, t);
    std::vector<Vec3> posed(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) posed[i] = bendVertex(bend, rest[i]) * kHandScale;
    seatAnatomicalDigitTips(posed, rest, kind, grip, t, envelope);
    for (size_t i = 0; i < rest.size(); ++i) posed[i] = stopDigitAtPieceSurface(grip, posed[i], rest[i], t, envelope);
    return posed;
}

Mesh makeHandPoseMeshForPiece(PieceKind kind, const PieceGripTarget& grip, double t,
                              const PieceContactEnvelope& envelope, const HandModel& hand) {
    const std::vector<Vec3> posed = handPoseVerticesForPiece(kind, grip, t, envelope, hand.Vertices);
    const size_t n = posed.size();
    Mesh mesh;
    mesh.Faces.reserve(hand.Triangles.size());
    const auto valid = [n](int64_t k) { return k >= 0 && static_cast<uint64_t>(k) < n; };
    for (const auto& tri : hand.Triangles) {
        if (!valid(tri[0]) || !valid(tri[1]) || !valid(tri[2])) continue;
        mesh.Faces.push_back({posed[size_t(tri[0])], posed[size_t(tri[1])], posed[size_t(tri[2])]});
    }
    return mesh;
}

std::vector<Mesh> makeHandPoseMeshesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                             const PieceGripTarget& grip, const HandModel& hand) {
    const PieceContactEnvelope envelope = makePieceContactEnvelope(pieceMesh, 72, 48);
    const int n = std::max(count, 3);
    std::vector<Mesh> poses;
    poses.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        poses.push_back(makeHandPoseMeshForPiece(kind, grip, double(i) / double(n - 1), envelope, hand));
    return poses;
}
