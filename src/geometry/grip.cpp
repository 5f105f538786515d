/*
 * Finds the height and radius at which a piece is gripped by slicing the upper half of its mesh
 * into thin horizontal bins. One pass over the triangle corners gives the bounding box, a second
 * sorts the upper corners into bins, and a last loop picks the widest bin.
 */
#include "geometry/grip.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct GripBin {
    int Count = 0;
    double SumZ = 0;
    double MinX = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();
};

constexpr int gripBinCount = 48;

}  // namespace

// Corners are counted once per triangle, so a vertex shared by several faces adds to Count and
// SumZ several times.
PieceGripTarget measureUpperHalfGripTarget(const Mesh* mesh) {
    const PieceGripTarget fallback{};
    if (mesh == nullptr || mesh->Faces.empty()) return fallback;

    std::vector<Vec3> points;
    points.reserve(mesh->Faces.size() * 3);
    for (const Triangle& t : mesh->Faces) {
        points.push_back(t.A);
        points.push_back(t.B);
        points.push_back(t.C);
    }

    const double inf = std::numeric_limits<double>::infinity();
    double minX = inf, minY = inf, minZ = inf;
    double maxX = -inf, maxY = -inf, maxZ = -inf;
    for (const Vec3& p : points) {
        minX = std::fmin(minX, p.X);
        maxX = std::fmax(maxX, p.X);
        minY = std::fmin(minY, p.Y);
        maxY = std::fmax(maxY, p.Y);
        minZ = std::fmin(minZ, p.Z);
        maxZ = std::fmax(maxZ, p.Z);
    }

    PieceGripTarget result = fallback;
    result.PieceWidth = std::fmax(maxX - minX, maxY - minY);
    result.PieceHeight = maxZ - minZ;
    // Width and height are already measured here; Height and Radius keep their fallbacks for a
    // flat mesh, or one without a finite height.
    if (!std::isfinite(minZ) || !std::isfinite(maxZ) || maxZ <= minZ) return result;

    const double mid = minZ + 0.5 * (maxZ - minZ);
    const double half = maxZ - mid;
    std::array<GripBin, gripBinCount> bins{};
    for (const Vec3& p : points) {
        if (!(p.Z >= mid)) continue;
        // Written so that a zero `half` (rounding) or a NaN lands in bin 0.
        double f = half > 0 ? (p.Z - mid) / half * gripBinCount : 0;
        // With heights from 0 to 1, mid and half are 0.5: a corner at 0.75 gives f = 24 and bin
        // 24, while the top corner gives 48 and is held to bin 47.
        int index = f >= gripBinCount - 1 ? gripBinCount - 1 : f > 0 ? static_cast<int>(std::floor(f)) : 0;
        GripBin& b = bins[static_cast<size_t>(index)];
        b.Count += 1;
        b.SumZ += p.Z;
        b.MinX = std::fmin(b.MinX, p.X);
        b.MaxX = std::fmax(b.MaxX, p.X);
        b.MinY = std::fmin(b.MinY, p.Y);
        b.MaxY = std::fmax(b.MaxY, p.Y);
    }

    double bestWidth = -1;
    double chosenHeight = mid;
    for (const GripBin& b : bins) {
        // Fewer than three corners are too few to measure a section by.
        if (b.Count < 3) continue;
        double width = std::fmax(b.MaxX - b.MinX, b.MaxY - b.MinY);
        double mean = b.SumZ / b.Count;
        // Widths within 1e-6 count as equal, and then the lower section wins, so rounding noise on
        // a straight wall does not decide the height.
        if (width > bestWidth + 1e-6 || (std::fabs(width - bestWidth) <= 1e-6 && mean < chosenHeight)) {
            bestWidth = width;
            chosenHeight = mean;
        }
    }
    if (bestWidth > 0) {
        result.Height = chosenHeight;
        result.Radius = bestWidth * 0.5;
    }
    return result;
}
