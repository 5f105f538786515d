/*
 * Checks how the chess game's phase and clock become the look and stance of one piece. The fixture
 * lays out a small board of five pieces sharing one mesh, and two table-driven tests put that
 * board into a phase and ask about one piece at a chosen time. The first compares the hidden flag,
 * the glow and the opacity; the second compares the toppling of a mated king, then replays the
 * pose into the GL recorder to pin the exact matrix calls. Every query time is 10 plus the elapsed
 * seconds, which relies on startPhase beginning a phase at time 10.
 */
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "frame_at.h"
#include "pieces_fixture.h"

namespace {
// Piece 0: white king, 1: white pawn, 2: black pawn, 3: black king,
// 4: a white piece already captured.
class PiecePoseTest : public PiecesTest {
protected:
    // A reference into the scene's own table, so assigning to it in SetUp fills the scene's pawn
    // slot and the pieces can keep pointing there.
    Mesh& mesh = byKind(scene.MeshByKind, PieceKind::Pawn);
    void SetUp() override {
        PiecesTest::SetUp();
        mesh = tinyMesh();
        chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&mesh, true), makePiece(&mesh, false),
                       makePiece(&mesh, false), makePiece(&mesh, true)};
        chess.Game.Pieces[4].Alive = false;
        // IDs equal positions, so a capture of 2 or a mated king of 0 in the tables means the same
        // piece by either reading.
        for (size_t i = 0; i < chess.Game.Pieces.size(); ++i) chess.Game.Pieces[i].ID = int64_t(i);
    }
};

struct Shown {
    bool hidden, glow;
    double alpha;
};
// A hidden piece must also report alpha 0, since alpha is compared in every case. That differs
// from fading(0), which is fully transparent yet not flagged hidden.
constexpr Shown plain{false, false, 1}, hidden{true, false, 0}, glowing{false, true, 1};
Shown fading(double a) { return {false, false, a}; }
}  // namespace

