#pragma once
// Lighting, materials, piece pose and the board-piece drawing passes.
#include <cstdint>

#include "draw/frame_input.h"
#include "geometry/scene.h"
#include "host/gl_api.h"

struct PieceVisualState {
    bool Hidden = false;
    bool Glow = false;
    double Alpha = 1;
};

// The glowing piece's colour (ambient and diffuse) and its own light.
constexpr double kGlowBase[3] = {0.62, 0.05, 0.03};
constexpr double kGlowEmission[3] = {0.2, 0.01, 0};

void setupLightingGL(const FrameInput& frame);
void setPieceMaterialGL(const Settings& s, bool white, bool glow, double alpha);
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

PieceVisualState pieceVisualState(const FrameInput& frame, int64_t index);
void applyPiecePoseGL(const FrameInput& frame, int64_t index, PieceInstance piece);

void drawSolidPiecesGL(const FrameInput& frame);
void drawPieceWireOverlayGL(const FrameInput& frame);
void drawWirePiecesInverseGL(const FrameInput& frame);

// Black's lines in the inverting passes are dotted (two pixels drawn, two
// left out, along each line), so Black's pieces are told from White's at a
// glance; White's lines are whole.
constexpr GLushort kBlackLineStipple = 0x3333;

// State shared by the line passes that invert what lies beneath: lighting
// off, the wireframe line width, the board turned by the frame's angle (pushed),
// exclusive-or drawing on and Black's dotted line pattern set. The caller
// ends the exclusive-or drawing with endInverseLinePassGL and pops the matrix.
void beginInverseLinePassGL(const FrameInput& frame);
// Before each piece's lines: dotted for Black, whole for White.
void setSideLinesGL(bool white);
// Exclusive-or drawing and dotting off.
void endInverseLinePassGL();
