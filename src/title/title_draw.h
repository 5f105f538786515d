#pragma once
// The title of the game being played: the players' names in capitals with a
// small "v" between them and, beneath in grey, event, place and year. It
// fades in over kTitleFadeInSec when the game starts, sits in the free band
// between the top of the board (as the game's first frame sees it) and the
// top of the window, and fades out once the last move is made or the game's
// ending begins. Drawn as the last step of every frame from one GL texture
// per game.
#include <string>
#include <utility>

#include "chess/chess_state.h"
#include "app/settings.h"
#include "camera/camera.h"
#include "draw/frame_description.h"
#include "geometry/mesh.h"
#include "title/title_state.h"

// How long the title takes to fade out at the end of its game.
constexpr double kTitleFadeOutSec = 0.6;

// Once per frame, before any view is described: a new game releases the
// previous game's title, and the time is kept while the title is due, for
// its fade-out at the game's end.
void advanceTitle(const Settings& s, const ChessGameState& game, double now);
// The title in a view of w x h pixels seen by `camera` at game time `now`:
// placed on the first frame of the game that shows it in a view of that
// size (building its texture), with its opacity; not shown when no title is
// due, it could not be built, or the view would shrink it below legibility.
DrawnTitle describeTitle(const Settings& s, const ChessGameState& game, int w, int h, const CameraPose& camera,
                         double boardAngle, double now);
// Draws the frame's title, if it shows, over everything, as screen-aligned
// quads in the view's pixels.
void drawGameTitleGL(const FrameDescription& frame);

// The highest screen row (pixels from the bottom) of the scene's bounding
// box as the frame's perspective projection shows it.
int projectedSceneTopY(int w, int h, Vec3 eye, Vec3 target, double fieldOfViewDeg, double boardAngleDeg);

// The players' names in capitals, split at the first " v " of the game's
// title; without " v " the whole title is the white name.
std::pair<std::string, std::string> titleNames(const ChessGameState& game);
// "EVENT · PLACE · YEAR" from the game, leaving out empty parts and the
// event's words that the place's city or the year repeat.
std::string titleMetaLine(const ChessGameState& game);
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
TitlePlacement placeTitle(int w, int h, int sceneTop, int texW, int texH);

// Opacity of the game's title `now`: eases from 0 at the game's start to 1
// kTitleFadeInSec later.
double titleFadeIn(const ChessGameState& game, double now);
// The factor on that opacity at the end of the game: 1 at dueUntil, the last
// moment the title was due, easing to 0 kTitleFadeOutSec later.
double titleFadeOut(double now, double dueUntil);

// True when titleState.Texture holds this title, building it when needed.
bool ensureTitleTexture(const std::string& whiteName, const std::string& blackName,
                        const std::string& metaLine, const TitleFontPack& pack);
// The title's texture, scaled and centred as the title says in window
// pixels, as screen-aligned quads over the parts that hold ink.
void drawTitleQuadsGL(const DrawnTitle& title);
// Deletes the texture (when the GL context exists) and forgets it.
void clearTitleTexture();

// A new game begins: its title is built afresh (texture, cached rasters and
// placement of the previous game are released).
void releaseTitleForNewGame();
