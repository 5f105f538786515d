#include <cmath>
#include <numbers>

#include "pieces_fixture.h"

namespace {
constexpr double pi = std::numbers::pi;

void expectVec(Vec3 got, Vec3 want, double tol = 1e-12) {
    EXPECT_NEAR(got.X, want.X, tol);
    EXPECT_NEAR(got.Y, want.Y, tol);
    EXPECT_NEAR(got.Z, want.Z, tol);
}

// Two triangles hinged on the edge (0,0,0)-(1,0,0). The first lies flat with
// normal +Z; the second is folded so that its normal is (0, -sin a, cos a).
Mesh hinge(double degrees) {
    double a = degrees * pi / 180;
    Mesh m;
    m.Faces = {{{1, 0, 0}, {0, 0, 0}, {0.5, -1, 0}},
               {{0, 0, 0}, {1, 0, 0}, {0.5, std::cos(a), std::sin(a)}}};
    return m;
}

class SmoothNormalsTest : public PiecesTest {};
}  // namespace

TEST_F(SmoothNormalsTest, KeysRoundToMillionthsHalvesAwayFromZero) {
    struct Case {
        double x;
        int64_t key;
    } cases[] = {
        {4e-7, 0},     {6e-7, 1},          {1.4e-6, 1},       {-6e-7, -1},
        {0.0078125, 7813},  // exactly 7812.5 millionths
        {-0.0078125, -7813}, {3.5, 3500000}, {0, 0},
    };
    for (const Case& c : cases) {
        smoothNormalKey k = smoothNormalKeyFor(c.x, -c.x, 0);
        EXPECT_EQ(k.X, c.key) << c.x;
        EXPECT_EQ(k.Y, -c.key) << c.x;
        EXPECT_EQ(k.Z, 0);
    }
    // Positions merge by rounding, not by distance.
    EXPECT_FALSE(smoothNormalKeyFor(4e-7, 0, 0) == smoothNormalKeyFor(6e-7, 0, 0));
    EXPECT_TRUE(smoothNormalKeyFor(6e-7, 0, 0) == smoothNormalKeyFor(1.4e-6, 0, 0));
}

