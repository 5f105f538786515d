#pragma once
// The hand that carries the moving piece: its opacity, approach and closure
// from the game's phase, and its drawing at the piece.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/grip.h"
#include "geometry/mesh.h"
#include "geometry/scene.h"
#include "hand/hand_state.h"

struct HandMotion {
    double Alpha = 0;     // opacity
    double Approach = 1;  // 1 = far back and up, 0 = at the grip
    double Closure = 0;   // 0 = open, 1 = gripping
};

// The hand's motion `elapsed` seconds into a phase of a move (1 hand reach,
// 2 capture glow, 3 capture burst, 4 move); no hand (alpha 0) in any other
// phase. alpha0 is the full opacity.
HandMotion handMotionForPhase(GamePhase phase, double elapsed, bool capture, double alpha0);

// Index of the pose nearest closure c among n poses.
size_t handPoseIndex(double closure, size_t n);

// Where the hand frame's origin stands, in board coordinates, for a piece at
// pos: White's hand comes from -Y, Black's from +Y.
Vec3 handPlacement(Vec3 pos, bool white, const PieceGripTarget& grip, double approach, double closure);

// The hand of the pending move at game time `now`, if it shows: its motion,
// the pose nearest its closure among the kind's poses and where it stands.
DrawnHand describeHand(const Settings& s, const ChessGameState& game, const HandState& hand,
                       const ByKind<PieceGripTarget>& grips, double now);

// Draws the frame's hand, if it shows, with the camera view on the
// model-view stack; leaves blending and lighting off.
void drawMovingHandGL(const FrameDescription& frame);
