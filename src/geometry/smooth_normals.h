#pragma once
// Smoothed shading normals: per triangle corner, the area-weighted average of
// the normals of the faces meeting at that corner's position, leaving creases
// sharper than 45 degrees sharp. buildScene keeps them with each mesh
// (Mesh::ShadingNormals) for the run.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/settings.h"
#include "geometry/mesh.h"

// A position rounded to a grid of one millionth of a unit.
struct smoothNormalKey {
    int64_t X = 0, Y = 0, Z = 0;
    bool operator==(const smoothNormalKey&) const = default;
};

struct SmoothNormalKeyHash {
    size_t operator()(const smoothNormalKey& k) const noexcept;
};

// Each coordinate times 1 000 000, rounded to nearest, halves away from zero.
smoothNormalKey smoothNormalKeyFor(double x, double y, double z);

// One face's contribution at one corner position.
struct NormalContribution {
    Vec3 Unit;  // the face's unit normal
    Vec3 Area;  // (B - A) x (C - A) before normalising
};

// The smoothed normals at a triangle's corners, in corner order.
struct triangleVertexNormals {
    Vec3 A, B, C;
};

using SmoothContributionMap =
    std::unordered_map<smoothNormalKey, std::vector<NormalContribution>, SmoothNormalKeyHash>;

// The smoothed corner normals of the mesh's Faces, one entry per face; empty
// for a missing mesh or one without faces.
std::vector<triangleVertexNormals> smoothTriangleNormalsForMesh(const Mesh* mesh);

// Normalised sum of the area vectors stored at p whose unit normal leans less
// than 45 degrees from n (cosine >= cos 45); n itself when that sum vanishes.
Vec3 smoothedVertexNormal(const SmoothContributionMap& contributions, Vec3 p, Vec3 n);

// The normal to send for one corner under a shading style and smoothing
// amount (a percentage): the face normal unchanged, or its blend with the
// smoothed normal, renormalised.
Vec3 blendedShadingNormal(Vec3 face, Vec3 smooth, ShadingStyleChoice style, int64_t smoothingAmount);

// The normals a mesh's triangle corners are drawn with in the smoothed style:
// for each corner, blendedShadingNormal of its face normal and its smoothed
// normal at the smoothing amount; three per face, in corner order (what
// buildScene keeps in Mesh::ShadingNormals). Empty for a mesh without faces.
std::vector<Vec3> makeShadingNormals(const Mesh& mesh, int64_t smoothingAmount);
