#pragma once
// Drawing of the captured-piece rows under their own spotlight.
#include "app/settings.h"
#include "draw/frame_input.h"
#include "geometry/mesh.h"

double capturedSpotlightShade(const Settings& s, bool capturedByWhite, Vec3 p, Vec3 n);
double capturedFaceGray(const Settings& s, bool white, bool capturedByWhite, Vec3 p, Vec3 n);

void drawCapturedSolidPiecesGL(const FrameInput& frame);
void drawCapturedPieceWireOverlayGL(const FrameInput& frame);
void drawCapturedWirePiecesInverseGL(const FrameInput& frame);
