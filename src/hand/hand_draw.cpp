#include "hand/hand_draw.h"

#include <cmath>
#include <numbers>

#include "app/clamp.h"
#include "app/settings.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "hand/hand_pose.h"
#include "host/gl_api.h"
#include "pieces/lighting.h"

namespace {
// Opacity, approach and closure while the hand reaches in over a share e of
// the reach, closing from closeStart on.
HandMotion reaching(double e, double closeStart, double alpha0) {
    // At e = 0.36 with closeStart 0.36 the hand has its full alpha0, is half way in
    // (smootherstep(0.5) = 0.5) and just starts to close. The arguments run below 0 and above 1,
    // so this counts on smootherstep clamping them.
    return {alpha0 * smootherstep(e / 0.28), 1 - smootherstep(e / 0.72),
            smootherstep((e - closeStart) / (1 - closeStart))};
}

// One skin tone for both sides, warm and apart from the neutral greys of
// both piece colours, with a low, broad highlight.
void setHandMaterialGL(double alpha) {
    const float a = float(clamp01(alpha));
    const GLfloat base[4] = {kHandSkin[0], kHandSkin[1], kHandSkin[2], a};
    const GLfloat specular[4] = {kHandSkinSpecular, kHandSkinSpecular, kHandSkinSpecular, a};
    const GLfloat emission[4] = {0, 0, 0, a};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, base);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, kHandSkinShininess);
}

// The sleeve: a plain dark cloth, barely glossy.
void setSleeveMaterialGL(double alpha) {
    const float a = float(clamp01(alpha));
    const GLfloat base[4] = {kHandSleeve[0], kHandSleeve[1], kHandSleeve[2], a};
    const GLfloat specular[4] = {0.05f, 0.05f, 0.05f, a};
    const GLfloat emission[4] = {0, 0, 0, a};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, base);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 8);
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
            // Letting go: the fingers open over the first 40 %, the hand
            // draws back along its arm from 15 % on and fades over the last
            // 15 %, far out of the picture.
            const double u = clamp01((e - kHandReleaseShare) / kHandLetGoShare);
            return {alpha0 * (1 - smootherstep((u - 0.85) / 0.15)), 0, 1 - smootherstep(u / 0.4),
                    kHandExitReach * smootherstep((u - 0.15) / 0.85)};
        }
        default:
            return {0, 1, 0};
    }
}

size_t handPoseIndex(double closure, size_t n) {
    if (n == 0) return 0;
    const double i = std::round(clamp01(closure) * double(n - 1));
    // Written as a negation so that a NaN also gives pose 0 instead of reaching the cast.
    if (!(i > 0)) return 0;
    return i >= double(n - 1) ? n - 1 : size_t(i);
}

Vec3 handArmLine() {
    static const Vec3 line = rotatePointAroundX(builtInHandArm().Direction, {}, -std::numbers::pi / 4);
    return line;
}

Vec3 handPlacement(Vec3 pos, bool white, const PieceGripTarget& grip, double d, double c, double withdraw) {
    // At the grip the anchor; the open hand a slide back and up from it,
    // along its own length; approaching and withdrawing, further out along
    // the arm's line. Black's hand is White's turned half round.
    const double side = white ? 1 : -1;
    const Vec3 anchor = handGripAnchorLocal(grip);
    const double slide = kHandGripSlide * (1 - c);
    const Vec3 offset = Vec3{0, anchor.Y - slide, anchor.Z + slide} + handArmLine() * (kHandApproachReach * d + withdraw);
    return {pos.X + side * offset.X, pos.Y + side * offset.Y, pos.Z + offset.Z};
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
    const PieceGripTarget target = handHoldTarget(piece.Kind, byKind(grips, piece.Kind));

    drawn.Shown = true;
    drawn.Alpha = m.Alpha;
    drawn.Approach = m.Approach;
    drawn.Closure = clamp01(m.Closure);
    drawn.White = piece.White;
    drawn.At = handPlacement(piece.Pos, piece.White, target, m.Approach, drawn.Closure, m.Withdraw);
    drawn.TurnDeg = piece.White ? 0 : 180;
    drawn.Pose = &poses->second[handPoseIndex(m.Closure, poses->second.size())];
    drawn.Triangles = &hand.Triangles;
    drawn.WristRim = &hand.WristRim;
    drawn.ArmPoints = &hand.Arm.Vertices;
    drawn.ArmTriangles = &hand.Arm.Triangles;
    drawn.ArmSkinTriangles = hand.Arm.SkinTriangles;
    return drawn;
}

