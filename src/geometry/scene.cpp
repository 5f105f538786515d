/*
 * Turns settings into a ring size, the ring size into one mesh per kind, and stores these in the
 * global scene record with the board's frame, slab and grip targets; buildScene does the storing.
 * Starting placements take a separate path that doesn't touch the record: standardPieceSpecs lists
 * what stands where, and standardPieces gives each entry a position and an ID. The lookups by kind
 * hand out pointers into the record they are given, so such a pointer is good for no longer than
 * that record.
 */
#include "geometry/scene.h"

#include <numbers>

#include "app/settings.h"
#include "geometry/line_sides.h"
#include "geometry/pieces.h"
#include "geometry/revolved.h"
#include "geometry/smooth_normals.h"

SceneState scene;

// Serial returns to 0 with the rest, so the next buildScene numbers its result 1 again.
void resetSceneState() { scene = SceneState{}; }

const Mesh* pieceMesh(const SceneState& geometry, PieceKind kind) {
    const Mesh& mesh = byKind(geometry.MeshByKind, kind);
    // A mesh that has segments but no faces still counts as built; null needs both lists empty.
    return mesh.Faces.empty() && mesh.Segments.empty() ? nullptr : &mesh;
}

SceneOptions sceneOptions(const Settings& settings) {
    // Filled by position, so the order here must follow the fields of SceneOptions.
    return {settings.PolygonDetail, settings.ShadingStyle, settings.SmoothingAmount};
}

const char* pieceKindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Pawn: return "Pawn";
        case PieceKind::Rook: return "Rook";
        case PieceKind::Knight: return "Knight";
        case PieceKind::Bishop: return "Bishop";
        case PieceKind::Queen: return "Queen";
        case PieceKind::King: return "King";
    }
    // Reached by a value outside the enum; the cases cover every kind.
    return "";
}

// Compares with the names pieceKindName gives, so the two directions can't drift apart. The match
// is case-sensitive: "pawn" finds nothing.
std::optional<PieceKind> pieceKindFromName(std::string_view name) {
    for (PieceKind kind : kAllPieceKinds) {
        if (name == pieceKindName(kind)) return kind;
    }
    return std::nullopt;
}

Vec3 squarePosition(int64_t square) {
    // Remainder and quotient are taken as integers before the cast, which makes them whole files
    // and ranks; the 3.5 then centres the board on the origin. Square 12 is file 4, rank 1, and
    // lands at x = 0.5, y = -2.5. Expects 0 to 63.
    return {static_cast<double>(square % 8) - 3.5, static_cast<double>(square / 8) - 3.5, kPieceZ};
}

int sidesForDetail(PolygonDetailChoice polygonDetail) {
    switch (polygonDetail) {
        case PolygonDetailChoice::Low: return 8;
        // Medium leaves the switch for the shared return of 10, which a value outside the enum
        // gets too.
        case PolygonDetailChoice::Medium: break;
        case PolygonDetailChoice::High: return 15;
    }
    return 10;
}

std::vector<PieceSpec> standardPieceSpecs() {
    using enum PieceKind;
    // Indexed by file and used for both colours, so the queens face each other on file 3 and the
    // kings on file 4.
    static constexpr PieceKind backRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    // Half a turn in radians, given to the black pieces so that they face the opposite way to the
    // white ones.
    const double half = std::numbers::pi;
    std::vector<PieceSpec> placements;
    placements.reserve(32);
    // The order of these four loops fixes the piece IDs, since standardPieces numbers by index:
    // white back rank 0 to 7, white pawns 8 to 15, black pawns 16 to 23, black back rank 24 to 31.
    // The black king, for example, is 24 + 4 = 28.
    for (int64_t f = 0; f < 8; ++f) placements.push_back({backRank[f], true, f, 0, 0});
    for (int64_t f = 0; f < 8; ++f) placements.push_back({Pawn, true, f, 1, 0});
    for (int64_t f = 0; f < 8; ++f) placements.push_back({Pawn, false, f, 6, half});
    for (int64_t f = 0; f < 8; ++f) placements.push_back({backRank[f], false, f, 7, half});
    return placements;
}

std::vector<PieceInstance> standardPieces() {
    const std::vector<PieceSpec> placements = standardPieceSpecs();
    std::vector<PieceInstance> pieces;
    pieces.reserve(placements.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        const PieceSpec& s = placements[i];
        PieceInstance p;
        p.ID = static_cast<int64_t>(i);
        // Packs rank and file the way squarePosition unpacks them.
        p.Pos = squarePosition(s.Rank * 8 + s.File);
        p.Rot = s.Rot;
        p.White = s.White;
        p.Kind = s.Kind;
        p.File = s.File;
        p.Rank = s.Rank;
        p.Alive = true;
        pieces.push_back(p);
    }
    return pieces;
}

namespace {
// The board frame: the squares' edge with its lower edge, and a rim just
// outside and above it.
constexpr double kFrameBottom = -0.22;
constexpr double kFrameRim = 4.12;
constexpr double kFrameRimHeight = 0.035;
}  // namespace

std::array<Vec3, 8> boardOutlinePoints() {
    std::array<Vec3, 8> points;
    // Two x signs, two y signs and two points each bring i to exactly 8, the size of the array.
    size_t i = 0;
    // Below, the frame's rim; above, the squares' edge at the height of the
    // tallest piece (no piece reaches beyond the squares).
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0}) {
            points[i++] = {x * kFrameRim, y * kFrameRim, kFrameBottom};
            points[i++] = {x * kBoardHalfSide, y * kBoardHalfSide, kKingTopZ};
        }
    return points;
}

