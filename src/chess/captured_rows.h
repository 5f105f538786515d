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

// The room between neighbouring entries of a row: wide enough that, seen
// along the row from the camera's height, each piece shows apart from the
// next.
constexpr double kCapturedEntryGap = 0.2;

// CapturedPieceScale / 100 limited to [0.1, 1]: the size of the pieces in the rows.
double capturedPieceScale();
// Width of one row entry: the kind's measured piece width (the measuring
// fallback 0.5 before the scene is built) at the row scale, plus a margin of 0.18.
double capturedEntryWidth(PieceKind kind);

void clearCapturedPieces();
void recordCapturedPiece(int64_t capturedIndex, bool capturedByWhite, double now);
std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& row);
double capturedDisplayX(const CapturedPieceDisplay& entry, double now);

// The most pieces a row can hold: every piece of one side but its king.
constexpr size_t kFullCapturedRow = 15;
// The corners of the box that holds a full row of the given side's captures
// (its eight pawns, two rooks, two knights, two bishops and queen, at their
// slots): what every view keeps in sight beside the board.
std::array<Vec3, 8> capturedRowBox(bool capturedByWhite);

struct CapturedTransform {
    double X, Y, Z, Angle;
};
CapturedTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& row, size_t index,
                                         bool capturedByWhite, double now);
