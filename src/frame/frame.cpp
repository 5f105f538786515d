#include "frame/frame.h"

#include <cmath>
#include <numbers>

#include "app/settings.h"
#include "camera/camera.h"
#include "captured/captured_draw.h"
#include "burst/explosion.h"
#include "chess/game_driver.h"
#include "frame/view_camera.h"
#include "hand/hand_draw.h"
#include "host/gl_api.h"
#include "pieces/pieces_draw.h"
#include "title/title_draw.h"

FrameState frameState;

void resetFrameState() { frameState = FrameState{}; }

namespace {
constexpr FramePass kFramePasses[] = {FramePass::Board,           FramePass::BoardFrame, FramePass::Solid,
                                      FramePass::CapturedSolid,   FramePass::Overlay,    FramePass::CapturedOverlay,
                                      FramePass::Inverse,         FramePass::CapturedInverse, FramePass::Burst,
                                      FramePass::Hand,            FramePass::Title};

// The stencil buffer is never used, but it shares its words with the depth
// buffer: clearing depth alone would have to keep the stencil bits of every
// word, clearing both fills the words whole (under Mesa's software renderer
// the clear takes half the time).
constexpr GLbitfield kClearedBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

bool drawn(FramePass pass) { return (frameState.LeftOutPasses & uint32_t(pass)) == 0; }

void drawPiecesForMode(const FrameInput& frame) {
    const bool captured = frame.Settings.DisplayCapturedPieces;
    switch (frame.Settings.RenderMode) {
        case RenderModeChoice::Solid:
            if (captured && drawn(FramePass::CapturedSolid)) drawCapturedSolidPiecesGL(frame);
            if (drawn(FramePass::Solid)) drawSolidPiecesGL(frame);
            break;
        case RenderModeChoice::SolidWireframe:
            if (captured && drawn(FramePass::CapturedSolid)) drawCapturedSolidPiecesGL(frame);
            if (drawn(FramePass::Solid)) drawSolidPiecesGL(frame);
            if (captured && drawn(FramePass::CapturedOverlay)) drawCapturedPieceWireOverlayGL(frame);
            if (drawn(FramePass::Overlay)) drawPieceWireOverlayGL(frame);
            break;
        case RenderModeChoice::Wireframe:  // drawn by inverting what lies beneath
            if (captured && drawn(FramePass::CapturedInverse)) drawCapturedWirePiecesInverseGL(frame);
            if (drawn(FramePass::Inverse)) drawWirePiecesInverseGL(frame);
            break;
    }
}

// One view's picture: viewport, projection with the view's own aspect ratio,
// the camera's pose for that aspect and every pass in order.
void drawViewGL(const FrameView& view, const FrameInput& frameOfViews) {
    const double aspect = double(view.Width) / double(view.Height);
    FrameInput frame = frameOfViews;
    frame.Camera = viewCameraPose(frame.Now, aspect);
    const CameraPose& cam = frame.Camera;
    double top = 0.12 * std::tan(std::numbers::pi * cam.FieldOfView / 360);
    double right = (double(view.Width) / double(view.Height)) * top;

    gl.Viewport(view.X, view.Y, view.Width, view.Height);
    gl.Clear(kClearedBuffers);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Disable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);

    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Frustum(-right, right, -top, top, 0.12, 80);
    gl.MatrixMode(GL_MODELVIEW);
    auto viewMatrix = lookAtMatrix(cam.Eye, cam.Target);
    gl.LoadMatrixd(viewMatrix.data());

    if (drawn(FramePass::Board)) drawBoardGL(frame);
    if (drawn(FramePass::BoardFrame)) drawBoardFrameGL(frame);
    drawPiecesForMode(frame);
    if (frame.Settings.GameMode != GameModeChoice::NoGame) {
        if (drawn(FramePass::Burst)) drawGameExplosionGL(frame);
        if (drawn(FramePass::Hand)) drawMovingHandGL(frame);
    }
    // Last, over everything: the title of the historical game, placed
    // within this view above the board as the camera's path shows it (the
    // title of the game after a mate appears while the camera is still
    // coming back from the mated king).
    FrameInput titleFrame = frame;
    titleFrame.Camera = viewCameraPath(frame.Now, aspect);
    if (drawn(FramePass::Title)) drawHistoricalTitleGL(view.Width, view.Height, titleFrame);
}
}  // namespace

const char* framePassName(FramePass pass) {
    switch (pass) {
        case FramePass::Board: return "board";
        case FramePass::BoardFrame: return "board_frame";
        case FramePass::Solid: return "solid";
        case FramePass::CapturedSolid: return "captured_solid";
        case FramePass::Overlay: return "overlay";
        case FramePass::CapturedOverlay: return "captured_overlay";
        case FramePass::Inverse: return "inverse";
        case FramePass::CapturedInverse: return "captured_inverse";
        case FramePass::Burst: return "burst";
        case FramePass::Hand: return "hand";
        case FramePass::Title: return "title";
    }
    return "";
}

std::optional<uint32_t> framePassesFromNames(std::string_view names) {
    uint32_t bits = 0;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        if (name.empty()) continue;
        bool known = false;
        for (FramePass pass : kFramePasses) {
            if (name != framePassName(pass)) continue;
            bits |= uint32_t(pass);
            known = true;
        }
        if (!known) return std::nullopt;
    }
    return bits;
}

bool drawFrameGL(int w, int h, double t) {
    const FrameView whole{0, 0, w, h};
    return drawFrameViewsGL(w, h, {&whole, 1}, t);
}

bool drawFrameViewsGL(int w, int h, std::span<const FrameView> views, double t) {
    if (w < 2 || h < 2) return false;
    const Settings& s = currentSettings;
    // The game moves once per frame, however many views show it.
    if (s.GameMode != GameModeChoice::NoGame) updateChessGame(t);
    // Everything the passes draw from, as the game now stands; each view
    // puts in its own camera.
    const FrameInput frame{s, t, kBoardRotationDegPerSec * t, CameraPose{}, chess, scene};

    if (views.empty() || coversWholeWindow(views, w, h)) {
        drawViewGL(FrameView{0, 0, w, h}, frame);
        return true;
    }
    // Black wherever no monitor shows the window, then each view clipped to
    // its own rectangle (the view's clear only reaches inside the scissor).
    gl.Viewport(0, 0, w, h);
    gl.Clear(kClearedBuffers);
    gl.Enable(GL_SCISSOR_TEST);
    for (const FrameView& view : views) {
        if (view.Width < 2 || view.Height < 2) continue;
        gl.Scissor(view.X, view.Y, view.Width, view.Height);
        drawViewGL(view, frame);
    }
    gl.Disable(GL_SCISSOR_TEST);
    return true;
}
