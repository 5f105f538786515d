// Start-up cost and memory of the hand's grip poses, how well they fit each
// piece, and the CPU cost of a frame that shows the hand (null GL table).
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "app/settings.h"
#include "frame_at.h"
#include "chess/chess_state.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "hand/hand_draw.h"
#include "hand_fit.h"
#include "saver/run.h"

namespace {

size_t poseBytes(const std::vector<HandPose>& poses) {
    size_t bytes = poses.capacity() * sizeof(HandPose);
    for (const HandPose& p : poses) bytes += p.capacity() * sizeof(Vec3);
    return bytes;
}

// The memory of every kind's poses, of the triangle list they share and of
// the arm.
size_t handStateBytes() {
    size_t bytes = handState.Triangles.capacity() * sizeof(handState.Triangles[0]);
    bytes += handState.Arm.Vertices.capacity() * sizeof(Vec3) + handState.Arm.Triangles.capacity() * sizeof(handState.Arm.Triangles[0]);
    for (const auto& [kind, list] : handState.PosesByKind) bytes += poseBytes(list);
    return bytes;
}

// The 33 poses of one kind; its piece mesh at the default detail.
void BM_HandPosesForKind(benchmark::State& state) {
    const PieceKind kind = handFitKinds()[size_t(state.range(0))];
    const Mesh piece = pieceMeshForKind(kind);
    const PieceGripTarget grip = handHoldTarget(kind, measureUpperHalfGripTarget(&piece));
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<HandPose> poses = makeHandPosesForPiece(kind, &piece, 33, grip);
        bytes = poseBytes(poses);
        benchmark::DoNotOptimize(poses.data());
    }
    state.SetLabel(pieceKindName(kind));
    state.counters["pose_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_HandPosesForKind)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Figures of the closed grip measured on the piece mesh: the deepest cut of
// any hand vertex, the gap of each fingertip and of the thumb's end, and how
// far round the piece the thumb sits from the fingers (degrees).
void BM_HandGripFit(benchmark::State& state) {
    const HandFitPiece piece(handFitKinds()[size_t(state.range(0))]);
    HandFitFigures f;
    for (auto _ : state) {
        f = measureHandFit(piece, 1);
        benchmark::DoNotOptimize(f.DeepestCut);
    }
    state.SetLabel(pieceKindName(piece.Kind));
    state.counters["cut"] = f.DeepestCut;
    const char* names[4] = {"gap_f0", "gap_f1", "gap_f2", "gap_f3"};
    for (int d = 0; d < 4; ++d) state.counters[names[d]] = f.TipGap[d];
    state.counters["gap_thumb"] = f.ThumbGap;
    state.counters["thumb_deg"] = f.ThumbAround;
}
BENCHMARK(BM_HandGripFit)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 198 poses of a run with the hand shown (the scene built beforehand),
// and the memory they take.
void BM_BuildHandPoses(benchmark::State& state) {
    const Settings saved = currentSettings;
    currentSettings = Settings{};
    buildScene(sceneOptions(currentSettings));
    for (auto _ : state) {
        buildHandPoses();
        benchmark::DoNotOptimize(handState.PosesByKind.size());
    }
    size_t poses = 0;
    for (const auto& [kind, list] : handState.PosesByKind) poses += list.size();
    state.counters["poses"] = double(poses);
    state.counters["pose_MB"] = double(handStateBytes()) / 1e6;
    currentSettings = saved;
}
BENCHMARK(BM_BuildHandPoses)->Unit(benchmark::kMillisecond);

// The first building of the 198 poses in this process, as the saver does it
// once at start-up: a fresh-process figure when run alone
// (--benchmark_filter=BM_BuildHandPosesOnce). The label says whether poses
// had been built before in the process.
void BM_BuildHandPosesOnce(benchmark::State& state) {
    static bool builtBefore = false;
    const bool fresh = !builtBefore && handState.PosesByKind.empty();
    const Settings saved = currentSettings;
    currentSettings = Settings{};
    buildScene(sceneOptions(currentSettings));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        buildHandPoses();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    builtBefore = true;
    state.SetLabel(fresh ? "fresh process" : "poses built before in this process");
    currentSettings = saved;
}
BENCHMARK(BM_BuildHandPosesOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One solid frame while a white queen is held (capture glow), with and
// without the hand; and the hand's pass alone.
void holdQueen(bool hand) {
    static bool built = false;
    currentSettings = Settings{};
    currentSettings.PolygonDetail = PolygonDetailChoice::High;
    currentSettings.RenderMode = RenderModeChoice::Solid;
    currentSettings.ShowMovingHand = true;
    if (!built) {
        startRun();
        built = true;
    }
    currentSettings.ShowMovingHand = hand;
    chess.Game.Active = true;
    chess.Game.Phase = GamePhase::CaptureGlow;
    chess.Game.PhaseStart = 5;
    chess.Game.NextAction = std::numeric_limits<double>::infinity();
    chess.Game.Pending.PieceID = 3;  // the white queen
    chess.Game.Pending.CaptureID = 27;  // the black queen glows
    installGlNoop();
}

void BM_FrameHoldingPiece(benchmark::State& state) {
    holdQueen(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.2));
    state.SetLabel(state.range(0) ? "hand shown" : "no hand");
}
BENCHMARK(BM_FrameHoldingPiece)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One solid frame while the hand lets go of a quiet move's queen and fades
// (half transparent).
void BM_FrameHandFading(benchmark::State& state) {
    holdQueen(true);
    chess.Game.Phase = GamePhase::Move;
    chess.Game.Pending.CaptureID = -1;
    chess.Game.Pending.From = 3;
    chess.Game.Pending.To = 19;
    chess.Game.PhaseStart = 5.2 - 0.92 * kMoveSecWithHand;
    for (auto _ : state) benchmark::DoNotOptimize(drawFrameGL(currentSettings, 1920, 1080, 5.2));
}
BENCHMARK(BM_FrameHandFading)->Unit(benchmark::kMicrosecond);

void BM_HandPass(benchmark::State& state) {
    holdQueen(true);
    for (auto _ : state) drawMovingHandGL(frameAt(5.2));
}
BENCHMARK(BM_HandPass)->Unit(benchmark::kMicrosecond);

}  // namespace
