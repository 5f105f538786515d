#pragma once
// The board: its 64 squares, its slab as a lit solid and the outline of its
// slab and frame.
#include "chess/chess_state.h"
#include "draw/frame_description.h"

// The squares to tint for the game as it stands: none unless markLastMove,
// and none while the pieces burst or fade out at a game's end.
DrawnSquareMarks describeSquareMarks(const ChessGameState& game, bool markLastMove);

// The board set the squares, the slab and the pieces are drawn in: the
// chosen one in the solid styles; in the wireframe style, whose lines invert
// what lies beneath them, always Classic's pure black and white.
BoardSetChoice shownBoardSet(RenderModeChoice mode, BoardSetChoice chosen);
BoardSetChoice shownBoardSet(const FrameDescription& frame);

// The squares, then the tints of the marked squares over them.
void drawBoardGL(const FrameDescription& frame);
void drawBoardFrameGL(const FrameDescription& frame);
// The board's slab (the description's BoardSlab), lit by the pieces' light
// in its board set's tone (BoardSetLook::SlabTone), so the board's edge
// shows against the black around it; a little light of its own keeps the
// sides turned from the lamp visible.
constexpr double kBoardSlabOwnLight = 0.22;
void drawBoardSlabGL(const FrameDescription& frame);
