// Start-up cost of a run (the scene, the first game) and of its most
// expensive meshes.
#include <benchmark/benchmark.h>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"
#include "saver/run.h"

static void BM_StartRun(benchmark::State& state) {
    const Settings saved = currentSettings;
    currentSettings.PolygonDetail = PolygonDetailChoice{state.range(0)};
    for (auto _ : state) {
        startRun();
        benchmark::DoNotOptimize(chess.Game.Pieces.data());
    }
    currentSettings = saved;
}
BENCHMARK(BM_StartRun)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void BM_MakeKnightMesh(benchmark::State& state) {
    for (auto _ : state) {
        Mesh m = makeKnightMesh(15);
        benchmark::DoNotOptimize(m.Faces.data());
    }
}
BENCHMARK(BM_MakeKnightMesh)->Unit(benchmark::kMicrosecond);
