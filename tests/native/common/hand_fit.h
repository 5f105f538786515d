#pragma once
// How well the built-in hand's grip poses fit a piece kind: the distance of
// every digit from its contact point and how deep any digit cuts into the
// piece. Shared by the fit tests and the figures of the benchmarks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/pieces.h"
#include "hand/hand_pose.h"

inline Mesh pieceMeshForKind(PieceKind kind, int sides = 10) {
    switch (kind) {
        case PieceKind::Rook:
            return makeRookMesh(sides);
        case PieceKind::Knight:
            return makeKnightMesh(sides);
        case PieceKind::Bishop:
            return makeBishopMesh(sides);
        case PieceKind::Queen:
            return makeQueenMesh(sides);
        case PieceKind::King:
            return makeKingMesh(sides);
        case PieceKind::Pawn:
            break;
    }
    return makeRevolvedMesh(pawnProfile, sides);
}

// One kind's piece, grip target and envelope, as the scene builds them.
struct HandFitPiece {
    PieceKind Kind;
    Mesh Piece;
    PieceGripTarget Grip;
    PieceContactEnvelope Envelope;

    explicit HandFitPiece(PieceKind kind)
        : Kind(kind),
          Piece(pieceMeshForKind(Kind)),
          Grip(measureUpperHalfGripTarget(&Piece)),
          Envelope(makePieceContactEnvelope(&Piece, 72, 48)) {}

    // Contact points in the hand frame: {thumb, finger 0..3}.
    std::vector<Vec3> targets() const {
        std::vector<Vec3> out;
        for (double a : pieceFingerContactAngles(Kind)) out.push_back(pieceSurfaceContactLocal(Grip, a, Grip.Height, Envelope));
        return out;
    }
    // Piece-frame point of a hand-frame point at the grip.
    Vec3 inPiece(Vec3 p) const { return rotatePointAroundX(p, {}, -std::numbers::pi / 4) + handGripAnchorLocal(Grip); }
};

struct HandFitFigures {
    double Distance[5] = {};  // thumb pad, fingertips 0..3: from their contact points
    double DeepestFingerCut = 0;  // of any finger vertex inside the piece's surface
    double DeepestThumbCut = 0;
    double DeepestPalmCut = 0;
};

inline HandFitFigures measureHandFit(const HandFitPiece& piece, double closure) {
    const std::vector<Vec3>& handRest = builtInHandModel().Vertices;
    const std::vector<Vec3> rest = shortenedHandRest(handRest);
    const std::vector<Vec3> posed = handPoseVerticesForPiece(piece.Kind, piece.Grip, closure, piece.Envelope, handRest);
    const std::vector<Vec3> targets = piece.targets();
    HandFitFigures f;
    f.Distance[0] = length(thumbPadCentre(posed, rest).Point - targets[0]);
    for (int i = 0; i < 4; ++i) f.Distance[i + 1] = length(fingerTipCentre(posed, rest, i).Point - targets[size_t(i) + 1]);
    for (size_t i = 0; i < posed.size(); ++i) {
        const Vec3 q = piece.inPiece(posed[i]);
        const double cut = radiusAt(piece.Envelope, q.X, q.Y, q.Z) - std::hypot(q.X, q.Y);
        double& deepest = handFingerOf(rest[i]) >= 0 ? f.DeepestFingerCut
                          : isHandThumbVertex(rest[i]) ? f.DeepestThumbCut
                                                       : f.DeepestPalmCut;
        deepest = std::max(deepest, cut);
    }
    return f;
}

inline const std::vector<PieceKind>& handFitKinds() {
    static const std::vector<PieceKind> kinds(std::begin(kAllPieceKinds), std::end(kAllPieceKinds));
    return kinds;
}
