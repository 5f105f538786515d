#pragma once
// The input of one frame for tests and benchmarks that call a drawing pass by
// itself: the process-wide settings, chess and scene records, as
// drawFrameViewsGL hands them to the passes, at animation time `now` with the
// board turned by boardAngle degrees and the given camera.
#include "app/settings.h"
#include "chess/chess_state.h"
#include "draw/frame_input.h"
#include "geometry/scene.h"

inline FrameInput frameAt(double now, double boardAngle = 0, CameraPose camera = {}) {
    return {currentSettings, now, boardAngle, camera, chess, scene};
}
