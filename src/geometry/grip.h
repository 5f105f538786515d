#pragma once
// Where the hand holds a piece, and how wide and tall the piece is.
#include "geometry/mesh.h"

struct PieceGripTarget {
    double Height = 1;
    double Radius = 0.25;
    double PieceWidth = 0.5;
    double PieceHeight = 1;
};

// Measures the widest horizontal section of the upper half of a mesh;
// a null or empty mesh gives the fallbacks (1, 0.25, 0.5, 1).
PieceGripTarget measureUpperHalfGripTarget(const Mesh* mesh);
