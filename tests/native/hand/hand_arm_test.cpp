// Checks of the built-in arm behind the hand: a closed, consistently wound
// surface that leaves the wrist from inside the hand, hides the hand's wrist
// end, and reaches far back, bending up behind the cuff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <numbers>

#include "hand/hand_draw.h"
#include "hand/hand_mesh.h"
#include "hand/hand_pose.h"
#include "hand_fit.h"
#include "hand_fixture.h"

namespace {

Mesh armMesh(size_t from, size_t to) {
    const HandArm& arm = builtInHandArm();
    Mesh m;
    for (size_t k = from; k < to; ++k) {
        const auto& t = arm.Triangles[k];
        m.Faces.push_back({arm.Vertices[size_t(t[0])], arm.Vertices[size_t(t[1])], arm.Vertices[size_t(t[2])]});
    }
    return m;
}

// The hand at the grip of a pawn, its open wrist closed by a fan from the
// rim's centre as the drawing closes it.
Mesh posedHandMesh() {
    const HandFitPiece pawn(PieceKind::Pawn);
    const HandModel& hand = builtInHandModel();
    const std::vector<Vec3> posed = handPoseVerticesForPiece(PieceKind::Pawn, pawn.Grip, 1, pawn.Envelope, hand.Vertices);
    Mesh m;
    for (const auto& t : hand.Triangles) m.Faces.push_back({posed[size_t(t[0])], posed[size_t(t[1])], posed[size_t(t[2])]});
    const auto rim = openEdges(hand.Triangles);
    Vec3 centre;
    for (const auto& e : rim) centre = centre + posed[size_t(e[0])] * (1.0 / double(rim.size()));
    for (const auto& e : rim) m.Faces.push_back({posed[size_t(e[1])], posed[size_t(e[0])], centre});
    return m;
}

}  // namespace

TEST(HandArm, SurfaceIsClosedConsistentlyWoundAndWoundInwards) {
    const HandArm& arm = builtInHandArm();
    ASSERT_EQ(arm.Vertices.size(), size_t(kHandArmVertexCount));
    ASSERT_EQ(arm.Triangles.size(), size_t(kHandArmTriangleCount));
    ASSERT_GT(arm.SkinTriangles, 0u);
    ASSERT_LT(arm.SkinTriangles, arm.Triangles.size());
    std::set<std::pair<int64_t, int64_t>> directed;
    std::set<int64_t> used;
    for (size_t t = 0; t < arm.Triangles.size(); ++t) {
        const auto& tri = arm.Triangles[t];
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(tri[size_t(k)], 0);
            ASSERT_LT(tri[size_t(k)], kHandArmVertexCount);
            used.insert(tri[size_t(k)]);
            EXPECT_TRUE(directed.insert({tri[size_t(k)], tri[size_t((k + 1) % 3)]}).second) << "triangle " << t;
        }
        const Vec3 a = arm.Vertices[size_t(tri[0])], b = arm.Vertices[size_t(tri[1])], c = arm.Vertices[size_t(tri[2])];
        EXPECT_GT(length(cross(b - a, c - a)), 1e-9) << "degenerate triangle " << t;
    }
    EXPECT_EQ(used.size(), arm.Vertices.size());
    for (const auto& [a, b] : directed) EXPECT_TRUE(directed.count({b, a})) << "open edge " << a << "-" << b;
    // Normals into the solid, as the hand's: the signed volume is negative.
    double volume = 0;
    for (const Triangle& t : armMesh(0, arm.Triangles.size()).Faces) volume += dot(t.A, cross(t.B, t.C)) / 6;
    EXPECT_LT(volume, 0);
}

// The forearm comes out of the wrist without a seam: its first loop lies
// inside the hand, and the hand's closed wrist end lies inside the forearm.
// The arm does not move with the pose (nothing of the wrist bends), so one
// pose shows it for all.
TEST(HandArm, ForearmLeavesTheWristFromInsideAndHidesTheWristEnd) {
    const HandArm& arm = builtInHandArm();
    const Mesh hand = posedHandMesh();
    const Mesh whole = armMesh(0, arm.Triangles.size());
    const double firstY = std::max_element(arm.Vertices.begin(), arm.Vertices.end(), [](Vec3 a, Vec3 b) { return a.Y < b.Y; })->Y;
    int first = 0;
    for (const Vec3& p : arm.Vertices) {
        if (p.Y < firstY - 1e-6) continue;
        ++first;
        EXPECT_GE(std::fabs(pieceWindingNumber(hand, p)), 0.5) << "arm point outside the hand at " << p.X << ", " << p.Y << ", " << p.Z;
    }
    EXPECT_GE(first, 12);
    const std::vector<Vec3> rest = shortenedHandRest(builtInHandModel().Vertices);
    int end = 0;
    for (const Vec3& r : rest) {
        if (r.Y > -0.57) continue;  // the rounded end of the wrist
        ++end;
        EXPECT_GE(std::fabs(pieceWindingNumber(whole, r * 1.5)), 0.5) << "wrist end shows at " << r.X << ", " << r.Y;
    }
    EXPECT_GE(end, 30);
    // No posed hand vertex lies inside the sleeve: the sleeve starts behind the hand.
    const Mesh sleeve = armMesh(arm.SkinTriangles, arm.Triangles.size());
    for (const Triangle& t : hand.Faces) EXPECT_LT(std::fabs(pieceWindingNumber(sleeve, t.A)), 0.5);
}

// The sleeve reaches back far enough to leave the picture: at the grip its
// far end is at least 8 (board units) back from the hand along its length.
TEST(HandArm, SleeveReachesFarBackAlongTheHand) {
    const HandArm& arm = builtInHandArm();
    double skinBack = 0, reach = 0;
    for (size_t k = 0; k < arm.Triangles.size(); ++k)
        for (int64_t v : arm.Triangles[k]) {
            const double back = -arm.Vertices[size_t(v)].Y;
            if (k < arm.SkinTriangles) skinBack = std::max(skinBack, back);
            reach = std::max(reach, back);
        }
    EXPECT_GT(reach, 8);
    EXPECT_LT(skinBack, 1.5) << "the bare forearm is short; the sleeve covers the rest";
}

// Beyond its bend the sleeve runs straight out of the picture along its
// Direction, the line the hand comes in and draws back along, which at the
// grip rises far more steeply than the hand's own 45 degrees, back towards
// the mover and to the arm's side.
TEST(HandArm, SleeveLeavesAlongItsDirectionSteeplyUp) {
    const HandArm& arm = builtInHandArm();
    const auto centreBetween = [&](double lo, double hi) {
        Vec3 sum;
        int n = 0;
        for (const Vec3& p : arm.Vertices)
            if (length(p) >= lo && length(p) < hi) sum = sum + p, ++n;
        EXPECT_GE(n, 12) << lo << " to " << hi;
        return sum * (1.0 / std::max(n, 1));
    };
    const Vec3 d = normalize(centreBetween(7, 8) - centreBetween(4.5, 5.5));
    EXPECT_NEAR(length(arm.Direction), 1, 1e-6);
    EXPECT_GT(dot(d, arm.Direction), std::cos(1.5 * std::numbers::pi / 180));
    const Vec3 line = handArmLine();
    EXPECT_VEC_NEAR(line, rotatePointAroundX(arm.Direction, {}, -std::numbers::pi / 4), 1e-12);
    EXPECT_GT(std::asin(line.Z) * 180 / std::numbers::pi, 60) << "rises steeply";
    EXPECT_LT(line.Y, 0) << "back towards the mover";
}
