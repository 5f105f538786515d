#pragma once
// One frame in three steps: the run is advanced to the frame's time, each
// view is described (what it shows, worked out from the game, the scene,
// the hand and the title), and each description is drawn by the passes in
// order, which read nothing else.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/display_choices.h"
#include "app/settings.h"
#include "camera/camera.h"
#include "draw/frame_description.h"
#include "frame/view_camera.h"
#include "frame/views.h"

// What advancing the run leaves for the frame's views: its time and the
// camera's turn towards a mated king, the same for every view.
struct RunAdvance {
    double Now = 0;
    MateFocus Focus;
};

// Advances the run to animation time t (seconds since the saver started):
// the game (unless no game is played), then the title's state, then the
// camera's easing towards a mated king. Once per frame, however many views
// show it.
RunAdvance advanceRun(const Settings& s, double t);

// The description of one view of the run as it stands: the view's camera
// (viewCameraPose for its aspect) and projection, and everything it shows.
// The display choices (the tinted last move) are handed down as the settings are.
FrameDescription describeView(const Settings& s, const FrameView& view, const RunAdvance& run,
                              const DisplayChoices& display = DisplayChoices{});
// The same with a given camera; the title is placed as `titleCamera` shows
// the board (the camera's path, which a mate does not turn away).
FrameDescription describeViewFrom(const Settings& s, const FrameView& view, double now, const CameraPose& camera,
                                  const CameraPose& titleCamera, const DisplayChoices& display = DisplayChoices{});

// Draws one described view: viewport, projection, view matrix, then the
// board, the pieces in the chosen style, the burst, the hand, the move line,
// the evaluation bar and the title.
void drawViewGL(const FrameDescription& frame);

// Advances the run, then describes and draws one frame of w x h pixels at
// animation time t, without swapping buffers. Returns false, drawing nothing
// and advancing nothing, when the window is smaller than 2 x 2.
bool drawFrameGL(const Settings& s, int w, int h, double t, const DisplayChoices& display = DisplayChoices{});

// The same frame shown in several views of the w x h window, one per monitor
// (see viewsForMonitors): the run advances once, then each view is described
// with its own viewport, scissor, aspect ratio and camera pose for that
// aspect (viewCameraPose), and drawn; the rest of the window is black. No
// views, or one covering the whole window, draw exactly what drawFrameGL
// draws.
bool drawFrameViewsGL(const Settings& s, int w, int h, std::span<const FrameView> views, double t,
                      const DisplayChoices& display = DisplayChoices{});

// The passes of a frame, as bits: a measuring build leaves some out to find
// what each one costs (frameState.LeftOutPasses); the saver draws them all.
enum class FramePass : uint32_t {
    Board = 1u << 0,
    BoardFrame = 1u << 1,
    Solid = 1u << 2,
    CapturedSolid = 1u << 3,
    Overlay = 1u << 4,
    CapturedOverlay = 1u << 5,
    Inverse = 1u << 6,
    CapturedInverse = 1u << 7,
    Burst = 1u << 8,
    Hand = 1u << 9,
    Title = 1u << 10,
    BoardSlab = 1u << 11,
    MoveLine = 1u << 12,
    EvaluationBar = 1u << 13,
    Shadows = 1u << 14,
    Reflections = 1u << 15,
};

// The name of a pass as a measuring run gives it: "board", "board_frame",
// "solid", "captured_solid", "overlay", "captured_overlay", "inverse",
// "captured_inverse", "burst", "hand", "title", "board_slab", "move_line",
// "evaluation_bar", "shadows", "reflections".
const char* framePassName(FramePass pass);
// The passes named in a comma-separated list ("solid,title"; empty: none),
// or nothing when a name is not one of them.
std::optional<uint32_t> framePassesFromNames(std::string_view names);

// The stencil bits the shadows and reflections need: the board's mark, the
// reflecting squares' and the shadowed squares' (board_stencil.h).
constexpr int kBoardStencilBits = 3;

struct FrameState {
    uint32_t LeftOutPasses = 0;  // FramePass bits of the passes not drawn
    // The stencil bits of the GL context the frames are drawn in (0: none,
    // and so no shadows or reflections); set when the context is made.
    int StencilBits = 0;
};

extern FrameState frameState;
void resetFrameState();
