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
    for (const PieceInstance& p : scenePieces) {
        if (!p.Alive) continue;
        bool travelling = game.Phase == GamePhase::Move &&
                          (p.ID == game.Pending.PieceID || (game.Pending.Castle && p.ID == game.Pending.RookID));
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
    for (const PieceInstance& p : scenePieces) alive += p.Alive ? 1 : 0;
    if (alive + capturedPieces[0].size() + capturedPieces[1].size() != scenePieces.size())
        return ::testing::AssertionFailure() << alive << " alive, " << capturedPieces[0].size() << " + "
                                             << capturedPieces[1].size() << " captured";
    for (int row = 0; row < 2; ++row) {
        bool byWhite = row == 0;
        for (const CapturedPieceDisplay& e : capturedPieces[static_cast<size_t>(row)])
            if (e.CapturedByWhite != byWhite || e.White == byWhite)
                return ::testing::AssertionFailure() << "a " << (e.White ? "white " : "black ") << e.Kind
                                                     << " in row " << row;
    }
    return ::testing::AssertionSuccess();
}

TEST(WholeRun, EveryBuiltInGamePlaysOnceToItsEnd) {
    resetRunState();                        // random gaps of 0.4 to 1 s
    currentSettings.ShowMovingHand = true;  // so the hand's reach phase is visited too
    historicalLibraryOverride = nullptr;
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
        GamePhase phaseBefore = game.Phase;
        int64_t indexBefore = game.ScriptIndex;
        updateChessGame(now);
        ++frames;
        phasesSeen.insert(game.Phase);
        if (game.ScriptIndex == indexBefore + 1) ++moves;
        if (game.Phase == GamePhase::CaptureBurst && phaseBefore != GamePhase::CaptureBurst) ++captures;

        bool scriptDone = game.ScriptIndex == static_cast<int64_t>(game.Script.size());
        if (game.Phase == GamePhase::MateFade && phaseBefore != GamePhase::MateFade) {
            ++gamesEnded;
            ASSERT_TRUE(scriptDone) << game.HistoricalTitle;
        }
        if (game.Phase == GamePhase::GameOver && phaseBefore != GamePhase::GameOver) {
            ++gamesEnded;
            ASSERT_TRUE(scriptDone && game.HistoricalFinished)
                << "move " << game.ScriptIndex << " of " << game.HistoricalTitle << " could not be read: "
                << game.Script[static_cast<size_t>(game.ScriptIndex)];
        }
        ASSERT_TRUE(boardAgreesWithScene()) << game.HistoricalTitle << " at move " << game.ScriptIndex;
        ASSERT_TRUE(restingPiecesOnTheirSquares()) << game.HistoricalTitle << " at move " << game.ScriptIndex;
        ASSERT_TRUE(capturesInTheRightRows()) << game.HistoricalTitle << " at move " << game.ScriptIndex;

        if (game.Phase == GamePhase::Waiting && std::isinf(game.NextAction)) {
            ++gamesEnded;  // the last game stays on the board
            break;
        }
    }
    double wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    ASSERT_LE(now, limit) << "the run never came to rest";
    EXPECT_TRUE(game.Historical);
    EXPECT_TRUE(game.HistoricalFinished);
    EXPECT_EQ(game.ScriptIndex, static_cast<int64_t>(game.Script.size()));
    EXPECT_EQ(game.MateKingID, -1) << "the last game does not explode";
    EXPECT_EQ(gamesEnded, gameCount);
    EXPECT_EQ(static_cast<size_t>(historicalOrderPos), gameCount);
    EXPECT_EQ(std::set<int64_t>(historicalOrder.begin(), historicalOrder.end()).size(), gameCount);
    // Only an undecided game goes through "game over", unless it is the last
    // one, which freezes instead.
    size_t undecided = 0;
    for (size_t i = 0; i < gameCount; ++i) undecided += std::string(historicalGames[i].Result) == "*" ? 1 : 0;
    bool gameOverExpected = undecided > (game.HistoricalResult == "*" ? 1u : 0u);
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
