#include "hand/contact_envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

int envelopeSlice(const PieceContactEnvelope& e, double z) {
    double h = (z - e.MinZ) / (e.MaxZ - e.MinZ);
    if (!(h > 0)) h = 0;  // also a NaN
    if (h > 0.999999) h = 0.999999;
    return static_cast<int>(std::floor(e.HeightBins * h));
}

namespace {

// The direction atan2(y, x) as an angle in [0, 2 pi] (a full turn only by
// rounding), NaN when it cannot be told.
double turnAngle(double x, double y) {
    const double theta = std::atan2(y, x);
    return theta < 0 ? theta + 2 * std::numbers::pi : theta;
}

// turnAngle within 2.1e-4 radians (a polynomial for the arc tangent), for
// binning the many samples of a piece and the many reads of a fitting, where
// a sample or a point that falls in the next sector is still on the surface
// next to it.
double quickTurnAngle(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double big = std::max(ax, ay);
    if (!(big > 0)) return std::isnan(x) || std::isnan(y) ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    const double q = std::min(ax, ay) / big, q2 = q * q;
    double a = ((-0.0464964749 * q2 + 0.15931422) * q2 - 0.327622764) * q2 * q + q;
    if (ay > ax) a = std::numbers::pi / 2 - a;
    if (x < 0) a = std::numbers::pi - a;
    return y < 0 ? 2 * std::numbers::pi - a : a;
}

// Sector index a taken round into 0 .. AngleBins - 1.
int wrapSector(const PieceContactEnvelope& e, int a) {
    while (a < 0) a += e.AngleBins;
    while (a >= e.AngleBins) a -= e.AngleBins;
    return a;
}

int sectorOfAngle(const PieceContactEnvelope& e, double theta) {
    if (!std::isfinite(theta)) return 0;
    int sector = static_cast<int>(std::floor(e.AngleBins * theta / (2 * std::numbers::pi)));
    // theta just below 0 becomes 2 pi after rounding, one past the last sector.
    return wrapSector(e, sector);
}

}  // namespace

int envelopeSector(const PieceContactEnvelope& e, double x, double y) { return sectorOfAngle(e, turnAngle(x, y)); }

namespace {

// The grid of samples on one face is at most this fine.
constexpr int kMaxFaceGrid = 48;

// How many slices or sectors lie between two points, whichever is more.
int cellSpan(const PieceContactEnvelope& e, Vec3 p, Vec3 q) {
    const int da = std::abs(envelopeSector(e, p.X, p.Y) - envelopeSector(e, q.X, q.Y));
    return std::max(std::abs(envelopeSlice(e, p.Z) - envelopeSlice(e, q.Z)), std::min(da, e.AngleBins - da));
}

}  // namespace

PieceContactEnvelope makePieceContactEnvelope(const Mesh* mesh, int heightBins, int angleBins) {
    PieceContactEnvelope e;
    e.HeightBins = std::max(heightBins, 24);
    e.AngleBins = std::max(angleBins, 24);
    e.MinZ = std::numeric_limits<double>::infinity();
    e.MaxZ = -std::numeric_limits<double>::infinity();
    if (mesh == nullptr || mesh->Faces.empty()) return e;

    for (const Triangle& t : mesh->Faces) {
        for (const Vec3& p : {t.A, t.B, t.C}) {
            e.MinZ = std::fmin(e.MinZ, p.Z);
            e.MaxZ = std::fmax(e.MaxZ, p.Z);
        }
    }
    if (!(e.MaxZ > e.MinZ)) return e;

    e.Radii.assign(static_cast<size_t>(e.HeightBins) * static_cast<size_t>(e.AngleBins), 0.0);
    e.RingRadii.assign(static_cast<size_t>(e.HeightBins), 0.0);
    const auto addSample = [&e](Vec3 p) {
        const double r = std::sqrt(p.X * p.X + p.Y * p.Y);
        const size_t slice = static_cast<size_t>(envelopeSlice(e, p.Z));
        const size_t cell =
            slice * static_cast<size_t>(e.AngleBins) + static_cast<size_t>(sectorOfAngle(e, quickTurnAngle(p.X, p.Y)));
        if (r > e.Radii[cell]) e.Radii[cell] = r;
        if (r > e.RingRadii[slice]) e.RingRadii[slice] = r;
    };
    for (const Triangle& t : mesh->Faces) {
        const Vec3 samples[7] = {t.A,
                                 t.B,
                                 t.C,
                                 (t.A + t.B) * 0.5,
                                 (t.B + t.C) * 0.5,
                                 (t.C + t.A) * 0.5,
                                 (t.A + t.B + t.C) * 0.3333333333333333};
        for (const Vec3& p : samples) addSample(p);
        // A face that spans more than two slices or sectors is sampled on a
        // grid as fine along each edge from A as the cells that edge crosses,
        // so that every cell the face passes through holds a sample.
        const int n = std::clamp(cellSpan(e, t.A, t.B), 1, kMaxFaceGrid), m = std::clamp(cellSpan(e, t.A, t.C), 1, kMaxFaceGrid);
        if (std::max({n, m, cellSpan(e, t.B, t.C)}) <= 2) continue;
        const Vec3 ab = (t.B - t.A) * (1.0 / n), ac = (t.C - t.A) * (1.0 / m);
        for (int i = 0; i <= n; ++i)
            for (int j = 0; i * m + j * n <= n * m; ++j) addSample(t.A + ab * double(i) + ac * double(j));
    }

    // Empty slices take the blend of the nearest filled slices below and above
    // (slices filled earlier in this loop count as filled).
    std::vector<double>& ring = e.RingRadii;
    const int n = e.HeightBins;
    for (int i = 0; i < n; ++i) {
        if (ring[static_cast<size_t>(i)] > 0) continue;
        int p = i - 1, q = i + 1;
        while (p >= 0 && !(ring[static_cast<size_t>(p)] > 0)) --p;
        while (q < n && !(ring[static_cast<size_t>(q)] > 0)) ++q;
        const bool below = p >= 0, above = q < n;
        if (below && above) {
            const double g = double(i - p) / double(q - p);
            ring[static_cast<size_t>(i)] = (1 - g) * ring[static_cast<size_t>(p)] + g * ring[static_cast<size_t>(q)];
        } else if (below) {
            ring[static_cast<size_t>(i)] = ring[static_cast<size_t>(p)];
        } else if (above) {
            ring[static_cast<size_t>(i)] = ring[static_cast<size_t>(q)];
        }
    }
    const size_t angles = static_cast<size_t>(e.AngleBins);
    e.SliceSpreadRadii.assign(e.Radii.size(), 0.0);
    for (size_t slice = 0; slice < static_cast<size_t>(n); ++slice)
        for (size_t near = slice == 0 ? 0 : slice - 1; near <= std::min(slice + 1, static_cast<size_t>(n) - 1); ++near)
            for (size_t sector = 0; sector < angles; ++sector)
                e.SliceSpreadRadii[slice * angles + sector] =
                    std::max(e.SliceSpreadRadii[slice * angles + sector], e.Radii[near * angles + sector]);
    return e;
}

