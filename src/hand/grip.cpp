/*
 * Gives any mesh, null included, the same default-constructed grip target.
 */
#include "hand/grip.h"

PieceGripTarget measureUpperHalfGripTarget(const Mesh*) { return {}; }
