#pragma once
// The hand's state record: the grip poses of every kind, made once per run.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/scene.h"
#include "hand/hand_model.h"

// The hand's state: the grip poses of every kind (closure i / 32 for entry
// i), the triangles they share, index triples into each pose, the rim of
// the open wrist end, which the drawing closes with a cap, and the arm.
struct HandState {
    std::unordered_map<PieceKind, std::vector<HandPose>> PosesByKind;
    std::vector<std::array<int64_t, 3>> Triangles;
    std::vector<std::array<int64_t, 2>> WristRim;
    HandArm Arm;
};

extern HandState handState;

// Empties the record (no poses).
void resetHandState();
// 33 poses of the built-in hand for every kind of the scene's meshes, each
// fitted to its piece and the hand's grip target of its kind (the scene must
// be built), the hand's triangles and its arm. startRun() calls it only when the hand is shown.
void buildHandPoses();
