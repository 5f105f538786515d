// The built-in hand tables as the pose fitting reads them, and the hand's
// state record: the grip poses of every kind.
#include "hand/hand_mesh.h"
#include "hand/hand_pose.h"

HandState handState;

void resetHandState() { handState = HandState{}; }

const HandModel& builtInHandModel() {
    static const HandModel model = [] {
        HandModel m;
        m.Vertices.assign(handMeshVertices, handMeshVertices + kHandMeshVertexCount);
        m.Triangles.reserve(kHandMeshTriangleCount);
        for (const auto& t : handMeshTriangles) m.Triangles.push_back({t[0], t[1], t[2]});
        return m;
    }();
    return model;
}

std::vector<HandPose> makeHandPosesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                            const PieceGripTarget& grip) {
    return makeHandPosesForPiece(kind, pieceMesh, count, grip, builtInHandModel());
}

void buildHandPoses() {
    handState.PosesByKind.clear();
    for (const auto& [kind, mesh] : scene.MeshByKind) {
        auto grip = scene.GripTargetByKind.find(kind);
        handState.PosesByKind[kind] = makeHandPosesForPiece(
            kind, &mesh, 33, grip == scene.GripTargetByKind.end() ? PieceGripTarget{} : grip->second);
    }
    handState.Triangles = builtInHandModel().Triangles;
}
