#pragma once
// The camera of one view: the camera path, fitted to the view's aspect, and
// turned to the mated king while a game ends in mate.
#include <array>
#include <vector>

#include "app/settings.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "geometry/scene.h"

// The share of the view's width and height that the mated king and its
// burst stay inside, and how long the camera takes to come to them once the
// mate begins. It returns to its path while the next game fades in.
constexpr double kMateViewShare = 0.8;
constexpr double kMateViewEaseSec = 1.2;

// How far (0 to 1) the camera has turned from its path to the mated king at
// game time `now`, and where the middle of that king lies once fallen
// (board coordinates): worked out
// once per frame as the run advances, and shared by every view.
struct MateFocus {
    double Weight = 0;
    Vec3 King;
};
MateFocus mateFocus(const ChessGameState& game, double now);

// The king lying at `king` and the farthest reach of its burst.
std::array<Vec3, 26> mateBurstPoints(Vec3 king);

// The corners of the board's box (the first eight) and of the two captured
// rows at their full length, turned with the board at time t: what every
// view keeps in sight.
std::array<Vec3, 24> viewKeptPoints(double t);

// The camera path (cameraForTime of CameraSpeed t) for a view of aspect
// width / height, moved sideways to centre the board across the view and
// back where the kept points would not fit inside it: where
// the camera is whenever no mate draws it away.
CameraPose viewCameraPath(const Settings& s, double t, double aspect);

// The pose of a view of aspect width / height at animation time t: the
// camera path of viewCameraPath, eased by the focus
// (while a game is played) towards a pose that shows the mated king and its
// burst inside the middle kMateViewShare of the view while keeping the kept
// points in sight.
CameraPose viewCameraPose(const Settings& s, double t, double aspect, const MateFocus& focus);
