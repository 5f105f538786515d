#pragma once
// The sculpted horse head of the knight, in the piece frame: muzzle towards
// +Y, ears up, lowest vertices hidden inside the pedestal.
#include <cstdint>

#include "geometry/mesh.h"

constexpr int knightHeadVertexCount = 163;
constexpr int knightHeadTriangleCount = 309;

extern const Vec3 knightHeadVertices[knightHeadVertexCount];
extern const int64_t knightHeadTriangles[knightHeadTriangleCount][3];
