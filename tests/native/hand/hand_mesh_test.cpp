// Checks of the built-in rest hand: a clean surface in the hand's frame whose
// regions and bands hold the vertices the pose fitting bends by.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hand/hand_mesh.h"

namespace {

const Vec3& corner(int t, int k) { return handMeshVertices[handMeshTriangles[t][k]]; }

// The box has no upper x limit, so the thumb's tip at x 0.55 is still inside.
bool inThumb(const Vec3& p) { return p.X > 0.28 && p.Y > -0.22 && p.Y < 0.6; }

// Finger 0 (little) to 3 (index), or -1 for the thumb, palm, back and wrist.
int fingerOf(const Vec3& p) {
    // The thumb has to be ruled out before the x splits: a point such as (0.5, 0.4) would
    // otherwise fall through to finger 3.
    if (p.Y < 0.18 || inThumb(p)) return -1;
    if (p.X < -0.21) return 0;
    if (p.X < -0.055) return 1;
    if (p.X < 0.11) return 2;
    return 3;
}

using Directed = std::pair<int64_t, int64_t>;

// An edge is open when no triangle runs it the other way. Triangles (0, 1, 2) and (2, 1, 3) share
// 1-2 in opposite directions, which leaves 0-1, 2-0, 1-3 and 3-2 open. The direction is kept, so
// the wrist loop can be followed and capped later.
std::set<Directed> openEdges() {
    std::set<Directed> directed;
    for (const auto& tri : handMeshTriangles) {
        for (int k = 0; k < 3; ++k) directed.insert({tri[k], tri[(k + 1) % 3]});
    }
    std::set<Directed> open;
    for (const auto& [a, b] : directed) {
        if (!directed.count({b, a})) open.insert({a, b});
    }
    return open;
}

}  // namespace

TEST(HandMesh, TablesHaveTheStatedSizesAndCleanTriangles) {
    static_assert(std::size(handMeshVertices) == 552);
    static_assert(std::size(handMeshTriangles) == 1092);
    std::set<std::array<int64_t, 3>> seen;
    std::vector<bool> used(kHandMeshVertexCount, false);
    for (int t = 0; t < kHandMeshTriangleCount; ++t) {
        const auto& tri = handMeshTriangles[t];
        for (int64_t i : tri) {
            // These two must be ASSERTs: they end the test before a bad index reaches `used[i]` or
            // the vertex lookup in `corner`.
            ASSERT_GE(i, 0);
            ASSERT_LT(i, kHandMeshVertexCount);
            used[i] = true;
        }
        EXPECT_TRUE(tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]) << "triangle " << t;
        // The cross product's length is twice the triangle's area, so the limit here is an area of
        // 5e-7.
        EXPECT_GT(length(cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0))), 1e-6)
            << "triangle " << t << " has no area";
        // Sorting the key makes rotated and flipped copies equal: (431, 355, 432) and (355, 431,
        // 432) both become {355, 431, 432}.
        std::array<int64_t, 3> key{tri[0], tri[1], tri[2]};
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(seen.insert(key).second) << "triangle " << t << " repeats an earlier one";
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "unused vertices";
}

TEST(HandMesh, BoundsAreTheRestFrame) {
    struct AxisCase {
        const char* name;
        // A pointer to member lets one loop compare and read x, y and z in turn.
        double Vec3::*axis;
        double low, high;
    };
    const AxisCase cases[] = {
        {"X", &Vec3::X, -0.3775851, 0.5501366},
        {"Y", &Vec3::Y, -0.9993467, 1.1001936},
        {"Z", &Vec3::Z, -0.1759514, 0.2287123},
    };
    for (const auto& c : cases) {
        auto [lo, hi] = std::minmax_element(std::begin(handMeshVertices), std::end(handMeshVertices),
                                            [&](const Vec3& a, const Vec3& b) { return a.*c.axis < b.*c.axis; });
        EXPECT_NEAR((*lo).*c.axis, c.low, 1e-9) << c.name;
        EXPECT_NEAR((*hi).*c.axis, c.high, 1e-9) << c.name;
    }
}

