// Checks of the knight's embedded horse head table: the mesh has to be a
// clean surface and has to sit on the pedestal as a knight's head does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geometry/knight_head.h"

namespace {

const Vec3& corner(int t, int k) { return knightHeadVertices[knightHeadTriangles[t][k]]; }

// Number of triangles using each undirected edge.
std::map<std::pair<int64_t, int64_t>, int> edgeUse() {
    // The smaller index goes first in the key, so 3 to 7 and 7 to 3 count as the same edge.
    std::map<std::pair<int64_t, int64_t>, int> use;
    for (const auto& tri : knightHeadTriangles) {
        for (int k = 0; k < 3; ++k) {
            int64_t a = tri[k], b = tri[(k + 1) % 3];
            ++use[{std::min(a, b), std::max(a, b)}];
        }
    }
    return use;
}

// Returns the index of the vertex with the greatest Z, leaving out skip; the default -1 leaves out
// none. The comparison is strict, so on a tie the lower index wins.
int highestVertex(int skip = -1) {
    int best = -1;
    for (int i = 0; i < kKnightHeadVertexCount; ++i) {
        if (i != skip && (best < 0 || knightHeadVertices[i].Z > knightHeadVertices[best].Z)) best = i;
    }
    return best;
}

}  // namespace

TEST(KnightHead, TablesHaveTheStatedSizesAndValidTriangles) {
    // The sizes are checked while compiling, so a table that gains or loses a row stops the build
    // before any test runs.
    static_assert(std::size(knightHeadVertices) == 163);
    static_assert(std::size(knightHeadTriangles) == 309);
    std::set<std::array<int64_t, 3>> seen;
    for (const auto& tri : knightHeadTriangles) {
        for (int64_t i : tri) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, kKnightHeadVertexCount);
        }
        EXPECT_NE(tri[0], tri[1]);
        EXPECT_NE(tri[1], tri[2]);
        EXPECT_NE(tri[0], tri[2]);
        // Sorting makes the key independent of starting corner and winding: (5, 2, 9) and (9, 5,
        // 2) both become (2, 5, 9), so the same face listed twice is caught even if flipped.
        std::array<int64_t, 3> key{tri[0], tri[1], tri[2]};
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(seen.insert(key).second) << "duplicate triangle " << key[0] << " " << key[1] << " " << key[2];
    }
}

TEST(KnightHead, SurfaceIsClosedButForOneRimInsideThePedestal) {
    auto use = edgeUse();
    // The counts fit together: 309 triangles have 927 sides, which is 456 edges used twice plus 15
    // used once, 471 in all. Changing the mesh means working these out again.
    EXPECT_EQ(use.size(), 471u);
    std::vector<std::pair<int64_t, int64_t>> rim;
    for (const auto& [edge, count] : use) {
        // More than two triangles on an edge would make the surface branch; exactly one means the
        // edge is open and belongs to the rim.
        EXPECT_LE(count, 2) << "edge " << edge.first << "-" << edge.second;
        if (count == 1) rim.push_back(edge);
    }
    ASSERT_EQ(rim.size(), 15u);
    // The open edges form one loop, low down where the pedestal hides it
    // (its slope still has a radius of about 0.36 at Z = 0.19).
    std::map<int64_t, int> degree;
    // Each rim edge adds one to both its ends. With 15 edges on 15 vertices and a degree of 2
    // throughout, the rim has no loose ends and no branches.
    for (const auto& [a, b] : rim) {
        ++degree[a];
        ++degree[b];
    }
    EXPECT_EQ(degree.size(), 15u);
    for (const auto& [v, d] : degree) {
        EXPECT_EQ(d, 2);
        const Vec3& p = knightHeadVertices[v];
        EXPECT_GE(p.Z, 0.181);
        EXPECT_LE(p.Z, 0.19);
        EXPECT_LT(std::hypot(p.X, p.Y), 0.355);
    }
}

TEST(KnightHead, TrianglesFaceOutwardConsistently) {
    // A flipped triangle runs its edges the same way as a neighbour does.
    std::set<std::pair<int64_t, int64_t>> directed;
    double volume = 0;
    for (int t = 0; t < kKnightHeadTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            // Neighbours with the same winding run their shared edge in opposite directions, 3 to
            // 7 in one and 7 to 3 in the other. A direction seen twice therefore means that two
            // triangles disagree.
            EXPECT_TRUE(directed.insert({knightHeadTriangles[t][k], knightHeadTriangles[t][(k + 1) % 3]}).second)
                << "triangle " << t;
        }
        const Vec3 &a = corner(t, 0), &b = corner(t, 1), &c = corner(t, 2);
        // Half the length of the cross product is the triangle's area; the small limit rejects
        // slivers, whose normal would be unreliable.
        EXPECT_GT(length(cross(b - a, c - a)) / 2, 1e-6) << "triangle " << t << " has no area";
        // Sums the signed volumes of the tetrahedra from the origin to each triangle. Matching
        // winding alone could still mean that all faces point inward, which would make the sum
        // negative. The rim is open, so the cone from the origin up to it is counted too, and a
        // range is checked instead of an exact volume.
        volume += dot(a, cross(b, c)) / 6;
    }
    EXPECT_GT(volume, 0.15);
    EXPECT_LT(volume, 0.25);
}

