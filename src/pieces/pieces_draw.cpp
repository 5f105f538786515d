/*
 * Defines bodies that do nothing, except for a pieceVisualState that returns the default state:
 * not hidden, not glowing, alpha 1.
 */
#include "pieces/pieces_draw.h"

void setupLightingGL(double) {}
void setPieceMaterialGL(bool, bool, double) {}
void setBlendForAlpha(double) {}
PieceVisualState pieceVisualState(int64_t, double) { return {}; }
void applyPiecePoseGL(int64_t, PieceInstance, double) {}
void drawSolidPiecesGL(double, double) {}
void drawPieceWireOverlayGL(double, double) {}
void drawWirePiecesInverseGL(double, double) {}
