// The evaluation pass against the plain algorithm, on the worst case the game
// allows, in one run: the ratio of the two is the figure that counts, and it
// is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "board/evaluate.h"
#include "plain_evaluate.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

using Pass = Board (*)(GameState&, double, bool);

// Hack and payout change ServiceState, Money and HackTime, and nothing else;
// putting those back before each pass costs a few hundred bytes of copying,
// the same for both passes, where a paused timer would cost more than that.
void BM_HackPassWithPayout(benchmark::State& bench, Pass pass) {
    const GameState prepared = [] {
        GameState s = WorstCase();
        s.HackTime = kNow;
        return s;
    }();
    GameState state = prepared;
    for (auto _ : bench) {
        state.ServiceState = prepared.ServiceState;
        state.Money = prepared.Money;
        state.HackTime = prepared.HackTime;
        Board board = pass(state, kNow, true);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK_CAPTURE(BM_HackPassWithPayout, fast, &Evaluate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HackPassWithPayout, plain, &plain::Evaluate)->Unit(benchmark::kMicrosecond);

// The once-a-second display pass leaves the state as it was.
void BM_DisplayPass(benchmark::State& bench, Pass pass) {
    GameState state = WorstCase();
    state.PeriodEnd = kNow + 0.01;
    for (auto _ : bench) {
        Board board = pass(state, kNow, false);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK_CAPTURE(BM_DisplayPass, fast, &Evaluate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayPass, plain, &plain::Evaluate)->Unit(benchmark::kMicrosecond);

// Prints the usual table and, at the end, plain time / fast time for each
// benchmark, from the medians when the run has repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // BENCHMARK_CAPTURE names them "<benchmark>/fast" and "<benchmark>/plain".
            const std::string& name = run.run_name.function_name;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            // CPU time, so that another program taking the core for a moment
            // does not tilt the ratio.
            times_[name.substr(0, slash)][name.substr(slash + 1)] =
                run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, kinds] : times_) {
            const auto fast = kinds.find("fast");
            const auto plain = kinds.find("plain");
            if (fast == kinds.end() || plain == kinds.end()) continue;
            std::printf("%s (CPU time): fast %.2f us, plain %.2f us, plain / fast = %.1f\n",
                        name.c_str(), fast->second * 1e6, plain->second * 1e6,
                        plain->second / fast->second);
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuzhra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
