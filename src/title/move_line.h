#pragma once
// The move line: each move of the game as it is played, in algebraic
// notation with its number ("23. Rxe7+", "23... Kf8"), and at the game's end
// the last move with the result ("41. Qh7#   1-0"). Drawn with the title's
// condensed face from one GL texture per text, made when the text first
// shows; centred in a band of its own below the board and the captured
// rows, or, where that band is too low, between the scene and the title.
#include <optional>
#include <span>
#include <string>

#include "camera/camera.h"
#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/mesh.h"
#include "title/title_state.h"

// How long a new text of the move line takes to fade in.
constexpr double kMoveLineFadeSec = 0.35;
// The smallest scale the line is drawn at; a view with less room shows none.
constexpr double kSmallestMoveLineScale = 0.5;

// A rectangle of view pixels, from the bottom-left corner.
struct ViewBox {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool Empty = true;
    bool operator==(const ViewBox&) const = default;
};
// The box that holds both (either may be empty).
ViewBox joinedBoxes(ViewBox a, const ViewBox& b);
bool boxesOverlap(const ViewBox& a, const ViewBox& b);

// Where `points` (board frame, turned by boardAngleDeg about +z) appear in a
// w x h view seen by `camera`: the box around their projections; points
// behind the near plane are left out.
ViewBox projectedPointsBox(std::span<const Vec3> points, const CameraPose& camera, int w, int h,
                           double boardAngleDeg);

// What a view shows on screen that the move line and the evaluation bar
// keep clear of: the board with its frame and the height of its pieces, the
// board together with the captured pieces as they stand, and the title.
struct ViewExtents {
    ViewBox Board;
    ViewBox Scene;
    ViewBox Title;
};
ViewExtents viewExtents(const FrameDescription& frame);

// The box a line of texW x texH texels centred at (x, y) and scaled covers.
ViewBox textLineBox(double x, double y, double scale, int texW, int texH);

// Where a move line of texW x texH texels goes in a w x h view: scale 1 when
// it fits, shrunk (never below kSmallestMoveLineScale, never enlarged) to
// the room there is; just below the scene where that band holds it, else
// just above the scene under the title where there is more room; nothing
// when neither band holds it legibly.
struct MoveLinePlacement {
    double X = 0, Y = 0;  // centre
    double Scale = 1;
    bool AboveScene = false;
};
std::optional<MoveLinePlacement> placeMoveLine(int w, int h, const ViewExtents& extents, int texW, int texH);

// The text of the move line for the game as it stands, empty when none is
// due: no move made yet; the move being played from the start of its
// travel; the last move made meanwhile; after the game's last move, that
// move and the recorded result.
std::string moveLineText(const ChessGameState& game);

// Once per frame: a text different from the one shown begins to show, from
// the start of its move's travel (or now).
void advanceMoveLine(const ChessGameState& game, double now);

// The factor on the opacity of what follows the game at its end: easing
// from 1 to 0 while the pieces fade out or the mated king bursts.
double gameEndFade(const ChessGameState& game, double now);

// The opacity of the line: fading in over kMoveLineFadeSec from when its
// text began, fading out with the pieces at the game's end.
double moveLineAlpha(const ChessGameState& game, double since, double now);

// The move line in this view, if it shows (ShowMoves on, a game with moves
// played, the fonts and its texture made, room for it).
DrawnTextLine describeMoveLine(const ChessGameState& game, bool showMoves, const FrameDescription& frame,
                               double now);

// A line of text in view pixels over everything, from its texture.
void drawTextLineQuadsGL(const DrawnTextLine& line);
// Draws the frame's move line, if it shows.
void drawMoveLineGL(const FrameDescription& frame);
