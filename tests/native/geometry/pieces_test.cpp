/*
 * Checks the chess pieces' meshes, and the helpers they are built from, against counts, radii and
 * heights written out as numbers. Most tests walk a table of cases and name the current one with
 * SCOPED_TRACE, so a failure tells which row broke. The bishop is followed in three stages: the
 * rings added to its profile, the cut applied to single points, and the same cut found again in
 * the finished mesh. Checks that need the knight's head edges depend on its table being filled in
 * and are skipped otherwise. Each test builds its own meshes, so their order does not matter.
 */
#include "geometry/pieces.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/knight_head.h"
#include "mesh_checks.h"

namespace {

const double pi = std::numbers::pi;

// The pawn is a bare revolved profile, while the other kinds have a builder of their own. A name
// that matches none of the tests above the last line gives a king, so a misspelt kind shows up as
// wrong counts, not as an error.
Mesh buildKind(const std::string& kind, int sides) {
    if (kind == "Pawn") return makeRevolvedMesh(pawnProfile, sides);
    if (kind == "Rook") return makeRookMesh(sides);
    if (kind == "Knight") return makeKnightMesh(sides);
    if (kind == "Bishop") return makeBishopMesh(sides);
    if (kind == "Queen") return makeQueenMesh(sides);
    return makeKingMesh(sides);
}

// True once the sculpted head table holds real data rather than zeros.
bool knightHeadPresent() { return knightHeadTriangles[0][0] != knightHeadTriangles[0][1]; }

struct PieceCountCase {
    std::string kind;
    int sides;
    size_t segments;
    size_t faces;
};

// Each count is a fixed part plus a multiple of the side count, which helps when a row must
// change. The rook's faces are 224 + 18 per side: 494 at 15, 404 at 10, 368 at 8. The knight's
// segments are 471 + 7 per side, 471 being the head's edges, and its faces 309 + 8 per side.
TEST(PieceMeshes, CountsPerKindAndDetail) {
    const std::vector<PieceCountCase> cases = {
        {"Pawn", 15, 270, 270},   {"Pawn", 10, 180, 180},   {"Pawn", 8, 144, 144},
        {"Rook", 15, 463, 494},   {"Rook", 10, 378, 404},   {"Rook", 8, 344, 368},
        {"Knight", 15, 576, 429}, {"Knight", 10, 541, 389}, {"Knight", 8, 527, 373},
        {"Bishop", 15, 490, 480}, {"Bishop", 10, 350, 340}, {"Bishop", 8, 294, 284},
        {"Queen", 15, 499, 488},  {"Queen", 10, 384, 368},  {"Queen", 8, 338, 320},
        {"King", 15, 309, 324},   {"King", 10, 214, 224},   {"King", 8, 176, 184},
    };
    bool knightEdgesPending = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + " sides " + std::to_string(c.sides));
        Mesh m = buildKind(c.kind, c.sides);
        EXPECT_EQ(m.Faces.size(), c.faces);
        // Both sides are bools: the list must be empty for every kind but the knight, and filled
        // for the knight.
        EXPECT_EQ(m.WireSegments.empty(), c.kind != "Knight");
        EXPECT_EQ(m.FragFaces.empty(), c.kind != "Knight");
        // An all-zero head table still gives 309 (degenerate) triangles but
        // no edges, so the knight's segment count waits for the real table.
        if (c.kind == "Knight" && !knightHeadPresent()) {
            knightEdgesPending = true;
            continue;
        }
        EXPECT_EQ(m.Segments.size(), c.segments);
    }
    // The skip waits until after the loop because GTEST_SKIP leaves the test at once; this way
    // every other count has been checked first.
    if (knightEdgesPending) GTEST_SKIP() << "knight segment counts pending: head table is all zeros";
}

