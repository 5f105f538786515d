#pragma once
// The board pieces as lit solids, faceted or with smoothed normals.
#include "draw/frame_description.h"

void drawSolidPiecesGL(const FrameDescription& frame);
