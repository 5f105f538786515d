// Properties of the built-in hand's grip poses around the six real pieces.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "geometry/scene.h"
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

// The closed grip on each real piece: the hand stays out of the piece, at
// least three fingertips and the thumb's end rest on its surface, the thumb's
// tip comes towards the surface instead of standing off it like a talon (the
// tip's centre within 0.16 of it; a straight thumb lying along the piece
// leaves it 0.15 to 0.22 out), and the thumb sits on the far side of the
// piece from the fingers. Prints the figures.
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
        EXPECT_LE(f.DeepestCut, 0.02);
        int resting = 0;
        for (double g : f.TipGap) resting += (g >= -0.02 && g <= 0.03) ? 1 : 0;
        EXPECT_GE(resting, 3) << "fingertips on the surface";
        EXPECT_GE(f.ThumbGap, -0.02);
        EXPECT_LE(f.ThumbGap, 0.04);
        EXPECT_LE(f.ThumbTipCentre, 0.16);
        EXPECT_GE(f.ThumbAround, 90);
        EXPECT_EQ(flipped, 0);
        EXPECT_GE(f.PalmGap, 0) << "the palm stays out of the piece";
        // The king is held round its crown: every fingertip and the thumb's
        // pad below the foot of the cross (the top of the king's profile).
        if (kind == PieceKind::King) { EXPECT_LT(f.HighestContact, kingProfile.back().Height); }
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
