// Start-up cost of a textured board set: making both square colours'
// textures (the pixels from the noise and every level sent through a GL
// table that does nothing), as the saver does when its context is made.
#include <benchmark/benchmark.h>

#include "frame/board_sets.h"
#include "gl_recorder.h"

namespace {
void BM_BoardTexturesMade(benchmark::State& state) {
    const BoardSetChoice set = BoardSetChoice(state.range(0));
    installGlNoop();
    for (auto _ : state) {
        resetBoardTextureState();
        makeBoardTexturesGL(set);
        benchmark::DoNotOptimize(boardTextureState.Light);
    }
    resetBoardTextureState();
    state.SetLabel(set == BoardSetChoice::Walnut ? "walnut" : "marble");
}
BENCHMARK(BM_BoardTexturesMade)->Arg(int64_t(BoardSetChoice::Walnut))->Arg(int64_t(BoardSetChoice::Marble))->Unit(benchmark::kMillisecond);
}  // namespace
