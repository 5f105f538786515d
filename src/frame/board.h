#pragma once
// The board: its 64 squares, its slab as a lit solid and the outline of its
// slab and frame.
#include "draw/frame_description.h"

void drawBoardGL(const FrameDescription& frame);
void drawBoardFrameGL(const FrameDescription& frame);
// The board's slab (the description's BoardSlab), lit by the pieces' light
// in a warm mid tone apart from both square colours, so the board's edge
// shows against the black around it; a little light of its own keeps the
// sides turned from the lamp visible.
constexpr double kBoardSlabTone[3] = {0.56, 0.46, 0.36};
constexpr double kBoardSlabOwnLight = 0.22;
void drawBoardSlabGL(const FrameDescription& frame);
