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

// The hand's skin, the same for White's and Black's moves: ambient and
// diffuse colour, specular level and shininess.
constexpr float kHandSkin[3] = {0.86f, 0.70f, 0.60f};
constexpr float kHandSkinSpecular = 0.12f;
constexpr float kHandSkinShininess = 20;
// The sleeve's plain dark colour.
constexpr float kHandSleeve[3] = {0.17f, 0.19f, 0.26f};

struct HandMotion {
    double Alpha = 0;     // opacity
    double Approach = 1;  // 1 = far back and up, 0 = at the grip
    double Closure = 0;   // 0 = open, 1 = gripping
    double Withdraw = 0;  // how far the hand has drawn back and up along its arm's line
};

// How far the hand draws back along its arm's line after letting go: out of
// the picture from every camera distance, where it fades.
constexpr double kHandExitReach = 14;
// The line the built-in arm's sleeve leaves the picture along, in board
// directions for White's hand at the grip (Black's turned half round): back
// towards the mover's edge, up steeply and to the side of the arm. The hand
// comes in and draws back along it.
Vec3 handArmLine();
// How far along that line the hand starts its approach (approach 1).
constexpr double kHandApproachReach = 1.3;

// The hand's motion `elapsed` seconds into a phase of a move (1 hand reach,
// 2 capture glow, 3 capture burst, 4 move); no hand (alpha 0) in any other
// phase. alpha0 is the full opacity. After letting go the hand opens and
// draws back and up along its arm's line, keeping its opacity until it is out
// of the picture.
HandMotion handMotionForPhase(GamePhase phase, double elapsed, bool capture, double alpha0);

// Index of the pose nearest closure c among n poses.
size_t handPoseIndex(double closure, size_t n);

// Where the hand frame's origin stands, in board coordinates, for a piece at
// pos: White's hand comes from -Y, Black's from +Y. Closing slides it
// kHandGripSlide forward and down along its own length; approach (0..1) and
// withdraw (board units) move it back and up along its arm's line.
Vec3 handPlacement(Vec3 pos, bool white, const PieceGripTarget& grip, double approach, double closure,
                   double withdraw = 0);

// The hand of the pending move at game time `now`, if it shows: its motion,
// the pose nearest its closure among the kind's poses, its arm and where it
// stands (at the hand's grip target of the kind, handHoldTarget).
DrawnHand describeHand(const Settings& s, const ChessGameState& game, const HandState& hand,
                       const ByKind<PieceGripTarget>& grips, double now);

// Draws the frame's hand, if it shows, with the camera view on the
// model-view stack; leaves blending and lighting off.
void drawMovingHandGL(const FrameDescription& frame);
