#include "frame/frame.h"

#include <cmath>
#include <numbers>

#include "app/settings.h"
#include "camera/camera.h"
#include "captured/captured_draw.h"
#include "burst/explosion.h"
#include "chess/game_driver.h"
#include "hand/hand_draw.h"
#include "host/gl_api.h"
#include "pieces/pieces_draw.h"
#include "title/title_draw.h"

namespace {
void drawPiecesForMode(const Settings& s, double t, double a) {
    const bool captured = s.DisplayCapturedPieces;
    switch (s.RenderMode) {
        case 1:  // Solid 3D
            if (captured) drawCapturedSolidPiecesGL(t, a);
            drawSolidPiecesGL(t, a);
            break;
        case 2:  // Solid + Wireframe
            if (captured) drawCapturedSolidPiecesGL(t, a);
            drawSolidPiecesGL(t, a);
            if (captured) drawCapturedPieceWireOverlayGL(t, a);
            drawPieceWireOverlayGL(t, a);
            break;
        default:  // Wireframe, drawn by inverting what lies beneath
            if (captured) drawCapturedWirePiecesInverseGL(t, a);
            drawWirePiecesInverseGL(t, a);
            break;
    }
}
}  // namespace

bool drawFrameGL(int w, int h, double t) {
    if (w < 2 || h < 2) return false;
    const Settings& s = currentSettings;
    if (s.GameMode != 0) updateChessGame(t);

    CameraPose cam = cameraForTime(s.CameraSpeed * t);
    double top = 0.12 * std::tan(std::numbers::pi * cam.FieldOfView / 360);
    double right = (double(w) / double(h)) * top;

    gl.Viewport(0, 0, w, h);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Disable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);

    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Frustum(-right, right, -top, top, 0.12, 80);
    gl.MatrixMode(GL_MODELVIEW);
    auto view = lookAtMatrix(cam.Eye, cam.Target);
    gl.LoadMatrixd(view.data());

    double a = s.BoardRotationDegPerSec * t;
    drawBoardGL(a);
    drawBoardFrameGL(a);
    drawPiecesForMode(s, t, a);
    if (s.GameMode != 0) {
        drawGameExplosionGL(t, a);
        drawMovingHandGL(t, a);
    }
    // Last, over everything: the title of the historical game.
    drawHistoricalTitleGL(w, h, t, cam.Eye, cam.Target, cam.FieldOfView, a);
    return true;
}
