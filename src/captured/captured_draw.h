#pragma once
// Drawing of the captured-piece rows under their own spotlight.
#include "geometry/mesh.h"

double capturedSpotlightShade(bool capturedByWhite, Vec3 p, Vec3 n);
double capturedFaceGray(bool white, bool capturedByWhite, Vec3 p, Vec3 n);

void drawCapturedSolidPiecesGL(double now, double boardAngle);
void drawCapturedPieceWireOverlayGL(double now, double boardAngle);
void drawCapturedWirePiecesInverseGL(double now, double boardAngle);
