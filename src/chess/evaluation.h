#pragma once
// Evaluations of positions from White's side, as an engine or a PGN export
// gives them: centipawns, or a forced mate in a number of moves. The built-in
// games carry one per ply, made by the library's tool; a user's game carries
// the "[%eval 0.17]" and "[%eval #-3]" comments of its moves.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/chess_rules.h"

// One evaluation in 16 bits. Centipawns lie within
// ±kEvaluationCentipawnLimit; a mate in n moves is kEvaluationMate - n when
// White mates and -(kEvaluationMate - n) when Black does, n from 0 (the side
// to move is checkmated) to kEvaluationMaxMateMoves.
using Evaluation = int16_t;
constexpr int kEvaluationMate = 32000;
constexpr int kEvaluationMaxMateMoves = 1000;
constexpr int kEvaluationCentipawnLimit = 30000;

Evaluation centipawnEvaluation(int64_t centipawns);  // clamped to the limit
Evaluation mateEvaluation(bool whiteMates, int64_t moves);  // moves clamped to 0..max
bool evaluationIsMate(Evaluation value);
// With a mate: true when White mates, and the moves to mate.
bool evaluationWhiteMates(Evaluation value);
int evaluationMateMoves(Evaluation value);

// The PGN comment form: "0.17", "-1.50", "#3" (White mates in 3), "#-3"
// (Black mates in 3); a delivered mate is "#0" for White, "#-0" for Black.
std::string evaluationText(Evaluation value);
// Reads that form (pawns with up to two decimals rounded to centipawns, a
// leading "+" allowed); false for anything else.
bool readEvaluationText(std::string_view text, Evaluation& value);

// The "[%eval ...]" command of a comment's text (without its braces),
// "[%eval 0.17]", "[%eval #-3]", or with the search depth after a comma,
// "[%eval 0.17,23]"; false when the comment has none or it cannot be read.
bool evaluationFromComment(std::string_view comment, Evaluation& value);

// Settles the evaluations read for a game of plies moves that ends in final:
// they are kept when every move has one; a last move that mates or
// stalemates, which exports leave without an evaluation, gets the mate or the
// draw. Anything else leaves none: false, with the list emptied.
bool settleGameEvaluations(std::vector<Evaluation>& evaluations, size_t plies, const ChessPosition& final);
