#pragma once
// The lines of a closed mesh that its own front hides from an eye: a line
// between two faces that both turn away from the eye lies behind the
// surface, so the passes that draw lines over the solids can leave it out.
#include <vector>

#include "geometry/mesh.h"

// The sides of every line of lineWork(mesh): the faces whose sides match the
// line's ends (up to a millionth of a unit), when there are exactly two.
LineSides makeLineSides(const Mesh& mesh);

// Appends x, y, z of both ends of every line of lineWork(mesh) that may show
// to an eye at `eye` (in the mesh's coordinates), in the line work's order:
// all but those whose two faces both turn away from the eye, the eye lying
// behind each face's plane by more than `margin` times its distance from
// the mesh's origin (0 leaves out every line that no face turned towards
// the eye touches; more keeps the lines near the outline too, whose width
// may reach past it). Every line when the mesh has no sides.
void appendShownLines(const Mesh& mesh, Vec3 eye, double margin, std::vector<double>& corners);
