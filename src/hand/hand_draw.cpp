#include "hand/hand_draw.h"

#include <cmath>

#include "app/clamp.h"
#include "app/settings.h"
#include "draw/gl_draw.h"
#include "hand/hand_pose.h"
#include "host/gl_api.h"
#include "pieces/lighting.h"

namespace {
// Opacity, approach and closure while the hand reaches in over a share e of
// the reach, closing from closeStart on.
HandMotion reaching(double e, double closeStart, double alpha0) {
    return {alpha0 * smootherstep(e / 0.28), 1 - smootherstep(e / 0.72),
            smootherstep((e - closeStart) / (1 - closeStart))};
}

void setHandMaterialGL(bool white, double alpha) {
    const float a = float(clamp01(alpha));
    const GLfloat base[4] = {white ? 0.8f : 0.52f, white ? 0.82f : 0.54f, white ? 0.86f : 0.59f, a};
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, a};
    const GLfloat emission[4] = {0, 0, 0, a};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, base);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 34);
}
}  // namespace

HandMotion handMotionForPhase(GamePhase phase, double elapsed, bool capture, double alpha0) {
    switch (phase) {
        case GamePhase::HandReach:
            return reaching(clamp01(elapsed / kHandReachSec), 0.36, alpha0);
        case GamePhase::CaptureGlow:
        case GamePhase::CaptureBurst:
            return {alpha0, 0, 1};
        case GamePhase::Move: {
            // The move phase's length when the hand is shown.
            const double e = clamp01(elapsed / kMoveSecWithHand);
            if (!capture && e < 0.24) return reaching(e / 0.24, 0.38, alpha0);
            if (e <= kHandReleaseShare) return {alpha0, 0, 1};
            const double s = smootherstep((e - kHandReleaseShare) / kHandLetGoShare);
            return {alpha0 * (1 - s), 0.24 * s, 1 - s};
        }
        default:
            return {0, 1, 0};
    }
}

size_t handPoseIndex(double closure, size_t n) {
    if (n == 0) return 0;
    const double i = std::round(clamp01(closure) * double(n - 1));
    if (!(i > 0)) return 0;
    return i >= double(n - 1) ? n - 1 : size_t(i);
}

Vec3 handPlacement(Vec3 pos, bool white, const PieceGripTarget& grip, double d, double c) {
    const double side = white ? -1 : 1;
    return {pos.X, pos.Y + side * (kHandBackFromAxis + 1.15 * d - 0.5 * grip.PieceWidth) - side * kHandGripSlide * c,
            pos.Z + (grip.Height + kHandAboveGrip + 0.5 * d + 0.3 * grip.PieceHeight) - kHandGripSlide * c};
}

DrawnHand describeHand(const Settings& s, const ChessGameState& game, const HandState& hand,
                       const ByKind<PieceGripTarget>& grips, double now) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    DrawnHand drawn;
    if (!s.ShowMovingHand || hand.PosesByKind.empty() || !game.Active) return drawn;
    if (game.Phase < GamePhase::HandReach || game.Phase > GamePhase::Move) return drawn;
    const int64_t id = game.Pending.PieceID;
    if (id < 0 || id >= int64_t(pieces.size()) || !pieces[size_t(id)].Alive) return drawn;
    const PieceInstance& piece = pieces[size_t(id)];

    const HandMotion m =
        handMotionForPhase(game.Phase, now - game.PhaseStart, game.Pending.CaptureID >= 0, double(s.HandOpacity) / 100);
    if (!(m.Alpha > 0.002)) return drawn;

    auto poses = hand.PosesByKind.find(piece.Kind);
    if (poses == hand.PosesByKind.end() || poses->second.empty()) return drawn;
    const PieceGripTarget& target = byKind(grips, piece.Kind);

    drawn.Shown = true;
    drawn.Alpha = m.Alpha;
    drawn.Approach = m.Approach;
    drawn.Closure = clamp01(m.Closure);
    drawn.White = piece.White;
    drawn.At = handPlacement(piece.Pos, piece.White, target, m.Approach, drawn.Closure);
    drawn.TurnDeg = piece.White ? 0 : 180;
    drawn.Pose = &poses->second[handPoseIndex(m.Closure, poses->second.size())];
    drawn.Triangles = &hand.Triangles;
    drawn.WristRim = &hand.WristRim;
    return drawn;
}

void drawMovingHandGL(const FrameDescription& frame) {
    const DrawnHand& hand = frame.Hand;
    if (!hand.Shown || !hand.Pose || !hand.Triangles || !hand.WristRim) return;
    const HandPose& pose = *hand.Pose;

    setupLightingGL(frame.Settings, frame.Now);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setHandMaterialGL(hand.White, hand.Alpha);

    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.Translated(hand.At.X, hand.At.Y, hand.At.Z);
    gl.Rotated(hand.TurnDeg, 0, 0, 1);
    gl.Rotated(-45, 1, 0, 0);
    const auto inPose = [&pose](int64_t k) { return k >= 0 && uint64_t(k) < pose.size(); };
    // The cap over the open wrist end: a fan from the rim's centre, each
    // triangle turned the way of the surface it closes.
    Vec3 rimCentre{0, 0, 0};
    size_t rimPoints = 0;
    for (const auto& e : *hand.WristRim) {
        if (!inPose(e[0]) || !inPose(e[1])) continue;
        rimCentre = rimCentre + pose[size_t(e[0])];
        ++rimPoints;
    }
    if (rimPoints > 0) rimCentre = rimCentre * (1.0 / double(rimPoints));
    // Sends one triangle, with its normal unless only the depth is drawn.
    const auto sendTriangle = [](const Triangle& t, bool lit) {
        if (lit) {
            const Vec3 n = faceNormal(t);
            if (dot(n, n) < 1e-12) return;  // degenerate
            glNormal(n.X, n.Y, n.Z);
        }
        glVertex(t.A.X, t.A.Y, t.A.Z);
        glVertex(t.B.X, t.B.Y, t.B.Z);
        glVertex(t.C.X, t.C.Y, t.C.Z);
    };
    const auto send = [&](bool lit) {
        gl.Begin(GL_TRIANGLES);
        for (const auto& tri : *hand.Triangles) {
            if (!inPose(tri[0]) || !inPose(tri[1]) || !inPose(tri[2])) continue;
            sendTriangle({pose[size_t(tri[0])], pose[size_t(tri[1])], pose[size_t(tri[2])]}, lit);
        }
        for (const auto& e : *hand.WristRim) {
            if (!inPose(e[0]) || !inPose(e[1])) continue;
            sendTriangle({pose[size_t(e[1])], pose[size_t(e[0])], rimCentre}, lit);
        }
        gl.End();
    };
    // A fading hand shows only its outer surface, not the fingers inside it.
    if (needsDepthFirst(hand.Alpha)) {
        beginDepthOnlyGL(true);
        send(false);
        endDepthOnlyGL(true);
    }
    send(true);
    gl.PopMatrix();
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
