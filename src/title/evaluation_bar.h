#pragma once
// The evaluation bar: a slim vertical bar beside the board, White's share
// from the bottom, for a game that carries an evaluation of every move (the
// famous games' from the library's engine, a user's game's "[%eval ...]"
// comments). It eases from the evaluation before a move to the one after it
// while the piece travels; a forced mate fills it for the mating side, with
// "M3" beside its end in the move line's font, rastered once per change.
#include <optional>
#include <string>

#include "chess/chess_state.h"
#include "chess/evaluation.h"
#include "draw/frame_description.h"
#include "title/move_line.h"

// The share of the mate text's texture it is drawn at.
constexpr double kMateTextScale = 0.75;

// White's share of the bar for an evaluation: 0.5 + 0.5 (2 / (1 + e^(-0.004 cp)) - 1)
// for centipawns, 1 when White mates, 0 when Black does.
double evaluationShare(Evaluation value);

// Whether the game carries an evaluation of every move.
bool gameHasEvaluations(const ChessGameState& game);
// White's share at game time `now`: an even 0.5 before the first move; from
// the share after the last move made to the share after the move being
// played, eased over the move's duration from the start of its travel.
double evaluationBarShare(const ChessGameState& game, double now);
// "M3" while the evaluation that stands (the one the bar eases to) is a
// forced mate in 3 for either side, "#" for the mate on the board; empty
// otherwise. Whether that mate is White's, in *whiteMates.
std::string evaluationMateText(const ChessGameState& game, bool* whiteMates = nullptr);

// Where the bar goes in a w x h view, barW pixels wide with textRoom pixels
// kept free on its outer side for the mate text: beside the scene (the
// board and the captured rows) on its right, else on its left, spanning the
// board's height; else at the view's right edge in the band below the scene
// or above it, clear of the move line and the title. Nothing when none has
// room for a bar at least six times as tall as it is wide.
struct EvaluationBarPlacement {
    ViewBox Bar;
    bool TextOnLeft = false;  // the bar stands left of the scene
};
std::optional<EvaluationBarPlacement> placeEvaluationBar(int w, int h, const ViewExtents& extents,
                                                         const ViewBox& moveLine, double textRoom);

// The bar in this view, if it shows (EvaluationBar on, a game with
// evaluations, room for it).
DrawnEvaluationBar describeEvaluationBar(const ChessGameState& game, bool evaluationBar,
                                         const FrameDescription& frame, double now);
// Draws the frame's evaluation bar, if it shows.
void drawEvaluationBarGL(const FrameDescription& frame);
