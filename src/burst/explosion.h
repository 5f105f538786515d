#pragma once
// Captured pieces and mated kings bursting into their triangles.
#include <cstdint>
#include <vector>

#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/mesh.h"
#include "geometry/scene.h"

Vec3 fragmentDirection(int64_t pieceIndex, int64_t triangleIndex);
// How far the fragments have flown from the piece, a share p (0 to 1)
// through a capture's burst or a mate's: they accelerate.
double burstSpread(bool mate, double p);
// The burst of the frame at game time `now`: the captured piece's in the
// capture burst, the mated king's in the mate burst, none otherwise.
DrawnBurst describeBurst(const ChessGameState& game, const SceneState& geometry, double now);
// Draws the fragments lit by the scene's light, each shaded by its own
// face's normal, in the burst's colour (DrawnBurst::Colour) and opacity.
void drawGameExplosionGL(const FrameDescription& frame);
