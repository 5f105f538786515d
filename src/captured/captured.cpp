/*
 * Defines the two rows as a global pair of vectors, beside functions that leave them untouched and
 * return empty or zero results.
 */
#include "captured/captured.h"

std::array<std::vector<CapturedPieceDisplay>, 2> capturedPieces;

void clearCapturedPieces() {}
void recordCapturedPiece(int64_t, bool, double) {}
std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>&) { return {}; }
double capturedDisplayX(const CapturedPieceDisplay&, double) { return 0; }
CapturedTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>&, size_t, bool, double) {
    return {0, 0, 0, 0};
}
