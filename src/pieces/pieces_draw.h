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

PieceVisualState pieceVisualState(int64_t index, double now);
void applyPiecePoseGL(int64_t index, PieceInstance piece, double now);

void drawSolidPiecesGL(double now, double boardAngle);
void drawPieceWireOverlayGL(double now, double boardAngle);
void drawWirePiecesInverseGL(double now, double boardAngle);

// State shared by the line passes that invert what lies beneath: lighting
// off, the wireframe line width, the board turned by boardAngle (pushed) and
// exclusive-or drawing on. The caller pops the matrix.
void beginInverseLinePassGL(double boardAngle);
