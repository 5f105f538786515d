/*
 * Turns a profile of radius and height about the vertical axis into a closed surface.
 * makeRevolvedMesh makes one ring per profile point, joins neighbouring rings with bands, and
 * closes an open foot or top with a disc. The profile must run from foot to top, as a reversed one
 * would turn the faces inward. appendMesh then lets callers add further solids.
 */
#include "geometry/revolved.h"

#include <algorithm>
#include <numbers>

namespace {

struct Ring {
    std::vector<Vec3> Points;
    bool OnAxis = false;
};

Ring makeRing(const ProfilePoint& p, int sides, std::vector<Segment>& circles) {
    Ring ring;
    // A point on the axis becomes a single vertex without a circle, so that appendBand can close
    // it with a fan instead of quads of no width.
    if (p.Radius <= kRevolvedAxisRadius) {
        ring.OnAxis = true;
        ring.Points.push_back({0, 0, p.Height});
        return ring;
    }
    ring.Points.reserve(static_cast<size_t>(sides));
    for (int j = 0; j < sides; ++j) {
        double theta = j * 2 * std::numbers::pi / sides;
        ring.Points.push_back({p.Radius * std::cos(theta), p.Radius * std::sin(theta), p.Height});
    }
    // Circles are drawn with their ring and not with the bands, so a ring shared by two bands has
    // its lines once.
    for (size_t j = 0; j < ring.Points.size(); ++j)
        circles.push_back({ring.Points[j], ring.Points[(j + 1) % ring.Points.size()]});
    return ring;
}

void appendBand(const Ring& lower, const Ring& upper, Mesh& mesh) {
    if (lower.OnAxis && upper.OnAxis) return;
    if (lower.OnAxis) {
        const Vec3 l = lower.Points[0];
        const auto& u = upper.Points;
        size_t m = u.size();
        for (size_t j = 0; j < m; ++j) {
            mesh.Segments.push_back({l, u[j]});
            mesh.Faces.push_back({l, u[(j + 1) % m], u[j]});
        }
        return;
    }
    if (upper.OnAxis) {
        const auto& l = lower.Points;
        const Vec3 u = upper.Points[0];
        size_t m = l.size();
        for (size_t j = 0; j < m; ++j) {
            mesh.Segments.push_back({l[j], u});
            mesh.Faces.push_back({l[j], l[(j + 1) % m], u});
        }
        return;
    }
    const auto& l = lower.Points;
    const auto& u = upper.Points;
    // With 0 sides both rings are empty and the loop does not run, so the remainder by m is never
    // taken.
    size_t m = std::min(l.size(), u.size());
    for (size_t j = 0; j < m; ++j) {
        size_t jn = (j + 1) % m;
        mesh.Segments.push_back({l[j], u[j]});
        mesh.Faces.push_back({l[j], l[jn], u[jn]});
        mesh.Faces.push_back({l[j], u[jn], u[j]});
    }
}

}  // namespace

Mesh makeRevolvedMesh(const std::vector<ProfilePoint>& profile, int sides) {
    Mesh mesh;
    if (profile.empty()) return mesh;
    // A negative count would become a huge size when makeRing reserves its points.
    sides = std::max(sides, 0);

    std::vector<Ring> rings;
    rings.reserve(profile.size());
    for (const ProfilePoint& p : profile) rings.push_back(makeRing(p, sides, mesh.Segments));

    for (size_t k = 0; k + 1 < rings.size(); ++k) appendBand(rings[k], rings[k + 1], mesh);

    const Ring& bottom = rings.front();
    // An end on the axis has one point and is already closed by its fan. The foot's disc runs
    // against the ring's order to face down, the top's with it to face up.
    if (bottom.Points.size() > 1) {
        Vec3 centre{0, 0, profile.front().Height};
        size_t m = bottom.Points.size();
        for (size_t j = 0; j < m; ++j)
            mesh.Faces.push_back({centre, bottom.Points[(j + 1) % m], bottom.Points[j]});
    }
    const Ring& top = rings.back();
    if (top.Points.size() > 1) {
        Vec3 centre{0, 0, profile.back().Height};
        size_t m = top.Points.size();
        for (size_t j = 0; j < m; ++j) mesh.Faces.push_back({centre, top.Points[j], top.Points[(j + 1) % m]});
    }
    return mesh;
}

// Carries over Segments and Faces only. If `into` already has WireSegments or FragFaces, these do
// not gain the new part. The two meshes must be different objects, as a vector cannot insert its
// own range.
void appendMesh(const Mesh& part, Mesh& into) {
    into.Segments.insert(into.Segments.end(), part.Segments.begin(), part.Segments.end());
    into.Faces.insert(into.Faces.end(), part.Faces.begin(), part.Faces.end());
}
