// Properties of the built-in hand's grip poses around the six real pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>

#include "app/clamp.h"
#include "app/settings.h"
#include "chess/chess_state.h"
#include "geometry/scene.h"
#include "hand/hand_draw.h"
#include "hand/hand_state.h"
#include "saver/run.h"
#include "state_printers.h"
#include "hand_fit.h"
#include "hand_fixture.h"

namespace {

TEST(HandFit, DigitsCloseOnTheirContactPoints) {
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const HandFitPiece piece(kind);
        const HandFitFigures half = measureHandFit(piece, 0.4);
        const HandFitFigures full = measureHandFit(piece, 1);
        const char* digits[5] = {"thumb pad", "finger 0", "finger 1", "finger 2", "finger 3"};
        for (int d = 0; d < 5; ++d) EXPECT_LT(full.Distance[d], half.Distance[d]) << digits[d];
    }
}

// The closed grip on each real piece: the hand stays out of the piece, every
// fingertip and the thumb's end rest on its surface, the thumb's pad rests
// on it too (within 0.02: a straight end lying along a convex piece touches
// it short of the pad and holds the pad 0.04 to 0.08 off), its tip's centre
// within 0.16 (a straight thumb lying along the piece leaves it 0.15 to 0.22
// out), and the thumb sits on the far side of the piece from the fingers.
// Prints the figures.
TEST(HandFit, ClosedHandHoldsThePieceBetweenThumbAndFingers) {
    std::printf("| Kind | deepest cut | fingertip gaps 0-3 (- = inside) | thumb end gap | thumb pad gap | thumb tip centre gap | thumb round from the fingers | palm gap | highest contact | flipped triangles |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const HandFitPiece piece(kind);
        const HandFitFigures f = measureHandFit(piece, 1);
        const int flipped = flippedHandTriangles(piece);
        std::printf("| %s | %.3f | %+.3f %+.3f %+.3f %+.3f | %+.3f | %+.3f | %+.3f | %.0f deg | %+.3f | %.3f | %d |\n", pieceKindName(kind),
                    -f.DeepestCut, f.TipGap[0], f.TipGap[1], f.TipGap[2], f.TipGap[3], f.ThumbGap, f.PadGap, f.ThumbTipCentre,
                    f.ThumbAround, f.PalmGap, f.HighestContact, flipped);
        EXPECT_LE(f.DeepestCut, 0.01);
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(f.TipGap[i], -0.01) << "fingertip " << i;
            EXPECT_LE(f.TipGap[i], 0.03) << "fingertip " << i << " on the surface";
        }
        EXPECT_GE(f.ThumbGap, -0.02);
        EXPECT_LE(f.ThumbGap, 0.04);
        EXPECT_GE(f.PadGap, -0.01);
        EXPECT_LE(f.PadGap, 0.02) << "the thumb's pad on the surface";
        EXPECT_LE(f.ThumbTipCentre, 0.16);
        EXPECT_GE(f.ThumbAround, 120);
        EXPECT_EQ(flipped, 0);
        EXPECT_GE(f.PalmGap, 0) << "the palm stays out of the piece";
        EXPECT_LE(f.PalmGap, 0.05) << "the palm comes down over the top";
        // The king is held round its crown: every fingertip and the thumb's
        // pad below the foot of the cross (the top of the king's profile).
        if (kind == PieceKind::King) { EXPECT_LT(f.HighestContact, kingProfile.back().Height); }
        // The pawn is pinched at its neck, under the head: the fingers curl
        // in under the palm rather than reaching down its body to the foot.
        if (kind == PieceKind::Pawn) {
            EXPECT_GT(f.LowestFingertip, 0.5 * pawnProfile.back().Height) << "the fingertips round the pawn's neck";
            EXPECT_LT(f.HighestContact, pawnProfile.back().Height);
        }
    }
}

