/*
 * Checks the steps that turn a rest hand into a grip: bending the digits by piece kind and
 * closure, scaling by 1.5, seating the fingertips on their contact points, and moving digits and
 * palm out of the piece. Most tests run one step at a time on the small fixture hand, often around
 * a cylinder, and compare the result with the merely bent hand or with a formula. The rest and
 * posed lists share their indices: the rest position tells which region a vertex belongs to, while
 * the posed one is what moves. A point goes from the piece's frame to the hand's by subtracting
 * the grip anchor and then turning 45 degrees about x, and the way back undoes this in reverse
 * order.
 */
#include "hand/hand_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/revolved.h"
#include "hand_fixture.h"
#include "state_printers.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// The profile pairs a radius with a height. The wall is vertical from 0 to 1, so a push along its
// surface normal has no vertical part, and the last point closes the top.
Mesh cylinderPiece(double radius) { return makeRevolvedMesh({{radius, 0}, {radius, 0.5}, {radius, 1}, {0, 1}}, 12); }

// The grip sits halfway up the cylinder, and the piece's width is its diameter.
PieceGripTarget cylinderGrip(double radius) { return {0.5, radius, 2 * radius, 1}; }

// The baseline for the later steps. The bend is computed in rest units and scaled afterwards, so
// lengths taken from this list are 1.5 times those of the rest hand.
std::vector<Vec3> posedWithoutFitting(const HandModel& h, PieceKind kind, double t) {
    std::vector<Vec3> rest = shortenedHandRest(h.Vertices), posed;
    for (const Vec3& r : rest) posed.push_back(deformAnatomicalHandVertexForPiece(kind, r, t) * 1.5);
    return posed;
}

// The fixture hand around a cylinder of radius 0.3.
struct CylinderFit {
    // The order of the members matters twice. They are initialised from top to bottom, so the hand
    // must come before rest and the piece before its envelope, and the tests unpack the struct by
    // position into h, piece, e, grip and rest.
    HandModel hand = fixtureHand();
    Mesh piece = cylinderPiece(0.3);
    PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    PieceGripTarget grip = cylinderGrip(0.3);
    std::vector<Vec3> rest = shortenedHandRest(hand.Vertices);
};

// Rounding can carry the dot product of two unit vectors slightly past 1, where acos gives NaN, so
// it is clamped first.
double angleBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(dot(normalize(a), normalize(b)), -1.0, 1.0)); }

TEST(HandRegions, ThresholdsOfTheRestFrame) {
    struct Case {
        Vec3 rest;
        bool thumb;
        int finger;
    };
    // Points on or next to the limits. The thumb's bounds are exclusive: y 0.6 at x 0.3 already
    // belongs to finger 3, while y -0.22 there belongs to neither thumb nor finger.
    const Case cases[] = {
        {{0.3, 0.0, 0}, true, -1},     {{0.3, 0.3, 0}, true, -1},    {{0.3, 0.6, 0}, false, 3},
        {{0.28, 0.3, 0}, false, 3},    {{0.3, -0.22, 0}, false, -1}, {{0, 0.17, 0}, false, -1},
        {{-0.22, 0.5, 0}, false, 0},   {{-0.21, 0.5, 0}, false, 1},  {{-0.055, 0.5, 0}, false, 2},
        {{0.1, 0.5, 0}, false, 2},     {{0.11, 0.5, 0}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rest);
        EXPECT_EQ(isHandThumbVertex(c.rest), c.thumb);
        EXPECT_EQ(handFingerOf(c.rest), c.finger);
    }
}

TEST(HandPose, ClosureZeroIsTheShortenedRestHand) {
    const HandModel h = fixtureHand();
    const Mesh piece = cylinderPiece(0.3);
    const PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    const std::vector<Vec3> pose = handPoseVerticesForPiece(PieceKind::Pawn, cylinderGrip(0.3), 0, e, h.Vertices);
    ASSERT_EQ(pose.size(), h.Vertices.size());
    for (size_t i = 0; i < h.Vertices.size(); ++i) {
        Vec3 r = h.Vertices[i];
        // Both formulas leave their own threshold in place, -0.25 and -0.02, so the shortened hand
        // has no jump there. The fixture's wrist vertex at y -0.9 moves to -0.5425, and a finger
        // vertex at 0.3 moves to 0.188.
        if (r.Y < -0.25) r.Y = (r.Y + 0.25) * 0.45 - 0.25;
        else if (r.Y > -0.02 && !isHandThumbVertex(r)) r.Y = 0.65 * (r.Y + 0.02) - 0.02;
        EXPECT_VEC_NEAR(pose[i], r * 1.5, 1e-12) << "vertex " << i;
    }
}

