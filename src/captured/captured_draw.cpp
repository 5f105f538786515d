#include "captured/captured_draw.h"

double capturedSpotlightShade(bool, Vec3, Vec3) { return 0; }
double capturedFaceGray(bool, bool, Vec3, Vec3) { return 0; }
void drawCapturedSolidPiecesGL(double, double) {}
void drawCapturedPieceWireOverlayGL(double, double) {}
void drawCapturedWirePiecesInverseGL(double, double) {}
