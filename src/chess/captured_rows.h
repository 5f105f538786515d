#pragma once
// The two rows of captured pieces beside the board.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chess/chess_state.h"
#include "geometry/scene.h"

// The rows live in the chess record (chess/chess_state.h) as chess.CapturedPieces.

// Time an entry takes to slide to its slot, and a new one to fade in.
constexpr double kCapturedSlideSec = 0.42;

// CapturedPieceScale / 100 limited to [0.1, 1]: the size of the pieces in the rows.
double capturedPieceScale();
// Width of one row entry: the kind's measured piece width (the measuring
// fallback 0.5 before the scene is built) at the row scale, plus a margin of 0.18.
double capturedEntryWidth(PieceKind kind);

void clearCapturedPieces();
void recordCapturedPiece(int64_t capturedIndex, bool capturedByWhite, double now);
std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& row);
double capturedDisplayX(const CapturedPieceDisplay& entry, double now);

struct CapturedTransform {
    double X, Y, Z, Angle;
};
CapturedTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& row, size_t index,
                                         bool capturedByWhite, double now);
