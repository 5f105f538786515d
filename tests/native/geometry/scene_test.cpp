/*
 * Checks how a run sets up its pieces, meshes and board, mostly through the shared globals chess,
 * scene and currentSettings. The fixture resets run state around its tests, because startRun,
 * buildScene and initChessGame write to those globals and a leftover scene would spoil the checks
 * for null meshes. Tests without the fixture call functions that return fresh values: the standard
 * piece list, the board frame lines and the board slab. Settings reach the scene through
 * sceneOptions, so a changed detail level counts only after another buildScene.
 */
#include "geometry/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "saver/run.h"
#include "state_printers.h"
#include "mesh_checks.h"

namespace {

// Black's rotation is compared with this value exactly, without a tolerance.
const double pi = std::numbers::pi;

class SceneTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test independent of what ran before it and leaves nothing
    // behind for the next.
    void SetUp() override { resetRunState(); }
    void TearDown() override { resetRunState(); }
};

// One expected piece after the start; id doubles as the index into chess.Game.Pieces.
struct PlacementCase {
    int64_t id;
    std::string kind;
    bool white;
    Vec3 pos;
    double rot;
};

TEST_F(SceneTest, StandardPlacementAfterStart) {
    startRun();
    ASSERT_EQ(chess.Game.Pieces.size(), 32u);
    for (size_t i = 0; i < chess.Game.Pieces.size(); ++i) {
        // IDs match list positions at the start, which lets the cases below look a piece up by its
        // ID.
        EXPECT_EQ(chess.Game.Pieces[i].ID, static_cast<int64_t>(i));
        EXPECT_TRUE(chess.Game.Pieces[i].Alive);
    }
    // White's back rank has IDs 0 to 7 and its pawns 8 to 15; Black's pawns have 16 to 23 and its
    // back rank 24 to 31. ID 28 is therefore Black's piece on file 4.
    const std::vector<PlacementCase> cases = {
        {0, "Rook", true, {-3.5, -3.5, 0.02}, 0},   {1, "Knight", true, {-2.5, -3.5, 0.02}, 0},
        {3, "Queen", true, {-0.5, -3.5, 0.02}, 0},  {4, "King", true, {0.5, -3.5, 0.02}, 0},
        {8, "Pawn", true, {-3.5, -2.5, 0.02}, 0},   {15, "Pawn", true, {3.5, -2.5, 0.02}, 0},
        {16, "Pawn", false, {-3.5, 2.5, 0.02}, pi}, {26, "Bishop", false, {-1.5, 3.5, 0.02}, pi},
        {28, "King", false, {0.5, 3.5, 0.02}, pi},  {31, "Rook", false, {3.5, 3.5, 0.02}, pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("piece " + std::to_string(c.id));
        const PieceInstance& p = chess.Game.Pieces[static_cast<size_t>(c.id)];
        EXPECT_EQ(pieceKindName(p.Kind), c.kind);
        EXPECT_EQ(p.White, c.white);
        EXPECT_VEC_NEAR(p.Pos, c.pos, 1e-12);
        EXPECT_DOUBLE_EQ(p.Rot, c.rot);
        // Square centres lie at half units from -3.5 to 3.5, so adding 3.5 gives the index without
        // rounding: X = 0.5 is file 4.
        EXPECT_EQ(p.File, static_cast<int64_t>(c.pos.X + 3.5));
        EXPECT_EQ(p.Rank, static_cast<int64_t>(c.pos.Y + 3.5));
    }
}

TEST_F(SceneTest, EveryKindHasItsMeshAndMeasuredGrip) {
    EXPECT_EQ(pieceMesh(scene, PieceKind::Queen), nullptr) << "no mesh before the scene is built";
    startRun();
    chess.CapturedPieces[1].push_back(CapturedPieceDisplay{});  // rows must not outlive a new run
    startRun();
    for (PieceKind kind : kAllPieceKinds) {
        SCOPED_TRACE(pieceKindName(kind));
        const Mesh* mesh = pieceMesh(scene, kind);
        ASSERT_NE(mesh, nullptr);
        // The lookup hands out the address of the scene's own entry, not of a copy.
        EXPECT_EQ(mesh, &byKind(scene.MeshByKind, kind));
        EXPECT_FALSE(mesh->Faces.empty());
        // Measuring the same mesh again must reproduce the stored grip exactly, so no tolerance is
        // used.
        const PieceGripTarget measured = measureUpperHalfGripTarget(mesh);
        EXPECT_EQ(byKind(scene.GripTargetByKind, kind).PieceWidth, measured.PieceWidth);
        EXPECT_EQ(byKind(scene.GripTargetByKind, kind).Height, measured.Height);
    }
    // The kinds are told apart by their meshes.
    EXPECT_NE(pieceMesh(scene, PieceKind::Queen)->Faces.size(), pieceMesh(scene, PieceKind::King)->Faces.size());
    // The row filled before the second startRun must be empty again.
    EXPECT_TRUE(chess.CapturedPieces[0].empty());
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
}

TEST_F(SceneTest, PolygonDetailPicksTheRingSize) {
    const std::vector<std::pair<PolygonDetailChoice, int>> cases = {
        {PolygonDetailChoice::Low, 8}, {PolygonDetailChoice::Medium, 10}, {PolygonDetailChoice::High, 15}};
    for (const auto& [detail, sides] : cases) {
        SCOPED_TRACE("PolygonDetail " + std::to_string(static_cast<int64_t>(detail)));
        EXPECT_EQ(sidesForDetail(detail), sides);
        // The setting has to change before sceneOptions reads it for the build.
        currentSettings.PolygonDetail = detail;
        buildScene(sceneOptions(currentSettings));
        // The pawn: 9 ring circles and 9 bands of `sides` lines each.
        EXPECT_EQ(byKind(scene.MeshByKind, PieceKind::Pawn).Segments.size(), static_cast<size_t>(18 * sides));
        // The shadows are cast from the low-detail pieces, closed as the pieces are.
        for (PieceKind kind : kAllPieceKinds) {
            const Mesh* shadow = pieceShadowMesh(scene, kind);
            ASSERT_EQ(shadow, &byKind(scene.ShadowMeshByKind, kind));
            EXPECT_EQ(shadow->Closed, pieceMesh(scene, kind)->Closed);
            // Equality is allowed because at Low the piece itself has 8 sides, as its shadow mesh
            // does.
            EXPECT_LE(shadow->Faces.size(), pieceMesh(scene, kind)->Faces.size());
            if (kind == PieceKind::Pawn) EXPECT_EQ(shadow->Segments.size(), 18u * 8u);
        }
    }
    // Dropping the scene must make the lookup return null again, not leave it pointing at old
    // meshes.
    resetSceneState();
    EXPECT_EQ(pieceShadowMesh(scene, PieceKind::Pawn), nullptr) << "nothing before the scene is built";
}

TEST_F(SceneTest, NewGameRestoresPiecesAfterCapturesAndPromotions) {
    startRun();
    // A full copy, since the edits below change the live list in place.
    const std::vector<PieceInstance> before = chess.Game.Pieces;
    // Piece 12 is White's pawn on file 4. It becomes a queen on rank 7, so kind, square and
    // position all need restoring.
    PieceInstance& pawn = chess.Game.Pieces[12];
    pawn.Kind = PieceKind::Queen;
    pawn.File = 4;
    pawn.Rank = 7;
    pawn.Pos = {0.5, 3.5, 0.02};
    chess.Game.Pieces[28].Alive = false;
    // Only the position moves here, while File and Rank stay put, as for a piece away from its
    // square's centre.
    chess.Game.Pieces[3].Pos = {1.1, 0.3, 0.4};
    // Removing the last piece means a new game must rebuild the list, not just repair the entries
    // still in it.
    chess.Game.Pieces.pop_back();

    initChessGame(0);
    ASSERT_EQ(chess.Game.Pieces.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const PieceInstance& p = chess.Game.Pieces[i];
        const PieceInstance& b = before[i];
        EXPECT_EQ(p.ID, b.ID);
        EXPECT_EQ(p.Kind, b.Kind);
        EXPECT_EQ(p.White, b.White);
        EXPECT_EQ(p.File, b.File);
        EXPECT_EQ(p.Rank, b.Rank);
        EXPECT_VEC_NEAR(p.Pos, b.Pos, 0);
        EXPECT_EQ(p.Rot, b.Rot);
        EXPECT_TRUE(p.Alive);
    }
}

TEST(StandardPieceSpecs, BackRanksMirrorAndPawnsFillRanksTwoAndSeven) {
    std::vector<PieceSpec> placements = standardPieceSpecs();
    ASSERT_EQ(placements.size(), 32u);
    const std::vector<std::string> backRank = {"Rook", "Knight", "Bishop", "Queen", "King", "Bishop", "Knight", "Rook"};
    for (int64_t f = 0; f < 8; ++f) {
        // The list holds four blocks of eight, each in file order, so offsets 0, 8, 16 and 24 give
        // the four pieces standing on file f.
        const auto& w = placements[static_cast<size_t>(f)];
        const auto& wp = placements[static_cast<size_t>(8 + f)];
        const auto& bp = placements[static_cast<size_t>(16 + f)];
        const auto& b = placements[static_cast<size_t>(24 + f)];
        // Both sides are compared with the same row: the ranks mirror across the board, not by
        // rotation, and both queens stand on file 3.
        EXPECT_EQ(pieceKindName(w.Kind), backRank[static_cast<size_t>(f)]);
        EXPECT_EQ(pieceKindName(b.Kind), backRank[static_cast<size_t>(f)]);
        EXPECT_EQ(wp.Kind, PieceKind::Pawn);
        EXPECT_EQ(bp.Kind, PieceKind::Pawn);
        for (const PieceSpec* s : {&w, &wp, &bp, &b}) EXPECT_EQ(s->File, f);
        EXPECT_EQ(w.Rank, 0);
        EXPECT_EQ(wp.Rank, 1);
        EXPECT_EQ(bp.Rank, 6);
        EXPECT_EQ(b.Rank, 7);
        EXPECT_TRUE(w.White && wp.White);
        EXPECT_FALSE(b.White || bp.White);
        EXPECT_EQ(w.Rot, 0);
        EXPECT_EQ(bp.Rot, pi);
    }
}

TEST(BoardFrame, SixteenSegmentsInOrder) {
    std::vector<Segment> f = makeBoardFrame();
    ASSERT_EQ(f.size(), 16u);
    // Counter-clockwise from the low corner; the modulo below joins corner 3 back to corner 0.
    const Vec3 c[4] = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
    const Vec3 down{0, 0, -0.22};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("corner " + std::to_string(k));
        const Vec3 a = c[k], b = c[(k + 1) % 4];
        // Each corner owns three segments from index 3k: the upper edge to the next corner, the
        // lower edge beneath it, and the upright at the corner. The four rim lines follow from
        // index 12.
        EXPECT_VEC_NEAR(f[3 * k].A, a, 0);
        EXPECT_VEC_NEAR(f[3 * k].B, b, 0);
        EXPECT_VEC_NEAR(f[3 * k + 1].A, a + down, 1e-15);
        EXPECT_VEC_NEAR(f[3 * k + 1].B, b + down, 1e-15);
        EXPECT_VEC_NEAR(f[3 * k + 2].A, a, 0);
        EXPECT_VEC_NEAR(f[3 * k + 2].B, a + down, 1e-15);
        // The factor 1.03 moves a corner coordinate from 4 out to 4.12.
        const double s = 4.12 / 4;
        EXPECT_VEC_NEAR(f[12 + k].A, (Vec3{a.X * s, a.Y * s, 0.035}), 1e-12);
        EXPECT_VEC_NEAR(f[12 + k].B, (Vec3{b.X * s, b.Y * s, 0.035}), 1e-12);
    }
}

