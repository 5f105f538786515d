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

namespace {
void drawPiecesForMode(const FrameInput& frame) {
    const bool captured = frame.Settings.DisplayCapturedPieces;
    switch (frame.Settings.RenderMode) {
        case RenderModeChoice::Solid:
            if (captured) drawCapturedSolidPiecesGL(frame);
            drawSolidPiecesGL(frame);
            break;
        case RenderModeChoice::SolidWireframe:
            if (captured) drawCapturedSolidPiecesGL(frame);
            drawSolidPiecesGL(frame);
            if (captured) drawCapturedPieceWireOverlayGL(frame);
            drawPieceWireOverlayGL(frame);
            break;
        case RenderModeChoice::Wireframe:  // drawn by inverting what lies beneath
            if (captured) drawCapturedWirePiecesInverseGL(frame);
            drawWirePiecesInverseGL(frame);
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
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

    drawBoardGL(frame);
    drawBoardSlabGL(frame);
    drawBoardFrameGL(frame);
    drawPiecesForMode(frame);
    if (frame.Settings.GameMode != GameModeChoice::NoGame) {
        drawGameExplosionGL(frame);
        drawMovingHandGL(frame);
    }
    // Last, over everything: the title of the historical game, placed
    // within this view above the board as the camera's path shows it (the
    // title of the game after a mate appears while the camera is still
    // coming back from the mated king).
    FrameInput titleFrame = frame;
    titleFrame.Camera = viewCameraPath(frame.Now, aspect);
    drawHistoricalTitleGL(view.Width, view.Height, titleFrame);
}
}  // namespace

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
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_SCISSOR_TEST);
    for (const FrameView& view : views) {
        if (view.Width < 2 || view.Height < 2) continue;
        gl.Scissor(view.X, view.Y, view.Width, view.Height);
        drawViewGL(view, frame);
    }
    gl.Disable(GL_SCISSOR_TEST);
    return true;
}
