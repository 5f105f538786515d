/*
 * Gives every fragment a zero direction and draws nothing for explosions.
 */
#include "chess/explosion.h"

Vec3 fragmentDirection(int64_t, int64_t) { return {0, 0, 0}; }
void drawGameExplosionGL(double, double) {}