std::vector<Segment> makeBoardFrame() {
    constexpr double h = kBoardHalfSide;
    const double cx[4] = {-h, h, h, -h};
    const double cy[4] = {-h, -h, h, h};
    constexpr double bottom = kFrameBottom;
    constexpr double rim = kFrameRim;
    constexpr double rimHeight = kFrameRimHeight;
    std::vector<Segment> segs;
    // Three segments per corner in the first loop and one in the second: 4 * 3 + 4 = 16.
    segs.reserve(16);
    for (int k = 0; k < 4; ++k) {
        // The corner after k, wrapping from 3 to 0 so that the outline closes.
        int n = (k + 1) % 4;
        segs.push_back({{cx[k], cy[k], 0}, {cx[n], cy[n], 0}});
        segs.push_back({{cx[k], cy[k], bottom}, {cx[n], cy[n], bottom}});
        segs.push_back({{cx[k], cy[k], 0}, {cx[k], cy[k], bottom}});
    }
    // Scales a corner of the squares out to the rim: 4.12 / 4 = 1.03, and 4 * 1.03 = 4.12.
    const double s = rim / h;
    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        segs.push_back({{cx[k] * s, cy[k] * s, rimHeight}, {cx[n] * s, cy[n] * s, rimHeight}});
    }
    return segs;
}

Mesh makeBoardSlab() {
    constexpr double h = kBoardHalfSide, rim = kFrameRim, top = kFrameRimHeight, bottom = kFrameBottom;
    Mesh slab;
    // One quad per edge of each band, its corners counter-clockwise seen
    // from the side its face turns to.
    const auto quad = [&slab](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        // Splits along the diagonal a to c; both triangles keep the quad's turning direction, so
        // they face the same way.
        slab.Faces.push_back({a, b, c});
        slab.Faces.push_back({a, c, d});
    };
    // Unit corners, counter-clockwise from above, scaled by h or rim below. The corner order of
    // each quad relies on this direction; reversing it would turn the faces round.
    const double cx[4] = {-1, 1, 1, -1};
    const double cy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        // The rim's top, between the squares' edge and the frame's rim.
        quad({cx[k] * h, cy[k] * h, top}, {cx[k] * rim, cy[k] * rim, top}, {cx[n] * rim, cy[n] * rim, top},
             {cx[n] * h, cy[n] * h, top});
        // The step from the squares up to the rim, facing the board's middle.
        quad({cx[k] * h, cy[k] * h, 0}, {cx[k] * h, cy[k] * h, top}, {cx[n] * h, cy[n] * h, top},
             {cx[n] * h, cy[n] * h, 0});
        // The side, from the rim down to the foot, facing away.
        quad({cx[k] * rim, cy[k] * rim, bottom}, {cx[n] * rim, cy[n] * rim, bottom}, {cx[n] * rim, cy[n] * rim, top},
             {cx[k] * rim, cy[k] * rim, top});
    }
    return slab;
}

// A kind without an assignment here would keep an empty mesh, so a new PieceKind needs its own
// line.
ByKind<Mesh> makePieceMeshes(int sides) {
    ByKind<Mesh> meshes;
    byKind(meshes, PieceKind::Pawn) = makeRevolvedMesh(pawnProfile, sides);
    byKind(meshes, PieceKind::Rook) = makeRookMesh(sides);
    byKind(meshes, PieceKind::Knight) = makeKnightMesh(sides);
    byKind(meshes, PieceKind::Bishop) = makeBishopMesh(sides);
    byKind(meshes, PieceKind::Queen) = makeQueenMesh(sides);
    byKind(meshes, PieceKind::King) = makeKingMesh(sides);
    // Every kind is closed (the knight's head ends inside its pedestal, the
    // rook's turrets are closed boxes standing in its top).
    for (Mesh& mesh : meshes) mesh.Closed = true;
    return meshes;
}

const Mesh* pieceShadowMesh(const SceneState& geometry, PieceKind kind) {
    const Mesh& shadow = byKind(geometry.ShadowMeshByKind, kind);
    // Tests faces alone, because a shadow is cast from triangles. The result can still be null
    // when the kind has no mesh of its own either.
    return shadow.Faces.empty() ? pieceMesh(geometry, kind) : &shadow;
}

void buildScene(const SceneOptions& options) {
    scene.BoardFrameSegments = makeBoardFrame();
    scene.BoardSlab = makeBoardSlab();
    ByKind<Mesh> meshes = makePieceMeshes(sidesForDetail(options.PolygonDetail));
    for (Mesh& mesh : meshes) mesh.Sides = makeLineSides(mesh);
    // Uses the Low ring size whatever the options say: at High the drawn rings have 15 corners and
    // these have 8. They get no line sides or shading normals.
    scene.ShadowMeshByKind = makePieceMeshes(sidesForDetail(PolygonDetailChoice::Low));
    // The shading style and amount are fixed for a run.
    if (options.ShadingStyle == ShadingStyleChoice::Smoothed)
        for (Mesh& mesh : meshes) mesh.ShadingNormals = makeShadingNormals(mesh, options.SmoothingAmount);
    // The local table is moved from here, so the grip targets below have to be measured on the
    // meshes in scene.
    scene.MeshByKind = std::move(meshes);

    for (PieceKind kind : kAllPieceKinds)
        byKind(scene.GripTargetByKind, kind) = measureUpperHalfGripTarget(&byKind(scene.MeshByKind, kind));
    ++scene.Serial;
}
