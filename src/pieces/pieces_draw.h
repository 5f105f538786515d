#pragma once
// Lighting, materials, piece pose and the board-piece drawing passes.
#include <cstdint>

#include "draw/frame_input.h"
#include "geometry/scene.h"

struct PieceVisualState {
    bool Hidden = false;
    bool Glow = false;
    double Alpha = 1;
};

void setupLightingGL(const FrameInput& frame);
void setPieceMaterialGL(const Settings& s, bool white, bool glow, double alpha);
void setBlendForAlpha(double alpha);

PieceVisualState pieceVisualState(const FrameInput& frame, int64_t index);
void applyPiecePoseGL(const FrameInput& frame, int64_t index, PieceInstance piece);

void drawSolidPiecesGL(const FrameInput& frame);
void drawPieceWireOverlayGL(const FrameInput& frame);
void drawWirePiecesInverseGL(const FrameInput& frame);

// State shared by the line passes that invert what lies beneath: lighting
// off, the wireframe line width, the board turned by the frame's angle
// (pushed) and exclusive-or drawing on. The caller pops the matrix.
void beginInverseLinePassGL(const FrameInput& frame);