TEST(PieceMeshes, KnightOptionalListsMirrorTheMainLists) {
    Mesh m = makeKnightMesh(15);
    // The sizes are asserted, not just expected, because the loops below index both lists with one
    // counter.
    ASSERT_EQ(m.WireSegments.size(), m.Segments.size());
    ASSERT_EQ(m.FragFaces.size(), m.Faces.size());
    for (size_t i = 0; i < m.Faces.size(); ++i) EXPECT_VEC_NEAR(m.FragFaces[i].B, m.Faces[i].B, 0);
    for (size_t i = 0; i < m.Segments.size(); ++i) EXPECT_VEC_NEAR(m.WireSegments[i].A, m.Segments[i].A, 0);
}

TEST(PieceMeshes, KnightHeadEdgesStartWithTheFirstTriangles) {
    if (!knightHeadPresent()) GTEST_SKIP() << "knight head table not generated yet";
    std::vector<Segment> edges = buildIndexedSegments(knightHeadVertices, knightHeadTriangles);
    ASSERT_EQ(edges.size(), 471u);
    // Three edges for each of the first two triangles, in the order first-second, second-third,
    // third-first corner, each written low index first. The order is part of what is checked, not
    // only the set of edges.
    const std::vector<std::pair<int, int>> first = {{60, 62}, {29, 62}, {29, 60}, {20, 21}, {20, 59}, {21, 59}};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_VEC_NEAR(edges[i].A, knightHeadVertices[first[i].first], 0) << i;
        EXPECT_VEC_NEAR(edges[i].B, knightHeadVertices[first[i].second], 0) << i;
    }
}

TEST(Bishop, ProfileInsertsFiveComputedRingsAroundTheMitre) {
    std::vector<ProfilePoint> p = bishopProfile();
    ASSERT_EQ(p.size(), 15u);
    // The radii lie on one straight line that gives 0.25 at height 0.91 and 0.16 at 1.1. At 1.006
    // that is 0.25 - 0.096 * 0.09 / 0.19 = 0.204526. They are rounded to six places, hence the
    // tolerance of 1e-6.
    const std::vector<std::pair<double, double>> inserted = {
        {0.97, 0.221579}, {0.99, 0.212105}, {1.006, 0.204526}, {1.022, 0.196947}, {1.042, 0.187474}};
    for (size_t i = 0; i < inserted.size(); ++i) {
        EXPECT_DOUBLE_EQ(p[8 + i].Height, inserted[i].first);
        EXPECT_NEAR(p[8 + i].Radius, inserted[i].second, 1e-6);
    }
    // The old neighbours on either side of the new rings, at indices 7 and 13, show that the
    // insertion kept the heights rising.
    EXPECT_DOUBLE_EQ(p[7].Height, 0.91);
    EXPECT_DOUBLE_EQ(p[13].Height, 1.1);
    EXPECT_DOUBLE_EQ(p[14].Radius, 0);
}

struct CutCase {
    std::string name;
    double angleFromFront;  // radians from +Y towards +X
    double radius;
    double height;
    double expectedRadius;
};