void drawMovingHandGL(const FrameDescription& frame) {
    const DrawnHand& hand = frame.Hand;
    if (!hand.Shown || !hand.Pose || !hand.Triangles || !hand.WristRim) return;
    const HandPose& pose = *hand.Pose;

    setupLightingGL(frame.Settings, frame.Now);
    // Blending only while the hand is see-through: an opaque hand and its
    // arm cover many pixels, and blending them at full opacity changes none.
    const bool seeThrough = needsDepthFirst(hand.Alpha);
    if (seeThrough) {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The hand (its wrist capped) and the arm are closed and wound inwards:
    // seen from outside their near side runs clockwise, so the far side is
    // what culling front faces leaves out. Two-sided lighting stays, for the
    // near side's faces are back faces.
    gl.CullFace(GL_FRONT);
    gl.Enable(GL_CULL_FACE);
    setHandMaterialGL(hand.Alpha);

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
    // The hand in this pose, with the cap over its wrist.
    const auto sendHand = [&](bool lit) {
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
    // The arm: the bare forearm in the hand's skin, then the sleeve in
    // its own colour.
    static const std::vector<Vec3> noPoints;
    static const std::vector<std::array<int64_t, 3>> noTriangles;
    const std::vector<Vec3>& armPoints = hand.ArmPoints ? *hand.ArmPoints : noPoints;
    const std::vector<std::array<int64_t, 3>>& arm = hand.ArmPoints && hand.ArmTriangles ? *hand.ArmTriangles : noTriangles;
    const auto inArm = [&armPoints](int64_t k) { return k >= 0 && uint64_t(k) < armPoints.size(); };
    const auto sendArm = [&](size_t from, size_t to, bool lit) {
        gl.Begin(GL_TRIANGLES);
        for (size_t k = from; k < to && k < arm.size(); ++k) {
            const auto& tri = arm[k];
            if (!inArm(tri[0]) || !inArm(tri[1]) || !inArm(tri[2])) continue;
            sendTriangle({armPoints[size_t(tri[0])], armPoints[size_t(tri[1])], armPoints[size_t(tri[2])]}, lit);
        }
        gl.End();
    };
    // Each pose is made into a list once, lit and for depth alone, and so
    // are the arm's skin and sleeve (the same in every pose); the sleeve's
    // material, which fades with the hand, is set outside them.
    const auto send = [&](bool lit) {
        const uint32_t way = lit ? 1 : 0;
        callCachedListGL(frame.SceneSerial, &pose, way, [&] { sendHand(lit); });
        if (arm.empty()) return;
        callCachedListGL(frame.SceneSerial, &armPoints, way, [&] { sendArm(0, hand.ArmSkinTriangles, lit); });
        if (arm.size() <= hand.ArmSkinTriangles) return;
        if (lit) setSleeveMaterialGL(hand.Alpha);
        callCachedListGL(frame.SceneSerial, &arm, way, [&] { sendArm(hand.ArmSkinTriangles, arm.size(), lit); });
    };
    // A fading hand shows only its outer surface, not the fingers inside it.
    if (needsDepthFirst(hand.Alpha)) {
        beginDepthOnlyGL(true);
        send(false);
        endDepthOnlyGL(true);
    }
    send(true);
    gl.PopMatrix();
    gl.Disable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
