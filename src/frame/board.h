#pragma once
// The board: its 64 squares and the outline of its slab and frame.
#include "chess/chess_state.h"
#include "draw/frame_description.h"

// The squares to tint for the game as it stands: none unless markLastMove,
// and none while the pieces burst or fade out at a game's end.
DrawnSquareMarks describeSquareMarks(const ChessGameState& game, bool markLastMove);

// The squares, then the tints of the marked squares over them.
void drawBoardGL(const FrameDescription& frame);
void drawBoardFrameGL(const FrameDescription& frame);
