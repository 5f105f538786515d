// The pieces' meshes are closed surfaces wound outwards, which is what lets
// the solid passes leave out back faces.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"
#include "mesh_checks.h"
#include "saver/run.h"

namespace {
using Point = std::tuple<long long, long long, long long>;

// Corners that are the same point up to rounding are one vertex.
Point key(const Vec3& v) {
    const auto q = [](double x) { return std::llround(x * 1e7); };
    return {q(v.X), q(v.Y), q(v.Z)};
}

struct Closure {
    int OpenEdges = 0;        // a directed edge that faces running the other way do not cover
    std::vector<Segment> Openings;  // those edges
    int RepeatedEdges = 0;    // a directed edge used by two faces (a face turned the wrong way)
    double Volume = 0;        // signed: positive when the faces are wound outwards
    int Faces = 0;
};

Closure closureOf(const Mesh& mesh) {
    Closure c;
    std::map<std::pair<Point, Point>, int> edges;
    for (const Triangle& t : mesh.Faces) {
        const std::array<Point, 3> p{key(t.A), key(t.B), key(t.C)};
        if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) continue;  // no face at all: covers no pixel
        ++c.Faces;
        for (int k = 0; k < 3; ++k) ++edges[{p[k], p[(k + 1) % 3]}];
        c.Volume += dot(t.A, cross(t.B, t.C)) / 6;
    }
    const auto point = [](const Point& p) {
        return Vec3{double(std::get<0>(p)) * 1e-7, double(std::get<1>(p)) * 1e-7, double(std::get<2>(p)) * 1e-7};
    };
    for (const auto& [edge, count] : edges) {
        if (count > 1) c.RepeatedEdges += count - 1;
        if (edges.count({edge.second, edge.first})) continue;
        // Where one face's side meets the corner of two others (a T), the
        // side is covered by several shorter ones running the other way.
        const Vec3 a = point(edge.first), b = point(edge.second);
        const Vec3 along = b - a;
        const double len = length(along);
        double covered = 0;
        for (const auto& [other, n] : edges) {
            const Vec3 p = point(other.first), q = point(other.second);
            const double s0 = dot(p - a, along) / (len * len), s1 = dot(q - a, along) / (len * len);
            if (length(p - (a + along * s0)) > 1e-6 || length(q - (a + along * s1)) > 1e-6) continue;
            if (s1 >= s0 || s1 < -1e-9 || s0 > 1 + 1e-9) continue;  // not backwards within the side
            covered += (s0 - s1) * len;
        }
        if (std::fabs(covered - len) > 1e-6) {
            ++c.OpenEdges;
            c.Openings.push_back({a, b});
        }
    }
    return c;
}

class ClosedMeshTest : public ::testing::Test {
protected:
    void SetUp() override { resetRunState(); }
    void TearDown() override { resetRunState(); }
};

// A mesh marked closed shows no opening: none at all, or only where its
// turned body covers it (the knight's head ends inside its pedestal).
const std::vector<ProfilePoint>* bodyProfile(PieceKind kind) {
    if (kind == PieceKind::Knight) return &knightPedestalProfile;
    return nullptr;
}

bool withinBody(const std::vector<ProfilePoint>& profile, const Vec3& p) {
    return std::hypot(p.X, p.Y) <= profileRadiusAt(profile, p.Z) + 1e-6;
}

TEST_F(ClosedMeshTest, EveryPieceIsWoundOutwardsAndClosedWhereMarkedSo) {
    for (PolygonDetailChoice detail : {PolygonDetailChoice::Low, PolygonDetailChoice::Medium, PolygonDetailChoice::High}) {
        currentSettings.PolygonDetail = detail;
        buildScene(sceneOptions(currentSettings));
        for (PieceKind kind : kAllPieceKinds) {
            SCOPED_TRACE(std::string(pieceKindName(kind)) + " detail " + std::to_string(int(detail)));
            const Mesh& mesh = byKind(scene.MeshByKind, kind);
            const Closure c = closureOf(mesh);
            EXPECT_GT(c.Faces, 100);
            EXPECT_EQ(c.RepeatedEdges, 0);
            EXPECT_GT(c.Volume, 0);
            bool covered = true;
            for (const Segment& open : c.Openings) {
                const std::vector<ProfilePoint>* body = bodyProfile(kind);
                covered = covered && body && withinBody(*body, open.A) && withinBody(*body, open.B);
            }
            EXPECT_EQ(mesh.Closed, covered) << c.OpenEdges << " open edges";
            EXPECT_TRUE(mesh.Closed);
        }
    }
}

// Each line of a piece's line work is drawn once and has a length: a line
// drawn twice comes out brighter in the translucent overlay and cancels
// itself in the inverting one, and a line of no length is a call for nothing.
TEST_F(ClosedMeshTest, EveryLineOfAPieceIsDrawnOnceAndHasALength) {
    for (PolygonDetailChoice detail : {PolygonDetailChoice::Low, PolygonDetailChoice::Medium, PolygonDetailChoice::High}) {
        currentSettings.PolygonDetail = detail;
        buildScene(sceneOptions(currentSettings));
        for (PieceKind kind : kAllPieceKinds) {
            SCOPED_TRACE(std::string(pieceKindName(kind)) + " detail " + std::to_string(int(detail)));
            std::map<std::pair<Point, Point>, int> lines;
            int pointLike = 0;
            for (const Segment& s : lineWork(byKind(scene.MeshByKind, kind))) {
                const Point a = key(s.A), b = key(s.B);
                if (a == b) ++pointLike;
                ++lines[{std::min(a, b), std::max(a, b)}];
            }
            int repeated = 0;
            for (const auto& [line, count] : lines) repeated += count - 1;
            EXPECT_EQ(pointLike, 0);
            EXPECT_EQ(repeated, 0);
        }
    }
}

TEST_F(ClosedMeshTest, AnOpenOrWronglyTurnedFaceIsFound) {
    // A tetrahedron wound outwards, then with one face missing, then with
    // one face turned inwards.
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{0, 0, 1};
    Mesh closed;
    closed.Faces = {{a, c, b}, {a, b, d}, {b, c, d}, {c, a, d}};
    const Closure whole = closureOf(closed);
    EXPECT_EQ(whole.OpenEdges, 0);
    EXPECT_EQ(whole.RepeatedEdges, 0);
    EXPECT_NEAR(whole.Volume, 1.0 / 6, 1e-12);

    Mesh open = closed;
    open.Faces.pop_back();
    EXPECT_EQ(closureOf(open).OpenEdges, 3);

    Mesh turned = closed;
    turned.Faces[0] = {a, b, c};
    EXPECT_GT(closureOf(turned).RepeatedEdges, 0);

    Mesh inside;
    for (const Triangle& t : closed.Faces) inside.Faces.push_back({t.A, t.C, t.B});
    EXPECT_LT(closureOf(inside).Volume, 0);
}
}  // namespace
