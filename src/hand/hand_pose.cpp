#include "hand/hand_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>

#include "app/clamp.h"


namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kHandScale = 1.5;
// How far outside the piece's envelope the surface stop keeps the hand: a
// base and a share of the piece's width.
constexpr double kSurfaceClearanceBase = 0.012;
constexpr double kSurfaceClearancePerWidth = 0.01;
// A digit's end rests this far outside the piece's surface radius
// (surfaceRadiusNear, a little above the surface), and is drawn
// in by at most kTipReachIn when it hangs clear.
constexpr double kTipClearance = 0.004;
constexpr double kTipReachIn = 0.06;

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

// The thumb's root: rest x below this, where its lift off the piece blends
// in and the surface stop holds it out of the piece point by point.
constexpr double kThumbRootEnd = 0.4;
// The stop holds the root fully up to rest x kThumbRootStopFull and gives
// way from there to kThumbRootEnd.
constexpr double kThumbRootStopFull = 0.30;

// The thumb's base joint, about which it swings and tucks (rest frame).
constexpr Vec3 kThumbPivot{0.24, -0.18, 0.05};

// The hand frame's tilt against the piece frame at the grip: +45 degrees
// takes a piece-frame offset into the hand frame, -45 back.
const Turn kIntoHand = Turn::of(45 * kDegree);
const Turn kIntoPiece = Turn::of(-45 * kDegree);

// The joint turns of one closure for one kind, shared by every vertex.
struct HandBend {
    double Narrowing = 0;  // e x m5
    Turn ThumbSwing, ThumbTuck, Knuckle, Middle, End;
    double MiddleHingeZ = 0.09;      // rest z of the middle joint's hinge
    double MostCurl = 70 * kDegree;  // the most a finger's middle or end joint bends
};

// The fingers' joints: the middle joint hinges on the back of the finger
// (rest z 0.09) and neither it nor the end joint bends more than 70 degrees
// round the larger pieces. Round the pawn, where the palm comes down close
// over a small head and the fingers curl in under it to its neck, the middle
// joint hinges on the finger's palm side and both joints bend up to 95
// degrees: a hinge on the back would fold the palm-side skin just past the
// joint in over itself at that curl, one on the palm side stretches the back
// of the joint instead.
struct FingerJoints {
    double MiddleHingeZ, MostCurl;
};
FingerJoints fingerJointsFor(PieceKind kind) {
    return kind == PieceKind::Pawn ? FingerJoints{0.01, 95 * kDegree} : FingerJoints{0.09, 70 * kDegree};
}

HandBend handBendFor(PieceKind kind, double t) {
    const double e = smootherstep(clamp01(t));
    const auto m = handGripMotion(kind);
    return {e * m[5],
            Turn::of(36 * kDegree * e * m[3]),
            Turn::of(-32 * kDegree * e * m[4]),
            Turn::of(-28 * kDegree * e * m[0]),
            Turn::of(-48 * kDegree * e * m[1]),
            Turn::of(-34 * kDegree * e * m[2]),
            fingerJointsFor(kind).MiddleHingeZ,
            fingerJointsFor(kind).MostCurl};
}

Vec3 bendVertex(const HandBend& b, Vec3 r) {
    if (isHandThumbVertex(r)) {
        return turnAroundX(turnAroundZ(r, kThumbPivot, b.ThumbSwing), kThumbPivot, b.ThumbTuck);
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
        const Vec3 j2 = turnAroundX({xn, 0.253, b.MiddleHingeZ}, knuckle, b.Knuckle);
        p = turnAroundX(p, j2, b.Middle);
        if (r.Y > 0.72) {
            const Vec3 j3 = turnAroundX(turnAroundX({xn, 0.461, 0.08}, knuckle, b.Knuckle), j2, b.Middle);
            p = turnAroundX(p, j3, b.End);
        }
    }
    return p;
}

bool isFingerVertex(Vec3 rest, int finger) { return handFingerOf(rest) == finger; }

// The vertex indices of each part of the hand, in ascending order: a fitting
// step that moves or measures one part visits only that part's vertices
// (and visits them in the order a pass over every vertex would).
struct HandParts {
    std::vector<size_t> Fingers[4];
    std::vector<size_t> Thumb;
    std::vector<size_t> Palm;  // above the knuckle line, neither finger nor thumb
};

