// Placeholder until the generated head table lands.
#include "geometry/knight_head.h"

const Vec3 knightHeadVertices[knightHeadVertexCount] = {};
const int64_t knightHeadTriangles[knightHeadTriangleCount][3] = {};
