// Start-up cost of building the scene and its most expensive meshes.
#include <benchmark/benchmark.h>

#include "app/settings.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"

static void BM_BuildScene(benchmark::State& state) {
    const Settings saved = currentSettings;
    currentSettings.PolygonDetail = state.range(0);
    for (auto _ : state) {
        buildScene();
        benchmark::DoNotOptimize(scenePieces.data());
    }
    currentSettings = saved;
}
BENCHMARK(BM_BuildScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void BM_MakeKnightMesh(benchmark::State& state) {
    for (auto _ : state) {
        Mesh m = makeKnightMesh(15);
        benchmark::DoNotOptimize(m.Faces.data());
    }
}
BENCHMARK(BM_MakeKnightMesh)->Unit(benchmark::kMicrosecond);
