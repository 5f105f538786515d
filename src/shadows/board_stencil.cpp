/*
 * Sets the stencil state that marks the board's pixels, called in the order begin, cover, end.
 */
#include "shadows/board_stencil.h"

#include "host/gl_api.h"

bool marksBoardStencil(const FrameDescription& frame) { return frame.Reflections; }

void beginBoardStencilGL() {
    gl.Enable(GL_STENCIL_TEST);
    gl.StencilFunc(GL_ALWAYS, kStencilBoard, 0xFF);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

// Only the reference value changes; the GL_REPLACE set by beginBoardStencilGL still does the
// writing.
void coverBoardStencilGL() { gl.StencilFunc(GL_ALWAYS, 0, 0xFF); }

void endBoardStencilGL() {
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.Disable(GL_STENCIL_TEST);
}
