#pragma once
// The description of one view for tests and benchmarks that call a drawing
// pass by itself: the process-wide settings, chess, scene, hand and title
// records described as drawFrameViewsGL describes them, at animation time
// `now`, with the board turned by boardAngle degrees, seen by the given
// camera in a view of w x h pixels.
#include "app/settings.h"
#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "geometry/scene.h"

inline FrameDescription frameAt(double now, double boardAngle = 0, CameraPose camera = {}, int w = 1920,
                                int h = 1080) {
    FrameDescription frame = describeViewFrom(currentSettings, FrameView{0, 0, w, h}, now, camera, camera);
    frame.BoardAngle = boardAngle;
    return frame;
}

// Where the camera turns to a mated king at `now`, from the records.
inline MateFocus mateFocusNow(double now) { return mateFocus(chess.Game, now); }

// The pose of a view of that aspect at `now`, as a frame of the run shows it.
inline CameraPose viewPoseNow(double now, double aspect) {
    return viewCameraPose(currentSettings, now, aspect, mateFocusNow(now));
}
