// Start-up cost and memory of the hand's grip poses, how well they fit each
// piece, and the CPU cost of a frame that shows the hand (null GL table).
#include <benchmark/benchmark.h>

#include <limits>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "hand/hand_draw.h"
#include "hand_fit.h"
#include "saver/run.h"

namespace {

size_t poseBytes(const std::vector<Mesh>& poses) {
    size_t bytes = poses.capacity() * sizeof(Mesh);
    for (const Mesh& m : poses) bytes += m.Faces.capacity() * sizeof(Triangle);
    return bytes;
}

// The 33 poses of one kind; its piece mesh at the default detail.
void BM_HandPosesForKind(benchmark::State& state) {
    const PieceKind kind = handFitKinds()[size_t(state.range(0))];
    const Mesh piece = pieceMeshForKind(kind);
    const PieceGripTarget grip = measureUpperHalfGripTarget(&piece);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<Mesh> poses = makeHandPoseMeshesForPiece(kind, &piece, 33, grip);
        bytes = poseBytes(poses);
        benchmark::DoNotOptimize(poses.data());
    }
    state.SetLabel(pieceKindName(kind));
    state.counters["pose_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_HandPosesForKind)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Figures of the fitted grip (closure 1): distance of the thumb pad (d_thumb)
// and of each fingertip (d_f0..d_f3) from its contact point, and the deepest
// cut of a finger, thumb or palm vertex into the piece, by its envelope.
void BM_HandGripFit(benchmark::State& state) {
    const HandFitPiece piece(handFitKinds()[size_t(state.range(0))]);
    HandFitFigures f;
    for (auto _ : state) {
        f = measureHandFit(piece, 1);
        benchmark::DoNotOptimize(f.Distance);
    }
    state.SetLabel(pieceKindName(piece.Kind));
    const char* names[5] = {"d_thumb", "d_f0", "d_f1", "d_f2", "d_f3"};
    for (int d = 0; d < 5; ++d) state.counters[names[d]] = f.Distance[d];
    state.counters["cut_finger"] = f.DeepestFingerCut;
    state.counters["cut_thumb"] = f.DeepestThumbCut;
    state.counters["cut_palm"] = f.DeepestPalmCut;
}
BENCHMARK(BM_HandGripFit)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole scene with its 198 poses; the memory they take.
void BM_BuildSceneHandPoses(benchmark::State& state) {
    const Settings saved = currentSettings;
    currentSettings = Settings{};
    for (auto _ : state) {
        startRun();
        benchmark::DoNotOptimize(handPoseMeshesByKind.size());
    }
    size_t bytes = 0, poses = 0;
    for (const auto& [kind, list] : handPoseMeshesByKind) {
        bytes += poseBytes(list);
        poses += list.size();
    }
    state.counters["poses"] = double(poses);
    state.counters["pose_MB"] = double(bytes) / 1e6;
    currentSettings = saved;
}
BENCHMARK(BM_BuildSceneHandPoses)->Unit(benchmark::kMillisecond);

// One solid frame while a white queen is held (capture glow), with and
// without the hand; and the hand's pass alone.
void holdQueen(bool hand) {
    static bool built = false;
    currentSettings = Settings{};
    currentSettings.PolygonDetail = 2;
    currentSettings.RenderMode = 1;
    currentSettings.ShowMovingHand = hand;
    if (!built) {
        startRun();
        built = true;
    }
    game.Active = true;
    game.Phase = GamePhase::CaptureGlow;
    game.PhaseStart = 5;
    game.NextAction = std::numeric_limits<double>::infinity();
    game.Pending.PieceID = 3;  // the white queen
    game.Pending.CaptureID = 27;  // the black queen glows
    installGlNoop();
}

void BM_FrameHoldingPiece(benchmark::State& state) {
    holdQueen(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(1920, 1080, 5.2));
    state.SetLabel(state.range(0) ? "hand shown" : "no hand");
}
BENCHMARK(BM_FrameHoldingPiece)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HandPass(benchmark::State& state) {
    holdQueen(true);
    for (auto _ : state) drawMovingHandGL(5.2, 0);
}
BENCHMARK(BM_HandPass)->Unit(benchmark::kMicrosecond);

}  // namespace
