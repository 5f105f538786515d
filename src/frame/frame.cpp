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
#include "shadows/board_stencil.h"
#include "shadows/reflection_pass.h"
#include "shadows/shadow_pass.h"
#include "title/evaluation_bar.h"
#include "title/move_line.h"
#include "title/title_draw.h"

FrameState frameState;

void resetFrameState() { frameState = FrameState{}; }

namespace {
constexpr FramePass kFramePasses[] = {FramePass::Board,           FramePass::BoardFrame, FramePass::Solid,
                                      FramePass::CapturedSolid,   FramePass::Overlay,    FramePass::CapturedOverlay,
                                      FramePass::Inverse,         FramePass::CapturedInverse, FramePass::Burst,
                                      FramePass::Hand,            FramePass::Title,      FramePass::BoardSlab,
                                      FramePass::MoveLine,        FramePass::EvaluationBar,
                                      FramePass::Shadows,         FramePass::Reflections};

// The stencil buffer keeps the shadows and reflections to the board; it
// shares its words with the depth buffer, and even a frame without them
// clears both: clearing depth alone would have to keep the stencil bits of
// every word, clearing both fills the words whole (under Mesa's software
// renderer the clear takes half the time).
constexpr GLbitfield kClearedBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

bool drawn(FramePass pass) { return (frameState.LeftOutPasses & uint32_t(pass)) == 0; }

void drawPiecesForMode(const FrameDescription& frame) {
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

double boardAngleAt(double t) { return kBoardRotationDegPerSec * t; }
}  // namespace

RunAdvance advanceRun(const Settings& s, double t) {
    if (s.GameMode != GameModeChoice::NoGame) updateChessGame(t);
    advanceTitle(s, chess.Game, t);
    advanceMoveLine(chess.Game, t);
    return {t, mateFocus(chess.Game, t)};
}

FrameDescription describeViewFrom(const Settings& s, const FrameView& view, double now, const CameraPose& camera,
                                  const CameraPose& titleCamera, const DisplayChoices& display) {
    FrameDescription frame{s, now, boardAngleAt(now), camera};
    const double top = kNearPlane * std::tan(std::numbers::pi * camera.FieldOfView / 360);
    const double right = (double(view.Width) / double(view.Height)) * top;
    frame.View = {view.X, view.Y, view.Width, view.Height, right, top, kNearPlane, kFarPlane};
    frame.BoardFrame = &scene.BoardFrameSegments;
    frame.BoardSlab = &scene.BoardSlab;
    frame.SceneSerial = scene.Serial;
    frame.BoardSet = display.BoardSet;
    if (s.GameMode != GameModeChoice::NoGame) frame.Marks = describeSquareMarks(chess.Game, display.MarkLastMove);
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
    // The move line and the bar keep clear of the title and of the scene as
    // this view's camera shows it.
    if (s.GameMode != GameModeChoice::NoGame) {
        frame.MoveLine = describeMoveLine(chess.Game, display.ShowMoves, frame, now);
        frame.EvaluationBar = describeEvaluationBar(chess.Game, display.EvaluationBar, frame, now);
    }
    // Shadows and reflections belong to the solid styles, and need the stencil.
    const bool solid = s.RenderMode != RenderModeChoice::Wireframe;
    const bool stencil = frameState.StencilBits >= kBoardStencilBits;
    frame.Shadows = display.Shadows && solid && stencil;
    frame.Reflections = display.Reflections && solid && stencil;
    return frame;
}

FrameDescription describeView(const Settings& s, const FrameView& view, const RunAdvance& run,
                              const DisplayChoices& display) {
    const double aspect = double(view.Width) / double(view.Height);
    return describeViewFrom(s, view, run.Now, viewCameraPose(s, run.Now, aspect, run.Focus),
                            viewCameraPath(s, run.Now, aspect), display);
}

void drawViewGL(const FrameDescription& frame) {
    const ViewProjection& v = frame.View;
    gl.Viewport(v.X, v.Y, v.Width, v.Height);
    gl.Clear(kClearedBuffers);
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

    // The marks only for a pass that reads them (a measuring run may leave both out).
    // Without them the shadows go onto the squares at once, under the slab's
    // rim and the frame's lines (which cover them as the marks would).
    const bool stencil = marksBoardStencil(frame) && drawn(FramePass::Reflections);
    if (stencil) beginBoardStencilGL();
    if (drawn(FramePass::Board)) drawBoardGL(frame);
    if (!stencil && drawn(FramePass::Shadows)) drawShadowsGL(frame, false);
    if (stencil) coverBoardStencilGL();
    if (drawn(FramePass::BoardSlab)) drawBoardSlabGL(frame);
    if (drawn(FramePass::BoardFrame)) drawBoardFrameGL(frame);
    if (stencil) endBoardStencilGL();
    if (drawn(FramePass::Reflections)) drawReflectionsGL(frame);
    if (stencil && drawn(FramePass::Shadows)) drawShadowsGL(frame, true);
    drawPiecesForMode(frame);
    if (drawn(FramePass::Burst)) drawGameExplosionGL(frame);
    if (drawn(FramePass::Hand)) drawMovingHandGL(frame);
    if (drawn(FramePass::MoveLine)) drawMoveLineGL(frame);
    if (drawn(FramePass::EvaluationBar)) drawEvaluationBarGL(frame);
    if (drawn(FramePass::Title)) drawGameTitleGL(frame);  // last, over everything
}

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
        case FramePass::BoardSlab: return "board_slab";
        case FramePass::MoveLine: return "move_line";
        case FramePass::EvaluationBar: return "evaluation_bar";
        case FramePass::Shadows: return "shadows";
        case FramePass::Reflections: return "reflections";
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

bool drawFrameGL(const Settings& s, int w, int h, double t, const DisplayChoices& display) {
    const FrameView whole{0, 0, w, h};
    return drawFrameViewsGL(s, w, h, {&whole, 1}, t, display);
}

bool drawFrameViewsGL(const Settings& s, int w, int h, std::span<const FrameView> views, double t,
                      const DisplayChoices& display) {
    if (w < 2 || h < 2) return false;
    const RunAdvance run = advanceRun(s, t);

    if (views.empty() || coversWholeWindow(views, w, h)) {
        drawViewGL(describeView(s, FrameView{0, 0, w, h}, run, display));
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
        drawViewGL(describeView(s, view, run, display));
    }
    gl.Disable(GL_SCISSOR_TEST);
    return true;
}
