#pragma once
// The stencil buffer's marks on the board, which keep the pieces'
// reflections (and then their shadows) to the board's squares: the squares write
// kStencilBoard, whatever is drawn over them afterwards (the slab's rim,
// the frame's lines) writes 0; a reflecting square adds kStencilReflects
// and a shadow adds 1 (see shadow_pass.h), so that no pixel is darkened twice.
#include "draw/frame_description.h"

constexpr GLint kStencilBoard = 1;
constexpr GLint kStencilReflects = 2;

// True when the view draws reflections, which need the marks (shadows
// alone are kept to the squares by clip planes).
bool marksBoardStencil(const FrameDescription& frame);
// Until the next call, what is drawn writes kStencilBoard into the stencil.
void beginBoardStencilGL();
// Until endBoardStencilGL, what is drawn clears the stencil mark.
void coverBoardStencilGL();
void endBoardStencilGL();
