#pragma once
// The 32 pieces of the board, the per-kind meshes and the board frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/mesh.h"
#include "hand/grip.h"

struct PieceSpec {
    std::string Kind;
    bool White = false;
    int64_t File = 0;
    int64_t Rank = 0;
    double Rot = 0;
};

struct PieceInstance {
    int64_t ID = 0;
    const ::Mesh* Mesh = nullptr;  // shared mesh of its kind, not owned
    Vec3 Pos;
    double Rot = 0;
    bool White = false;
    std::string Kind;
    int64_t File = 0;
    int64_t Rank = 0;
    bool Alive = true;
};

// Process-wide scene state, built once by buildScene.
extern std::vector<PieceInstance> scenePieces;
extern std::unordered_map<std::string, Mesh> pieceMeshByKind;
extern std::unordered_map<std::string, PieceGripTarget> gripTargetByKind;
extern std::unordered_map<std::string, std::vector<Mesh>> handPoseMeshesByKind;
extern std::vector<Segment> boardFrameSegments;

// Ring size of the surfaces of revolution for a PolygonDetail value.
int sidesForDetail(int64_t polygonDetail);

std::vector<PieceSpec> standardPieceSpecs();
void resetStandardPieces();
std::vector<Segment> makeBoardFrame();
void buildScene();