TEST(HandPose, NoSeatingOrPushingBeforeTheirClosures) {
    const CylinderFit fit;
    const auto& [h, piece, e, grip, rest] = fit;
    for (double t : {0.2, 0.35, 0.36, 0.4, 0.41, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "closure " << t);
        const std::vector<Vec3> bent = posedWithoutFitting(h, PieceKind::Pawn, t);
        std::vector<Vec3> seated = bent;
        seatAnatomicalDigitTips(seated, rest, PieceKind::Pawn, grip, t, e);
        // This works in both directions: up to closure 0.4 seating must leave the vertices exactly
        // as they were, and from 0.41 on it must change some of them.
        EXPECT_EQ(seated == bent, t <= 0.4) << "seating";
        bool pushed = false;
        for (size_t i = 0; i < rest.size(); ++i)
            pushed = pushed || !nearVec(stopDigitAtPieceSurface(grip, bent[i], rest[i], t, e), bent[i], 0);
        // Later closures are not asserted, because whether a point is pushed then also depends on
        // where the bend has put it.
        if (t <= 0.35) {
            EXPECT_FALSE(pushed) << "pushing";
        }
    }
}

// A palm point inside the piece, pushed out as far as the closure allows;
// the digits (moved whole by liftDigitsOffPiece), the palm below the knuckle
// line and the wrist are left alone.
TEST(HandPose, SurfaceStopPushesInnerPointsOut) {
    const Mesh piece = cylinderPiece(0.3);
    const PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    const PieceGripTarget grip = cylinderGrip(0.3);
    const Vec3 anchor = handGripAnchorLocal(grip);
    // Chosen in the piece's frame, about 0.11 from the axis and so well inside the radius of 0.3,
    // then carried over to the hand's frame that the function works in.
    const Vec3 inside = rotatePointAroundX(Vec3{0.05, 0.1, 0.5} - anchor, {}, 45 * degree);
    // The palm's clearance grows with the piece: for a width of 0.6 it is 0.012 + 0.006 = 0.018
    // beyond the envelope's radius at this point.
    const double stop = radiusAt(e, 0.05, 0.1, 0.5) + 0.012 + 0.01 * grip.PieceWidth;
    auto pieceRadius = [&](Vec3 p) {
        const Vec3 q = rotatePointAroundX(p, {}, -45 * degree) + anchor;
        // The push must be horizontal, so each measured point also has to keep its height of 0.5.
        EXPECT_NEAR(q.Z, 0.5, 1e-12);
        return std::hypot(q.X, q.Y);
    };
    const Vec3 palm{0, 0.1, 0};
    EXPECT_NEAR(pieceRadius(stopDigitAtPieceSurface(grip, inside, palm, 1, e)), stop, 1e-12);
    // The push grows from nothing at closure 0.35 to its full length at 1. Closure 0.675 lies
    // halfway, (0.675 - 0.35) / 0.65 = 0.5, so half of the missing distance is covered.
    const double half = pieceRadius(stopDigitAtPieceSurface(grip, inside, palm, 0.675, e));
    EXPECT_NEAR(half, std::hypot(0.05, 0.1) + 0.5 * (stop - std::hypot(0.05, 0.1)), 1e-12);

    // These are rest positions, which select the region, while the posed point stays the same
    // inner one. The knuckle line itself, y -0.02, is among the places left alone.
    const Vec3 untouched[] = {{0.03, 0.3, 0}, {0.03, 0.56, 0}, {0.45, 0.3, 0}, {0.3, -0.1, 0}, {0, -0.02, 0}, {-0.2, -0.5, 0}};
    for (const Vec3& r : untouched) EXPECT_VEC_NEAR(stopDigitAtPieceSurface(grip, inside, r, 1, e), inside, 0);
}

