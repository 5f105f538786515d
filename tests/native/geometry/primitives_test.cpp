#include "geometry/primitives.h"

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "mesh_checks.h"

namespace {

const double pi = std::numbers::pi;

struct PrimitiveCountCase {
    std::string name;
    std::function<Mesh()> build;
    size_t segments;
    size_t faces;
};

TEST(Primitives, CountsAfterRaisingToMinimums) {
    const std::vector<PrimitiveCountCase> cases = {
        {"ellipsoid 2x4 raised to 3x6", [] { return makeEllipsoidMesh(2, 4, 0, 0, 0, 1, 1, 1); }, 30, 24},
        {"ellipsoid 3x6", [] { return makeEllipsoidMesh(3, 6, 0, 0, 0, 1, 1, 1); }, 30, 24},
        {"ellipsoid 4x10 (finial)", [] { return makeEllipsoidMesh(4, 10, 0, 0, 1.247, 0.084, 0.084, 0.042); }, 70, 60},
        {"ellipsoid 5x10 (ball)", [] { return makeEllipsoidMesh(5, 10, 0, 0, 1.315, 0.075, 0.075, 0.075); }, 90, 80},
        {"turret 3 steps", [] { return makeAnnularTurret(3, 0.275, 0.36, 0.91, 1.055, 0, 0.39); }, 26, 28},
        {"turret 1 step raised to 2", [] { return makeAnnularTurret(1, 0.275, 0.36, 0.91, 1.055, 0, 0.39); }, 19, 20},
        {"turret 0 steps raised to 2", [] { return makeAnnularTurret(0, 0.275, 0.36, 0.91, 1.055, 0, 0.39); }, 19, 20},
        {"box", [] { return makeBoxMesh(-1, -2, -3, 1, 2, 3); }, 12, 12},
        {"pyramid", [] { return makeSquarePyramid(0.1, 0.2, 1, 0.05, 1.2, 0.3); }, 8, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = c.build();
        EXPECT_EQ(m.Segments.size(), c.segments);
        EXPECT_EQ(m.Faces.size(), c.faces);
        EXPECT_TRUE(m.WireSegments.empty());
        EXPECT_TRUE(m.FragFaces.empty());
    }
}

TEST(Ellipsoid, RaisedArgumentsBuildTheSameMesh) {
    Mesh small = makeEllipsoidMesh(2, 4, 0.1, 0.2, 0.3, 0.5, 0.4, 0.3);
    Mesh minimum = makeEllipsoidMesh(3, 6, 0.1, 0.2, 0.3, 0.5, 0.4, 0.3);
    ASSERT_EQ(small.Faces.size(), minimum.Faces.size());
    for (size_t i = 0; i < small.Faces.size(); ++i) {
        EXPECT_VEC_NEAR(small.Faces[i].A, minimum.Faces[i].A, 0);
        EXPECT_VEC_NEAR(small.Faces[i].C, minimum.Faces[i].C, 0);
    }
}

// Bands touching a pole keep only the triangle that does not collapse onto
// it: (Q, R, S) at the bottom, (P, Q, S) at the top.
TEST(Ellipsoid, PoleBandsHaveOneTriangleEachAndMiddleBandsTwo) {
    const int stacks = 4, slices = 10;
    const double cz = 1, rz = 0.5;
    Mesh m = makeEllipsoidMesh(stacks, slices, 0, 0, cz, 0.5, 0.5, rz);
    auto atBottom = [&](const Vec3& p) { return std::fabs(p.Z - (cz - rz)) < 1e-12; };
    auto atTop = [&](const Vec3& p) { return std::fabs(p.Z - (cz + rz)) < 1e-12; };

    for (int j = 0; j < slices; ++j) {  // band 0: (Q, R, S), Q on the bottom pole
        const Triangle& t = m.Faces[j];
        EXPECT_TRUE(atBottom(t.A)) << j;
        EXPECT_FALSE(atBottom(t.B) || atBottom(t.C)) << j;
    }
    const size_t lastBand = m.Faces.size() - slices;
    for (int j = 0; j < slices; ++j) {  // last band: (P, Q, S), S on the top pole
        const Triangle& t = m.Faces[lastBand + j];
        EXPECT_TRUE(atTop(t.C)) << j;
        EXPECT_FALSE(atTop(t.A) || atTop(t.B)) << j;
    }
    // Middle bands alternate (P, Q, S) and (Q, R, S): 2 per slice.
    EXPECT_EQ(lastBand - slices, 2u * slices * (stacks - 2));

    // Band 0 has no ring line (its ring is the bottom pole), only meridians
    // from the pole; every line has a length; meridian lines reach the top.
    for (int j = 0; j < slices; ++j) EXPECT_TRUE(atBottom(m.Segments[size_t(j)].A)) << j;
    EXPECT_EQ(m.Segments.size(), size_t(slices) * (2 * stacks - 1));
    for (const Segment& s : m.Segments) EXPECT_GT(length(s.B - s.A), 1e-3);
    const Segment& lastMeridian = m.Segments.back();
    EXPECT_TRUE(atTop(lastMeridian.B));
}

TEST(Ellipsoid, FacesPointAwayFromTheCentre) {
    const Vec3 centre{0.2, -0.1, 1.3};
    Mesh m = makeEllipsoidMesh(5, 10, centre.X, centre.Y, centre.Z, 0.3, 0.2, 0.1);
    for (size_t i = 0; i < m.Faces.size(); ++i)
        EXPECT_GT(dot(faceNormal(m.Faces[i]), centroid(m.Faces[i]) - centre), 0) << "face " << i;
}

// Every face points out of the merlon: the outer wall away from the axis,
// the inner wall towards it, the top up, the bottom down. Captured pieces
// are shaded from their normals without two-sided lighting, so a top facing
// down would be drawn almost black.
TEST(Turret, WallsFaceOutTopsFaceUpBottomsFaceDown) {
    const double ri = 0.275, ro = 0.36, z0 = 0.91, z1 = 1.055;
    Mesh m = makeAnnularTurret(3, ri, ro, z0, z1, pi / 2, 0.39);
    ASSERT_EQ(m.Faces.size(), 28u);
    for (size_t i = 0; i < m.Faces.size(); ++i) {
        const Triangle& t = m.Faces[i];
        Vec3 n = faceNormal(t);
        Vec3 c = centroid(t);
        double r = radial(c);
        double outward = (n.X * c.X + n.Y * c.Y) / r;
        if (i < 18) {
            EXPECT_GT(std::max({t.A.Z, t.B.Z, t.C.Z}), z0) << "wall or top at the bottom height " << i;
            switch ((i / 2) % 3) {
                case 0: EXPECT_GT(outward, 0.9) << "outer wall " << i; break;
                case 1: EXPECT_LT(outward, -0.9) << "inner wall " << i; break;
                case 2: EXPECT_NEAR(n.Z, 1, 1e-12) << "top " << i; break;
            }
        } else if (i >= 22) {
            EXPECT_NEAR(n.Z, -1, 1e-12) << "bottom " << i;
            EXPECT_EQ(std::max({t.A.Z, t.B.Z, t.C.Z}), z0) << "bottom " << i;
        }
    }
    // End faces: the start end looks clockwise (towards smaller angles), the
    // far end counter-clockwise.
    Vec3 startNormal = faceNormal(m.Faces[18]);
    Vec3 endNormal = faceNormal(m.Faces[20]);
    double a0 = pi / 2 - 0.39 / 2, a1 = pi / 2 + 0.39 / 2;
    EXPECT_GT(dot(startNormal, Vec3{std::sin(a0), -std::cos(a0), 0}), 0.99);
    EXPECT_GT(dot(endNormal, Vec3{-std::sin(a1), std::cos(a1), 0}), 0.99);
}

TEST(Box, FacesPointOutAndSegmentsFollowTheCornerOrder) {
    Mesh m = makeBoxMesh(-1, -2, -3, 1, 2, 3);
    for (size_t i = 0; i < m.Faces.size(); ++i) EXPECT_GT(dot(faceNormal(m.Faces[i]), centroid(m.Faces[i])), 0) << i;
    const std::vector<Vec3> expectedNormals = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (size_t q = 0; q < 6; ++q) {
        EXPECT_VEC_NEAR(faceNormal(m.Faces[2 * q]), expectedNormals[q], 1e-12);
        EXPECT_VEC_NEAR(faceNormal(m.Faces[2 * q + 1]), expectedNormals[q], 1e-12);
    }
    EXPECT_VEC_NEAR(m.Segments[0].A, (Vec3{-1, -2, -3}), 0);
    EXPECT_VEC_NEAR(m.Segments[0].B, (Vec3{1, -2, -3}), 0);
    EXPECT_VEC_NEAR(m.Segments[11].A, (Vec3{-1, 2, -3}), 0);
    EXPECT_VEC_NEAR(m.Segments[11].B, (Vec3{-1, 2, 3}), 0);
}

TEST(Box, EqualCornersGiveDegenerateButCompleteLists) {
    Mesh m = makeBoxMesh(0.5, 0.5, 0.5, 0.5, 0.5, 0.5);
    ASSERT_EQ(m.Segments.size(), 12u);
    ASSERT_EQ(m.Faces.size(), 12u);
    for (const Segment& s : m.Segments) EXPECT_EQ(length(s.B - s.A), 0);
    for (const Triangle& t : m.Faces) EXPECT_VEC_NEAR(faceNormal(t), (Vec3{0, 0, 0}), 0);
}

TEST(Pyramid, UnturnedBaseIsAxisAlignedAndQuarterTurnRenumbersIt) {
    const double cx = 0.3, cy = -0.2, half = 0.05;
    Mesh straight = makeSquarePyramid(cx, cy, 1, half, 1.2, 0);
    Mesh turned = makeSquarePyramid(cx, cy, 1, half, 1.2, pi / 2);
    // Base corners are the first segment ends of each side: c_k -> c_k'.
    auto corner = [](const Mesh& m, int k) { return m.Segments[2 * k].A; };
    const std::vector<Vec3> expected = {
        {cx + half, cy + half, 1}, {cx - half, cy + half, 1}, {cx - half, cy - half, 1}, {cx + half, cy - half, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_VEC_NEAR(corner(straight, k), expected[k], 1e-12);
        EXPECT_VEC_NEAR(corner(turned, k), corner(straight, (k + 1) % 4), 1e-12);
        EXPECT_VEC_NEAR(straight.Segments[2 * k + 1].B, (Vec3{cx, cy, 1.2}), 0);
    }
}

TEST(Pyramid, FacesPointOutAndBaseDown) {
    const Vec3 inside{0.3, -0.2, 1.05};
    for (double rot : {0.0, 0.4, pi / 2, 2.5}) {
        Mesh m = makeSquarePyramid(0.3, -0.2, 1, 0.05, 1.2, rot);
        for (size_t i = 0; i < m.Faces.size(); ++i)
            EXPECT_GT(dot(faceNormal(m.Faces[i]), centroid(m.Faces[i]) - inside), 0) << "rot " << rot << " face " << i;
        EXPECT_VEC_NEAR(faceNormal(m.Faces[4]), (Vec3{0, 0, -1}), 1e-12);
        EXPECT_VEC_NEAR(faceNormal(m.Faces[5]), (Vec3{0, 0, -1}), 1e-12);
    }
}

}  // namespace
