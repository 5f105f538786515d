#pragma once
// The 32 pieces of the board, the per-kind meshes and grip targets, and the
// board frame: the geometry's state record and how it is built.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "geometry/grip.h"
#include "geometry/mesh.h"

enum class PieceKind { Pawn, Rook, Knight, Bishop, Queen, King };

inline constexpr PieceKind kAllPieceKinds[] = {PieceKind::Pawn,   PieceKind::Rook,  PieceKind::Knight,
                                               PieceKind::Bishop, PieceKind::Queen, PieceKind::King};
inline constexpr size_t kPieceKindCount = std::size(kAllPieceKinds);

// A table with one entry per kind, in the order of PieceKind.
template <typename T>
using ByKind = std::array<T, kPieceKindCount>;

// The entry of a kind in a per-kind table.
template <typename T>
T& byKind(ByKind<T>& table, PieceKind kind) {
    return table[static_cast<size_t>(kind)];
}
template <typename T>
const T& byKind(const ByKind<T>& table, PieceKind kind) {
    return table[static_cast<size_t>(kind)];
}

// The text form of a kind: "Pawn", "Rook", "Knight", "Bishop", "Queen", "King".
const char* pieceKindName(PieceKind kind);
// The kind with that exact name, or nothing.
std::optional<PieceKind> pieceKindFromName(std::string_view name);

struct PieceSpec {
    PieceKind Kind = PieceKind::Pawn;
    bool White = false;
    int64_t File = 0;
    int64_t Rank = 0;
    double Rot = 0;
};

// One piece of the board. Its mesh is the one of its kind (pieceMesh).
struct PieceInstance {
    int64_t ID = 0;
    Vec3 Pos;
    double Rot = 0;
    bool White = false;
    PieceKind Kind = PieceKind::Pawn;
    int64_t File = 0;
    int64_t Rank = 0;
    bool Alive = true;
};

// Height of a piece's foot above the board.
constexpr double kPieceZ = 0.02;

// Where a piece standing on a square (rank * 8 + file) is placed.
Vec3 squarePosition(int64_t square);

// The geometry's state: the per-kind tables and the board frame, as
// buildScene made them. The pieces belong to the game (chess.Game.Pieces).
struct SceneState {
    ByKind<Mesh> MeshByKind;
    // The same pieces with the fewest facets, for their shadows: a shadow
    // shows only an outline, and costs what its triangles cost.
    ByKind<Mesh> ShadowMeshByKind;
    ByKind<PieceGripTarget> GripTargetByKind;  // the measuring fallbacks until built
    std::vector<Segment> BoardFrameSegments;
    // The board's slab as a solid (makeBoardSlab): the rim round the squares
    // and the sides down to the frame's foot.
    Mesh BoardSlab;
    // Counts the buildScene calls: what was made from the meshes (their
    // display lists) compares it with the serial it was made for.
    uint64_t Serial = 0;
};

extern SceneState scene;

// Empties the record (no meshes).
void resetSceneState();

// The mesh of a kind, or nothing while the kind has no mesh built.
const Mesh* pieceMesh(const SceneState& geometry, PieceKind kind);

// The piece meshes of every kind, with rings of `sides` corners.
ByKind<Mesh> makePieceMeshes(int sides);
// The mesh a kind's shadow is cast from: its shadow mesh, or its own mesh
// while it has none.
const Mesh* pieceShadowMesh(const SceneState& geometry, PieceKind kind);

// Ring size of the surfaces of revolution for a PolygonDetail value.
int sidesForDetail(PolygonDetailChoice polygonDetail);

std::vector<PieceSpec> standardPieceSpecs();
// The 32 pieces of standardPieceSpecs on their squares, alive; piece i has ID i.
std::vector<PieceInstance> standardPieces();
std::vector<Segment> makeBoardFrame();
// The solid that the frame's outline edges: a flat rim from the squares' edge
// out to the frame's rim, raised a little above the squares (with its inner
// step), and the four sides from the rim down to the frame's foot; every
// face turned outwards (up on the rim, away from the board on the sides,
// towards the squares on the step). No bottom: no view looks from below.
Mesh makeBoardSlab();

// Half the side of the squares' area: the board spans -4..4 in x and y.
constexpr double kBoardHalfSide = 4;
// The corners of the box that holds the board, its frame and the pieces
// standing on it (up to the king's height): what every view keeps in sight.
std::array<Vec3, 8> boardOutlinePoints();

// What the scene is built for; fixed for a run.
struct SceneOptions {
    PolygonDetailChoice PolygonDetail = PolygonDetailChoice::High;
    ShadingStyleChoice ShadingStyle = ShadingStyleChoice::Faceted;
    int64_t SmoothingAmount = 100;
};
SceneOptions sceneOptions(const Settings& settings);

// Builds the per-kind meshes (with their smoothed normals in the smoothed
// style), their grip targets and the board frame. The pieces are placed when
// a game starts.
void buildScene(const SceneOptions& options);
