// CPU cost of one frame with a GL table that does nothing: the 32 pieces of an
// idle game at high detail, for every drawing style and both shadings.
#include <benchmark/benchmark.h>

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "app/settings.h"
#include "frame_at.h"
#include "chess/captured_rows.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "frame/view_camera.h"
#include "frame/views.h"
#include "geometry/scene.h"
#include "geometry/smooth_normals.h"
#include "gl_recorder.h"
#include "hand/hand_state.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "saver/run.h"

namespace {
// Builds the high-detail scene in the given shading style, as a run starts
// (the style is fixed for a run; the smoothed one keeps corner normals with
// each mesh), once per style, and parks the game between moves.
void prepareIdleScene(ShadingStyleChoice style = ShadingStyleChoice::Faceted) {
    static std::optional<ShadingStyleChoice> built;
    if (built != style) {
        currentSettings = Settings{};
        currentSettings.PolygonDetail = PolygonDetailChoice::High;
        currentSettings.ShadingStyle = style;
        currentSettings.SmoothingAmount = 100;
        startRun();
        built = style;
    }
    chess.Game.Phase = GamePhase::Waiting;
    chess.Game.PhaseStart = 0;
    chess.Game.NextAction = std::numeric_limits<double>::infinity();
    installGlNoop();
}

void configure(const benchmark::State& state) {
    prepareIdleScene(ShadingStyleChoice{state.range(1)});
    currentSettings.RenderMode = RenderModeChoice{state.range(0)};
    currentSettings.ShadingStyle = ShadingStyleChoice{state.range(1)};
    currentSettings.SmoothingAmount = 100;
}

const char* const styleNames[] = {"Wireframe", "Solid", "Solid+Wire"};

void BM_Frame(benchmark::State& state) {
    configure(state);
    drawFrameGL(currentSettings, 1920, 1080, 5.0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.0));
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
}
BENCHMARK(BM_Frame)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// One frame on one monitor (1024 x 768) against the same frame on two side by
// side (1024 x 768 and 800 x 600): the second view repeats every pass.
void BM_FrameMonitors(benchmark::State& state) {
    prepareIdleScene();
    currentSettings.RenderMode = RenderModeChoice::Solid;
    currentSettings.ShadingStyle = ShadingStyleChoice::Faceted;
    const std::vector<ScreenRect> monitors{{0, 0, 1024, 768}, {1024, 0, 1824, 600}};
    const int width = state.range(0) == 1 ? 1024 : 1824;
    const auto views = viewsForMonitors(width, 768, 0, 0, std::span(monitors).first(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameViewsGL(currentSettings, width, 768, views, 5.0));
    state.SetLabel(state.range(0) == 1 ? "one monitor" : "two monitors");
}
BENCHMARK(BM_FrameMonitors)->Arg(1)->Arg(2)->ArgName("monitors")->Unit(benchmark::kMicrosecond);

// A solid frame halfway through the hand-over between games: all 32 pieces
// translucent as they fade out.
void BM_FrameHandOver(benchmark::State& state) {
    prepareIdleScene();
    configure(state);
    chess.Game.Phase = GamePhase::GameOver;
    chess.Game.PhaseStart = 5.0 - 0.5 * kGameOverSec;
    drawFrameGL(currentSettings, 1920, 1080, 5.0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.0));
    state.SetLabel(state.range(1) ? "smoothed" : "faceted");
}
BENCHMARK(BM_FrameHandOver)->ArgsProduct({{1}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// The camera of one 16:9 view: on its path, and eased towards a mated king.
void BM_ViewCameraPose(benchmark::State& state) {
    prepareIdleScene();
    if (state.range(0)) {
        chess.Game.Phase = GamePhase::MateFade;
        chess.Game.PhaseStart = 4.5;
        chess.Game.MateKingID = 4;
    }
    for (auto _ : state) benchmark::DoNotOptimize(viewPoseNow(5.0, 16.0 / 9));
    state.SetLabel(state.range(0) ? "mate" : "path");
}
BENCHMARK(BM_ViewCameraPose)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The board-piece passes alone, without board, camera and game update.
void BM_PiecePasses(benchmark::State& state) {
    configure(state);
    drawSolidPiecesGL(frameAt(5.0));
    for (auto _ : state) {
        switch (state.range(0)) {
            case 1:
                drawSolidPiecesGL(frameAt(5.0));
                break;
            case 2:
                drawSolidPiecesGL(frameAt(5.0));
                drawPieceWireOverlayGL(frameAt(5.0));
                break;
            default:
                drawWirePiecesInverseGL(frameAt(5.0));
                break;
        }
    }
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
}
BENCHMARK(BM_PiecePasses)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"mode", "smooth"})->Unit(benchmark::kMicrosecond);

