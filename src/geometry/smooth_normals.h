#pragma once
// Smoothed shading normals: per triangle corner, the area-weighted average of
// the normals of the faces meeting at that corner's position, leaving creases
// sharper than 45 degrees sharp. Computed once per mesh and cached.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/mesh.h"

// A position rounded to a grid of one millionth of a unit.
struct smoothNormalKey {
    int64_t X = 0, Y = 0, Z = 0;
    bool operator==(const smoothNormalKey&) const = default;
};

struct smoothNormalKeyHash {
    size_t operator()(const smoothNormalKey& k) const noexcept;
};

// Each coordinate times 1 000 000, rounded to nearest, halves away from zero.
smoothNormalKey smoothNormalKeyFor(double x, double y, double z);

// One face's contribution at one corner position.
struct normalContribution {
    Vec3 unit;  // the face's unit normal
    Vec3 area;  // (B - A) x (C - A) before normalising
};

// The smoothed normals at a triangle's corners, in corner order.
struct triangleVertexNormals {
    Vec3 A, B, C;
};

using smoothContributionMap =
    std::unordered_map<smoothNormalKey, std::vector<normalContribution>, smoothNormalKeyHash>;


// The corner normals of the mesh's Faces, computed on first use and kept in
// smoothNormalCache (the scene record, geometry/scene.h); an
// empty list (and no cache entry) for a missing mesh or one without faces.
// The reference stays valid for the rest of the run.
const std::vector<triangleVertexNormals>& smoothTriangleNormalsForMesh(const Mesh* mesh);

// Normalised sum of the area vectors stored at p whose unit normal leans less
// than 45 degrees from n (cosine >= cos 45); n itself when that sum vanishes.
Vec3 smoothedVertexNormal(const smoothContributionMap& contributions, Vec3 p, Vec3 n);

// The normal to send for one corner under the current ShadingStyle and
// SmoothingAmount: the face normal unchanged, or its blend with the smoothed
// normal, renormalised.
Vec3 blendedShadingNormal(Vec3 face, Vec3 smooth);

// The normals a mesh's triangle corners are drawn with in the smoothed style:
// for each corner, blendedShadingNormal of its face normal and its smoothed
// normal; three per face, in corner order. The shading style and amount are
// fixed for a run, so a mesh's list is made once and made again only when
// either setting, or the mesh's number of faces, differs from its list.
struct ShadingNormals {
    int64_t ShadingStyle = 0;
    int64_t SmoothingAmount = 0;
    std::vector<Vec3> Corners;
};

// The mesh's corner normals for the current settings, kept in
// shadingNormalCache (the scene record); empty for a missing mesh or one
// without faces. The reference stays valid until the settings change.
const std::vector<Vec3>& shadingNormalsForMesh(const Mesh* mesh);