// A finger or the thumb reaching into the piece is moved out whole, along the
// surface normal, until it clears the envelope: its shape is kept.
TEST(HandPose, DigitsAreLiftedOffThePieceWhole) {
    const CylinderFit fit;
    const auto& [h, piece, e, grip, rest] = fit;
    const Vec3 anchor = handGripAnchorLocal(grip);
    const auto inHand = [&](Vec3 q) { return rotatePointAroundX(q - anchor, {}, 45 * degree); };
    // The end of finger 2 (beyond rest y 0.56) laid inside the piece at
    // height 0.5, pointing out along the piece's x.
    std::vector<Vec3> posed = posedWithoutFitting(h, PieceKind::Rook, 1);
    // Rest y is spread along the piece's x: a vertex at 0.86 lands at 0.1 + 0.3 x 0.3 = 0.19,
    // still inside the radius of 0.3, so the digit has to be moved.
    for (size_t i = 0; i < rest.size(); ++i)
        if (handFingerOf(rest[i]) == 2 && rest[i].Y >= 0.56) posed[i] = inHand({0.1 + 0.3 * (rest[i].Y - 0.56), 0.5 * rest[i].Z, 0.5});
    const std::vector<Vec3> before = posed;
    liftDigitsOffPiece(posed, rest, grip, 1, e);
    Vec3 shift;
    bool first = true;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (handFingerOf(rest[i]) < 0 && !isHandThumbVertex(rest[i])) {
            EXPECT_VEC_NEAR(posed[i], before[i], 0) << "palm and wrist stay, vertex " << i;
            continue;
        }
        if (handFingerOf(rest[i]) != 2 || rest[i].Y < 0.56) continue;
        const Vec3 q = rotatePointAroundX(posed[i], {}, -45 * degree) + anchor;
        EXPECT_GE(std::hypot(q.X, q.Y), surfaceRadiusNear(e, q.X, q.Y, q.Z) + 0.004 - 1e-9) << "vertex " << i;
        // The first vertex found sets the shift that the others must share. Equal shifts mean a
        // pure translation, which is how the finger's shape is kept.
        if (first) shift = posed[i] - before[i];
        first = false;
        EXPECT_VEC_NEAR(posed[i] - before[i], shift, 1e-12) << "moved as one, vertex " << i;
    }
    // Out along the normal: horizontally in the piece's frame.
    EXPECT_NEAR(rotatePointAroundX(shift, {}, -45 * degree).Z, 0, 1e-12);
    // A shift of zero would also count as moving as one, so a real distance is asked for.
    EXPECT_GT(length(shift), 0.1);
    // Nothing moves at closure 0.35.
    std::vector<Vec3> early = before;
    // Closure 0.35 is still below the start of the lifting, even though the finger lies deep in
    // the piece.
    liftDigitsOffPiece(early, rest, grip, 0.35, e);
    EXPECT_EQ(early, before);
}

TEST(HandPose, KingPose16BendsTheKnucklesBy1148Degrees) {
    const HandModel h = fixtureHand();
    const std::vector<Vec3> pose16 = posedWithoutFitting(h, PieceKind::King, 16.0 / 32);
    // On this part of the finger only the knuckle's bend acts. A vertex further out would add the
    // turns of the later joints and the angle below would no longer be that of one joint.
    const size_t v = fixtureFingerVertex(2, 1, 0);  // rest y 0.3, between knuckle and middle joint
    const Vec3 r = h.Vertices[v];
    const double narrow = 1 - clamp01((r.Y + 0.02) / 0.35) * 0.1 * 0.5 * 0.78;
    // The knuckle is the centre of the turn. It is scaled by 1.5 like the pose, since the
    // distances and angles below are taken between scaled points.
    const Vec3 knuckle{r.X * narrow * 1.5, -0.02 * 1.5, 0.09 * 1.5};
    const Vec3 straight = Vec3{r.X * narrow, 0.65 * (r.Y + 0.02) - 0.02, r.Z} * 1.5;
    const Vec3 bent = pose16[v];
    EXPECT_NEAR(bent.X, straight.X, 1e-12);
    // An unchanged x and an unchanged distance from the knuckle show that the vertex was turned
    // about the x axis and not stretched, which the angle alone could not tell.
    EXPECT_NEAR(length(bent - knuckle), length(straight - knuckle), 1e-12);
    EXPECT_NEAR(angleBetween(straight - knuckle, bent - knuckle) / degree, 11.48, 1e-9);
    EXPECT_LT(bent.Z, straight.Z) << "fingers curl towards the palm, -Z";
}

