#pragma once
// How well the built-in hand's grip poses fit a piece kind, measured on the
// piece mesh: how deep the hand cuts into the piece, how far each fingertip
// and the thumb pad are from its surface, and where the thumb sits round it. Shared by the fit tests and the figures of the benchmarks.
#include <algorithm>
#include <cmath>
#include <limits>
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
          Grip(handHoldTarget(kind, measureUpperHalfGripTarget(&Piece))),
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

// Signed distance of a piece-frame point from the piece's surface: the
// distance to the nearest triangle, negative when the point is inside the
// solid (its winding number, the triangles' solid angles summed, is at least
// one half in size).
inline Vec3 closestPointOnTriangle(Vec3 p, const Triangle& t) {
    const Vec3 a = t.A, b = t.B, c = t.C;
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

inline double pieceWindingNumber(const Mesh& piece, Vec3 p) {
    double sum = 0;
    for (const Triangle& t : piece.Faces) {
        const Vec3 a = t.A - p, b = t.B - p, c = t.C - p;
        const double la = length(a), lb = length(b), lc = length(c);
        sum += 2 * std::atan2(dot(a, cross(b, c)), la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la);
    }
    return sum / (4 * std::numbers::pi);
}

inline double signedDistanceToPiece(const Mesh& piece, Vec3 p) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Triangle& t : piece.Faces) nearest = std::min(nearest, length(p - closestPointOnTriangle(p, t)));
    return std::fabs(pieceWindingNumber(piece, p)) >= 0.5 ? -nearest : nearest;
}

// The grip at closure 1 measured on the piece mesh itself.
struct HandFitFigures {
    double Distance[5] = {};   // thumb pad, fingertips 0..3: centres from their contact points
    double DeepestCut = 0;     // of any hand vertex into the piece (0 when none is inside)
    double TipGap[4] = {};     // of each fingertip: its nearest vertex's signed distance from the surface
    double ThumbGap = 0;       // of the thumb's end (rest x 0.4 on, the part that meets the piece), likewise
    double ThumbAround = 0;    // degrees round the piece's axis from the mean finger direction to the thumb pad
    double ThumbTipCentre = 0; // signed distance of the centre of the thumb's tip (rest x 0.48 on) from the surface
    double PadGap = 0;         // of the thumb's pad (rest x 0.48 on): its nearest vertex's signed distance
    double PalmGap = 0;        // of the palm (below the finger roots, above the wrist): its nearest vertex's
    double HighestContact = 0; // piece-frame height of the highest fingertip or thumb-pad centre
    double LowestFingertip = 0; // piece-frame height of the lowest fingertip centre
};

inline HandFitFigures measureHandFit(const HandFitPiece& piece, double closure) {
    const std::vector<Vec3>& handRest = builtInHandModel().Vertices;
    const std::vector<Vec3> rest = shortenedHandRest(handRest);
    const std::vector<Vec3> posed = handPoseVerticesForPiece(piece.Kind, piece.Grip, closure, piece.Envelope, handRest);
    const std::vector<Vec3> targets = piece.targets();
    HandFitFigures f;
    f.Distance[0] = length(thumbPadCentre(posed, rest).Point - targets[0]);
    for (int i = 0; i < 4; ++i) f.Distance[i + 1] = length(fingerTipCentre(posed, rest, i).Point - targets[size_t(i) + 1]);
    for (double& g : f.TipGap) g = std::numeric_limits<double>::infinity();
    f.ThumbGap = f.PadGap = f.PalmGap = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < posed.size(); ++i) {
        const Vec3 r = rest[i];
        const double gap = signedDistanceToPiece(piece.Piece, piece.inPiece(posed[i]));
        f.DeepestCut = std::max(f.DeepestCut, -gap);
        const int finger = handFingerOf(r);
        if (finger >= 0 && r.Y >= 0.78) f.TipGap[finger] = std::min(f.TipGap[finger], gap);
        if (isHandThumbVertex(r) && r.X >= 0.4) f.ThumbGap = std::min(f.ThumbGap, gap);
        if (isHandThumbVertex(r) && r.X >= 0.48) f.PadGap = std::min(f.PadGap, gap);
        if (finger < 0 && !isHandThumbVertex(r) && r.Y > -0.25 && r.Y < 0.18) f.PalmGap = std::min(f.PalmGap, gap);
    }
    f.HighestContact = piece.inPiece(thumbPadCentre(posed, rest).Point).Z;
    f.LowestFingertip = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const double z = piece.inPiece(fingerTipCentre(posed, rest, i).Point).Z;
        f.HighestContact = std::max(f.HighestContact, z);
        f.LowestFingertip = std::min(f.LowestFingertip, z);
    }
    // Directions round the axis (piece frame) of the fingertips and the pad.
    Vec3 fingers;
    for (int i = 0; i < 4; ++i) {
        const Vec3 q = piece.inPiece(fingerTipCentre(posed, rest, i).Point);
        fingers = fingers + normalize(Vec3{q.X, q.Y, 0});
    }
    const Vec3 pad = piece.inPiece(thumbPadCentre(posed, rest).Point);
    f.ThumbTipCentre = signedDistanceToPiece(piece.Piece, pad);
    const Vec3 thumb = normalize(Vec3{pad.X, pad.Y, 0});
    f.ThumbAround = std::acos(std::clamp(dot(normalize(fingers), thumb), -1.0, 1.0)) * 180 / std::numbers::pi;
    return f;
}

// Triangles of the hand whose face turns over between two poses next to each
// other (closures 1/32 apart) on the way from closure 0 to 1: a face that only
// turns with its digit turns by a few degrees per step, one pushed inside out
// reverses.
inline int flippedHandTriangles(const HandFitPiece& piece) {
    const HandModel& hand = builtInHandModel();
    std::vector<Vec3> before;
    int flipped = 0;
    for (int i = 0; i <= 32; ++i) {
        const std::vector<Vec3> posed = handPoseVerticesForPiece(piece.Kind, piece.Grip, i / 32.0, piece.Envelope, hand.Vertices);
        if (!before.empty())
            for (const auto& t : hand.Triangles) {
                const Vec3 n0 = cross(before[size_t(t[1])] - before[size_t(t[0])], before[size_t(t[2])] - before[size_t(t[0])]);
                const Vec3 n1 = cross(posed[size_t(t[1])] - posed[size_t(t[0])], posed[size_t(t[2])] - posed[size_t(t[0])]);
                if (dot(n0, n1) <= 0) ++flipped;
            }
        before = posed;
    }
    return flipped;
}

inline const std::vector<PieceKind>& handFitKinds() {
    static const std::vector<PieceKind> kinds(std::begin(kAllPieceKinds), std::end(kAllPieceKinds));
    return kinds;
}
