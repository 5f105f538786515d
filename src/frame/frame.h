#pragma once
// One frame: game update, camera, projection, board and every pass in order.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "draw/frame_input.h"
#include "frame/views.h"

// Draws one frame of w x h pixels at animation time t (seconds since the
// saver started), without swapping buffers. Returns false, drawing nothing,
// when the window is smaller than 2 x 2.
bool drawFrameGL(int w, int h, double t);

// The same frame shown in several views of the w x h window, one per monitor
// (see viewsForMonitors): the game advances once, then each view gets the
// whole scene with its own viewport, scissor, aspect ratio and camera pose
// for that aspect (viewCameraPose), and the rest
// of the window is black. No views, or one covering the whole window, draw
// exactly what drawFrameGL draws.
bool drawFrameViewsGL(int w, int h, std::span<const FrameView> views, double t);

void drawBoardGL(const FrameInput& frame);
void drawBoardFrameGL(const FrameInput& frame);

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
};

// The name of a pass as a measuring run gives it: "board", "board_frame",
// "solid", "captured_solid", "overlay", "captured_overlay", "inverse",
// "captured_inverse", "burst", "hand", "title".
const char* framePassName(FramePass pass);
// The passes named in a comma-separated list ("solid,title"; empty: none),
// or nothing when a name is not one of them.
std::optional<uint32_t> framePassesFromNames(std::string_view names);

struct FrameState {
    uint32_t LeftOutPasses = 0;  // FramePass bits of the passes not drawn
};

extern FrameState frameState;
void resetFrameState();
