#include "frame/frame.h"

#include <cmath>
#include <numbers>

#include "burst/explosion.h"
#include "captured/captured_draw.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/board.h"
#include "geometry/scene.h"
#include "hand/hand_draw.h"
#include "hand/hand_state.h"
#include "host/gl_api.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "title/title_draw.h"

namespace {
void drawPiecesForMode(const FrameDescription& frame) {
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

double boardAngleAt(double t) { return kBoardRotationDegPerSec * t; }
}  // namespace

RunAdvance advanceRun(const Settings& s, double t) {
    if (s.GameMode != GameModeChoice::NoGame) updateChessGame(t);
    advanceTitle(s, chess.Game, t);
    return {t, mateFocus(chess.Game, t)};
}

FrameDescription describeViewFrom(const Settings& s, const FrameView& view, double now, const CameraPose& camera,
                                  const CameraPose& titleCamera) {
    FrameDescription frame{s, now, boardAngleAt(now), camera};
    const double top = kNearPlane * std::tan(std::numbers::pi * camera.FieldOfView / 360);
    const double right = (double(view.Width) / double(view.Height)) * top;
    frame.View = {view.X, view.Y, view.Width, view.Height, right, top, kNearPlane, kFarPlane};
    frame.BoardFrame = &scene.BoardFrameSegments;
    frame.BoardSlab = &scene.BoardSlab;
    frame.Pieces = describeBoardPieces(chess.Game, scene, now);
    if (s.DisplayCapturedPieces) frame.Captured = describeCapturedPieces(chess.CapturedPieces, scene, now);
    if (s.GameMode != GameModeChoice::NoGame) {
        frame.Burst = describeBurst(chess.Game, scene, now);
        frame.Hand = describeHand(s, chess.Game, handState, scene.GripTargetByKind, now);
    }
    // The title of the game, placed within this view above the board as the
    // camera's path shows it (the title of the game after a mate appears
    // while the camera is still coming back from the mated king).
    frame.Title = describeTitle(s, chess.Game, view.Width, view.Height, titleCamera, frame.BoardAngle, now);
    return frame;
}

FrameDescription describeView(const Settings& s, const FrameView& view, const RunAdvance& run) {
    const double aspect = double(view.Width) / double(view.Height);
    return describeViewFrom(s, view, run.Now, viewCameraPose(s, run.Now, aspect, run.Focus),
                            viewCameraPath(s, run.Now, aspect));
}

void drawViewGL(const FrameDescription& frame) {
    const ViewProjection& v = frame.View;
    gl.Viewport(v.X, v.Y, v.Width, v.Height);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Disable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);

    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Frustum(-v.Right, v.Right, -v.Top, v.Top, v.Near, v.Far);
    gl.MatrixMode(GL_MODELVIEW);
    const auto viewMatrix = lookAtMatrix(frame.Camera.Eye, frame.Camera.Target);
    gl.LoadMatrixd(viewMatrix.data());

    drawBoardGL(frame);
    drawBoardSlabGL(frame);
    drawBoardFrameGL(frame);
    drawPiecesForMode(frame);
    drawGameExplosionGL(frame);
    drawMovingHandGL(frame);
    drawGameTitleGL(frame);  // last, over everything
}

bool drawFrameGL(const Settings& s, int w, int h, double t) {
    const FrameView whole{0, 0, w, h};
    return drawFrameViewsGL(s, w, h, {&whole, 1}, t);
}

bool drawFrameViewsGL(const Settings& s, int w, int h, std::span<const FrameView> views, double t) {
    if (w < 2 || h < 2) return false;
    const RunAdvance run = advanceRun(s, t);

    if (views.empty() || coversWholeWindow(views, w, h)) {
        drawViewGL(describeView(s, FrameView{0, 0, w, h}, run));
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
        drawViewGL(describeView(s, view, run));
    }
    gl.Disable(GL_SCISSOR_TEST);
    return true;
}