TEST(HandMesh, TellingRowsAreTheWristCornerTipsAndBackOfTheWrist) {
    struct Row {
        int index;
        Vec3 p;
    };
    const Row rows[] = {
        {0, {-0.3775851, -0.9993467, 0.1018349}},
        {296, {-0.0309283, -0.964659, 0.2287123}},
        {298, {0.0511431, 1.1001936, 0.0750487}},
        {547, {0.53907, 0.4682404, -0.1749434}},
    };
    for (const auto& r : rows) {
        EXPECT_LT(length(handMeshVertices[r.index] - r.p), 1e-9) << "vertex " << r.index;
    }
    // Each of them is the extreme it stands for, not merely a point on it:
    // the thumb's tip the farthest point along the direction of its end.
    const Vec3 thumbEnd = normalize(Vec3{0.6, 0.3, -0.74});
    // Each row is skipped in its own comparison because the tests are strict. That strictness also
    // makes a second vertex level with the extreme fail.
    for (int i = 0; i < kHandMeshVertexCount; ++i) {
        const Vec3& p = handMeshVertices[i];
        if (i != 0) {
            EXPECT_GT(p.X, handMeshVertices[0].X) << i;
            EXPECT_GT(p.Y, handMeshVertices[0].Y) << i;
        }
        if (i != 298) {
            EXPECT_LT(p.Y, handMeshVertices[298].Y) << i;
        }
        if (i != 296) {
            EXPECT_LT(p.Z, handMeshVertices[296].Z) << i;
        }
        if (i != 547) {
            EXPECT_LT(dot(p, thumbEnd), dot(handMeshVertices[547], thumbEnd)) << i;
        }
    }
    // Index order within a triangle counts here: a rotated triple would keep the winding but still
    // fail.
    const std::array<int64_t, 3> first[] = {{431, 355, 432}, {431, 432, 433}, {433, 432, 434}};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ((std::array<int64_t, 3>{handMeshTriangles[t][0], handMeshTriangles[t][1], handMeshTriangles[t][2]}),
                  first[t])
            << "triangle " << t;
    }
    const auto& last = handMeshTriangles[kHandMeshTriangleCount - 1];
    EXPECT_EQ((std::array<int64_t, 3>{last[0], last[1], last[2]}), (std::array<int64_t, 3>{115, 119, 171}));
}

TEST(HandMesh, RegionsAndBandsHoldTheirVertices) {
    std::map<std::string, int> count;
    std::array<double, 4> tipY{-1e9, -1e9, -1e9, -1e9};
    for (const Vec3& p : handMeshVertices) {
        // Thumb vertices get -1 here, so they count under "thumb" and again under "not a finger".
        // The 322 non-fingers and the 46, 59, 57 and 68 finger vertices add up to all 552.
        int f = fingerOf(p);
        if (inThumb(p)) {
            ++count["thumb"];
            if (p.X >= 0.3 && p.X <= 0.39) ++count["thumb joint"];
            if (p.X >= 0.48) ++count["thumb pad"];
        }
        if (f < 0) {
            ++count["not a finger"];
        } else {
            std::string name = "finger " + std::to_string(f);
            ++count[name];
            // The bands leave gaps between them: a finger vertex at y 0.5 adds to its finger's
            // total and to no band.
            if (p.Y >= 0.78) ++count[name + " tip"];
            if (p.Y >= 0.38 && p.Y <= 0.46) ++count[name + " first joint"];
            if (p.Y >= 0.67 && p.Y <= 0.74) ++count[name + " second joint"];
            tipY[f] = std::max(tipY[f], p.Y);
        }
        if (p.Y < -0.25) ++count["wrist"];
    }
    const std::pair<const char*, int> expected[] = {
        {"thumb", 59},        {"not a finger", 322}, {"finger 0", 46},     {"finger 1", 59},
        {"finger 2", 57},     {"finger 3", 68},      {"finger 0 tip", 8},  {"finger 1 tip", 19},
        {"finger 2 tip", 22}, {"finger 3 tip", 16},  {"thumb joint", 22},  {"thumb pad", 15},
        {"wrist", 170},
    };
    // Looking up a name that was never counted inserts 0, so an empty region shows up as a wrong
    // count.
    for (const auto& [name, n] : expected) EXPECT_EQ(count[name], n) << name;
    // Every finger has a ring at each joint line for the joint centres.
    for (int f = 0; f < 4; ++f) {
        std::string name = "finger " + std::to_string(f);
        EXPECT_GE(count[name + " first joint"], 7) << name;
        EXPECT_GE(count[name + " second joint"], 7) << name;
    }
    const double expectedTip[] = {0.867, 1.020, 1.100, 1.004};
    // The expected heights are rounded to three decimals, which the tolerance allows for: finger 2
    // reaches 1.1001936 against 1.100.
    for (int f = 0; f < 4; ++f) EXPECT_NEAR(tipY[f], expectedTip[f], 5e-4) << "finger " << f;
}

