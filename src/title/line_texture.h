#pragma once
// A line of text in a GL texture of its own (titleState.MoveLineTexture,
// titleState.MateTexture): white coverage of the text in one font, made
// when a different text is wanted and kept until then.
#include <string>

#include "title/title_state.h"

// A new GL texture of the raster at its exact size (rows bottom-up, linear
// filtering, clamped at the edges); 0 when no name could be had.
GLuint makeRasterTextureGL(const TitleTextRaster& raster);

// True when `line` holds `text` in `font`, building its texture when needed
// (the raster is not kept: each such text shows for a while only).
bool ensureLineTexture(TitleLineTexture& line, const std::string& text, TitleFont font);
// Deletes the texture (when the GL context exists) and forgets it.
void clearLineTexture(TitleLineTexture& line);
