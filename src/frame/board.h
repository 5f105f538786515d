#pragma once
// The board: its 64 squares, its slab as a lit solid and the outline of its
// slab and frame.
#include "chess/chess_state.h"
#include "draw/frame_description.h"

// The squares to tint for the game as it stands: none unless markLastMove,
// and none while the pieces burst or fade out at a game's end.
DrawnSquareMarks describeSquareMarks(const ChessGameState& game, bool markLastMove);

// The squares, then the tints of the marked squares over them.
void drawBoardGL(const FrameDescription& frame);
void drawBoardFrameGL(const FrameDescription& frame);
// The board's slab (the description's BoardSlab), lit by the pieces' light
// in a warm mid tone apart from both square colours, so the board's edge
// shows against the black around it; a little light of its own keeps the
// sides turned from the lamp visible.
constexpr double kBoardSlabTone[3] = {0.56, 0.46, 0.36};
constexpr double kBoardSlabOwnLight = 0.22;
void drawBoardSlabGL(const FrameDescription& frame);
