#include "hand/hand_state.h"

#include "hand/hand_pose.h"

HandState handState;

void resetHandState() { handState = HandState{}; }

void buildHandPoses() {
    handState.PosesByKind.clear();
    for (const auto& [kind, mesh] : scene.MeshByKind) {
        auto grip = scene.GripTargetByKind.find(kind);
        handState.PosesByKind[kind] = makeHandPosesForPiece(
            kind, &mesh, 33, grip == scene.GripTargetByKind.end() ? PieceGripTarget{} : grip->second);
    }
    handState.Triangles = builtInHandModel().Triangles;
    handState.WristRim = openEdges(handState.Triangles);
}
