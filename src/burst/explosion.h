#pragma once
// Captured pieces and mated kings bursting into their triangles.
#include <cstdint>

#include "draw/frame_input.h"
#include "geometry/mesh.h"

Vec3 fragmentDirection(int64_t pieceIndex, int64_t triangleIndex);
// How far the fragments have flown from the piece, a share p (0 to 1)
// through a capture's burst or a mate's: they accelerate.
double burstSpread(bool mate, double p);
// The fragments' colour and opacity a share p (0 to 1) through a burst:
// lit by the scene's light, each by its face's normal.
struct BurstColour {
    double R, G, B, A;
};
BurstColour burstColour(bool mate, double p);
void drawGameExplosionGL(const FrameInput& frame);
