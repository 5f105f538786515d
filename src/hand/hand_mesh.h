#pragma once
// The built-in rest hand, in the hand's rest frame: X across the hand with
// the thumb on +X, Y along it from the wrist end (y = -1) to the fingertips,
// Z the thickness with the palm facing -Z. The surface is open only at the
// wrist end; every triangle's normal (B - A) x (C - A) points into the solid.
#include <cstdint>

#include "geometry/mesh.h"

constexpr int kHandMeshVertexCount = 552;
constexpr int kHandMeshTriangleCount = 1092;

extern const Vec3 handMeshVertices[kHandMeshVertexCount];
extern const int64_t handMeshTriangles[kHandMeshTriangleCount][3];