TEST_F(PiecePoseTest, VisualStateAcrossPhases) {
    struct Case {
        const char* what;
        bool active;
        GamePhase phase;
        // Seconds into the phase. The fade rows fix the durations: 0.775 of 1.55 s in MateFade and
        // 0.525 of 1.05 s in GameOver both leave alpha 0.5, and later times stay at 0.
        double elapsed;
        int64_t capture, mateKing;
        bool losingWhite;
        // May lie outside 0 to 4: -1 and 5 must come back hidden.
        int64_t index;
        Shown want;
    } cases[] = {
        {"index -1", true, GamePhase::Waiting, 0, -1, -1, false, -1, hidden},
        {"index past the end", true, GamePhase::Waiting, 0, -1, -1, false, 5, hidden},
        {"captured piece", false, GamePhase::Waiting, 0, -1, -1, false, 4, hidden},
        {"no game", false, GamePhase::GameOver, 0.5, -1, -1, false, 2, plain},
        {"waiting", true, GamePhase::Waiting, 0, -1, -1, false, 2, plain},
        {"hand reach", true, GamePhase::HandReach, 0, 2, -1, false, 2, plain},
        {"glow: the captured piece", true, GamePhase::CaptureGlow, 0.1, 2, -1, false, 2, glowing},
        {"glow: another piece", true, GamePhase::CaptureGlow, 0.1, 2, -1, false, 1, plain},
        {"glow without a capture", true, GamePhase::CaptureGlow, 0.1, -1, -1, false, 2, plain},
        {"burst: the captured piece", true, GamePhase::CaptureBurst, 0.1, 2, -1, false, 2, hidden},
        {"burst: another piece", true, GamePhase::CaptureBurst, 0.1, 2, -1, false, 3, plain},
        {"move: the pending capture is shown", true, GamePhase::Move, 0.1, 2, -1, false, 2, plain},
        {"mate fade: king", true, GamePhase::MateFade, 0.775, -1, 0, true, 0, plain},
        {"mate fade: loser halfway", true, GamePhase::MateFade, 0.775, -1, 0, true, 1, fading(0.5)},
        {"mate fade: loser at the end", true, GamePhase::MateFade, 2, -1, 0, true, 1, fading(0)},
        {"mate fade: winner", true, GamePhase::MateFade, 0.775, -1, 0, true, 2, plain},
        {"mate fade: black loses", true, GamePhase::MateFade, 0.775, -1, 3, false, 2, fading(0.5)},
        {"mate hold: king", true, GamePhase::MateHold, 0.2, -1, 0, true, 0, glowing},
        {"mate hold: loser", true, GamePhase::MateHold, 0.2, -1, 0, true, 1, hidden},
        {"mate hold: winner's king", true, GamePhase::MateHold, 0.2, -1, 0, true, 3, plain},
        {"mate hold without a king: colour rule", true, GamePhase::MateHold, 0.2, -1, -1, true, 0, hidden},
        {"mate burst: king", true, GamePhase::MateBurst, 0.2, -1, 0, true, 0, hidden},
        {"mate burst: loser", true, GamePhase::MateBurst, 0.2, -1, 0, true, 1, hidden},
        {"mate burst: winner", true, GamePhase::MateBurst, 0.2, -1, 0, true, 2, plain},
        {"game over at 0.525 s", true, GamePhase::GameOver, 0.525, -1, -1, false, 1, fading(0.5)},
        {"game over after 1.05 s", true, GamePhase::GameOver, 3, -1, -1, false, 3, fading(0)},
        {"new game at 0", true, GamePhase::NewGame, 0, -1, -1, false, 2, fading(0)},
        {"new game at 0.525 s", true, GamePhase::NewGame, 0.525, -1, -1, false, 2, fading(0.5)},
        {"new game done", true, GamePhase::NewGame, 2, -1, -1, false, 2, plain},
        {"unknown phase", true, GamePhase(12), 0.3, 2, 0, true, 1, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChessGameState fresh;
        // Only the pieces carry over; all other game state returns to its defaults, so no case
        // inherits a capture or mated king from the one before.
        fresh.Pieces = chess.Game.Pieces;
        chess.Game = fresh;
        startPhase(c.phase, c.capture, c.mateKing, c.losingWhite);
        // Set after startPhase so the table has the last word on whether a game is running.
        chess.Game.Active = c.active;
        PieceVisualState vs = pieceVisualState(chess.Game, c.index, 10 + c.elapsed);
        EXPECT_EQ(vs.Hidden, c.want.hidden);
        EXPECT_EQ(vs.Glow, c.want.glow);
        // A tolerance, because adding the elapsed time to 10 and taking it off again rounds.
        EXPECT_NEAR(vs.Alpha, c.want.alpha, 1e-12);
    }
}

TEST_F(PiecePoseTest, PoseAndMatedKingFall) {
    struct Case {
        const char* what;
        bool active;
        GamePhase phase;
        double elapsed;
        int64_t mateKing, index;
        bool topples;
        // Degrees of tip: 0.775 s is half of the 1.55 s fade, so 45 of the full 90.
        double angle;
    } cases[] = {
        {"ordinary piece", true, GamePhase::Waiting, 0, -1, 2, false, 0},
        {"king, mate fade start", true, GamePhase::MateFade, 0, 0, 0, true, 0},
        {"king, mate fade halfway", true, GamePhase::MateFade, 0.775, 0, 0, true, 45},
        {"king, mate fade done", true, GamePhase::MateFade, 1.55, 0, 0, true, 90},
        {"king, mate hold", true, GamePhase::MateHold, 0.1, 0, 0, true, 90},
        {"king, mate burst", true, GamePhase::MateBurst, 0.1, 0, 0, true, 90},
        {"king after the burst", true, GamePhase::GameOver, 0.1, 0, 0, false, 0},
        {"another piece in the mate hold", true, GamePhase::MateHold, 0.1, 0, 1, false, 0},
        {"no game running", false, GamePhase::MateHold, 0.1, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startPhase(c.phase, -1, c.mateKing, true);
        chess.Game.Active = c.active;
        // A copy, so the position set for this case never reaches the board.
        PieceInstance piece = chess.Game.Pieces[size_t(c.index)];
        piece.Pos = {1.5, -2.5, 0.02};
        const PiecePose pose = piecePose(chess.Game, c.index, piece, 10 + c.elapsed);
        EXPECT_EQ(pose.Toppling, c.topples);
        EXPECT_NEAR(pose.TipDeg, c.angle, 1e-12);
        installGlRecorder();
        applyPiecePoseGL(pose);

        const auto& calls = glCalls();
        // Stops the test on a wrong count, as the checks below index up to calls[3]. A toppling
        // king issues four calls even at angle 0, as at the start of the fade.
        ASSERT_EQ(calls.size(), c.topples ? 4u : 2u) << glCallSummary();
        EXPECT_EQ(calls[0].name, "Translated");
        EXPECT_EQ(calls[0].args, (std::vector<double>{1.5, -2.5, 0.02}));
        EXPECT_EQ(calls[1].name, "Rotated");
        EXPECT_NEAR(calls[1].args[0], piece.White ? 0 : 180, 1e-12);
        EXPECT_EQ((std::vector<double>(calls[1].args.begin() + 1, calls[1].args.end())), (std::vector<double>{0, 0, 1}));
        if (!c.topples) continue;
        EXPECT_EQ(calls[2].name, "Translated");
        // The lift follows the sine of the tip: 0 upright, 0.46 lying flat.
        EXPECT_NEAR(calls[2].args[2], 0.46 * std::sin(c.angle * std::numbers::pi / 180), 1e-12);
        EXPECT_EQ(calls[2].args[0], 0);
        EXPECT_EQ(calls[2].args[1], 0);
        // GL applies the last matrix call to the vertices first: the king tips about its own x
        // axis, then is raised, turned to its side's facing and moved to its place.
        EXPECT_EQ(calls[3].name, "Rotated");
        EXPECT_NEAR(calls[3].args[0], c.angle, 1e-12);
        EXPECT_EQ((std::vector<double>(calls[3].args.begin() + 1, calls[3].args.end())), (std::vector<double>{1, 0, 0}));
    }
    // Halfway through the fade the king is raised by about 0.325.
    startPhase(GamePhase::MateFade, -1, 0, true);
    installGlRecorder();
    applyPiecePoseGL(piecePose(chess.Game, 0, chess.Game.Pieces[0], 10.775));
    // 0.46 times sin 45 degrees, 0.7071, gives 0.3253; a literal here checks the height apart from
    // the formula in the loop.
    EXPECT_NEAR(glCalls()[2].args[2], 0.3253, 1e-4);
}
