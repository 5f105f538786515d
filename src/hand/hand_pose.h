#pragma once
// Bending the rest hand into grip poses for a piece kind: from the open hand
// (closure 0) to the hand holding the piece (closure 1). Poses are in the hand
// frame (rest coordinates after bending, times 1.5); the hand's drawing picks
// the pose nearest the current closure.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/mesh.h"
#include "geometry/grip.h"
#include "geometry/scene.h"
#include "hand/contact_envelope.h"
#include "hand/hand_model.h"

// How far closing the grip slides the hand forward and down, each way:
// 0.40425 along its length, at 45 degrees.
constexpr double kHandGripSlide = 0.28584791629466183;
// Where the hand frame's origin sits against the piece before that slide:
// this far from the piece's axis towards the hand's own side (less half the
// piece's width) and this far above the height its palm comes down to.
constexpr double kHandBackFromAxis = 0.36;
constexpr double kHandAnchorAboveTop = 0.37;

// Per-kind bend factors (m0..m5): knuckle, middle joint, end joint, thumb
// swing, thumb tuck, narrowing of the fingers.
std::array<double, 6> handGripMotion(PieceKind kind);
// Directions around the piece's axis (radians from +X towards +Y) where the
// thumb and fingers 0..3 touch it: {thumb, finger 0, 1, 2, 3}.
std::array<double, 5> pieceFingerContactAngles(PieceKind kind);
// Piece-frame point where the hand frame's origin sits when the hand grips
// (above the palm's height, grip.PieceHeight, by a fixed amount); a
// hand-frame point p is then at anchor + Rx(-45 degrees) p.
Vec3 handGripAnchorLocal(const PieceGripTarget& grip);
// The hand's grip target of a kind: the measured one with Height moved to
// where the fingers close on that kind and PieceHeight to the height the
// palm comes down to; the hand's poses and placement read this one.
PieceGripTarget handHoldTarget(PieceKind kind, const PieceGripTarget& measured);

Vec3 rotatePointAroundX(Vec3 p, Vec3 c, double angle);
Vec3 rotatePointAroundZ(Vec3 p, Vec3 c, double angle);
Vec3 rotatePointAroundAxis(Vec3 p, Vec3 c, Vec3 axis, double angle);

// Regions of the rest hand, decided from a vertex's rest x and y.
bool isHandThumbVertex(Vec3 rest);
// 0 (little finger) .. 3 (index finger), or -1 for thumb, palm and wrist.
int handFingerOf(Vec3 rest);

// The rest vertex bent by the joint angles of closure t (no scaling).
Vec3 deformAnatomicalHandVertexForPiece(PieceKind kind, Vec3 rest, double t);

// Hand-frame point just outside the piece's surface at direction theta and
// height h (piece frame), depth further out: where the centre of a digit
// whose surface lies depth from its centre rests.
Vec3 pieceSurfaceContactLocal(const PieceGripTarget& grip, double theta, double h,
                              const PieceContactEnvelope& envelope, double depth = 0);

// Mean posed point of the vertices whose rest point passes the band's test.
struct DigitCentre {
    bool Found = false;
    Vec3 Point;
};
DigitCentre fingerTipCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger);
DigitCentre fingerJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger,
                              double lo, double hi);
DigitCentre thumbPadCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest);
DigitCentre thumbJointCentre(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest);

// Turns the part of a finger beyond rest y = start about its joint centre so
// that the tip points further towards target (amount of the angle, at most
// maxAngle).
void rotateFingerSectionToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, int finger, double lo,
                               double hi, double start, Vec3 target, double amount, double maxAngle);
void rotateThumbToward(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, Vec3 target, double amount,
                       double maxAngle);

// From closure 0.4 on, steers the fingertips and the thumb's end onto their
// contact points on the piece: the fingers curl at their middle and end
// joints and turn at their roots, the thumb flexes its end joint and turns
// about its base joint.
void seatAnatomicalDigitTips(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, PieceKind kind,
                             const PieceGripTarget& grip, double t, const PieceContactEnvelope& envelope);
// From closure 0.35 on, moves each finger and the thumb, whole and rigidly,
// out along the piece's surface normal until it keeps clear of the piece's
// envelope; then each digit's end settles on the surface (drawn in a little
// when it hangs clear) and the thumb bends at its joint to press its end on
// the piece.
void liftDigitsOffPiece(std::vector<Vec3>& posed, const std::vector<Vec3>& rest, const PieceGripTarget& grip, double t,
                        const PieceContactEnvelope& envelope);
// From closure 0.35 on, pushes a point of the palm above the knuckle line or
// of the thumb's root (rest x below 0.4) that lies inside the piece out to
// just beyond its surface.
Vec3 stopDigitAtPieceSurface(const PieceGripTarget& grip, Vec3 posed, Vec3 rest, double t,
                             const PieceContactEnvelope& envelope);

// The posed points of every hand vertex for closure t (hand frame).
std::vector<Vec3> handPoseVerticesForPiece(PieceKind kind, const PieceGripTarget& grip, double t,
                                           const PieceContactEnvelope& envelope, const std::vector<Vec3>& handRest);
// The rest points with the wrist shortened, as the region tests read them.
std::vector<Vec3> shortenedHandRest(const std::vector<Vec3>& handRest);

// max(count, 3) poses of the hand around one piece, entry i for closure
// i / (n - 1).
std::vector<HandPose> makeHandPosesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                            const PieceGripTarget& grip, const HandModel& hand);
std::vector<HandPose> makeHandPosesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                            const PieceGripTarget& grip);

