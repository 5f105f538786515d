#pragma once
// The pieces' shadows on the board's top, cast from the pieces' light: every
// board piece (the toppling king with them), the captured pieces, the hand
// and its arm, each flattened onto the board's plane by a projection from
// the light and drawn as a translucent dark tint, kept to the squares (by
// the board's stencil marks, board_stencil.h, or clip planes) and darkening
// each pixel once, however many shadows fall on it; a piece that fades takes
// its shadow with it.
#include <array>

#include "draw/frame_description.h"

// How dark a shadow of an opaque piece is: the share of the square's light it takes.
constexpr double kShadowDarkness = 0.5;

// The matrix (column-major, as glMultMatrixd takes it) that projects every
// point onto the plane z = 0 along the line from the point light at `light`
// (above the plane).
std::array<double, 16> planarShadowMatrix(Vec3 light);

// Draws the shadows when the description shows them (frame.Shadows): after
// the board, before anything stands on it. With `boardMarked` the board's
// stencil marks keep them to its squares (and off what covered them); without,
// the stencil is as cleared, and they go onto the squares right after them,
// before the slab and the frame.
void drawShadowsGL(const FrameDescription& frame, bool boardMarked = true);
