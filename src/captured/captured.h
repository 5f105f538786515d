#pragma once
// The two rows of captured pieces beside the board.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/mesh.h"

struct CapturedPieceDisplay {
    const ::Mesh* Mesh = nullptr;
    bool White = false;
    std::string Kind;
    double Rot = 0;
    bool CapturedByWhite = false;
    double AnimFromX = 0;
    double AnimToX = 0;
    double AnimStart = 0;
    double FadeInStart = 0;
};

// Index 0: pieces captured by White (row at y = -5.25); index 1: by Black.
extern std::array<std::vector<CapturedPieceDisplay>, 2> capturedPieces;

// CapturedPieceScale / 100 limited to [0.1, 1]: the size of the pieces in the rows.
double capturedPieceScale();
// Width of one row entry: the kind's measured piece width (0.5 when the kind
// has no grip target) at the row scale, plus a margin of 0.18.
double capturedEntryWidth(const std::string& kind);

void clearCapturedPieces();
void recordCapturedPiece(int64_t capturedIndex, bool capturedByWhite, double now);
std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& row);
double capturedDisplayX(const CapturedPieceDisplay& entry, double now);

struct CapturedTransform {
    double X, Y, Z, Angle;
};
CapturedTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& row, size_t index,
                                         bool capturedByWhite, double now);
