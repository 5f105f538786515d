// What a game start spends on its move line: the SAN and numbering of every
// move of a built-in game, averaged over the 200 games and for the longest.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chess/game_library.h"
#include "chess/move_notation.h"

// Arg 0: each of the 200 games in turn (the time is per game); arg 1: the
// longest game.
static void BM_MoveLineOfAGame(benchmark::State& state) {
    std::vector<std::vector<RuleMove>> games;
    size_t longest = 0;
    for (size_t i = 0; i < historicalGameCount; ++i) {
        games.push_back(libraryGameMoves(historicalGames[i].Moves));
        if (games.back().size() > games[longest].size()) longest = i;
    }
    size_t next = 0;
    for (auto _ : state) {
        const std::vector<RuleMove>& moves = state.range(0) == 0 ? games[next++ % games.size()] : games[longest];
        std::vector<std::string> line = numberedMoveTexts(sanTexts(standardStartPosition(), moves), 1, true);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_MoveLineOfAGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
