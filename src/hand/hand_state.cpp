/*
 * Fills the shared hand state from the scene's meshes and grip targets, so those must be in place
 * first.
 */
#include "hand/hand_state.h"

#include "hand/hand_pose.h"

HandState handState;

void resetHandState() { handState = HandState{}; }

void buildHandPoses() {
    handState.PosesByKind.clear();
    // 33 poses put entry i at closure i / 32, so entry 8 is 0.25.
    for (PieceKind kind : kAllPieceKinds)
        handState.PosesByKind[kind] = makeHandPosesForPiece(kind, &byKind(scene.MeshByKind, kind), 33,
                                                            handHoldTarget(kind, byKind(scene.GripTargetByKind, kind)));
    handState.Triangles = builtInHandModel().Triangles;
    // Reads the triangles just stored, so it must follow them.
    handState.WristRim = openEdges(handState.Triangles);
    handState.Arm = builtInHandArm();
}
