/*
 * Computes smoothed normals in two passes over the faces: the first files every usable face's
 * normal under the rounded positions of its corners, the second sums, for each corner, the filed
 * normals that lean little enough from the corner's own face. makeShadingNormals runs both and
 * blends the results with the flat normals. The map lives for one call, so no state is shared
 * between meshes.
 */
#include "geometry/smooth_normals.h"

#include <cmath>


namespace {
constexpr double cos45 = 0.7071067811865476;

// Rounding lets corners that differ by floating-point noise share a key: 0.3 and
// 0.30000000000000004 both give 300000.
int64_t roundMicro(double v) { return int64_t(std::llround(v * 1000000.0)); }

smoothNormalKey keyOf(Vec3 p) { return smoothNormalKeyFor(p.X, p.Y, p.Z); }
}  // namespace

size_t SmoothNormalKeyHash::operator()(const smoothNormalKey& k) const noexcept {
    // 64-bit mix of the three grid coordinates.
    uint64_t h = uint64_t(k.X) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(k.Y) + 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(k.Z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return size_t(h ^ (h >> 29));
}

smoothNormalKey smoothNormalKeyFor(double x, double y, double z) {
    return {roundMicro(x), roundMicro(y), roundMicro(z)};
}

Vec3 smoothedVertexNormal(const SmoothContributionMap& contributions, Vec3 p, Vec3 n) {
    Vec3 sum;
    auto it = contributions.find(keyOf(p));
    if (it != contributions.end()) {
        for (const NormalContribution& c : it->second) {
            // The angle test uses unit normals, but the sum takes area vectors, whose length is
            // twice the face's area, so large faces weigh more. A face 30 degrees away (cosine
            // 0.87) joins in; one 60 degrees away (0.5) doesn't.
            if (dot(c.Unit, n) >= cos45) sum = sum + c.Area;
        }
    }
    Vec3 r = normalize(sum);
    if (dot(r, r) < 1e-12) return n;
    return r;
}

std::vector<triangleVertexNormals> smoothTriangleNormalsForMesh(const Mesh* mesh) {
    if (!mesh) return {};
    const std::vector<Triangle>& faces = mesh->Faces;
    SmoothContributionMap contributions;
    contributions.reserve(faces.size() * 2);
    std::vector<Vec3> faceNormals(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const Triangle& t = faces[i];
        Vec3 n = cross(t.B - t.A, t.C - t.A);
        // The squared length is tested, so this skips faces whose cross product is shorter than
        // 1e-9.
        if (dot(n, n) < 1e-18) continue;  // degenerate: contributes nothing
        faceNormals[i] = normalize(n);
        NormalContribution c{faceNormals[i], n};
        contributions[keyOf(t.A)].push_back(c);
        contributions[keyOf(t.B)].push_back(c);
        contributions[keyOf(t.C)].push_back(c);
    }

    std::vector<triangleVertexNormals> out;
    out.reserve(faces.size());
    // Needs the finished map, since a corner's neighbours may come later in the face list.
    for (size_t i = 0; i < faces.size(); ++i) {
        const Triangle& t = faces[i];
        Vec3 n = faceNormals[i];
        // Faces skipped above still get an entry, which keeps the output index equal to the face
        // index; makeShadingNormals depends on that.
        if (dot(n, n) < 1e-12) n = faceNormal(t);
        out.push_back({smoothedVertexNormal(contributions, t.A, n), smoothedVertexNormal(contributions, t.B, n),
                       smoothedVertexNormal(contributions, t.C, n)});
    }
    return out;
}

Vec3 blendedShadingNormal(Vec3 face, Vec3 smooth, ShadingStyleChoice style, int64_t smoothingAmount) {
    // A percentage outside 0 to 100 is clamped, so 150 acts as 100.
    double amount = clamp01(double(smoothingAmount) / 100.0);
    if (style == ShadingStyleChoice::Smoothed && amount > 0) {
        Vec3 b = normalize(face * (1 - amount) + smooth * amount);
        // Opposite normals at 50 percent cancel out; the face normal is then used instead.
        if (dot(b, b) >= 1e-12) return b;
    }
    return face;
}

std::vector<Vec3> makeShadingNormals(const Mesh& mesh, int64_t smoothingAmount) {
    const std::vector<Triangle>& faces = mesh.Faces;
    const std::vector<triangleVertexNormals> smooth = smoothTriangleNormalsForMesh(&mesh);
    std::vector<Vec3> corners;
    corners.reserve(3 * smooth.size());
    for (size_t j = 0; j < faces.size(); ++j) {
        const Vec3 n = faceNormal(faces[j]);
        // Corner c of face j ends up at index 3 * j + c.
        corners.push_back(blendedShadingNormal(n, smooth[j].A, ShadingStyleChoice::Smoothed, smoothingAmount));
        corners.push_back(blendedShadingNormal(n, smooth[j].B, ShadingStyleChoice::Smoothed, smoothingAmount));
        corners.push_back(blendedShadingNormal(n, smooth[j].C, ShadingStyleChoice::Smoothed, smoothingAmount));
    }
    return corners;
}