// What the smoothed style adds to building the scene: the corner normals of
// all six kinds.
void BM_SmoothNormalsAllKinds(benchmark::State& state) {
    prepareIdleScene();
    for (auto _ : state) {
        for (const Mesh& mesh : scene.MeshByKind)
            benchmark::DoNotOptimize(makeShadingNormals(mesh, currentSettings.SmoothingAmount).data());
    }
}
BENCHMARK(BM_SmoothNormalsAllKinds)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// Both captured rows full (15 pieces each, every kind), resting in their slots.
void fillCapturedRows() {
    for (int side = 0; side < 2; ++side) {
        std::vector<CapturedPieceDisplay>& row = chess.CapturedPieces[size_t(side)];
        row.clear();
        for (const PieceInstance& p : chess.Game.Pieces) {
            if (p.White == (side == 0) || p.Kind == PieceKind::King) continue;
            CapturedPieceDisplay e;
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
    drawFrameGL(currentSettings, 1920, 1080, 5.0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.0));
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted"));
    for (auto& row : chess.CapturedPieces) row.clear();
}

// The front end of one 16:9 view alone, without drawing: the run advanced
// and the view described (pieces, captured rows, burst, hand, title,
// camera), between moves, and in the middle of a capture's burst with both
// rows full.
void BM_DescribeView(benchmark::State& state) {
    prepareIdleScene();
    if (state.range(0)) {
        fillCapturedRows();
        chess.Game.Active = true;
        chess.Game.Phase = GamePhase::CaptureBurst;
        chess.Game.PhaseStart = 5.0 - 0.5 * kCaptureBurstSec;
        chess.Game.Pending.CaptureID = 20;
    }
    const FrameView view{0, 0, 1920, 1080};
    for (auto _ : state)
        benchmark::DoNotOptimize(describeView(currentSettings, view, advanceRun(currentSettings, 5.0)));
    state.SetLabel(state.range(0) ? "burst, rows full" : "between moves");
    for (auto& row : chess.CapturedPieces) row.clear();
    chess.Game.Pending.CaptureID = -1;
}
}  // namespace
BENCHMARK(BM_FrameWithCapturedRows)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"mode", "smooth"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescribeView)->Arg(0)->Arg(1)->ArgName("burst")->Unit(benchmark::kMicrosecond);

namespace {
// A whole solid frame in the middle of a move of the first game, which has
// its evaluations, with what follows the game (the last move's tints and
// the evaluation bar, and the move line where the title's fonts exist) all
// off and all on; the rows full, so the bar keeps clear of them.
void BM_FrameFollowingTheGame(benchmark::State& state) {
    prepareIdleScene();
    currentSettings.RenderMode = RenderModeChoice::Solid;
    fillCapturedRows();
    chess.Game.Active = true;
    chess.Game.ScriptIndex = 10;
    chess.Game.Phase = GamePhase::Move;
    chess.Game.PhaseStart = 5.0 - 0.3;
    chess.Game.LastMoveFrom = 12;
    chess.Game.LastMoveTo = 28;
    DisplayChoices display;
    display.ShowMoves = display.MarkLastMove = display.EvaluationBar = state.range(0) != 0;
    drawFrameGL(currentSettings, 1920, 1080, 5.0, display);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.0, display));
    state.SetLabel(state.range(0) ? "tints and bar on" : "off");
    for (auto& row : chess.CapturedPieces) row.clear();
    chess.Game.Phase = GamePhase::Waiting;
}
}  // namespace
BENCHMARK(BM_FrameFollowingTheGame)->Arg(0)->Arg(1)->ArgName("on")->Unit(benchmark::kMicrosecond);

namespace {
// The GL calls one frame sends (counted by the recorder, the contents of
// display lists it calls left out), after a first frame that made the
// lists: the idle scene in each style, then with the captured rows full, and
// with the hand carrying a piece. Reported as the counter gl_calls.
void BM_FrameGlCalls(benchmark::State& state) {
    configure(state);
    const int64_t extra = state.range(2);
    if (extra == 1) fillCapturedRows();
    if (extra == 2) {
        currentSettings.ShowMovingHand = true;
        buildHandPoses();
        chess.Game.Phase = GamePhase::Move;
        chess.Game.PhaseStart = 5.0 - 0.5 * kMoveSecWithHand;
        chess.Game.Pending.PieceID = 1;
        chess.Game.Pending.CaptureID = -1;
    }
    installGlRecorder();
    drawFrameGL(currentSettings, 1920, 1080, 5.0);
    int sent = 0;
    for (auto _ : state) {
        installGlRecorder();
        drawFrameGL(currentSettings, 1920, 1080, 5.0);
        sent = countSentGlCalls();
    }
    state.counters["gl_calls"] = sent;
    const char* const extras[] = {"", ", captured rows", ", hand"};
    state.SetLabel(std::string(styleNames[state.range(0)]) + (state.range(1) ? ", smoothed" : ", faceted") +
                   extras[extra]);
    for (auto& row : chess.CapturedPieces) row.clear();
    currentSettings.ShowMovingHand = false;
    installGlNoop();
}
}  // namespace
BENCHMARK(BM_FrameGlCalls)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0}})
    ->Args({2, 0, 1})
    ->Args({2, 0, 2})
    ->ArgNames({"mode", "smooth", "with"})
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);