// Up to closure 0.35 a pose is the bent hand alone: nothing is fitted to
// the piece yet.
TEST(HandFit, PosesUpToClosure035AreTheBentHand) {
    const HandModel& hand = builtInHandModel();
    const std::vector<Vec3> rest = shortenedHandRest(hand.Vertices);
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const HandFitPiece piece(kind);
        const std::vector<HandPose> poses = makeHandPosesForPiece(kind, &piece.Piece, 33, piece.Grip, hand);
        for (size_t i = 0; i < poses.size() && double(i) / 32 <= 0.35; ++i)
            for (size_t v = 0; v < rest.size(); ++v)
                ASSERT_EQ(poses[i][v], deformAnatomicalHandVertexForPiece(kind, rest[v], double(i) / 32) * 1.5)
                    << "pose " << i << " vertex " << v;
        size_t moved = 0;  // pose 12, closure 0.375, is fitted
        for (size_t v = 0; v < rest.size(); ++v)
            moved += poses[12][v] == deformAnatomicalHandVertexForPiece(kind, rest[v], 12.0 / 32) * 1.5 ? 0 : 1;
        EXPECT_GT(moved, 0u);
    }
}

// After the surface stop, every digit beyond its root and every palm vertex
// above the knuckle line lies outside the piece's envelope: the digits (moved
// whole) just outside it, the palm (pushed out point by point) with the
// stop's clearance.
TEST(HandFit, StoppedPartsEndOutsideThePiece) {
    const std::vector<Vec3> rest = shortenedHandRest(builtInHandModel().Vertices);
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const HandFitPiece piece(kind);
        const std::vector<Vec3> posed =
            handPoseVerticesForPiece(kind, piece.Grip, 1, piece.Envelope, builtInHandModel().Vertices);
        int checked = 0;
        for (size_t i = 0; i < rest.size(); ++i) {
            const Vec3 r = rest[i];
            const bool thumb = isHandThumbVertex(r), finger = handFingerOf(r) >= 0;
            double clearance = 0.012 + 0.01 * piece.Grip.PieceWidth;
            if (thumb || finger) {
                if ((thumb && r.X < 0.4) || (finger && r.Y < 0.28)) continue;  // where the moves blend in
                clearance = 0.004;
            } else if (!(r.Y > -0.02)) {
                continue;
            }
            const Vec3 q = piece.inPiece(posed[i]);
            // A resting digit reads the envelope one cell each way, the palm two.
            const double R = thumb || finger ? surfaceRadiusNear(piece.Envelope, q.X, q.Y, q.Z) : radiusAt(piece.Envelope, q.X, q.Y, q.Z);
            if (R <= 0) continue;
            ++checked;
            EXPECT_GE(std::hypot(q.X, q.Y), R + clearance - 1e-6) << "vertex " << i;
        }
        EXPECT_GT(checked, 100);
    }
}

}  // namespace

namespace {

TEST(HandFit, PosesAreBuiltOnlyWhenTheHandIsShown) {
    resetRunState();
    startRun();
    EXPECT_TRUE(handState.PosesByKind.empty()) << "the hand is off by default";
    EXPECT_TRUE(handState.Triangles.empty());

    resetRunState();
    currentSettings.ShowMovingHand = true;
    startRun();
    ASSERT_EQ(handState.PosesByKind.size(), 6u);
    EXPECT_EQ(handState.Triangles, builtInHandModel().Triangles);
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const std::vector<HandPose>& poses = handState.PosesByKind.at(kind);
        ASSERT_EQ(poses.size(), 33u);
        for (const HandPose& pose : poses) EXPECT_EQ(pose.size(), builtInHandModel().Vertices.size());
        // The grip is fitted to the kind's own piece and grip target.
        const PieceContactEnvelope e = makePieceContactEnvelope(&byKind(scene.MeshByKind, kind), 72, 48);
        EXPECT_EQ(poses.back(), handPoseVerticesForPiece(kind, handHoldTarget(kind, byKind(scene.GripTargetByKind, kind)), 1, e, builtInHandModel().Vertices));
    }
    resetRunState();
}

}  // namespace

