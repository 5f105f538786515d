#pragma once
// What one frame is drawn from. drawFrameViewsGL makes it once per frame,
// after the game has moved, and hands it to every drawing pass; a pass reads
// the settings, the time, the camera and the game from it, as a renderer
// reads the description of the scene it is given.
#include "app/settings.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "geometry/scene.h"

struct FrameInput {
    const ::Settings& Settings;
    double Now = 0;         // animation time, seconds since the saver started
    double BoardAngle = 0;  // the board's turn about +z, degrees
    CameraPose Camera;
    // The game as it stands: its phase, the captured rows, the pieces.
    const ChessState& Chess;
    const SceneState& Scene;
};
