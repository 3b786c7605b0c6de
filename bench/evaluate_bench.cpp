#include <benchmark/benchmark.h>

#include "board/evaluate.h"
#include "game/conversions.h"

namespace zuzhra {
namespace {

constexpr double kNow = 45000.5;

// The heaviest pass the game can ask for: every tree owned and working for
// one of 100 services of a single category, three founders each, every
// player with money on the scoreboard.
GameState WorstCase() {
    GameState state;
    ResetGame(state);
    state.YieldTable = {"600000\t5000\t4000\t3000\t2000"};
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceName[s] = "Sluzba " + IntToStr(s);
        state.ServiceType[s] = 1;
        state.ServiceMultiplier[s] = static_cast<uint8_t>(1 + s % 7);  // ties and distinct weights
        state.ServiceState[s] = s % 10 == 0 ? kStateProtected : kStateNormal;
        for (int j = 1; j <= kFounderRows; ++j) {
            state.ServiceFounder[s][j] = static_cast<uint8_t>(1 + (s + 7 * j) % kPlayers);
            state.ServiceShare[s][j] = static_cast<uint8_t>(j == 1 ? 50 : 25);
        }
    }
    for (int t = 1; t <= kTrees; ++t) {
        state.TreeOwner[t] = static_cast<uint8_t>(1 + t % kPlayers);
        state.TreeService[t] = static_cast<uint8_t>(1 + t % kSlots);
    }
    return state;
}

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