// Each joint turns the part of the finger beyond it: the direction of a
// segment beyond the end joint has turned by all three bends.
TEST(HandPose, EachJointTurnsTheFingerBeyondIt) {
    struct Case {
        double y;
        double turn;  // degrees of a fully closed pawn grip
    };
    // The turns add up from joint to joint: 28 degrees past the knuckle, 76 past the middle joint
    // and 107.96 past the end joint.
    const Case cases[] = {{0.3, 28}, {0.5, 28 + 48}, {0.8, 28 + 48 + 34 * 0.94}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rest y " << c.y);
        const Vec3 a{0, c.y, 0.05}, b{0, c.y + 0.01, 0.05};  // x 0: no narrowing
        // The difference of two points close together on the same section gives its direction.
        // Whatever shift the joints add is the same for both and drops out, leaving the turn
        // alone.
        const Vec3 d0 = deformAnatomicalHandVertexForPiece(PieceKind::Pawn, b, 0) - deformAnatomicalHandVertexForPiece(PieceKind::Pawn, a, 0);
        const Vec3 d1 = deformAnatomicalHandVertexForPiece(PieceKind::Pawn, b, 1) - deformAnatomicalHandVertexForPiece(PieceKind::Pawn, a, 1);
        EXPECT_NEAR(angleBetween(d0, d1) / degree, c.turn, 1e-6);
    }
}

TEST(HandPose, ThumbIsNeverShortenedOrNarrowed) {
    const HandModel h = fixtureHand();
    const std::vector<Vec3> rest = shortenedHandRest(h.Vertices);
    // The thumb's pivot in rest units. The deformed points are compared without the factor 1.5, so
    // the pivot is not scaled either.
    const Vec3 pivot{0.24, -0.18, 0.05};
    for (PieceKind kind : {PieceKind::Pawn, PieceKind::King, PieceKind::Knight})
        for (double t : {0.0, 0.5, 1.0})
            for (size_t i = fixtureThumbFirst; i < fixtureThumbFirst + fixtureThumbCount; ++i) {
                SCOPED_TRACE(::testing::Message() << kind << " closure " << t << " vertex " << i);
                ASSERT_TRUE(isHandThumbVertex(rest[i]));
                const Vec3 p = deformAnatomicalHandVertexForPiece(kind, rest[i], t);
                // Shortening or narrowing would change the distance from the pivot, while a turn
                // about it does not.
                EXPECT_NEAR(length(p - pivot), length(rest[i] - pivot), 1e-12);
                if (t == 0) {
                    EXPECT_VEC_NEAR(p, rest[i], 1e-15);
                }
            }
    // Pairs of thumb vertices keep their distances: the thumb turns as a whole.
    const Vec3 a = deformAnatomicalHandVertexForPiece(PieceKind::Pawn, rest[fixtureThumbFirst], 1);
    const Vec3 b = deformAnatomicalHandVertexForPiece(PieceKind::Pawn, rest[fixtureThumbFirst + 5], 1);
    // Distances from the pivot would still hold if each vertex turned by its own angle, so the
    // first and last thumb vertices are also compared with each other.
    EXPECT_NEAR(length(a - b), length(rest[fixtureThumbFirst] - rest[fixtureThumbFirst + 5]), 1e-12);
}

// Seating bends every finger at its joints until the tip centre is on its
// contact point: the tip's own depth on the palm side (0.05 x 1.5 for the
// fixture's tips) outside the surface.
TEST(HandPose, FingertipsLandOnTheirContactPoints) {
    const CylinderFit fit;
    const auto& [h, piece, e, grip, rest] = fit;
    std::vector<Vec3> posed = posedWithoutFitting(h, PieceKind::Rook, 1);
    const std::vector<Vec3> bent = posed;
    seatAnatomicalDigitTips(posed, rest, PieceKind::Rook, grip, 1, e);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(::testing::Message() << "finger " << f);
        // The fingers' contact angles start at entry 1, so finger f reads entry f + 1.
        const double angle = pieceFingerContactAngles(PieceKind::Rook)[size_t(f) + 1];
        const Vec3 target = pieceSurfaceContactLocal(grip, angle, grip.Height, e, 0.075);
        // Shows that the bent fingers start well away from their targets, so that reaching them
        // below is the work of the seating.
        EXPECT_GT(length(fingerTipCentre(bent, rest, f).Point - target), 0.05) << "bending alone misses it";
        EXPECT_VEC_NEAR(fingerTipCentre(posed, rest, f).Point, target, 1e-9);
    }
}

