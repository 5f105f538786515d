#pragma once
// Captured pieces and mated kings bursting into their triangles.
#include <cstdint>

#include "draw/frame_input.h"
#include "geometry/mesh.h"

Vec3 fragmentDirection(int64_t pieceIndex, int64_t triangleIndex);
void drawGameExplosionGL(const FrameInput& frame);
