// The built-in hand tables as the pose fitting reads them, and the hand's
// state record: the grip poses of every kind.
#include "hand/hand_mesh.h"
#include "hand/hand_pose.h"

HandState handState;
std::unordered_map<PieceKind, std::vector<Mesh>>& handPoseMeshesByKind = handState.PoseMeshesByKind;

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

std::vector<Mesh> makeHandPoseMeshesForPiece(PieceKind kind, const Mesh* pieceMesh, int count,
                                             const PieceGripTarget& grip) {
    return makeHandPoseMeshesForPiece(kind, pieceMesh, count, grip, builtInHandModel());
}

void buildHandPoses() {
    handPoseMeshesByKind.clear();
    for (const auto& [kind, mesh] : pieceMeshByKind) {
        auto grip = gripTargetByKind.find(kind);
        handPoseMeshesByKind[kind] = makeHandPoseMeshesForPiece(
            kind, &mesh, 33, grip == gripTargetByKind.end() ? PieceGripTarget{} : grip->second);
    }
}