TEST(HandMesh, SurfaceIsClosedButForTheWristAndWoundInwards) {
    // Every directed edge once: neighbouring triangles agree on their winding.
    std::set<Directed> directed;
    for (int t = 0; t < kHandMeshTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            // `insert` reports false when an earlier triangle already ran this edge in the same
            // direction, which means a flipped neighbour or a third triangle on the edge.
            EXPECT_TRUE(directed.insert({handMeshTriangles[t][k], handMeshTriangles[t][(k + 1) % 3]}).second)
                << "triangle " << t;
        }
    }
    // The only open edges form one loop round the wrist end.
    auto open = openEdges();
    ASSERT_EQ(open.size(), 10u);
    std::map<int64_t, int64_t> next;
    for (const auto& [a, b] : open) {
        EXPECT_LT(handMeshVertices[a].Y, -0.99) << "open edge away from the wrist at vertex " << a;
        next[a] = b;
    }
    // Two open edges leaving the same vertex would overwrite each other in `next`, leaving fewer
    // than ten entries.
    ASSERT_EQ(next.size(), 10u);
    int64_t v = next.begin()->first;
    for (int k = 0; k < 10; ++k) {
        // Checked before the step because `next[v]` would insert vertex 0 as the successor of a
        // vertex that has none.
        ASSERT_TRUE(next.count(v));
        v = next[v];
    }
    EXPECT_EQ(v, next.begin()->first) << "the wrist edges are not one loop";
    // Normals into the solid: with the wrist closed by a fan, the signed
    // volume is negative, and it is about that of a hand.
    double volume = 0;
    // Each term is the signed volume of the tetrahedron from the origin to one triangle, negative
    // where the winding faces inwards. The sum means a volume only once the surface is closed, so
    // the wrist fan below has to be added before the checks.
    for (int t = 0; t < kHandMeshTriangleCount; ++t) volume += dot(corner(t, 0), cross(corner(t, 1), corner(t, 2))) / 6;
    Vec3 centre{};
    // The factor 0.1 is one over the ten rim edges asserted above. Each rim vertex starts exactly
    // one edge, so this is the plain average of the rim.
    for (const auto& [a, b] : open) centre = centre + handMeshVertices[a] * 0.1;
    for (const auto& [a, b] : open) {
        // The fan takes b before a, against the open edge's direction, so the cap is wound like
        // the triangles it joins and its volume carries the same sign.
        volume += dot(centre, cross(handMeshVertices[b], handMeshVertices[a])) / 6;
    }
    EXPECT_LT(volume, -0.15);
    EXPECT_GT(volume, -0.35);
}
