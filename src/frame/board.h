#pragma once
// The board: its 64 squares and the outline of its slab and frame.
#include "draw/frame_description.h"

void drawBoardGL(const FrameDescription& frame);
void drawBoardFrameGL(const FrameDescription& frame);
