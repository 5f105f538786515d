// Properties of the built-in hand's grip poses around the six real pieces.
#include <gtest/gtest.h>

#include "geometry/scene.h"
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
        std::printf("%-6s closure 1: thumb %.4f, fingers %.4f %.4f %.4f %.4f from their targets; deepest cut: fingers %.4f, thumb %.4f, palm %.4f\n",
                    pieceKindName(kind), full.Distance[0], full.Distance[1], full.Distance[2], full.Distance[3], full.Distance[4],
                    full.DeepestFingerCut, full.DeepestThumbCut, full.DeepestPalmCut);
    }
}

// Every vertex the surface stop handles ends at or outside the stop radius.
TEST(HandFit, StoppedVerticesEndOutsideThePiece) {
    const std::vector<Vec3> rest = shortenedHandRest(builtInHandModel().Vertices);
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const HandFitPiece piece(kind);
        const std::vector<Vec3> posed =
            handPoseVerticesForPiece(kind, piece.Grip, 1, piece.Envelope, builtInHandModel().Vertices);
        int handled = 0;
        for (size_t i = 0; i < rest.size(); ++i) {
            const Vec3 r = rest[i];
            const bool thumb = isHandThumbVertex(r);
            if (!(thumb || r.Y > -0.02)) continue;
            if (handFingerOf(r) >= 0 && r.Y >= 0.56) continue;
            if (thumb && r.X >= 0.4) continue;
            const Vec3 q = piece.inPiece(posed[i]);
            const double R = radiusAt(piece.Envelope, q.X, q.Y, q.Z);
            if (R <= 0) continue;
            ++handled;
            EXPECT_GE(std::hypot(q.X, q.Y), R + 0.012 + 0.01 * piece.Grip.PieceWidth - 1e-9) << "vertex " << i;
        }
        EXPECT_GT(handled, 0);
    }
}

}  // namespace

namespace {

TEST(HandFit, SceneHolds33PosesOfTheWholeHandPerKind) {
    resetRunState();
    startRun();
    ASSERT_EQ(handPoseMeshesByKind.size(), 6u);
    for (PieceKind kind : handFitKinds()) {
        SCOPED_TRACE(kind);
        const std::vector<Mesh>& poses = handPoseMeshesByKind.at(kind);
        ASSERT_EQ(poses.size(), 33u);
        for (const Mesh& pose : poses) EXPECT_EQ(pose.Faces.size(), builtInHandModel().Triangles.size());
        // The grip is fitted to the kind's own piece and grip target.
        const PieceContactEnvelope e = makePieceContactEnvelope(&pieceMeshByKind.at(kind), 72, 48);
        const Mesh grip = makeHandPoseMeshForPiece(kind, gripTargetByKind.at(kind), 1, e, builtInHandModel());
        for (size_t f = 0; f < grip.Faces.size(); ++f) EXPECT_VEC_NEAR(poses.back().Faces[f].B, grip.Faces[f].B, 0);
    }
    resetRunState();
}

}  // namespace