namespace {

// The largest cell of slices s - 1 .. s + 1 and sector a + da, 0 when all are
// empty.
double largestOfSector(const PieceContactEnvelope& e, int s, int a, int da) {
    const int sector = wrapSector(e, a + da);
    if (e.SliceSpreadRadii.size() == e.Radii.size())
        return e.SliceSpreadRadii[static_cast<size_t>(s) * static_cast<size_t>(e.AngleBins) + static_cast<size_t>(sector)];
    double result = 0;
    for (int slice = std::max(s - 1, 0); slice <= std::min(s + 1, e.HeightBins - 1); ++slice)
        result = std::max(result, e.Radii[static_cast<size_t>(slice) * static_cast<size_t>(e.AngleBins) + static_cast<size_t>(sector)]);
    return result;
}

}  // namespace

double surfaceRadiusNear(const PieceContactEnvelope& e, double x, double y, double z) {
    if (e.Radii.empty() || !(e.MaxZ > e.MinZ) || z < e.MinZ || z > e.MaxZ) return 0;
    const int s = envelopeSlice(e, z);
    const double theta = quickTurnAngle(x, y);
    const int a = sectorOfAngle(e, theta);
    double result = largestOfSector(e, s, a, 0);
    const double f = e.AngleBins * theta / (2 * std::numbers::pi) - a - 0.5;  // -0.5 .. 0.5 across the sector
    const double next = largestOfSector(e, s, a, f < 0 ? -1 : 1);
    if (result > 0 && next > 0 && std::isfinite(f)) result = result + (next - result) * std::min(std::fabs(f), 0.5);
    for (int k = 1; result <= 0 && k <= kSurfaceSearchSectors; ++k)
        result = std::max(largestOfSector(e, s, a, -k), largestOfSector(e, s, a, k));
    return result > 0 ? result : e.RingRadii[static_cast<size_t>(s)];
}

double radiusAt(const PieceContactEnvelope& e, double x, double y, double z) { return radiusWithin(e, x, y, z, 2); }

double radiusWithin(const PieceContactEnvelope& e, double x, double y, double z, int reach) {
    if (e.Radii.empty() || !(e.MaxZ > e.MinZ) || z < e.MinZ || z > e.MaxZ) return 0;
    const int s = envelopeSlice(e, z);
    const int a = envelopeSector(e, x, y);
    double result = 0;
    for (int ds = -reach; ds <= reach; ++ds) {
        const int slice = s + ds;
        if (slice < 0 || slice >= e.HeightBins) continue;
        for (int da = -reach; da <= reach; ++da) {
            const int sector = wrapSector(e, a + da);
            result = std::max(result, e.Radii[static_cast<size_t>(slice) * static_cast<size_t>(e.AngleBins) + static_cast<size_t>(sector)]);
        }
    }
    if (result <= 0 && s >= 0 && s < e.HeightBins) return e.RingRadii[static_cast<size_t>(s)];
    return result;
}
