#pragma once
// Small fixed-resolution solids added to the revolved piece bodies.
#include "geometry/mesh.h"

// Ellipsoid around (cx, cy, cz) with radii (rx, ry, rz); at least 3 stacks
// and 6 slices.
Mesh makeEllipsoidMesh(int stacks, int slices, double cx, double cy, double cz, double rx, double ry, double rz);

// One sector of a thick ring between radii ri and ro, heights z0 and z1,
// centred on angle `centre` and `width` radians wide; closed, its bottom without lines.
// At least 2 arc steps.
Mesh makeAnnularTurret(int steps, double ri, double ro, double z0, double z1, double centre, double width);

// Axis-aligned box between the two corners.
Mesh makeBoxMesh(double x0, double y0, double z0, double x1, double y1, double z1);

// Pyramid on a square base centred at (cx, cy) at height zb, half side
// `half`, apex at height za, the base turned by `rot` about the vertical.
Mesh makeSquarePyramid(double cx, double cy, double zb, double half, double za, double rot);
