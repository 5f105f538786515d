#pragma once
// The 32 pieces of the board, the per-kind meshes and grip targets, and the
// board frame: the geometry's state record and how it is built.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/settings.h"
#include "geometry/grip.h"
#include "geometry/mesh.h"

enum class PieceKind { Pawn, Rook, Knight, Bishop, Queen, King };

inline constexpr PieceKind kAllPieceKinds[] = {PieceKind::Pawn,   PieceKind::Rook,  PieceKind::Knight,
                                               PieceKind::Bishop, PieceKind::Queen, PieceKind::King};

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

struct PieceInstance {
    int64_t ID = 0;
    const ::Mesh* Mesh = nullptr;  // shared mesh of its kind, not owned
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

// The geometry's state. Pieces change while games are played; the per-kind
// tables and the board frame stay as buildScene made them.
struct SceneState {
    std::vector<PieceInstance> Pieces;
    std::unordered_map<PieceKind, Mesh> MeshByKind;
    std::unordered_map<PieceKind, PieceGripTarget> GripTargetByKind;
    std::vector<Segment> BoardFrameSegments;
    // Counts the buildScene calls: what was made from the meshes (their
    // display lists) compares it with the serial it was made for.
    uint64_t Serial = 0;
};

extern SceneState scene;

// Empties the record (no meshes, no pieces).
void resetSceneState();

// Ring size of the surfaces of revolution for a PolygonDetail value.
int sidesForDetail(PolygonDetailChoice polygonDetail);

std::vector<PieceSpec> standardPieceSpecs();
void resetStandardPieces();
std::vector<Segment> makeBoardFrame();
// The corners of the box that holds the board, its frame and the pieces
// standing on it (up to the king's height): what every view keeps in sight.
std::array<Vec3, 8> boardOutlinePoints();
// Builds the per-kind meshes (with their smoothed normals in the smoothed
// style) and grip targets and the board frame for the current settings. The
// pieces are placed when a game starts.
void buildScene();
