// A whole saver run on a synthetic frame clock: every built-in game is
// played once, to its last move, with the board, the pieces and the captured
// rows agreeing with each other on every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "chess_test_support.h"

using namespace chess_test;

namespace {

// Pieces that are not travelling stand on the centre of their square.
::testing::AssertionResult restingPiecesOnTheirSquares() {
    for (const PieceInstance& p : chess.Game.Pieces) {
        if (!p.Alive) continue;
        bool travelling = chess.Game.Phase == GamePhase::Move &&
                          (p.ID == chess.Game.Pending.PieceID || (chess.Game.Pending.Castle && p.ID == chess.Game.Pending.RookID));
        if (travelling) continue;
        Vec3 c = squarePosition(p.Rank * 8 + p.File);
        if (p.Pos.X != c.X || p.Pos.Y != c.Y || p.Pos.Z != c.Z)
            return ::testing::AssertionFailure() << "piece " << p.ID << " is off its square";
    }
    return ::testing::AssertionSuccess();
}

// Every piece is either alive or in exactly one row, the row of the side
// that captured it.
::testing::AssertionResult capturesInTheRightRows() {
    size_t alive = 0;
    for (const PieceInstance& p : chess.Game.Pieces) alive += p.Alive ? 1 : 0;
    if (alive + chess.CapturedPieces[0].size() + chess.CapturedPieces[1].size() != chess.Game.Pieces.size())
        return ::testing::AssertionFailure() << alive << " alive, " << chess.CapturedPieces[0].size() << " + "
                                             << chess.CapturedPieces[1].size() << " captured";
    for (int row = 0; row < 2; ++row) {
        bool byWhite = row == 0;
        for (const CapturedPieceDisplay& e : chess.CapturedPieces[static_cast<size_t>(row)])
            if (e.CapturedByWhite != byWhite || e.White == byWhite)
                return ::testing::AssertionFailure() << "a " << (e.White ? "white " : "black ") << e.Kind
                                                     << " in row " << row;
    }
    return ::testing::AssertionSuccess();
}

TEST(WholeRun, EveryBuiltInGamePlaysOnceToItsEnd) {
    resetRunState();                        // random gaps of 0.4 to 1 s
    currentSettings.ShowMovingHand = true;  // so the hand's reach phase is visited too
    chess.LibraryOverride = nullptr;
    const size_t gameCount = historicalLibrary().GameCount;
    ASSERT_EQ(gameCount, 200u);

    auto wallStart = std::chrono::steady_clock::now();
    startRun();  // starts the first game at 0
    const double dt = 1.0 / 30;
    const double limit = 400000;  // far beyond any plausible run
    std::set<GamePhase> phasesSeen;
    size_t gamesEnded = 0, moves = 0, captures = 0, frames = 0;
    double now = 0;
    for (int64_t k = 1;; ++k) {
        now = static_cast<double>(k) * dt;
        if (now > limit) break;
        GamePhase phaseBefore = chess.Game.Phase;
        int64_t indexBefore = chess.Game.ScriptIndex;
        updateChessGame(now);
        ++frames;
        phasesSeen.insert(chess.Game.Phase);
        if (chess.Game.ScriptIndex == indexBefore + 1) ++moves;
        if (chess.Game.Phase == GamePhase::CaptureBurst && phaseBefore != GamePhase::CaptureBurst) ++captures;

        bool scriptDone = chess.Game.ScriptIndex == static_cast<int64_t>(chess.Game.Script.size());
        if (chess.Game.Phase == GamePhase::MateFade && phaseBefore != GamePhase::MateFade) {
            ++gamesEnded;
            ASSERT_TRUE(scriptDone) << chess.Game.Title;
        }
        if (chess.Game.Phase == GamePhase::GameOver && phaseBefore != GamePhase::GameOver) {
            ++gamesEnded;
            ASSERT_TRUE(scriptDone && chess.Game.Finished)
                << "move " << chess.Game.ScriptIndex << " of " << chess.Game.Title << " could not be read: "
                << moveCoordinateText(chess.Game.Script[static_cast<size_t>(chess.Game.ScriptIndex)]);
        }
        ASSERT_TRUE(boardAgreesWithScene()) << chess.Game.Title << " at move " << chess.Game.ScriptIndex;
        ASSERT_TRUE(restingPiecesOnTheirSquares()) << chess.Game.Title << " at move " << chess.Game.ScriptIndex;
        ASSERT_TRUE(capturesInTheRightRows()) << chess.Game.Title << " at move " << chess.Game.ScriptIndex;

        if (chess.Game.Phase == GamePhase::Waiting && std::isinf(chess.Game.NextAction)) {
            ++gamesEnded;  // the last game stays on the board
            break;
        }
    }
    double wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    ASSERT_LE(now, limit) << "the run never came to rest";
    EXPECT_TRUE(chess.Game.HasRecord);
    EXPECT_TRUE(chess.Game.Finished);
    EXPECT_EQ(chess.Game.ScriptIndex, static_cast<int64_t>(chess.Game.Script.size()));
    EXPECT_EQ(chess.Game.MateKingID, -1) << "the last game does not explode";
    EXPECT_EQ(gamesEnded, gameCount);
    EXPECT_EQ(static_cast<size_t>(chess.GameOrderPos), gameCount);
    EXPECT_EQ(std::set<int64_t>(chess.GameOrder.begin(), chess.GameOrder.end()).size(), gameCount);
    // Only an undecided game goes through "game over", unless it is the last
    // one, which freezes instead.
    size_t undecided = 0;
    for (size_t i = 0; i < gameCount; ++i) undecided += std::string(historicalGames[i].Result) == "*" ? 1 : 0;
    bool gameOverExpected = undecided > (chess.Game.Result == "*" ? 1u : 0u);
    for (int64_t value = 0; value <= 9; ++value) {
        const GamePhase phase = static_cast<GamePhase>(value);
        if (phase == GamePhase::GameOver && !gameOverExpected) continue;
        EXPECT_TRUE(phasesSeen.count(phase)) << "phase " << phase << " never seen";
    }

    std::printf("whole run: %zu games, %zu moves, %zu captures, %.0f s (%.2f h) of game clock in %zu frames, "
                "simulated in %.2f s\n",
                gamesEnded, moves, captures, now, now / 3600, frames, wallSec);
}

}  // namespace