TEST(HandPose, TargetAtTheJointCentreLeavesTheSectionUnrotated) {
    const HandModel h = fixtureHand();
    const std::vector<Vec3> rest = shortenedHandRest(h.Vertices);
    const std::vector<Vec3> before = posedWithoutFitting(h, PieceKind::Queen, 0.7);
    std::vector<Vec3> posed = before;
    // The centre is taken from the posed vertices whose rest y lies between 0.38 and 0.46, so it
    // follows the bent finger.
    const DigitCentre joint = fingerJointCentre(posed, rest, 1, 0.38, 0.46);
    ASSERT_TRUE(joint.Found);
    // The target equals the centre of rotation and so gives no direction to turn to. The section
    // must stay exactly as it is, without NaN from normalising a zero vector.
    rotateFingerSectionToward(posed, rest, 1, 0.38, 0.46, 0.4, joint.Point, 1, 20 * degree);
    EXPECT_EQ(posed, before);
    const DigitCentre thumbJoint = thumbJointCentre(posed, rest);
    ASSERT_TRUE(thumbJoint.Found);
    rotateThumbToward(posed, rest, thumbJoint.Point, 1, 24 * degree);
    EXPECT_EQ(posed, before);
    // Any other target turns the section, by at most the largest angle.
    const DigitCentre tip = fingerTipCentre(posed, rest, 1);
    rotateFingerSectionToward(posed, rest, 1, 0.38, 0.46, 0.4, joint.Point + Vec3{0, 1, 0}, 1, 20 * degree);
    const Vec3 turned = fingerTipCentre(posed, rest, 1).Point;
    // The new target would need a larger turn than allowed, so the section stops at exactly the 20
    // degrees passed in.
    EXPECT_NEAR(angleBetween(tip.Point - joint.Point, turned - joint.Point) / degree, 20, 1e-9);
}

TEST(HandPose, EnvelopeThatCannotAnswerUsesTheGripRadiusAndPushesNothing) {
    const HandModel h = fixtureHand();
    // Built without a mesh, so the envelope has no radius to report at any height.
    const PieceContactEnvelope none = makePieceContactEnvelope(nullptr, 72, 48);
    const PieceGripTarget grip{0.7, 0.21, 0.5, 1.2};
    const double theta = 100 * degree;
    // The grip's own radius takes the envelope's place, plus a gap that grows with the piece's
    // width: 0.21 + 0.01 + 0.003 = 0.223.
    const double r = 0.21 + 0.01 + 0.006 * 0.5;
    const Vec3 expected = rotatePointAroundX(Vec3{r * std::cos(theta), r * std::sin(theta), 0.7} - handGripAnchorLocal(grip), {},
                                             45 * degree);
    EXPECT_VEC_NEAR(pieceSurfaceContactLocal(grip, theta, 0.7, none), expected, 1e-12);

    const std::vector<Vec3> rest = shortenedHandRest(h.Vertices);
    std::vector<Vec3> seated = posedWithoutFitting(h, PieceKind::Bishop, 1);
    seatAnatomicalDigitTips(seated, rest, PieceKind::Bishop, grip, 1, none);
    // The full pose must equal bending and seating alone: without a radius to compare against, the
    // steps that move parts out of the piece change nothing.
    EXPECT_EQ(handPoseVerticesForPiece(PieceKind::Bishop, grip, 1, none, h.Vertices), seated);
}

TEST(HandPose, PoseListCoversClosureZeroToOne) {
    const HandModel h = fixtureHand();
    const Mesh piece = cylinderPiece(0.25);
    const PieceGripTarget grip = cylinderGrip(0.25);
    // The poses are compared exactly below, so this grid has to match the one the pose list is
    // built with; another size could shift the radii slightly.
    const PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    // Counts of -1 and 0 give the same three poses as 3, at closures 0, 0.5 and 1, so a list made
    // from them still holds the open hand, the halfway pose and the full grip.
    for (int count : {-1, 0, 3}) {
        const std::vector<HandPose> poses = makeHandPosesForPiece(PieceKind::Knight, &piece, count, grip, h);
        ASSERT_EQ(poses.size(), 3u) << count;
        const double closures[] = {0, 0.5, 1};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(poses[i], handPoseVerticesForPiece(PieceKind::Knight, grip, closures[i], e, h.Vertices)) << i;
    }
}

}  // namespace