HandParts handPartsOf(const std::vector<Vec3>& rest) {
    HandParts parts;
    for (size_t i = 0; i < rest.size(); ++i) {
        const Vec3 r = rest[i];
        const int finger = handFingerOf(r);
        if (finger >= 0) {
            parts.Fingers[size_t(finger)].push_back(i);
        } else if (isHandThumbVertex(r)) {
            parts.Thumb.push_back(i);
        } else if (r.Y > -0.02) {
            parts.Palm.push_back(i);
        }
    }
    return parts;
}

template <typename Test>
DigitCentre meanOf(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                   Test test) {
    DigitCentre c;
    Vec3 sum;
    size_t count = 0;
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i : pick) {
        if (i >= n || !test(rest[i])) continue;
        sum = sum + posed[i];
        ++count;
    }
    if (count == 0) return c;
    c.Found = true;
    c.Point = sum * (1.0 / double(count));
    return c;
}

template <typename Test>
DigitCentre meanOf(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Test test) {
    std::vector<size_t> all(rest.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    return meanOf(posed, rest, all, test);
}

// Turns the vertices picked by weightOf (weight > 0) about joint centre J so
// that the direction J -> T turns towards target.
template <typename WeightOf>
void rotateSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                         DigitCentre joint, DigitCentre tip, Vec3 target, double amount, double maxAngle, WeightOf weightOf) {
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
    for (size_t i : pick) {
        if (i >= n) continue;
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
void nudgeToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                 DigitCentre centre, Vec3 target, double c, WeightOf weightOf) {
    if (!centre.Found) return;
    Vec3 delta = target - centre.Point;
    const double len = length(delta);
    if (len > 0.022) delta = delta * (0.022 / len);
    const size_t n = std::min(posed.size(), rest.size());
    for (size_t i : pick) {
        if (i >= n) continue;
        const double w = weightOf(rest[i]);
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
            deg = {-38, 138, 104, 76, 51};
            break;
        case PieceKind::Pawn:
            deg = {-70, 132, 104, 77, 49};
            break;
    }
    for (double& a : deg) a = a * std::numbers::pi / 180;
    return deg;
}

Vec3 handGripAnchorLocal(const PieceGripTarget& grip) {
    const double k = kHandGripSlide;
    return {0, k - (kHandBackFromAxis - 0.5 * grip.PieceWidth), grip.PieceHeight + kHandAnchorAboveTop - k};
}

PieceGripTarget handHoldTarget(PieceKind kind, const PieceGripTarget& measured) {
    // Shares of the piece's height: where the fingers close (the pawn round
    // its neck under the head, the rook round the body below the
    // battlements, the knight at
    // its neck, the bishop at the neck under the mitre, the queen at the neck
    // under the crown, the king round its crown below the cross), and the
    // height the palm comes down to over the top, found on the real pieces
    // as the lowest that keeps the hand out of the piece and every face
    // turning the same way from the open hand to the grip.
    struct Hold {
        double Fingers, Palm;
    };
    Hold share{0.7, 1};
    switch (kind) {
        case PieceKind::Pawn: share = {0.76, 0.86}; break;
        case PieceKind::Rook: share = {0.80, 1.01}; break;
        case PieceKind::Knight: share = {0.63, 0.82}; break;
        case PieceKind::Bishop: share = {0.53, 0.80}; break;
        case PieceKind::Queen: share = {0.655, 0.78}; break;
        case PieceKind::King: share = {0.67, 0.818}; break;
    }
    PieceGripTarget hold = measured;
    hold.Height = share.Fingers * measured.PieceHeight;
    hold.PieceHeight = share.Palm * measured.PieceHeight;
    return hold;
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
                              const PieceContactEnvelope& envelope, double depth) {
    double r = radiusAt(envelope, std::cos(theta), std::sin(theta), h);
    if (r <= 0) r = grip.Radius;
    r += 0.01 + 0.006 * grip.PieceWidth + depth;
    const Vec3 q = Vec3{r * std::cos(theta), r * std::sin(theta), h} - handGripAnchorLocal(grip);
    return turnAroundX(q, {}, kIntoHand);
}

namespace {

DigitCentre tipCentreIn(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                        int finger) {
    return meanOf(posed, rest, pick, [finger](Vec3 r) { return isFingerVertex(r, finger) && r.Y >= 0.78; });
}

DigitCentre jointCentreIn(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                          int finger, double lo, double hi) {
    return meanOf(posed, rest, pick,
                  [finger, lo, hi](Vec3 r) { return isFingerVertex(r, finger) && lo <= r.Y && r.Y <= hi; });
}

void rotateFingerIn(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick, int finger,
                    double lo, double hi, double start, Vec3 target, double amount, double maxAngle) {
    rotateSectionToward(posed, rest, pick, jointCentreIn(posed, rest, pick, finger, lo, hi),
                        tipCentreIn(posed, rest, pick, finger), target, amount, maxAngle, [finger, start](Vec3 r) {
                            if (!isFingerVertex(r, finger) || r.Y < start) return -1.0;
                            return smoothWeight((r.Y - start) / 0.055);
                        });
}

}  // namespace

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
    if (finger < 0 || finger > 3) return;
    rotateFingerIn(posed, rest, handPartsOf(rest).Fingers[finger], finger, lo, hi, start, target, amount, maxAngle);
}

void rotateThumbToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Vec3 target, double amount,
                       double maxAngle) {
    rotateSectionToward(posed, rest, handPartsOf(rest).Thumb, thumbJointCentre(posed, rest), thumbPadCentre(posed, rest), target, amount,
                        maxAngle, [](Vec3 r) {
                            if (!isHandThumbVertex(r) || r.X < 0.34) return -1.0;
                            return smoothWeight((r.X - 0.34) / 0.055);
                        });
}

namespace {

// Rest-frame centre of the vertices that pass test.
template <typename Test>
Vec3 restCentre(const std::vector<Vec3>& rest, Test test) {
    return meanOf(rest, rest, test).Point;
}

bool isFingerTipRest(Vec3 r, int finger) { return isFingerVertex(r, finger) && r.Y >= 0.78; }

// How far a digit's tip reaches from its centre towards the side that meets
// the piece (a rest-frame direction: the palm side -Z for a finger, -X for
// the thumb, whose pad faces the fingers), in the hand frame.
template <typename Test>
double contactSideDepth(const std::vector<Vec3>& rest, Vec3 side, Test test) {
    const Vec3 c = restCentre(rest, test);
    double depth = 0;
    for (const Vec3& r : rest)
        if (test(r)) depth = std::max(depth, dot(r - c, side));
    return depth * kHandScale;
}

// The curl of finger f's middle and end joints, as a multiple s of their
// bends at this closure, that puts the tip centre at distance reach from the
// finger's root centre. The tip band lies wholly beyond the end joint, so its
// centre bends as one point.
double fingerCurlFor(const HandBend& bend, double middle, double end, Vec3 tipRest, Vec3 root, double reach) {
    const auto tipAt = [&](double s) {
        HandBend b = bend;
        b.Middle = Turn::of(middle * s);
        b.End = Turn::of(end * s);
        return bendVertex(b, tipRest) * kHandScale;
    };
    // More curl brings the tip closer to the root; neither joint goes
    // further than the kind's most, where the mesh's joint creases still hold.
    const double most =
        std::min(bend.MostCurl / std::max(std::fabs(middle), 1e-9), bend.MostCurl / std::max(std::fabs(end), 1e-9));
    double lo = 0, hi = std::max(1.0, most);
    if (length(tipAt(hi) - root) >= reach) return hi;
    if (length(tipAt(lo) - root) <= reach) return lo;
    for (int k = 0; k < 30; ++k) {
        const double mid = 0.5 * (lo + hi);
        (length(tipAt(mid) - root) > reach ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Moves the vertices picked by weightOf (weight > 0, blended in towards the
// digit's root) along the piece's surface normal, all by one step, so that
// the nearest of the fully weighted ones lies clearance outside the piece's
// envelope: out of the piece always, in towards it by at most reachIn. The
// section keeps its shape.
template <typename WeightOf>
void moveSectionToSurface(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                          const PieceGripTarget& grip,
                          const PieceContactEnvelope& envelope, double clearance, double reachIn, double amount,
                          WeightOf weightOf) {
    const Vec3 anchor = handGripAnchorLocal(grip);
    struct Picked {
        size_t Index;
        double Weight;
    };
    std::vector<Picked> section;
    section.reserve(pick.size());
    for (size_t i : pick) {
        if (i >= std::min(posed.size(), rest.size())) continue;
        const double w = weightOf(rest[i]);
        if (w > 0) section.push_back({i, w});
    }
    for (int pass = 0; pass < 3; ++pass) {
        double nearest = std::numeric_limits<double>::infinity();
        Vec3 normal;
        for (const Picked& v : section) {
            // A vertex blended in by weight w moves w of the step: it counts
            // for the step it needs when it moves at least half of it.
            if (v.Weight < 0.5) continue;
            const Vec3 q = turnAroundX(posed[v.Index], {}, kIntoPiece) + anchor;
            const double R = surfaceRadiusNear(envelope, q.X, q.Y, q.Z);
            const double d = std::sqrt(q.X * q.X + q.Y * q.Y);
            if (R <= 0 || d < 1e-8) continue;
            const double gap = (d - R - clearance) / v.Weight;
            if (gap < nearest) {
                nearest = gap;
                normal = turnAroundX(Vec3{q.X / d, q.Y / d, 0}, {}, kIntoHand);
            }
        }
        if (!std::isfinite(nearest) || std::fabs(nearest) <= 1e-9) return;
        // Moving in is done once: a second pass only lifts what that
        // brought into the piece.
        const double move = nearest < 0 ? -nearest : (pass == 0 ? -std::min(nearest, reachIn) : 0);
        if (move == 0) return;
        const Vec3 step = normal * (move * amount);
        for (const Picked& v : section) posed[v.Index] = posed[v.Index] + step * v.Weight;
        if (amount < 1) return;
    }
}

// Turns a digit's end (the vertices weightOf picks, blended in towards the
// joint) about its joint centre towards the piece until its nearest fully
// weighted vertex rests clearance outside the envelope, by at most maxAngle:
// the digit bends at its last joint to press its end on the piece when it
// rests on it further back.
template <typename WeightOf>
void bendDigitEndOntoPiece(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const std::vector<size_t>& pick,
                           const PieceGripTarget& grip,
                           const PieceContactEnvelope& envelope, DigitCentre joint, double clearance, double amount,
                           WeightOf weightOf, double maxAngle = 40 * kDegree) {
    const DigitCentre end = meanOf(posed, rest, pick, [&](Vec3 r) { return weightOf(r) >= 1; });
    if (!joint.Found || !end.Found) return;
    const Vec3 anchor = handGripAnchorLocal(grip);
    const Vec3 e = turnAroundX(end.Point, {}, kIntoPiece) + anchor;
    const double d = std::sqrt(e.X * e.X + e.Y * e.Y);
    if (d < 1e-8) return;
    const Vec3 inward = turnAroundX(Vec3{-e.X / d, -e.Y / d, 0}, {}, kIntoHand);
    const Vec3 axis = normalize(cross(end.Point - joint.Point, inward));
    if (dot(axis, axis) < 1e-12) return;
    std::vector<size_t> measured;
    for (size_t i : pick)
        if (weightOf(rest[i]) >= 1) measured.push_back(i);
    const auto gapAfter = [&](double angle) {
        const Turn turn = Turn::of(angle);
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t i : measured) {
            const Vec3 q = turnAroundX(rodrigues(posed[i], joint.Point, axis, turn), {}, kIntoPiece) + anchor;
            const double R = surfaceRadiusNear(envelope, q.X, q.Y, q.Z);
            if (R > 0) nearest = std::min(nearest, std::sqrt(q.X * q.X + q.Y * q.Y) - R - clearance);
        }
        return nearest;
    };
    const double before = gapAfter(0);
    if (!(before > 0) || !std::isfinite(before)) return;  // resting already, or the envelope cannot tell
    double lo = 0, hi = maxAngle;
    if (gapAfter(hi) > 0) {
        lo = hi;
    } else {
        for (int k = 0; k < 8; ++k) {  // to 0.16 degrees
            const double mid = 0.5 * (lo + hi);
            (gapAfter(mid) > 0 ? lo : hi) = mid;
        }
    }
    for (size_t i : pick) {
        const double w = weightOf(rest[i]);
        if (w > 0) posed[i] = rodrigues(posed[i], joint.Point, axis, Turn::of(lo * w * amount));
    }
}

// Each digit's depth on the side that meets the piece: fingertips 0..3 and
// the thumb's end. They depend on the rest hand only.
struct DigitDepths {
    double Finger[4] = {};
    double ThumbEnd = 0;
};

bool isThumbEndRest(Vec3 r) { return isHandThumbVertex(r) && r.X >= 0.4; }

DigitDepths digitDepths(const std::vector<Vec3>& rest) {
    DigitDepths d;
    for (int i = 0; i < 4; ++i) d.Finger[i] = contactSideDepth(rest, {0, 0, -1}, [i](Vec3 r) { return isFingerTipRest(r, i); });
    d.ThumbEnd = contactSideDepth(rest, {-1, 0, 0}, isThumbEndRest);
    return d;
}

// The thumb's end joint (rest x 0.40 to 0.46, blended in) flexed by amount
// x kThumbFlex towards the pad, which faces the fingers, and a little away
// from the palm: the thumb comes to the piece bent, its pad towards the
// surface, rather than lying along it.
constexpr double kThumbFlex = 35 * kDegree;

void flexThumbEnd(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const HandParts& parts, const HandBend& bend,
                  double amount) {
    const Vec3 joint =
        meanOf(rest, rest, parts.Thumb, [](Vec3 r) { return isHandThumbVertex(r) && r.X >= 0.40 && r.X <= 0.44; }).Point;
    const Vec3 tip = meanOf(rest, rest, parts.Thumb, [](Vec3 r) { return isHandThumbVertex(r) && r.X >= 0.48; }).Point;
    const Vec3 axis = normalize(cross(tip - joint, Vec3{-1, 0, 0.4}));
    const Turn full = Turn::of(amount * kThumbFlex);
    for (size_t i : parts.Thumb) {
        const double w = rest[i].X < 0.40 ? 0 : smoothWeight((rest[i].X - 0.40) / 0.06);
        if (w <= 0) continue;
        const Turn turn = w >= 1 ? full : Turn::of(w * amount * kThumbFlex);
        posed[i] = bendVertex(bend, rodrigues(rest[i], joint, axis, turn)) * kHandScale;
    }
}

// Where the thumb's end meets the piece coming from direction angle round
// it: on the surface at the end's distance reach from the thumb's base joint,
// at the height nearest the grip height that allows it.
Vec3 thumbContactAt(const PieceGripTarget& grip, const PieceContactEnvelope& envelope, double angle, double reach, Vec3 base,
                    double padDepth) {
    const double h = grip.Height;
    Vec3 target = pieceSurfaceContactLocal(grip, angle, h, envelope, padDepth);
    double best = std::fabs(length(target - base) - reach);
    for (int k = 1; k <= 24 && best > 1e-3; ++k)
        for (double hk : {h - 0.0125 * k, h + 0.0125 * k}) {
            const Vec3 candidate = pieceSurfaceContactLocal(grip, angle, hk, envelope, padDepth);
            const double miss = std::fabs(length(candidate - base) - reach);
            if (miss < best - 1e-9) {
                best = miss;
                target = candidate;
            }
        }
    return target;
}

// The direction round the piece from which the closed hand's thumb comes to
// it: the kind's thumb direction or, where the straight line from the
// thumb's base joint to its contact point would pass through the piece,
// turned further round the piece away from the fingers (5 degrees at a time,
// up to 60), to the first direction from which the thumb comes to the piece
// clear of it. Every pose turns the thumb towards the piece from there.
double thumbApproachAngle(const std::vector<Vec3>& rest, const HandParts& parts, PieceKind kind, const PieceGripTarget& grip,
                          const PieceContactEnvelope& envelope, double padDepth) {
    const double thumbAngle = pieceFingerContactAngles(kind)[0];
    // The thumb's end at closure 1, flexed: the bend turns the thumb about
    // its base joint, so its distance from the joint is the flexed rest's.
    std::vector<Vec3> flexed(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) flexed[i] = rest[i] * kHandScale;
    flexThumbEnd(flexed, rest, parts, HandBend{}, 1);
    const DigitCentre end = meanOf(flexed, rest, parts.Thumb, [](Vec3 r) { return isThumbEndRest(r); });
    if (!end.Found) return thumbAngle;
    const Vec3 base = kThumbPivot * kHandScale;
    const double reach = length(end.Point - base);
    const Vec3 anchor = handGripAnchorLocal(grip);
    const auto clearOfPiece = [&](Vec3 target) {
        for (int k = 1; k < 10; ++k) {
            const Vec3 q = turnAroundX(base + (target - base) * (k / 10.0), {}, kIntoPiece) + anchor;
            const double R = surfaceRadiusNear(envelope, q.X, q.Y, q.Z);
            if (R > 0 && std::sqrt(q.X * q.X + q.Y * q.Y) < R + padDepth) return false;
        }
        return true;
    };
    for (int k = 0; k <= 12; ++k) {
        const double angle = thumbAngle - k * 5 * kDegree;
        if (clearOfPiece(thumbContactAt(grip, envelope, angle, reach, base, padDepth))) return angle;
    }
    return thumbAngle;
}

void seatDigits(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const HandParts& parts, PieceKind kind,
                const PieceGripTarget& grip, double t, const PieceContactEnvelope& envelope, const DigitDepths& depths,
                double thumbAngle) {
    const double c = smootherstep(clamp01((t - 0.4) / 0.6));
    if (c <= 0 || posed.size() != rest.size()) return;
    const auto angles = pieceFingerContactAngles(kind);
    const double h = grip.Height;
    const HandBend bend = handBendFor(kind, t);
    const double e = smootherstep(clamp01(t));
    const auto m = handGripMotion(kind);
    const double middle = -48 * kDegree * e * m[1], end = -34 * kDegree * e * m[2];

    // Each contact point lies outside the surface by the digit's own depth
    // there, so that the digit's skin, not its centre, meets the piece.
    Vec3 fingerTarget[4];
    for (int i = 0; i < 4; ++i)
        fingerTarget[i] = pieceSurfaceContactLocal(grip, angles[size_t(i) + 1], h, envelope, depths.Finger[i]);
    // The thumb flexes its end joint, then turns as a whole about its base
    // joint so that its end (beyond rest x 0.4) meets the piece at
    // thumbContactAt, coming from the direction thumbApproachAngle chose.
    const auto thumbEnd = isThumbEndRest;
    const double padDepth = depths.ThumbEnd;
    flexThumbEnd(posed, rest, parts, bend, c);
    const DigitCentre thumbBase{true, kThumbPivot * kHandScale}, pad = meanOf(posed, rest, parts.Thumb, thumbEnd);
    const Vec3 thumbTarget = pad.Found ? thumbContactAt(grip, envelope, thumbAngle, length(pad.Point - thumbBase.Point),
                                                        thumbBase.Point, padDepth)
                                       : pieceSurfaceContactLocal(grip, thumbAngle, h, envelope, padDepth);

    // Each finger curls its middle and end joints together until the tip is
    // as far from the finger's root as its contact point, then turns about
    // the root towards it (at most 40 degrees).
    for (int i = 0; i < 4; ++i) {
        const std::vector<size_t>& finger = parts.Fingers[size_t(i)];
        const DigitCentre root = jointCentreIn(posed, rest, finger, i, 0.18, 0.26);
        if (!root.Found) continue;
        const Vec3 tipRest = meanOf(rest, rest, finger, [i](Vec3 r) { return isFingerTipRest(r, i); }).Point;
        const double s = fingerCurlFor(bend, middle, end, tipRest, root.Point, length(fingerTarget[i] - root.Point));
        HandBend curled = bend;
        curled.Middle = Turn::of(middle * (1 + c * (s - 1)));
        curled.End = Turn::of(end * (1 + c * (s - 1)));
        for (size_t v : finger)
            if (rest[v].Y > 0.4) posed[v] = bendVertex(curled, rest[v]) * kHandScale;
        rotateFingerIn(posed, rest, finger, i, 0.18, 0.26, 0.26, fingerTarget[i], c, 40 * kDegree);
    }
    // The thumb turns as far as its contact point needs, up to 60 degrees.
    rotateSectionToward(posed, rest, parts.Thumb, thumbBase, pad, thumbTarget, c, 60 * kDegree, [](Vec3 r) {
        if (!isHandThumbVertex(r)) return -1.0;
        return smoothWeight((r.X - 0.28) / 0.08);
    });

    for (int i = 0; i < 4; ++i) {
        const std::vector<size_t>& finger = parts.Fingers[size_t(i)];
        nudgeToward(posed, rest, finger, tipCentreIn(posed, rest, finger, i), fingerTarget[i], c, [i](Vec3 r) {
            if (!isFingerVertex(r, i) || r.Y < 0.72) return -1.0;
            return smoothWeight((r.Y - 0.72) / 0.055);
        });
    }
    nudgeToward(posed, rest, parts.Thumb, meanOf(posed, rest, parts.Thumb, thumbEnd), thumbTarget, c, [](Vec3 r) {
        if (!isHandThumbVertex(r) || r.X < 0.44) return -1.0;
        return smoothWeight((r.X - 0.44) / 0.05);
    });
}

}  // namespace

void seatAnatomicalDigitTips(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, PieceKind kind,
                             const PieceGripTarget& grip, double t, const PieceContactEnvelope& envelope) {
    if (!(t > 0.4)) return;
    const HandParts parts = handPartsOf(rest);
    const DigitDepths depths = digitDepths(rest);
    seatDigits(posed, rest, parts, kind, grip, t, envelope, depths,
               thumbApproachAngle(rest, parts, kind, grip, envelope, depths.ThumbEnd));
}

namespace {

// The thumb's last joint, where its pad curls in: in the rest hand, the
// centre of the end's last full ring and the direction from there to the
// thumb's apex (the generator's thumb tip).
constexpr Vec3 kThumbPadJoint{0.461, 0.404, -0.082};
constexpr Vec3 kThumbTipRest{0.53907, 0.4682404, -0.1749434};
constexpr double kThumbPadMostCurl = 80 * kDegree;

double alongThumbEnd(Vec3 r) { return dot(r - kThumbPadJoint, normalize(kThumbTipRest - kThumbPadJoint)); }

// The pad's share in that curl: none up to just past the joint, all of it
// from the last ring on.
double thumbPadWeight(Vec3 r) {
    if (!isHandThumbVertex(r)) return -1.0;
    const double u = alongThumbEnd(r);
    return u < 0.02 ? -1.0 : smoothWeight((u - 0.02) / 0.045);
}

// The joint where the bends before have carried it: the mean posed point of
// the ring round it.
DigitCentre thumbPadJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const HandParts& parts) {
    return meanOf(posed, rest, parts.Thumb,
                  [](Vec3 r) { return std::fabs(alongThumbEnd(r)) < 0.03 && length(r - kThumbPadJoint) < 0.1; });
}

void liftDigits(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const HandParts& parts, const PieceGripTarget& grip,
                double t, const PieceContactEnvelope& envelope) {
    const double w = smootherstep(clamp01((t - 0.35) / 0.65));
    if (w <= 0 || posed.size() != rest.size()) return;
    // Each digit as a whole is lifted out of the piece; then its end settles
    // on the surface: out of it, or in by a little when it hangs clear. Each
    // move is blended in over the part's root.
    for (int i = 0; i < 4; ++i) {
        const std::vector<size_t>& finger = parts.Fingers[size_t(i)];
        moveSectionToSurface(posed, rest, finger, grip, envelope, kTipClearance, 0, w, [i](Vec3 r) {
            if (!isFingerVertex(r, i)) return -1.0;
            return smoothWeight((r.Y - 0.18) / 0.1);
        });
        moveSectionToSurface(posed, rest, finger, grip, envelope, kTipClearance, kTipReachIn, w, [i](Vec3 r) {
            if (!isFingerVertex(r, i) || r.Y < 0.4) return -1.0;
            return smoothWeight((r.Y - 0.4) / 0.25);
        });
    }
    moveSectionToSurface(posed, rest, parts.Thumb, grip, envelope, kTipClearance, 0, w, [](Vec3 r) {
        return isHandThumbVertex(r) ? smoothWeight((r.X - 0.28) / 0.12) : -1.0;
    });
    const auto thumbEnd = [](Vec3 r) { return isHandThumbVertex(r) && r.X >= 0.34 ? smoothWeight((r.X - 0.34) / 0.06) : -1.0; };
    moveSectionToSurface(posed, rest, parts.Thumb, grip, envelope, kTipClearance, kTipReachIn, w, thumbEnd);
    const DigitCentre joint =
        meanOf(posed, rest, parts.Thumb, [](Vec3 r) { return isHandThumbVertex(r) && 0.3 <= r.X && r.X <= 0.39; });
    bendDigitEndOntoPiece(posed, rest, parts.Thumb, grip, envelope, joint, kTipClearance, w, thumbEnd);
    // The end bent that way lies along the piece and touches it short of the
    // pad; the pad then curls in about the end's last joint until it rests
    // on the surface too.
    bendDigitEndOntoPiece(posed, rest, parts.Thumb, grip, envelope, thumbPadJointCentre(posed, rest, parts), kTipClearance,
                          w, thumbPadWeight, kThumbPadMostCurl);
}

}  // namespace

void liftDigitsOffPiece(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const PieceGripTarget& grip, double t,
                        const PieceContactEnvelope& envelope) {
    liftDigits(posed, rest, handPartsOf(rest), grip, t, envelope);
}

Vec3 stopDigitAtPieceSurface(const PieceGripTarget& grip, Vec3 p, Vec3 r, double t,
                             const PieceContactEnvelope& envelope) {
    // The digits are lifted off the piece whole (liftDigitsOffPiece), the
    // thumb with its root blended in; this stops the palm above the knuckle
    // line and that root, which the whole thumb's lift moves only in part.
    if (!(r.Y > -0.02) || (isHandThumbVertex(r) && !(r.X < kThumbRootEnd)) || handFingerOf(r) >= 0 || !(t > 0.35)) return p;

    const Vec3 anchor = handGripAnchorLocal(grip);
    const Vec3 q = turnAroundX(p, {}, kIntoPiece) + anchor;
    const double R = radiusAt(envelope, q.X, q.Y, q.Z);
    if (R <= 0) return p;
    const double stop = R + kSurfaceClearanceBase + kSurfaceClearancePerWidth * grip.PieceWidth;
    const double d = std::sqrt(q.X * q.X + q.Y * q.Y);
    if (!(d >= 1e-8 && d < stop)) return p;
    const Vec3 pushed{q.X * stop / d, q.Y * stop / d, q.Z};
    const Vec3 out = turnAroundX(pushed - anchor, {}, kIntoHand);
    double w = smootherstep(clamp01((t - 0.35) / 0.65));
    // Along the thumb the stop gives way to the thumb's own lift.
    if (isHandThumbVertex(r)) w *= 1 - smoothWeight((r.X - kThumbRootStopFull) / (kThumbRootEnd - kThumbRootStopFull));
    return p + (out - p) * w;
}

std::vector<Vec3> shortenedHandRest(const std::vector<Vec3>& handRest) {
    std::vector<Vec3> rest = handRest;
    for (Vec3& v : rest)
        if (v.Y < -0.25) v.Y = (v.Y + 0.25) * 0.45 - 0.25;
    return rest;
}

namespace {

// The pose of closure t from rest points whose wrist is already shortened.
std::vector<Vec3> posePoints(PieceKind kind, const PieceGripTarget& grip, double t, const PieceContactEnvelope& envelope,
                             const std::vector<Vec3>& rest, const DigitDepths& depths, const HandParts& parts,
                             double thumbAngle) {
    const HandBend bend = handBendFor(kind, t);
    std::vector<Vec3> posed(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) posed[i] = bendVertex(bend, rest[i]) * kHandScale;
    seatDigits(posed, rest, parts, kind, grip, t, envelope, depths, thumbAngle);
    liftDigits(posed, rest, parts, grip, t, envelope);
    // The surface stop moves the palm above the knuckle line and the thumb's
    // root only.
    for (size_t i : parts.Palm) posed[i] = stopDigitAtPieceSurface(grip, posed[i], rest[i], t, envelope);
    for (size_t i : parts.Thumb) posed[i] = stopDigitAtPieceSurface(grip, posed[i], rest[i], t, envelope);
    return posed;
}

}  // namespace

std::vector<Vec3> handPoseVerticesForPiece(PieceKind kind, const PieceGripTarget& grip, double t,
                                           const PieceContactEnvelope& envelope, const std::vector<Vec3>& handRest) {
    const std::vector<Vec3> rest = shortenedHandRest(handRest);
    const HandParts parts = handPartsOf(rest);
    const DigitDepths depths = digitDepths(rest);
    return posePoints(kind, grip, t, envelope, rest, depths, parts,
                      thumbApproachAngle(rest, parts, kind, grip, envelope, depths.ThumbEnd));
}

std::vector<HandPose> makeHandPosesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                            const PieceGripTarget& grip, const HandModel& hand) {
    const PieceContactEnvelope envelope = makePieceContactEnvelope(pieceMesh, 72, 48);
    const std::vector<Vec3> rest = shortenedHandRest(hand.Vertices);
    const DigitDepths depths = digitDepths(rest);
    const HandParts parts = handPartsOf(rest);
    const int n = std::max(count, 3);
    std::vector<HandPose> poses;
    poses.reserve(size_t(n));
    const double thumbAngle = thumbApproachAngle(rest, parts, kind, grip, envelope, depths.ThumbEnd);
    for (int i = 0; i < n; ++i)
        poses.push_back(posePoints(kind, grip, double(i) / double(n - 1), envelope, rest, depths, parts, thumbAngle));
    return poses;
}

std::vector<HandPose> makeHandPosesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                            const PieceGripTarget& grip) {
    return makeHandPosesForPiece(kind, pieceMesh, count, grip, builtInHandModel());
}
