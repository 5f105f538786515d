#pragma once
// The pieces' shadows on the board's top, cast from the pieces' light: every
// board piece (the toppling king with them), the captured pieces, the hand
// and its arm, each flattened onto the board's plane by a projection from
// the light and drawn as a translucent dark tint. The stencil marks of the
// board (board_stencil.h) keep them to the squares and let each pixel be
// darkened once, however many shadows fall on it; a piece that fades takes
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
// the board, before anything stands on it.
void drawShadowsGL(const FrameDescription& frame);