TEST_F(SmoothNormalsTest, FacesMergeUpToExactly45Degrees) {
    struct Case {
        double degrees;
        bool merge;
    } cases[] = {{90, false}, {46, false}, {45, true}, {24, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Mesh m = hinge(c.degrees);
        const auto normals = smoothTriangleNormalsForMesh(&m);
        ASSERT_EQ(normals.size(), 2u);
        Vec3 flat = faceNormal(m.Faces[0]), folded = faceNormal(m.Faces[1]);
        // Corner A of the flat face is on the hinge; C is not.
        Vec3 onHinge = normals[0].A;
        if (c.merge) {
            expectVec(onHinge, normalize(cross(m.Faces[0].B - m.Faces[0].A, m.Faces[0].C - m.Faces[0].A) +
                                         cross(m.Faces[1].B - m.Faces[1].A, m.Faces[1].C - m.Faces[1].A)));
            expectVec(normals[1].A, onHinge);  // both sides of the hinge agree
        } else {
            expectVec(onHinge, flat, 0);
            expectVec(normals[1].A, folded, 0);
        }
        expectVec(normals[0].C, flat, 0);  // off the hinge: only its own face
    }
}

TEST_F(SmoothNormalsTest, AveragingIsWeightedByArea) {
    // A large flat face and a small face folded by 30 degrees share the corner
    // at the origin; the result leans towards the large one.
    double a = 30 * pi / 180;
    Mesh m;
    m.Faces = {{{4, 0, 0}, {0, 0, 0}, {2, -4, 0}}, {{0, 0, 0}, {1, 0, 0}, {0.5, std::cos(a), std::sin(a)}}};
    const auto normals = smoothTriangleNormalsForMesh(&m);
    Vec3 big = cross(m.Faces[0].B - m.Faces[0].A, m.Faces[0].C - m.Faces[0].A);
    Vec3 small = cross(m.Faces[1].B - m.Faces[1].A, m.Faces[1].C - m.Faces[1].A);
    expectVec(normals[1].A, normalize(big + small));
    EXPECT_GT(dot(normals[1].A, Vec3{0, 0, 1}), std::cos(a / 4));
}

TEST_F(SmoothNormalsTest, FifteenSidedRingMergesNeighboursButNotCaps) {
    // Side walls of a 15-sided prism (faces 24 degrees apart) with a flat
    // bottom cap meeting them at 90 degrees.
    const int n = 15;
    Mesh m;
    auto ring = [&](int k, double z) {
        double t = 2 * pi * k / n;
        return Vec3{std::cos(t), std::sin(t), z};
    };
    for (int k = 0; k < n; ++k) {
        Vec3 b0 = ring(k, 0), b1 = ring(k + 1, 0), t0 = ring(k, 1), t1 = ring(k + 1, 1);
        m.Faces.push_back({b0, b1, t1});
        m.Faces.push_back({b0, t1, t0});
    }
    for (int k = 0; k < n; ++k) m.Faces.push_back({{0, 0, 0}, ring(k + 1, 0), ring(k, 0)});

    const auto normals = smoothTriangleNormalsForMesh(&m);
    ASSERT_EQ(normals.size(), m.Faces.size());
    const double cos24 = std::cos(24 * pi / 180);
    for (int k = 0; k < n; ++k) {
        // Corner b0 of wall k is shared with wall k-1: the smoothed normal is
        // horizontal and strictly between the two wall normals.
        Vec3 s = normals[2 * k].A;
        Vec3 own = faceNormal(m.Faces[2 * k]);
        Vec3 prev = faceNormal(m.Faces[(2 * k + 2 * n - 2) % (2 * n)]);
        EXPECT_NEAR(s.Z, 0, 1e-12);
        EXPECT_NEAR(length(s), 1, 1e-12);
        EXPECT_GT(dot(s, own), cos24 + 1e-3);
        EXPECT_GT(dot(s, prev), cos24 + 1e-3);
        // The cap keeps its own normal at the same position.
        expectVec(normals[2 * n + k].B, {0, 0, -1});
    }
}

TEST_F(SmoothNormalsTest, ZeroAreaTriangleContributesNothing) {
    Mesh m = hinge(24);
    // Degenerate triangle sharing the hinge corner at the origin.
    m.Faces.push_back({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    Mesh plain = hinge(24);
    const auto withDegenerate = smoothTriangleNormalsForMesh(&m);
    const auto without = smoothTriangleNormalsForMesh(&plain);
    ASSERT_EQ(withDegenerate.size(), 3u);
    expectVec(withDegenerate[0].A, without[0].A, 0);
    expectVec(withDegenerate[1].A, without[1].A, 0);
    for (Vec3 v : {withDegenerate[2].A, withDegenerate[2].B, withDegenerate[2].C}) expectVec(v, {0, 0, 0}, 0);
}

TEST_F(SmoothNormalsTest, MeshWithoutFacesHasNoNormals) {
    Mesh empty;
    empty.Segments = {{{0, 0, 0}, {1, 0, 0}}};
    EXPECT_TRUE(smoothTriangleNormalsForMesh(&empty).empty());
    EXPECT_TRUE(makeShadingNormals(empty, currentSettings.SmoothingAmount).empty());
}

TEST_F(SmoothNormalsTest, BlendFollowsStyleAndAmount) {
    // A face normal of length 2 shows whether the result was renormalised.
    const Vec3 face{0, 0, 2}, smooth{1, 0, 0};
    struct Case {
        int64_t style, amount;
        Vec3 want;
    } cases[] = {
        {0, 100, face},                          // faceted: untouched
        {1, 0, face},                            // nothing to blend: untouched
        {1, -20, face},                          // below 0 counts as 0
        {1, 100, smooth},                        // full smoothing
        {1, 250, smooth},                        // above 100 counts as 100
        {1, 50, normalize(Vec3{0.5, 0, 1})},     // halfway, renormalised
    };
    for (const Case& c : cases) {
        Vec3 got = blendedShadingNormal(face, smooth, ShadingStyleChoice{c.style}, c.amount);
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " amount " << c.amount);
        expectVec(got, c.want, 1e-15);
    }
    // Opposite normals cancel: the face normal is kept.
    expectVec(blendedShadingNormal({0, 0, 1}, {0, 0, -1}, ShadingStyleChoice::Smoothed, 50), {0, 0, 1}, 0);
}

// The corner normals buildScene keeps with each kind's mesh are, bit for
// bit, the blends of every corner for the run's smoothing amount; the
// faceted style keeps none.
TEST_F(SmoothNormalsTest, SceneKeepsTheBlendsOfEveryCornerWithEachMesh) {
    currentSettings.PolygonDetail = PolygonDetailChoice::High;
    currentSettings.ShadingStyle = ShadingStyleChoice::Smoothed;
    for (int64_t amount : {100, 40, 0}) {
        SCOPED_TRACE(amount);
        currentSettings.SmoothingAmount = amount;
        buildScene(sceneOptions(currentSettings));
        for (PieceKind kind : kAllPieceKinds) {
            const Mesh& mesh = byKind(scene.MeshByKind, kind);
            const std::vector<Vec3>& kept = mesh.ShadingNormals;
            const std::vector<triangleVertexNormals> smooth = smoothTriangleNormalsForMesh(&mesh);
            ASSERT_EQ(kept.size(), 3 * mesh.Faces.size()) << pieceKindName(kind);
            size_t differing = 0;
            for (size_t j = 0; j < mesh.Faces.size(); ++j) {
                const Vec3 face = faceNormal(mesh.Faces[j]);
                const Vec3 blends[3] = {blendedShadingNormal(face, smooth[j].A, ShadingStyleChoice::Smoothed, amount),
                                        blendedShadingNormal(face, smooth[j].B, ShadingStyleChoice::Smoothed, amount),
                                        blendedShadingNormal(face, smooth[j].C, ShadingStyleChoice::Smoothed, amount)};
                for (size_t k = 0; k < 3; ++k) {
                    const Vec3& got = kept[3 * j + k];
                    if (got.X != blends[k].X || got.Y != blends[k].Y || got.Z != blends[k].Z) ++differing;
                }
            }
            EXPECT_EQ(differing, 0u) << pieceKindName(kind);
        }
    }
    currentSettings.ShadingStyle = ShadingStyleChoice::Faceted;
    buildScene(sceneOptions(currentSettings));
    for (PieceKind kind : kAllPieceKinds)
        EXPECT_TRUE(byKind(scene.MeshByKind, kind).ShadingNormals.empty()) << pieceKindName(kind);
}
