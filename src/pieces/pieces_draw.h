#pragma once
// Lighting, materials, piece pose and the board-piece drawing passes.
#include <cstdint>

#include "geometry/scene.h"

struct PieceVisualState {
    bool Hidden = false;
    bool Glow = false;
    double Alpha = 1;
};

void setupLightingGL(double now);
void setPieceMaterialGL(bool white, bool glow, double alpha);
void setBlendForAlpha(double alpha);
// A translucent solid shows only its front surface: it is sent twice, first
// between beginDepthOnlyGL and endDepthOnlyGL (depth alone: colour writes
// off, and lighting too for a lit pass), then in colour, which the depth
// test (GL_LEQUAL) lets through only where the first sending left the
// nearest surface: its inner and back faces do not show through it.
void beginDepthOnlyGL(bool lit);
void endDepthOnlyGL(bool lit);  // colour writes (and lighting) on again
// True when a solid of that opacity is drawn in two sendings.
bool needsDepthFirst(double alpha);

PieceVisualState pieceVisualState(int64_t index, double now);
void applyPiecePoseGL(int64_t index, PieceInstance piece, double now);

void drawSolidPiecesGL(double now, double boardAngle);
void drawPieceWireOverlayGL(double now, double boardAngle);
void drawWirePiecesInverseGL(double now, double boardAngle);

// State shared by the line passes that invert what lies beneath: lighting
// off, the wireframe line width, the board turned by boardAngle (pushed) and
// exclusive-or drawing on. The caller pops the matrix.
void beginInverseLinePassGL(double boardAngle);
