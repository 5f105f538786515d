// Reading a PGN file of 10,000 games: the time, and the peak of heap memory
// while reading (the file's text included) against the file's size. And the
// start of a run (all the work before the first frame) with that file chosen
// against the famous games alone: the file is read on a worker thread, so
// the first frame does not wait for it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>

#include "app/games_choice.h"
#include "chess/pgn_reader.h"
#include "chess/user_games.h"
#include "saver/run.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int64_t> heapBytes{0};
std::atomic<int64_t> heapPeak{0};

void* allocate(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) {
        const int64_t now = heapBytes += static_cast<int64_t>(malloc_usable_size(p));
        int64_t peak = heapPeak.load();
        while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    if (counting.load(std::memory_order_relaxed)) heapBytes -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}

// The reference collection repeated to 10,000 games, as one file.
std::filesystem::path tenThousandGames() {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarrowind_bench_10000.pgn";
    std::ifstream in(std::filesystem::path(TW_REFERENCE_DIR) / "historical-games.pgn", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string one = s.str();
    std::string all;
    size_t games = 0;
    for (size_t start = 0; games < 10000;) {
        size_t next = one.find("\n[Event ", start);
        const size_t end = next == std::string::npos ? one.size() : next + 1;
        all.append(one, start, end - start);
        ++games;
        start = next == std::string::npos ? 0 : next + 1;
    }
    std::ofstream(file, std::ios::binary) << all;
    return file;
}
}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

static void BM_ReadPgn10000Games(benchmark::State& state) {
    const std::filesystem::path file = tenThousandGames();
    const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    size_t games = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        heapBytes = 0;
        heapPeak = 0;
        counting = true;
        {
            const PgnReadResult r = readPgnPath(file.string());
            games = r.Games.size();
            benchmark::DoNotOptimize(&r.Games);
        }
        counting = false;
        peakRatio = static_cast<double>(heapPeak.load()) / fileBytes;
    }
    if (games != 10000) state.SkipWithError("the 10,000 games were not all read");
    state.counters["games"] = static_cast<double>(games);
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_heap_per_file_byte"] = peakRatio;
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadPgn10000Games)->Unit(benchmark::kMillisecond);

// Arg 0: the famous games; arg 1: a 10,000-game file. The time is startRun;
// "ready_ms" is how long after it the file's games were ready.
static void BM_StartRunWithGames(benchmark::State& state) {
    const std::filesystem::path file = tenThousandGames();
    double readyMs = 0;
    for (auto _ : state) {
        currentGamesChoice = state.range(0) == 0 ? GamesChoice{} : GamesChoice{GamesSource::Mine, file.string()};
        startRun();
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        while (userGamesLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        readyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (state.range(0) != 0 && playableGameCount() != 10000) state.SkipWithError("the file's games were not read");
        resetUserGamesState();
        state.ResumeTiming();
    }
    currentGamesChoice = GamesChoice{};
    state.counters["ready_ms"] = readyMs;
    std::filesystem::remove(file);
}
BENCHMARK(BM_StartRunWithGames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
