/*
 * Keeps the two rows of captured pieces and works out where an entry stands at a given time. A
 * capture appends an entry to its row in the shared chess.CapturedPieces (index 0 for White's
 * captures, 1 for Black's), lays the whole row out again and stores a slide start, origin and
 * target per entry. Nothing is stepped from frame to frame: the transform is computed from those
 * stored values and `now`, so a later capture can redirect a slide that is still running.
 */
#include "chess/captured_rows.h"

#include <algorithm>
#include <numbers>

#include "chess/chess_state.h"

namespace {
// Distance of a row's centre line from y = 0; White's captures lie on the negative side, Black's
// on the positive.
constexpr double kRowY = 5.25;
constexpr double kEntryMargin = 0.18;
}  // namespace

double capturedPieceScale() {
    return limit(static_cast<double>(chess.Options.CapturedPieceScale) / 100.0, 0.1, 1.0);
}

double capturedEntryWidth(PieceKind kind) {
    return byKind(scene.GripTargetByKind, kind).PieceWidth * capturedPieceScale() + kEntryMargin;
}

std::array<Vec3, 8> capturedRowBox(bool capturedByWhite) {
    const PieceKind kinds[] = {PieceKind::Pawn,   PieceKind::Rook,   PieceKind::Knight,
                               PieceKind::Bishop, PieceKind::Queen};
    const int counts[] = {8, 2, 2, 2, 1};
    double length = kCapturedEntryGap * double(kFullCapturedRow - 1), deepest = 0, tallest = 0;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const PieceGripTarget& grip = byKind(scene.GripTargetByKind, kinds[i]);
        length += counts[i] * capturedEntryWidth(kinds[i]);
        deepest = std::max(deepest, grip.PieceWidth);
        tallest = std::max(tallest, grip.PieceHeight);
    }
    // The row's outer entries stand half their width inside its ends; the
    // knight's head may reach a little past its measured width.
    const double halfLength = length / 2 - kEntryMargin / 2;
    // 0.6 of the greatest width on each side of the line, a little more than the half a piece
    // needs.
    const double halfDepth = 0.6 * deepest * capturedPieceScale();
    const double top = kPieceZ + tallest * capturedPieceScale();
    const double y = capturedByWhite ? -kRowY : kRowY;
    std::array<Vec3, 8> box;
    size_t i = 0;
    for (double x : {-halfLength, halfLength})
        for (double dy : {-halfDepth, halfDepth})
            for (double z : {kPieceZ, top}) box[i++] = {x, y + dy, z};
    return box;
}

void clearCapturedPieces() {
    chess.CapturedPieces[0].clear();
    chess.CapturedPieces[1].clear();
}

std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& row) {
    std::vector<double> slots;
    if (row.empty()) return slots;
    slots.reserve(row.size());
    std::vector<double> widths;
    widths.reserve(row.size());
    // The size is unsigned, so the empty row has to return before this subtraction. Two entries of
    // width 0.5 give a total of 1.2, a start at -0.6 and slots at -0.35 and 0.35.
    double total = kCapturedEntryGap * static_cast<double>(row.size() - 1);
    for (const auto& entry : row) {
        widths.push_back(capturedEntryWidth(entry.Kind));
        total += widths.back();
    }
    double x = -total / 2;
    for (double w : widths) {
        double half = w / 2;
        double slot = x + half;
        slots.push_back(slot);
        x = slot + half + kCapturedEntryGap;
    }
    return slots;
}

double capturedDisplayX(const CapturedPieceDisplay& entry, double now) {
    // A start of zero or less marks an entry that has no slide and stands at its target.
    if (entry.AnimStart <= 0) return entry.AnimToX;
    double p = clamp01((now - entry.AnimStart) / kCapturedSlideSec);
    return entry.AnimFromX + smootherstep(p) * (entry.AnimToX - entry.AnimFromX);
}

void recordCapturedPiece(int64_t capturedIndex, bool capturedByWhite, double now) {
    const std::vector<PieceInstance>& pieces = chess.Game.Pieces;
    if (capturedIndex < 0 || capturedIndex >= static_cast<int64_t>(pieces.size())) return;
    const PieceInstance& piece = pieces[static_cast<size_t>(capturedIndex)];
    auto& row = chess.CapturedPieces[capturedByWhite ? 0 : 1];

    // Earlier entries slide on from wherever they are drawn right now.
    for (auto& entry : row) entry.AnimFromX = capturedDisplayX(entry, now);

    CapturedPieceDisplay added;
    added.White = piece.White;
    added.Kind = piece.Kind;
    added.Rot = piece.Rot;
    added.CapturedByWhite = capturedByWhite;
    added.FadeInStart = now;
    row.push_back(added);

    std::vector<double> slots = capturedRowLayoutXs(row);
    // Starts and targets are overwritten only now, because the loop above needed the old ones to
    // find where each entry is drawn.
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].AnimStart = now;
        row[i].AnimToX = slots[i];
    }
    row.back().AnimFromX = slots.back();  // the new piece fades in at its slot
}

CapturedTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& row, size_t index,
                                         bool capturedByWhite, double now) {
    double y = capturedByWhite ? -kRowY : kRowY;
    // An index past the end gives the middle of the row instead of reading outside it.
    if (index >= row.size()) return {0, y, 0.02, std::numbers::pi};
    const CapturedPieceDisplay& entry = row[index];
    return {capturedDisplayX(entry, now), y, 0.02, std::numbers::pi + entry.Rot};
}
