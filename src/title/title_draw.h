#pragma once
// The title of the historical game being played: the players' names in
// capitals with a small "v" between them and, beneath in grey, event, place
// and year. It fades in over 2.3 s when the game starts, sits in the free
// band between the top of the board (as the game's first frame sees it) and
// the top of the window, and is gone once the last move is made or the
// game's ending begins. Drawn as the last step of every frame from one GL
// texture per game.
#include <string>
#include <utility>

#include "chess/chess_state.h"
#include "draw/frame_input.h"
#include "geometry/mesh.h"
#include "title/title_state.h"

// How long the title takes to fade out at the end of its game.
constexpr double kTitleFadeOutSec = 0.6;

// Draws the title when one is due. w, h: the view's size in pixels; the
// frame gives the game, the time, the camera and the board angle.
void drawHistoricalTitleGL(int w, int h, const FrameInput& frame);

// The highest screen row (pixels from the bottom) of the scene's bounding
// box as the frame's perspective projection shows it.
int projectedSceneTopY(int w, int h, Vec3 eye, Vec3 target, double fieldOfViewDeg, double boardAngleDeg);

// The players' names in capitals, split at the first " v " of the game's
// title; without " v " the whole title is the white name.
std::pair<std::string, std::string> historicalTitleNames(const ChessGameState& game);
// "EVENT · PLACE · YEAR" from the game, leaving out empty parts and the
// event's words that the place's city or the year repeat.
std::string historicalMetaLine(const ChessGameState& game);
// The event without the words that the place's city or the year repeat:
// "Hastings 1895" at "Hastings, England" in 1895 leaves "", "AVRO 1938" in
// 1938 leaves "AVRO", "Moscow Championship" at "Moscow, Soviet Union"
// leaves "Championship". A season naming the year ("1930/31") repeats it,
// and a PGN site "Hastings ENG" names the city Hastings. Words compare in
// upper case, without the punctuation around them.
std::string eventWithoutRepeats(const std::string& event, const std::string& place, const std::string& year);

// Where a texture of texW x texH pixels goes in a w x h window whose scene
// reaches up to row sceneTop: centred in the band above the scene, shrunk
// (never enlarged) to fit the band and the window's width less 18 pixels on
// each side.
HistoricalTitlePlacement placeHistoricalTitle(int w, int h, int sceneTop, int texW, int texH);

// Opacity of the game's title `now`: eases from 0 at the game's start to 1
// 2.3 s later.
double historicalTitleAlpha(const ChessGameState& game, double now);
// The factor on that opacity at the end of the game: 1 at dueUntil, the last
// moment the title was due, easing to 0 kTitleFadeOutSec later.
double historicalTitleFadeOut(double now, double dueUntil);

// True when titleState.Texture holds this title, building it when needed.
bool ensureHistoricalTitleTexture(const std::string& whiteName, const std::string& blackName,
                                  const std::string& metaLine, const HistoricalTitleFontPack& pack);
// The texture, scaled by `scale` and centred on (x, y) in window pixels, as
// screen-aligned quads over the parts that hold ink (titleState.TextureInk).
void drawHistoricalTitleTexture(double x, double y, double scale, double alpha);
// Deletes the texture (when the GL context exists) and forgets it.
void clearHistoricalTitleTexture();

// A new game begins: its title is built afresh (texture, cached rasters and
// placement of the previous game are released).
void releaseHistoricalTitleForNewGame();
