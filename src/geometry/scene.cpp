#include "geometry/scene.h"

std::vector<PieceInstance> scenePieces;
std::unordered_map<std::string, Mesh> pieceMeshByKind;
std::unordered_map<std::string, PieceGripTarget> gripTargetByKind;
std::unordered_map<std::string, std::vector<Mesh>> handPoseMeshesByKind;
std::vector<Segment> boardFrameSegments;

int sidesForDetail(int64_t polygonDetail) { return polygonDetail == 0 ? 8 : polygonDetail == 2 ? 15 : 10; }
std::vector<PieceSpec> standardPieceSpecs() { return {}; }
void resetStandardPieces() {}
std::vector<Segment> makeBoardFrame() { return {}; }
void buildScene() {}
