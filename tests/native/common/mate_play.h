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
    currentSettings.MoveGapMode = 0;
    currentSettings.MoveGapSec = 0.3;
    currentSettings.ShowMovingHand = false;
}

// Starts library game `index` at time `start` as the first of the run's
// order (others follow, so a decisive game ends with its mate) and plays it
// in steps of 0.05 s until the mate reaches phase `until` (true; by default
// the mated king's glow) or the game ends another way (false). The time reached is left in `now`. The scene must be
// built.
inline bool playGameToMate(size_t index, double start, double& now, GamePhase until = GamePhase::MateHold) {
    const size_t n = historicalLibrary().GameCount;
    historicalOrder.resize(n);
    std::iota(historicalOrder.begin(), historicalOrder.end(), int64_t{0});
    std::swap(historicalOrder[0], historicalOrder[index % n]);
    historicalOrderPos = 0;
    initChessGame(start);
    now = start;
    while (now < start + 20000) {
        now += 0.05;
        updateChessGame(now);
        if (game.Phase == until) return true;
        if (game.Phase == GamePhase::GameOver || game.Phase == GamePhase::NewGame) return false;
        if (game.Phase == GamePhase::Waiting && game.NextAction == kNever) return false;
    }
    return false;
}
