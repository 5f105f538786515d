/*
 * Builds the piece meshes by turning profiles of radius and height about the vertical axis and
 * adding the details that tell the kinds apart. Each builder starts from makeRevolvedMesh and adds
 * turrets, a head, points, a ball or a cross as separate solids, which are not cut into the body's
 * surface. The bishop is the exception in that its body is also reshaped: bishopProfile supplies
 * extra rings, and bishopMitreCut then moves their points, since it can bend only points that
 * exist.
 */
#include "geometry/pieces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_set>

#include "geometry/knight_head.h"
#include "geometry/primitives.h"

const std::vector<ProfilePoint> pawnProfile = {
    {0.2, 0},      {0.265, 0.05}, {0.27, 0.12},  {0.205, 0.19}, {0.155, 0.36},
    {0.115, 0.6},  {0.165, 0.7},  {0.155, 0.8},  {0.105, 0.87}, {0, 0.92},
};

const std::vector<ProfilePoint> rookProfile = {
    {0.35, 0},    {0.43, 0.07}, {0.42, 0.15}, {0.3, 0.23},  {0.265, 0.43},
    {0.27, 0.7},  {0.33, 0.78}, {0.35, 0.84}, {0.35, 0.94},
};

const std::vector<ProfilePoint> knightPedestalProfile = {
    {0.34, 0}, {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23},
};

const std::vector<ProfilePoint> bishopBaseProfile = {
    {0.34, 0},    {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}, {0.24, 0.5},
    {0.18, 0.69}, {0.27, 0.79}, {0.25, 0.91}, {0.16, 1.1},  {0, 1.24},
};

const std::vector<ProfilePoint> queenProfile = {
    {0.35, 0},     {0.42, 0.065}, {0.41, 0.15},  {0.285, 0.23}, {0.235, 0.45}, {0.195, 0.67},
    {0.275, 0.77}, {0.305, 0.84}, {0.235, 0.91}, {0.315, 0.99}, {0.33, 1.045}, {0.255, 1.105},
};

const std::vector<ProfilePoint> kingProfile = {
    {0.37, 0},    {0.45, 0.07}, {0.44, 0.16}, {0.31, 0.24},  {0.27, 0.49},
    {0.23, 0.77}, {0.31, 0.89}, {0.25, 0.98}, {0.15, 1.07},  {0.12, 1.14},
};

double profileRadiusAt(const std::vector<ProfilePoint>& profile, double height) {
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& lo = profile[k];
        const ProfilePoint& hi = profile[k + 1];
        // At height 1.006 the bishop's base table is bracketed by (0.25, 0.91) and (0.16, 1.1),
        // giving 0.25 - 0.096 / 0.19 * 0.09, about 0.2045.
        if (lo.Height <= height && height <= hi.Height) {
            double span = hi.Height - lo.Height;
            // A flat step (two points at one height) has no slope to follow.
            if (span <= 0) return lo.Radius;
            return lo.Radius + (height - lo.Height) / span * (hi.Radius - lo.Radius);
        }
    }
    return 0;
}

std::vector<ProfilePoint> bishopProfile() {
    // The first eight points end at height 0.91 and the ninth lies at 1.1, so the five heights
    // between them keep the profile rising. The new rings lie on the straight line between those
    // two points and leave the outline as it was until the groove is cut.
    std::vector<ProfilePoint> profile(bishopBaseProfile.begin(), bishopBaseProfile.begin() + 8);
    for (double h : {0.97, 0.99, 1.006, 1.022, 1.042}) profile.push_back({profileRadiusAt(bishopBaseProfile, h), h});
    profile.push_back(bishopBaseProfile[8]);
    profile.push_back(bishopBaseProfile[9]);
    return profile;
}

Vec3 bishopMitreCut(Vec3 p) {
    constexpr double grooveBottom = 0.99;
    constexpr double grooveMiddle = 1.006;
    constexpr double grooveTop = 1.022;
    constexpr double grooveHalfHeight = 0.016;
    constexpr double grooveDepth = 0.052;
    constexpr double outerAngle = 1.1519173063162575;  // 66 degrees
    constexpr double innerAngle = 0.9424777960769379;  // 54 degrees
    constexpr double fadeAngle = 0.20943951023931956;  // 12 degrees

    // The groove has no depth at its two edge heights, so of the bishop's rings only the one at
    // 1.006 is really pulled in.
    if (p.Z < grooveBottom || p.Z > grooveTop) return p;
    double r = std::sqrt(p.X * p.X + p.Y * p.Y);
    if (r < 1e-9) return p;

    // The angle away from +Y, folded through sine and cosine into 0 to pi so that the jump of
    // atan2 does no harm: a point at -170 degrees gives -260, which folds to 100.
    double d = std::atan2(p.Y, p.X) - std::numbers::pi / 2;
    double a = std::fabs(std::atan2(std::sin(d), std::cos(d)));
    if (a > outerAngle) return p;

    // Full depth up to 54 degrees from the front, fading to none at 66; at 60 degrees f is 0.5.
    // Without the fade the groove would end in a step.
    double e = 1;
    if (a > innerAngle) {
        double f = clamp01((outerAngle - a) / fadeAngle);
        e = smoothstep(f);
    }
    double t = p.Z <= grooveMiddle ? (p.Z - grooveBottom) / grooveHalfHeight : (grooveTop - p.Z) / grooveHalfHeight;
    t = clamp01(t);

    // At the groove's middle in front, a radius of 0.2045 becomes 0.1525. The floor of 0.001 keeps
    // a point from crossing the axis, and scaling X and Y alike keeps its angle.
    double rNew = std::max(0.001, r - t * e * grooveDepth);
    return {p.X * rNew / r, p.Y * rNew / r, p.Z};
}