TEST_F(SceneTest, BuildSceneFillsTheBoardFrame) {
    // Emptied first, so 16 segments afterwards can only come from buildScene.
    scene.BoardFrameSegments.clear();
    buildScene(sceneOptions(currentSettings));
    EXPECT_EQ(scene.BoardFrameSegments.size(), 16u);
    EXPECT_EQ(scene.BoardSlab.Faces.size(), makeBoardSlab().Faces.size());
}

// The slab that the frame's outline edges, as a solid: on every side of the
// board a rim from the squares' edge out to the frame's rim line at its
// height, the step up to it, and the side down to the frame's foot, every
// face turned outwards, so the lit faces are the ones a view above sees.
TEST(BoardSlab, RimStepAndSidesRoundTheSquaresFacingOut) {
    const Mesh slab = makeBoardSlab();
    ASSERT_EQ(slab.Faces.size(), 4u * 3 * 2);
    double rimArea = 0, stepArea = 0, sideArea = 0;
    // Each starts beyond the value expected of it, so the first vertices replace it.
    double lowest = 1, highest = -1, widest = 0, nearest = 10;
    for (const Triangle& t : slab.Faces) {
        const Vec3 n = faceNormal(t), centre = (t.A + t.B + t.C) * (1.0 / 3);
        // Half the length of the cross product of two edges is the triangle's area.
        const double area = length(cross(t.B - t.A, t.C - t.A)) / 2;
        // A collapsed triangle would have no direction to sort it by below and would be counted as
        // a side.
        ASSERT_NEAR(length(n), 1, 1e-12);
        for (const Vec3& v : {t.A, t.B, t.C}) {
            lowest = std::min(lowest, v.Z);
            highest = std::max(highest, v.Z);
            widest = std::max({widest, std::fabs(v.X), std::fabs(v.Y)});
            // The larger of |X| and |Y| is constant along a square outline, so it reads 4 along
            // the whole inner edge, corners included.
            nearest = std::min(nearest, std::max(std::fabs(v.X), std::fabs(v.Y)));
        }
        if (n.Z > 0.999) {
            rimArea += area;  // the rim, up
        } else if (dot(n, centre) < 0) {
            // At X = 4 the step's normal points towards negative X, which makes the dot product
            // about -4; an outer side at 4.12 gives a positive one.
            stepArea += area;  // the step, towards the board's middle
            EXPECT_NEAR(std::max(std::fabs(centre.X), std::fabs(centre.Y)), 4, 1e-12);
        } else {
            sideArea += area;  // a side, away from the board
            EXPECT_NEAR(std::fabs(n.Z), 0, 1e-12);
            EXPECT_NEAR(std::max(std::fabs(centre.X), std::fabs(centre.Y)), 4.12, 1e-12);
        }
    }
    // Matching totals show that no part is missing or doubled. The rim is the 8.24 square less the
    // 8 by 8 board, 67.8976 - 64 = 3.8976.
    EXPECT_NEAR(rimArea, 4.12 * 4.12 * 4 - 64, 1e-9);
    EXPECT_NEAR(stepArea, 4 * 8 * 0.035, 1e-9);
    // The sides run from the rim at 0.035 down to -0.22, a height of 0.255.
    EXPECT_NEAR(sideArea, 4 * 8.24 * (0.035 + 0.22), 1e-9);
    EXPECT_DOUBLE_EQ(lowest, -0.22);
    EXPECT_DOUBLE_EQ(highest, 0.035);
    EXPECT_DOUBLE_EQ(widest, 4.12);
    EXPECT_DOUBLE_EQ(nearest, 4);
}

}  // namespace
