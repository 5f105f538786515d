#pragma once
// Plays library games with synthetic time up to their end, for the checks
// and figures of what the camera shows when a game ends in mate.
#include <cstddef>
#include <numeric>
#include <utility>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"

// Settings that play a game quickly: short fixed gaps, no hand.
inline void useQuickGameSettings() {
    currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
    currentSettings.MoveGapSec = 0.3;
    currentSettings.ShowMovingHand = false;
    chess.Options = gameOptions(currentSettings);
}

// Starts library game `index` at time `start` as the first of the run's
// order (others follow, so a decisive game ends with its mate) and plays it
// in steps of 0.05 s until the mate reaches phase `until` (true; by default
// the mated king's glow) or the game ends another way (false). The time reached is left in `now`. The scene must be
// built.
// Starts library game `index` at time `start` as the first of the run's
// order, the others following.
inline void startLibraryGameFirst(size_t index, double start) {
    const size_t n = historicalLibrary().GameCount;
    chess.GameOrder.resize(n);
    std::iota(chess.GameOrder.begin(), chess.GameOrder.end(), int64_t{0});
    std::swap(chess.GameOrder[0], chess.GameOrder[index % n]);
    chess.GameOrderPos = 0;
    initChessGame(start);
}

inline bool playGameToMate(size_t index, double start, double& now, GamePhase until = GamePhase::MateHold) {
    startLibraryGameFirst(index, start);
    now = start;
    while (now < start + 20000) {
        now += 0.05;
        updateChessGame(now);
        if (chess.Game.Phase == until) return true;
        if (chess.Game.Phase == GamePhase::GameOver || chess.Game.Phase == GamePhase::NewGame) return false;
        if (chess.Game.Phase == GamePhase::Waiting && chess.Game.NextAction == kNever) return false;
    }
    return false;
}
