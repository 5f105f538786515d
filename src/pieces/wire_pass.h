#pragma once
// The board pieces as lines: a translucent overlay over the solids, or lines
// that invert whatever lies beneath them.
#include <cstdint>
#include <vector>

#include "draw/frame_description.h"
#include "geometry/mesh.h"
#include "host/gl_api.h"

void drawPieceWireOverlayGL(const FrameDescription& frame);
// The overlay leaves out the lines of a closed piece between two faces that
// turn away from the eye (appendShownLines), by more than this margin: the
// lines just behind the outline stay, as their width may reach past it.
constexpr double kHiddenLineMargin = 0.1;
// The lines of one mesh over its solid, in the current matrix: for a closed
// mesh with an eye given (in the mesh's coordinates) only those that may
// show, sent from `shown` (an array the caller keeps from one mesh to the
// next, with GL_VERTEX_ARRAY enabled); otherwise every line, from the
// mesh's list.
void drawLinesOverSolidGL(uint64_t sceneSerial, const Mesh& mesh, const Vec3* eye, std::vector<double>& shown);
void drawWirePiecesInverseGL(const FrameDescription& frame);

// Black's lines in the inverting passes are dotted (two pixels drawn, two
// left out, along each line), so Black's pieces are told from White's at a
// glance; White's lines are whole.
constexpr GLushort kBlackLineStipple = 0x3333;

// State shared by the line passes that invert what lies beneath: lighting
// off, the wireframe line width, the board turned by the frame's angle (pushed),
// exclusive-or drawing on and Black's dotted line pattern set. The caller
// ends the exclusive-or drawing with endInverseLinePassGL and pops the matrix.
void beginInverseLinePassGL(const FrameDescription& frame);
// Before each piece's lines: dotted for Black, whole for White.
void setSideLinesGL(bool white);
// Exclusive-or drawing and dotting off.
void endInverseLinePassGL();
