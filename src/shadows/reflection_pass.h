#pragma once
// The board pieces mirrored in the board's top, as a polished surface shows
// them: below the board's plane, lit by the light's mirror image, seen
// through the reflecting squares (the light squares of the Classic board,
// the whole board of the polished sets) and fading with depth below the top,
// so that only a piece's foot shows clearly. They are blended over the
// board, then the board's depth is put back for what stands on it.
#include <cstdint>

#include "app/display_choices.h"
#include "draw/frame_description.h"

// How much of a reflection shows where it meets the board, and how far below
// the board's top it has faded out (the height of a tall piece).
constexpr double kReflectionStrength = 0.38;
constexpr double kReflectionFadeDepth = 1.3;
constexpr int kReflectionRampTexels = 32;

// True when every square of that set reflects, not only the light ones.
bool reflectsWholeBoard(BoardSetChoice set);
// The opacity of the reflection at depth `depth` below the board's top.
double reflectionOpacity(double depth);

// Draws the reflections when the description shows them (frame.Reflections):
// after the board, before the shadows and anything standing on the board.
void drawReflectionsGL(const FrameDescription& frame);