TEST(KnightHead, BoundsMatchThePieceFrame) {
    struct AxisCase {
        const char* name;
        // A pointer to a member lets one loop read X, Y or Z from the same table of cases.
        double Vec3::*axis;
        double low, high;
    };
    const AxisCase cases[] = {
        {"X", &Vec3::X, -0.336239, 0.336272},
        {"Y", &Vec3::Y, -0.397706, 0.396834},
        {"Z", &Vec3::Z, 0.181098, 1.32729},
    };
    for (const auto& c : cases) {
        auto [lo, hi] = std::minmax_element(std::begin(knightHeadVertices), std::end(knightHeadVertices),
                                            [&](const Vec3& a, const Vec3& b) { return a.*c.axis < b.*c.axis; });
        EXPECT_NEAR((*lo).*c.axis, c.low, 0.002) << c.name;
        EXPECT_NEAR((*hi).*c.axis, c.high, 0.002) << c.name;
    }
}

TEST(KnightHead, EarTipsAreTheTwoHighestPointsOnEitherSide) {
    int first = highestVertex();
    // The second search leaves out the first result, so the two tips are different vertices.
    int second = highestVertex(first);
    const Vec3 &a = knightHeadVertices[first], &b = knightHeadVertices[second];
    // The product is negative only when the two X values have opposite signs; a tip on the midline
    // would give 0 and fail.
    EXPECT_LT(a.X * b.X, 0) << "both ears on one side";
    for (const Vec3& tip : {a, b}) {
        EXPECT_NEAR(std::fabs(tip.X), 0.166, 0.01);
        EXPECT_NEAR(tip.Y, 0.0768, 0.01);
        EXPECT_GT(tip.Z, 1.32);
    }
    // Ears stand clear of the poll between them.
    for (const Vec3& p : knightHeadVertices) {
        // Picks the midline vertices, which must stay at least 0.07 below the tips' lower limit of
        // 1.32.
        if (std::fabs(p.X) < 0.001) {
            EXPECT_LT(p.Z, 1.25);
        }
    }
}

TEST(KnightHead, MuzzlePointsForwardAndManeBack) {
    // Forward is +Y, so the smallest Y gives the back of the neck and the largest the muzzle.
    auto byY = [](const Vec3& a, const Vec3& b) { return a.Y < b.Y; };
    const Vec3& mane = *std::min_element(std::begin(knightHeadVertices), std::end(knightHeadVertices), byY);
    const Vec3& muzzle = *std::max_element(std::begin(knightHeadVertices), std::end(knightHeadVertices), byY);
    // The muzzle is the front of the head, well above the neck and on the
    // midline; the farthest point back is on the arch of the neck.
    EXPECT_NEAR(muzzle.X, 0, 0.01);
    EXPECT_GT(muzzle.Z, 0.7);
    EXPECT_LT(muzzle.Z, 0.95);
    EXPECT_NEAR(mane.X, 0, 0.01);
    EXPECT_GT(mane.Z, 0.5);
    EXPECT_LT(mane.Z, 0.8);
}

TEST(KnightHead, HeadIsMirrorSymmetricAboutTheMidline) {
    int onMidline = 0;
    for (const Vec3& p : knightHeadVertices) {
        if (std::fabs(p.X) < 0.001) ++onMidline;
        double gap = 1e9;
        // Finds the vertex nearest to the mirrored point; a midline vertex may be its own partner.
        // The tolerance is needed because the halves differ slightly, for instance 0.336272
        // against -0.336239 in X.
        for (const Vec3& q : knightHeadVertices) gap = std::min(gap, length(Vec3{-p.X, p.Y, p.Z} - q));
        EXPECT_LT(gap, 0.002) << "no mirror partner for (" << p.X << ", " << p.Y << ", " << p.Z << ")";
    }
    // The other 134 vertices then make 67 left and right pairs.
    EXPECT_EQ(onMidline, 29);
}

TEST(KnightHead, FirstAndLastRowsAreRimPoints) {
    struct Row {
        int index;
        Vec3 p;
    };
    // Triangles refer to vertices by index, so a shifted or reordered table would join the wrong
    // points; these rows pin both ends of it.
    const Row rows[] = {
        {0, {0.29456, 0.126435, 0.1872}},
        {1, {0.336272, 0.010761, 0.181098}},
        {2, {0.311163, -0.144424, 0.184829}},
        {162, {-0.336239, 0.010812, 0.181122}},
    };
    for (const auto& r : rows) {
        EXPECT_LT(length(knightHeadVertices[r.index] - r.p), 1e-6) << "vertex " << r.index;
    }
}
