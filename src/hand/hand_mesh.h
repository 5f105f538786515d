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

// The arm behind the hand, in the posed hand frame (the wrist and the back
// of the palm never move, so one arm serves every pose): a bare forearm that
// leaves the wrist from just inside it, then a sleeve with a cuff and folds
// reaching far back. Closed; wound as the hand, normals into the solid. The
// first kHandArmSkinTriangleCount triangles are skin, the rest sleeve.
constexpr int kHandArmVertexCount = 488;
constexpr int kHandArmTriangleCount = 972;
extern const int kHandArmSkinTriangleCount;
// The far sleeve's direction (a unit vector, posed hand frame): behind the
// cuff the arm bends up towards the back of the hand and to the little
// finger's side, and runs straight on out of the picture along it.
extern const Vec3 handArmDirection;

extern const Vec3 handArmVertices[kHandArmVertexCount];
extern const int64_t handArmTriangles[kHandArmTriangleCount][3];