size_t EdgeKeyHash::operator()(const edgeKey& k) const noexcept {
    return std::hash<int64_t>{}(k.A) * 1000003u ^ std::hash<int64_t>{}(k.B);
}

namespace {

// One body for both public overloads, whose triples differ in type but are indexed alike.
template <typename Triple>
std::vector<Segment> indexedSegments(std::span<const Vec3> vertices, std::span<const Triple> triangles) {
    const auto count = static_cast<int64_t>(vertices.size());
    std::unordered_set<edgeKey, EdgeKeyHash> seen;
    seen.reserve(triangles.size() * 3);
    std::vector<Segment> out;
    auto edge = [&](int64_t i, int64_t j) {
        // Checked before the vertices are read. Only the bad edge is dropped; the triangle's other
        // edges may still be added.
        if (i == j || i < 0 || j < 0 || i >= count || j >= count) return;
        // Sorting the indices makes both directions one edge: triangles (0, 1, 2) and (2, 1, 3)
        // give five lines, with 1-2 only once.
        edgeKey key{std::min(i, j), std::max(i, j)};
        if (seen.insert(key).second)
            out.push_back({vertices[static_cast<size_t>(key.A)], vertices[static_cast<size_t>(key.B)]});
    };
    for (const Triple& t : triangles) {
        edge(t[0], t[1]);
        edge(t[1], t[2]);
        edge(t[2], t[0]);
    }
    return out;
}

}  // namespace

std::vector<Segment> buildIndexedSegments(std::span<const Vec3> vertices, std::span<const int64_t[3]> triangles) {
    return indexedSegments(vertices, triangles);
}

std::vector<Segment> buildIndexedSegments(std::span<const Vec3> vertices,
                                          std::span<const std::array<int64_t, 3>> triangles) {
    return indexedSegments(vertices, triangles);
}

Mesh makeRookMesh(int sides) {
    Mesh mesh = makeRevolvedMesh(rookProfile, sides);
    // The turrets stand 45 degrees (0.785) apart and are 0.39 wide, so gaps and turrets are nearly
    // equal. They start at 0.91, below the body's top at 0.94, which leaves no slit under them.
    for (int i = 0; i < 8; ++i) {
        double centre = i * 2 * std::numbers::pi * 0.125;
        appendMesh(makeAnnularTurret(3, 0.275, 0.36, 0.91, 1.055, centre, 0.39), mesh);
    }
    return mesh;
}

Mesh makeKnightMesh(int sides) {
    Mesh mesh = makeRevolvedMesh(knightPedestalProfile, sides);
    for (const auto& t : knightHeadTriangles) {
        auto valid = [](int64_t i) { return i >= 0 && i < kKnightHeadVertexCount; };
        // Unlike the edges, a face needs all three corners, so one bad index drops the whole
        // triangle.
        if (!valid(t[0]) || !valid(t[1]) || !valid(t[2])) continue;
        mesh.Faces.push_back({knightHeadVertices[t[0]], knightHeadVertices[t[1]], knightHeadVertices[t[2]]});
    }
    std::vector<Segment> head = buildIndexedSegments(knightHeadVertices, knightHeadTriangles);
    mesh.Segments.insert(mesh.Segments.end(), head.begin(), head.end());
    // Copied only once the head is in. lineWork and fragmentFaces prefer these lists when they are
    // not empty, so anything added later to Segments or Faces alone would be missed by both.
    mesh.WireSegments = mesh.Segments;
    mesh.FragFaces = mesh.Faces;
    return mesh;
}

Mesh makeBishopMesh(int sides) {
    Mesh mesh = makeRevolvedMesh(bishopProfile(), sides);
    // Faces and lines hold their own copies of the points, so both need the same cut; otherwise
    // the lines would leave the surface at the groove.
    for (Triangle& t : mesh.Faces) {
        t.A = bishopMitreCut(t.A);
        t.B = bishopMitreCut(t.B);
        t.C = bishopMitreCut(t.C);
    }
    for (Segment& s : mesh.Segments) {
        s.A = bishopMitreCut(s.A);
        s.B = bishopMitreCut(s.B);
    }
    appendMesh(makeEllipsoidMesh(4, 10, 0, 0, 1.247, 0.084, 0.084, 0.042), mesh);
    return mesh;
}

Mesh makeQueenMesh(int sides) {
    Mesh mesh = makeRevolvedMesh(queenProfile, sides);
    for (int i = 0; i < 8; ++i) {
        double b = i * 2 * std::numbers::pi * 0.125;
        // Turning each pyramid by its own angle b sets one side of its base square to the radius.
        // The base at 1.085 is sunk 0.02 below the body's top.
        appendMesh(makeSquarePyramid(0.225 * std::cos(b), 0.225 * std::sin(b), 1.085, 0.052, 1.285, b), mesh);
    }
    appendMesh(makeEllipsoidMesh(5, 10, 0, 0, 1.315, 0.075, 0.075, 0.075), mesh);
    return mesh;
}

Mesh makeKingMesh(int sides) {
    Mesh mesh = makeRevolvedMesh(kingProfile, sides);
    // The upright begins inside the body, which ends at 1.14. The crossbar has fixed heights and
    // does not follow a change of kKingTopZ.
    appendMesh(makeBoxMesh(-0.055, -0.055, 1.08, 0.055, 0.055, kKingTopZ), mesh);
    appendMesh(makeBoxMesh(-0.2, -0.055, 1.27, 0.2, 0.055, 1.37), mesh);
    return mesh;
}
