#include <benchmark/benchmark.h>

#include "board/evaluate.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

// Hack and payout both change the state, so each pass gets a fresh copy,
// made outside the timing.
void BM_HackPassWithPayout(benchmark::State& bench) {
    const GameState prepared = [] {
        GameState s = WorstCase();
        s.HackTime = kNow;
        return s;
    }();
    for (auto _ : bench) {
        bench.PauseTiming();
        GameState state = prepared;
        bench.ResumeTiming();
        Board board = Evaluate(state, kNow, true);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_HackPassWithPayout)->Unit(benchmark::kMicrosecond);

// The once-a-second display pass leaves the state as it was, so it needs no
// copy and no paused timer.
void BM_DisplayPass(benchmark::State& bench) {
    GameState state = WorstCase();
    state.PeriodEnd = kNow + 0.01;
    for (auto _ : bench) {
        Board board = Evaluate(state, kNow, false);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_DisplayPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuzhra

BENCHMARK_MAIN();