namespace {

// Whether segment pq meets triangle t (Moller-Trumbore, ends included).
bool segmentMeetsTriangle(Vec3 p, Vec3 q, const Triangle& t) {
    const Vec3 d = q - p, e1 = t.B - t.A, e2 = t.C - t.A;
    const Vec3 h = cross(d, e2);
    const double det = dot(e1, h);
    if (std::fabs(det) < 1e-14) return false;  // parallel to the plane
    const double inv = 1 / det;
    const Vec3 s = p - t.A;
    const double u = dot(s, h) * inv;
    if (u < 0 || u > 1) return false;
    const Vec3 qv = cross(s, e1);
    const double v = dot(d, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    const double along = dot(e2, qv) * inv;
    return along >= 0 && along <= 1;
}

// Two triangles that cross: an edge of one passes through the other.
bool trianglesMeet(const Triangle& a, const Triangle& b) {
    const Vec3 ea[3][2] = {{a.A, a.B}, {a.B, a.C}, {a.C, a.A}}, eb[3][2] = {{b.A, b.B}, {b.B, b.C}, {b.C, b.A}};
    for (const auto& e : ea)
        if (segmentMeetsTriangle(e[0], e[1], b)) return true;
    for (const auto& e : eb)
        if (segmentMeetsTriangle(e[0], e[1], a)) return true;
    return false;
}

struct Box {
    Vec3 Lo{1e9, 1e9, 1e9}, Hi{-1e9, -1e9, -1e9};
    void add(Vec3 p) {
        Lo = {std::min(Lo.X, p.X), std::min(Lo.Y, p.Y), std::min(Lo.Z, p.Z)};
        Hi = {std::max(Hi.X, p.X), std::max(Hi.Y, p.Y), std::max(Hi.Z, p.Z)};
    }
    bool meets(const Box& o) const {
        return Lo.X <= o.Hi.X && o.Lo.X <= Hi.X && Lo.Y <= o.Hi.Y && o.Lo.Y <= Hi.Y && Lo.Z <= o.Hi.Z && o.Lo.Z <= Hi.Z;
    }
};

Box boxOf(const Triangle& t) {
    Box b;
    for (Vec3 p : {t.A, t.B, t.C}) b.add(p);
    return b;
}

// The hand and its arm where the drawing puts them `elapsed` seconds into a
// phase of a white piece's move from the origin, as triangles in the piece's
// frame (the wrist closed by a fan), or none while the hand does not show.
std::vector<Triangle> drawnHandTriangles(const std::vector<HandPose>& poses, const PieceGripTarget& grip, GamePhase phase,
                                         double elapsed, bool capture) {
    const HandMotion m = handMotionForPhase(phase, elapsed, capture, 1);
    if (!(m.Alpha > 0.002)) return {};
    const HandPose& pose = poses[handPoseIndex(m.Closure, poses.size())];
    const Vec3 at = handPlacement({}, true, grip, m.Approach, clamp01(m.Closure), m.Withdraw);
    const auto place = [&](Vec3 p) { return rotatePointAroundX(p, {}, -std::numbers::pi / 4) + at; };
    const HandModel& hand = builtInHandModel();
    std::vector<Triangle> out;
    for (const auto& t : hand.Triangles) out.push_back({place(pose[size_t(t[0])]), place(pose[size_t(t[1])]), place(pose[size_t(t[2])])});
    const auto rim = openEdges(hand.Triangles);
    Vec3 centre;
    for (const auto& e : rim) centre = centre + pose[size_t(e[0])] * (1.0 / double(rim.size()));
    for (const auto& e : rim) out.push_back({place(pose[size_t(e[1])]), place(pose[size_t(e[0])]), place(centre)});
    const HandArm& arm = builtInHandArm();
    for (const auto& t : arm.Triangles)
        out.push_back({place(arm.Vertices[size_t(t[0])]), place(arm.Vertices[size_t(t[1])]), place(arm.Vertices[size_t(t[2])])});
    return out;
}

// The king's cross stays outside the hand all through a move: no triangle of
// the hand or its arm passes through a triangle of the cross (the faces the
// king's mesh adds to its turned body), and no corner of the cross lies
// inside the closed hand, while the hand reaches in, holds the king through
// a capture, carries it and lets go.
TEST(HandFit, KingsCrossStaysOutsideTheHandThroughAMove) {
    const HandFitPiece king(PieceKind::King);
    const size_t body = makeRevolvedMesh(kingProfile, 10).Faces.size();
    ASSERT_GT(king.Piece.Faces.size(), body);
    const std::vector<Triangle> cross(king.Piece.Faces.begin() + std::ptrdiff_t(body), king.Piece.Faces.end());
    Box crossBox;
    for (const Triangle& t : cross) crossBox.add(t.A), crossBox.add(t.B), crossBox.add(t.C);
    const std::vector<HandPose> poses = makeHandPosesForPiece(PieceKind::King, &king.Piece, 33, king.Grip);
    const HandModel& hand = builtInHandModel();
    const size_t handAndCap = hand.Triangles.size() + openEdges(hand.Triangles).size();

    struct Stage {
        const char* Name;
        GamePhase Phase;
        double Length;
        bool Capture;
    };
    const Stage stages[] = {{"reach before a capture", GamePhase::HandReach, kHandReachSec, true},
                            {"capture glow", GamePhase::CaptureGlow, 0.5, true},
                            {"quiet move", GamePhase::Move, kMoveSecWithHand, false},
                            {"move after a capture", GamePhase::Move, kMoveSecWithHand, true}};
    int shown = 0;
    for (const Stage& stage : stages) {
        for (int k = 0; k <= 80; ++k) {
            const double elapsed = stage.Length * k / 80;
            const std::vector<Triangle> drawn = drawnHandTriangles(poses, king.Grip, stage.Phase, elapsed, stage.Capture);
            if (drawn.empty()) continue;
            ++shown;
            int crossing = 0;
            for (const Triangle& h : drawn) {
                if (!boxOf(h).meets(crossBox)) continue;
                for (const Triangle& c : cross) crossing += trianglesMeet(h, c) ? 1 : 0;
            }
            EXPECT_EQ(crossing, 0) << stage.Name << " at " << elapsed << " s";
            Mesh closed;
            closed.Faces.assign(drawn.begin(), drawn.begin() + std::ptrdiff_t(handAndCap));
            int inside = 0;
            for (const Triangle& c : cross)
                for (Vec3 p : {c.A, c.B, c.C}) inside += std::fabs(pieceWindingNumber(closed, p)) >= 0.5 ? 1 : 0;
            EXPECT_EQ(inside, 0) << stage.Name << " at " << elapsed << " s";
        }
    }
    EXPECT_GT(shown, 250);
}

// The check itself: a king's cross moved down into the closed hand is
// found, by its triangles crossing the hand's.
TEST(HandFit, CrossCheckFindsACrossThroughTheHand) {
    const HandFitPiece king(PieceKind::King);
    const std::vector<HandPose> poses = makeHandPosesForPiece(PieceKind::King, &king.Piece, 33, king.Grip);
    const std::vector<Triangle> drawn = drawnHandTriangles(poses, king.Grip, GamePhase::CaptureGlow, 0, true);
    const Vec3 pad = king.inPiece(thumbPadCentre(poses.back(), shortenedHandRest(builtInHandModel().Vertices)).Point);
    // A bar from the pad towards the fingers, through the hand's inside.
    const Vec3 mid = king.inPiece(fingerTipCentre(poses.back(), shortenedHandRest(builtInHandModel().Vertices), 2).Point);
    const Triangle bar{pad + Vec3{0, 0, 0.3}, mid + Vec3{0, 0, 0.3}, (pad + mid) * 0.5 + Vec3{0, 0, -0.2}};
    int crossing = 0;
    for (const Triangle& h : drawn) crossing += trianglesMeet(h, bar) ? 1 : 0;
    EXPECT_GT(crossing, 0);
}

}  // namespace