// The depth is at most 0.052, at height 1.006, and falls linearly to nothing at 0.99 and 1.022.
// Round the axis it is full up to 54 degrees from +Y and gone at 66, with a smoothstep between: at
// 57 degrees t = (66 - 57) / 12 = 0.75, and 3t² - 2t³ = 0.84375.
TEST(Bishop, MitreCutDepthByAngleAndHeight) {
    const double deg = pi / 180;
    const std::vector<CutCase> cases = {
        {"front, groove middle", 0, 0.2, 1.006, 0.148},
        {"front, other side of +Y", -30 * deg, 0.2, 1.006, 0.148},
        {"back", 180 * deg, 0.2, 1.006, 0.2},
        {"groove bottom edge", 0, 0.2, 0.99, 0.2},
        {"groove top edge", 0, 0.2, 1.022, 0.2},
        {"below the groove", 0, 0.2, 0.98, 0.2},
        {"above the groove", 0, 0.2, 1.03, 0.2},
        {"half way up the lower slope", 0, 0.2, 0.998, 0.2 - 0.026},
        {"half way down the upper slope", 0, 0.2, 1.014, 0.2 - 0.026},
        {"54 degrees, full depth", 54 * deg, 0.2, 1.006, 0.148},
        {"57 degrees, smoothstep of 0.75", 57 * deg, 0.2, 1.006, 0.2 - 0.052 * 0.84375},
        {"60 degrees, half depth", 60 * deg, 0.2, 1.006, 0.2 - 0.026},
        {"66 degrees, no depth", 66 * deg, 0.2, 1.006, 0.2},
        {"70 degrees, outside", 70 * deg, 0.2, 1.006, 0.2},
        {"near the axis keeps 0.001", 0, 0.02, 1.006, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sine goes to X and cosine to Y because the angle is measured from +Y, not from +X as
        // usual.
        Vec3 in{c.radius * std::sin(c.angleFromFront), c.radius * std::cos(c.angleFromFront), c.height};
        Vec3 out = bishopMitreCut(in);
        EXPECT_NEAR(radial(out), c.expectedRadius, 1e-9);
        EXPECT_DOUBLE_EQ(out.Z, c.height);
        // The cut moves points straight towards the axis.
        EXPECT_NEAR(std::atan2(out.Y, out.X), std::atan2(in.Y, in.X), 1e-12);
    }
    // A point on the axis has no direction to move in, so it must come back unchanged, not pushed
    // out to the 0.001 minimum.
    Vec3 axis{0, 0, 1.006};
    EXPECT_VEC_NEAR(bishopMitreCut(axis), axis, 0);
}

TEST(Bishop, GrooveMovesFrontRingPointsAndKeepsLinesOnTheSurface) {
    // The counts fit rings that start on +X, where only points less than 66 degrees from +Y move.
    // With 15 sides the points lie 24 degrees apart, and those at 42, 18, -6, -30 and -54 degrees
    // from +Y move; the one at exactly 66 has no depth.
    const std::vector<std::pair<int, size_t>> movedPerSides = {{15, 5}, {10, 4}, {8, 3}};
    const double uncut = profileRadiusAt(bishopBaseProfile, 1.006);
    for (const auto& [sides, moved] : movedPerSides) {
        SCOPED_TRACE("sides " + std::to_string(sides));
        Mesh m = makeBishopMesh(sides);
        // Sets merge the corners that neighbouring faces share, so their size is the number of
        // ring points moved. They compare exact doubles, so lines and faces must carry identical
        // cut coordinates to match.
        std::set<std::tuple<double, double>> faceCut, segmentCut;
        for (const Triangle& t : m.Faces)
            for (const Vec3& p : {t.A, t.B, t.C})
                if (p.Z == 1.006 && radial(p) < uncut - 1e-9) faceCut.insert({p.X, p.Y});
        for (const Segment& s : m.Segments)
            for (const Vec3& p : {s.A, s.B})
                if (p.Z == 1.006 && radial(p) < uncut - 1e-9) segmentCut.insert({p.X, p.Y});
        EXPECT_EQ(faceCut.size(), moved);
        EXPECT_EQ(segmentCut, faceCut);
        for (const auto& [x, y] : faceCut) EXPECT_GT(y, 0);
    }
}

struct RadiusCase {
    std::string name;
    std::vector<ProfilePoint> profile;
    double height;
    double expected;
};

// Between two points the radius is linear: 0.035 lies half way from 0.34 at the foot to 0.42 at
// 0.07, giving 0.38. A lone point forms no pair and gives 0 even at its own height.
TEST(ProfileRadiusAt, InterpolatesInsideAndGivesZeroOutside) {
    const std::vector<RadiusCase> cases = {
        {"foot", bishopBaseProfile, 0, 0.34},
        {"table height: first bracketing pair wins", bishopBaseProfile, 0.07, 0.42},
        {"table height at a corner", bishopBaseProfile, 0.23, 0.29},
        {"between two points", bishopBaseProfile, 0.035, 0.38},
        {"top", bishopBaseProfile, 1.24, 0},
        {"above the top", bishopBaseProfile, 1.3, 0},
        {"below the foot", bishopBaseProfile, -0.01, 0},
        {"empty profile", {}, 0.5, 0},
        {"single point", {{0.3, 0.5}}, 0.5, 0},
        {"height of a flat step: the pair below it wins", {{0.3, 0}, {0.4, 0.5}, {0.2, 0.5}, {0.1, 1}}, 0.5, 0.4},
        {"only a flat step brackets: its first point, not NaN", {{0.3, 0.5}, {0.2, 0.5}}, 0.5, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(profileRadiusAt(c.profile, c.height), c.expected, 1e-12);
    }
}

struct EdgeCase {
    std::string name;
    size_t vertexCount;
    std::vector<std::array<int64_t, 3>> triangles;
    std::vector<std::pair<int, int>> edges;  // expected, in order
};

// A bad index costs only the edges that touch it: {0, 1, 3} with three vertices still gives 0-1.
// In {5, 5, 7} the edge 5-5 is dropped, and 5-7 and 7-5 count as one.
TEST(BuildIndexedSegments, EmitsEachValidEdgeOnceFromLowToHigh) {
    const std::vector<EdgeCase> cases = {
        {"one triangle", 3, {{2, 0, 1}}, {{0, 2}, {0, 1}, {1, 2}}},
        {"shared edge once", 4, {{0, 1, 2}, {2, 1, 3}}, {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}}},
        {"same triangle twice", 3, {{0, 1, 2}, {2, 1, 0}}, {{0, 1}, {1, 2}, {0, 2}}},
        {"repeated index", 8, {{5, 5, 7}}, {{5, 7}}},
        {"index equal to the vertex count", 3, {{0, 1, 3}}, {{0, 1}}},
        {"negative index", 3, {{-1, 1, 2}}, {{1, 2}}},
        {"all corners equal", 3, {{1, 1, 1}}, {}},
        {"no triangles", 3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> vertices;
        // Vertex i sits at X = i, so the X of a segment's end reads back as the index it came
        // from.
        for (size_t i = 0; i < c.vertexCount; ++i) vertices.push_back({static_cast<double>(i), 0, 0});
        std::vector<Segment> out = buildIndexedSegments(vertices, c.triangles);
        ASSERT_EQ(out.size(), c.edges.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_DOUBLE_EQ(out[i].A.X, c.edges[i].first) << i;
            EXPECT_DOUBLE_EQ(out[i].B.X, c.edges[i].second) << i;
        }
    }
}

TEST(PieceMeshes, DetailsSitWhereTheyBelong) {
    // Rook merlons reach 0.36 from the axis and 1.055 high, the first centred on +X.
    Mesh rook = makeRookMesh(15);
    double rookTop = 0, rookReach = 0;
    for (const Triangle& t : rook.Faces)
        for (const Vec3& p : {t.A, t.B, t.C}) {
            rookTop = std::max(rookTop, p.Z);
            // Only corners above 0.94 count, so the reach is that of the top and not of the body
            // below it.
            if (p.Z > 0.94) rookReach = std::max(rookReach, radial(p));
        }
    EXPECT_DOUBLE_EQ(rookTop, 1.055);
    EXPECT_NEAR(rookReach, 0.36, 1e-12);

    // King: the crossbar lies along X; the top of the upright is 1.45.
    Mesh king = makeKingMesh(15);
    // Taken over corners above 1.2 only, which keeps the king's wider body out of the cross's
    // measurements.
    double maxX = 0, maxY = 0, maxZ = 0;
    for (const Triangle& t : king.Faces)
        for (const Vec3& p : {t.A, t.B, t.C})
            if (p.Z > 1.2) {
                maxX = std::max(maxX, p.X);
                maxY = std::max(maxY, p.Y);
                maxZ = std::max(maxZ, p.Z);
            }
    EXPECT_DOUBLE_EQ(maxX, 0.2);
    EXPECT_DOUBLE_EQ(maxY, 0.055);
    EXPECT_DOUBLE_EQ(maxZ, 1.45);

    // Queen: the ball on top reaches 1.315 + 0.075.
    Mesh queen = makeQueenMesh(10);
    double queenTop = 0;
    for (const Triangle& t : queen.Faces) queenTop = std::max({queenTop, t.A.Z, t.B.Z, t.C.Z});
    EXPECT_NEAR(queenTop, 1.39, 1e-12);
}

}  // namespace
