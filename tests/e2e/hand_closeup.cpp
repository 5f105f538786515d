// Shows the hand gripping one piece, alone on the board, from four sides at
// once (one view per quarter of the screen), for the end-to-end checks and
// for looking at the grip. Usage: hand_closeup <kind> [white|black] [grip|reach|release] [seconds]
// Quarters: top left from the hand's (and the thumb's) side and above, top right from the far
// side (the fingertips), bottom left from the little finger's side, bottom
// right from the thumb's side. Prints "view <n> <x> <y>": the screen point
// of the piece's grip height in each quarter.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/settings.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "frame/board.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "hand/hand_draw.h"
#include "hand/hand_pose.h"
#include "hand/hand_state.h"
#include "host/gl_api.h"
#include "host/win_api.h"
#include "frozen_window.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "saver/run.h"

namespace {

constexpr double kFieldOfView = 34;

struct View {
    Vec3 offset;  // eye - target, for a white piece (the hand comes from -Y)
};
const View views[4] = {{{1.7, -3.1, 1.7}}, {{0.9, 3.5, 0.9}}, {{-3.6, 0.4, 0.6}}, {{3.5, -0.9, 0.6}}};

Vec3 eyeFor(const View& v, bool white, Vec3 target) {
    const double side = white ? 1 : -1;  // Black's hand comes from +Y: turn the views with it
    return {target.X + side * v.offset.X, target.Y + side * v.offset.Y, target.Z + v.offset.Z};
}

void drawViews(int w, int h, double now, bool white, Vec3 target, bool print) {
    gl.Viewport(0, 0, w, h);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int vw = w / 2, vh = h / 2;
    for (int i = 0; i < 4; ++i) {
        const int x = (i % 2) * vw, y = (i < 2) ? vh : 0;
        gl.Viewport(x, y, vw, vh);
        gl.Disable(GL_COLOR_LOGIC_OP);
        gl.Disable(GL_LIGHTING);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        const double top = kNearPlane * std::tan(3.141592653589793 * kFieldOfView / 360);
        const double right = double(vw) / double(vh) * top;
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadIdentity();
        gl.Frustum(-right, right, -top, top, kNearPlane, kFarPlane);
        gl.MatrixMode(GL_MODELVIEW);
        const Vec3 eye = eyeFor(views[i], white, target);
        auto view = lookAtMatrix(eye, target);
        gl.LoadMatrixd(view.data());
        const CameraPose camera{eye, target, kFieldOfView};
        const FrameDescription frame = describeViewFrom(currentSettings, FrameView{x, y, vw, vh}, now, camera, camera);
        drawBoardGL(frame);
        drawSolidPiecesGL(frame);
        drawMovingHandGL(frame);
        if (print) {
            const auto& m = view;
            const Vec3 p = target;
            const double ex = m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12];
            const double ey = m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13];
            const double ez = m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14];
            const double nx = kNearPlane * ex / -ez / right, ny = kNearPlane * ey / -ez / top;
            std::printf("view %d %d %d\n", i, x + int((nx + 1) / 2 * vw), (h - y - vh) + int((1 - ny) / 2 * vh));
        }
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kindName = argc > 1 ? argv[1] : "King";
    const bool white = !(argc > 2 && std::string(argv[2]) == "black");
    const std::string moment = argc > 3 ? argv[3] : "grip";
    const double seconds = argc > 4 ? std::atof(argv[4]) : 8;

    std::wstring missing;
    if (!loadPlatformTables(missing)) {
        std::printf("missing entry point\n");
        return 1;
    }
    currentSettings = Settings{};
    currentSettings.RenderMode = RenderModeChoice::Solid;
    currentSettings.ShowMovingHand = true;
    currentSettings.HandOpacity = 100;
    startRun();
    const std::optional<PieceKind> named = pieceKindFromName(kindName);
    if (!named || handState.PosesByKind.count(*named) == 0 || !pieceMesh(scene, *named)) {
        std::printf("no hand poses for %s\n", kindName.c_str());
        return 2;
    }

    // The one piece stands on d4 (black: e5) and the game holds it in the
    // chosen moment of its move.
    const PieceKind kind = *named;
    PieceInstance piece;
    piece.ID = 0;
    piece.Kind = kind;
    piece.White = white;
    piece.Rot = white ? 0 : 3.141592653589793;
    piece.Pos = white ? Vec3{-0.5, -0.5, 0.02} : Vec3{0.5, 0.5, 0.02};
    chess.Game = ChessGameState{};
    chess.Game.Pieces = {piece};
    chess.Game.Active = true;
    chess.Game.PhaseStart = 0;
    chess.Game.Pending.PieceID = 0;
    chess.Game.Pending.CaptureID = -1;
    double now = 0.3;
    chess.Game.Phase = GamePhase::CaptureGlow;
    if (moment == "reach") {
        chess.Game.Phase = GamePhase::HandReach;
        now = 0.45;
    } else if (moment == "release") {
        chess.Game.Phase = GamePhase::Move;
        chess.Game.Pending.CaptureID = 1;
        now = 0.92 * 1.32;
    }
    const PieceGripTarget grip = handHoldTarget(kind, byKind(scene.GripTargetByKind, kind));
    const Vec3 target{piece.Pos.X, piece.Pos.Y, piece.Pos.Z + grip.Height};
    std::printf("close-up of the %s %s, %s\n", white ? "white" : "black", kindName.c_str(), moment.c_str());

    bool printed = false;
    return showFrozenWindow(L"Tarrowind hand close-up", seconds, [](int, int) {}, [&](int w, int h) {
        drawViews(w, h, now, white, target, !printed);
        printed = true;
        return true;
    });
}
