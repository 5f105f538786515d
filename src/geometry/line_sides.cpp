/*
 * Finds the two faces beside each line of a mesh and uses their planes to leave out lines hidden
 * from an eye. makeLineSides indexes the faces by their sides and looks each line up there, giving
 * one pair of planes per line in line order. appendShownLines reads the pairs by the same index,
 * so they must be made again whenever the mesh's line work changes.
 */
#include "geometry/line_sides.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "geometry/smooth_normals.h"

namespace {
struct EdgeKey {
    smoothNormalKey A, B;
    bool operator==(const EdgeKey&) const = default;
};

struct EdgeKeyOfPointsHash {
    size_t operator()(const EdgeKey& k) const noexcept {
        const SmoothNormalKeyHash h;
        return h(k.A) * 1000003u ^ h(k.B);
    }
};

bool before(const smoothNormalKey& a, const smoothNormalKey& b) {
    return std::tie(a.X, a.Y, a.Z) < std::tie(b.X, b.Y, b.Z);
}

EdgeKey edgeOf(Vec3 p, Vec3 q) {
    smoothNormalKey a = smoothNormalKeyFor(p.X, p.Y, p.Z), b = smoothNormalKeyFor(q.X, q.Y, q.Z);
    // Neighbouring faces with matching winding run along their shared side in opposite directions;
    // sorting the ends gives both the same key.
    if (before(b, a)) std::swap(a, b);
    return {a, b};
}
}  // namespace

LineSides makeLineSides(const Mesh& mesh) {
    LineSides sides;
    const std::vector<Segment>& lines = lineWork(mesh);
    if (lines.empty()) return sides;

    std::unordered_map<EdgeKey, std::vector<size_t>, EdgeKeyOfPointsHash> facesBySide;
    for (size_t f = 0; f < mesh.Faces.size(); ++f) {
        const Triangle& t = mesh.Faces[f];
        facesBySide[edgeOf(t.A, t.B)].push_back(f);
        facesBySide[edgeOf(t.B, t.C)].push_back(f);
        facesBySide[edgeOf(t.C, t.A)].push_back(f);
    }
    const auto plane = [&mesh](size_t f) {
        const Triangle& t = mesh.Faces[f];
        const Vec3 n = faceNormal(t);
        return FacePlane{n, dot(n, t.A)};
    };
    for (const Segment& s : lines) {
        // A line without exactly two faces keeps zero planes. In appendShownLines these give 0 -
        // 0, which is not below `away` for a margin of 0 or more, so the line stays.
        std::array<FacePlane, 2> planes{};
        const auto found = facesBySide.find(edgeOf(s.A, s.B));
        if (found != facesBySide.end() && found->second.size() == 2)
            planes = {plane(found->second[0]), plane(found->second[1])};
        sides.FacePlanes.push_back(planes);
    }
    return sides;
}

void appendShownLines(const Mesh& mesh, Vec3 eye, double margin, std::vector<double>& corners) {
    const std::vector<Segment>& lines = lineWork(mesh);
    const std::vector<std::array<FacePlane, 2>>& planes = mesh.Sides.FacePlanes;
    const bool sided = planes.size() == lines.size();
    // A face turns away from the eye when the eye lies behind its plane; by
    // more than the margin when it lies that far behind, measured against
    // the eye's distance from the mesh's origin (the mesh is small beside it).
    const double away = -margin * length(eye);
    size_t end = corners.size();
    corners.resize(end + 6 * lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const Segment& s = lines[i];
        if (sided) {
            const std::array<FacePlane, 2>& p = planes[i];
            // With the eye 10 from the origin and a margin of 0.02, `away` is -0.2: the line goes
            // only if the eye is more than 0.2 behind both planes.
            if (dot(p[0].Normal, eye) - p[0].Offset < away && dot(p[1].Normal, eye) - p[1].Offset < away) continue;
        }
        double* c = corners.data() + end;
        c[0] = s.A.X, c[1] = s.A.Y, c[2] = s.A.Z, c[3] = s.B.X, c[4] = s.B.Y, c[5] = s.B.Z;
        end += 6;
    }
    // Cuts off the room reserved for lines that were skipped; whatever the caller had in `corners`
    // before stays in front.
    corners.resize(end);
}
