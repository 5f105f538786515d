#pragma once
// The sculpted horse head of the knight, in the piece frame: muzzle towards
// +Y, ears up, lowest vertices hidden inside the pedestal.
#include <cstdint>

#include "geometry/mesh.h"

constexpr int kKnightHeadVertexCount = 163;
constexpr int kKnightHeadTriangleCount = 309;

extern const Vec3 knightHeadVertices[kKnightHeadVertexCount];
extern const int64_t knightHeadTriangles[kKnightHeadTriangleCount][3];
