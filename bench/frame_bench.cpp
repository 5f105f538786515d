// CPU cost of one frame with a GL table that does nothing: the 32 pieces of an
// idle game at high detail, for every drawing style and both shadings.
#include <benchmark/benchmark.h>

#include <limits>
#include <span>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "frame/views.h"
#include "geometry/scene.h"
#include "geometry/smooth_normals.h"
#include "gl_recorder.h"
#include "pieces/pieces_draw.h"
#include "saver/run.h"

namespace {
// Builds the high-detail scene once and parks the game between moves.
void prepareIdleScene() {
    static bool built = false;
    if (!built) {
        currentSettings = Settings{};
        currentSettings.PolygonDetail = 2;
        startRun();
        // The smoothed-normal cache is keyed by mesh address: start it fresh
        // for the meshes just built.
        smoothNormalCache.clear();
        built = true;
    }
    game.Phase = GamePhase::Waiting;
    game.PhaseStart = 0;
    game.NextAction = std::numeric_limits<double>::infinity();
    installGlNoop();
}

void configure(const benchmark::State& state) {
    currentSettings.RenderMode = state.range(0);
    currentSettings.ShadingStyle = state.range(1);
    currentSettings.SmoothingAmount = 100;
}

const char* const styleNames[] = {"Wireframe", "Solid", "Solid+Wire"};

void BM_Frame(benchmark::State& state) {
    prepareIdleScene();
    configure(state);
    drawFrameGL(1920, 1080, 5.0);  // fills the smoothed-normal cache outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(1920, 1080, 5.0));
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
}
BENCHMARK(BM_Frame)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// One frame on one monitor (1024 x 768) against the same frame on two side by
// side (1024 x 768 and 800 x 600): the second view repeats every pass.
void BM_FrameMonitors(benchmark::State& state) {
    prepareIdleScene();
    currentSettings.RenderMode = 1;
    currentSettings.ShadingStyle = 0;
    const std::vector<ScreenRect> monitors{{0, 0, 1024, 768}, {1024, 0, 1824, 600}};
    const int width = state.range(0) == 1 ? 1024 : 1824;
    const auto views = viewsForMonitors(width, 768, 0, 0, std::span(monitors).first(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameViewsGL(width, 768, views, 5.0));
    state.SetLabel(state.range(0) == 1 ? "one monitor" : "two monitors");
}
BENCHMARK(BM_FrameMonitors)->Arg(1)->Arg(2)->ArgName("monitors")->Unit(benchmark::kMicrosecond);

// A solid frame halfway through the hand-over between games: all 32 pieces
// translucent as they fade out.
void BM_FrameHandOver(benchmark::State& state) {
    prepareIdleScene();
    configure(state);
    game.Phase = GamePhase::GameOver;
    game.PhaseStart = 5.0 - 0.5 * kGameOverSec;
    drawFrameGL(1920, 1080, 5.0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(1920, 1080, 5.0));
    state.SetLabel(state.range(1) ? "smoothed" : "faceted");
}
BENCHMARK(BM_FrameHandOver)->ArgsProduct({{1}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// The camera of one 16:9 view: on its path, and eased towards a mated king.
void BM_ViewCameraPose(benchmark::State& state) {
    prepareIdleScene();
    if (state.range(0)) {
        game.Phase = GamePhase::MateFade;
        game.PhaseStart = 4.5;
        game.MateKingID = 4;
    }
    for (auto _ : state) benchmark::DoNotOptimize(viewCameraPose(5.0, 16.0 / 9));
    state.SetLabel(state.range(0) ? "mate" : "path");
}
BENCHMARK(BM_ViewCameraPose)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The board-piece passes alone, without board, camera and game update.
void BM_PiecePasses(benchmark::State& state) {
    prepareIdleScene();
    configure(state);
    drawSolidPiecesGL(5.0, 0);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 1:
                drawSolidPiecesGL(5.0, 0);
                break;
            case 2:
                drawSolidPiecesGL(5.0, 0);
                drawPieceWireOverlayGL(5.0, 0);
                break;
            default:
                drawWirePiecesInverseGL(5.0, 0);
                break;
        }
    }
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
}
BENCHMARK(BM_PiecePasses)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// First use of the smoothed style: the corner normals of all six kinds.
void BM_SmoothNormalsAllKinds(benchmark::State& state) {
    prepareIdleScene();
    for (auto _ : state) {
        smoothNormalCache.clear();
        for (const auto& [kind, mesh] : pieceMeshByKind) benchmark::DoNotOptimize(smoothTriangleNormalsForMesh(&mesh).data());
    }
    smoothNormalCache.clear();
}
BENCHMARK(BM_SmoothNormalsAllKinds)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// Both captured rows full (15 pieces each, every kind), resting in their slots.
void fillCapturedRows() {
    for (int side = 0; side < 2; ++side) {
        std::vector<CapturedPieceDisplay>& row = capturedPieces[size_t(side)];
        row.clear();
        for (const PieceInstance& p : scenePieces) {
            if (p.White == (side == 0) || p.Kind == PieceKind::King) continue;
            CapturedPieceDisplay e;
            e.Mesh = p.Mesh;
            e.White = p.White;
            e.Kind = p.Kind;
            e.Rot = p.Rot;
            e.CapturedByWhite = side == 0;
            row.push_back(e);
        }
        const std::vector<double> xs = capturedRowLayoutXs(row);
        for (size_t j = 0; j < row.size(); ++j) row[j].AnimToX = xs[j];
    }
}

// A frame with both captured rows full: what the captured passes add.
void BM_FrameWithCapturedRows(benchmark::State& state) {
    prepareIdleScene();
    configure(state);
    fillCapturedRows();
    drawFrameGL(1920, 1080, 5.0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(1920, 1080, 5.0));
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
    for (auto& row : capturedPieces) row.clear();
}
}  // namespace
BENCHMARK(BM_FrameWithCapturedRows)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"mode", "smooth"})
    ->Unit(benchmark::kMicrosecond);
