// What a pass costs on screen: handing the worst-case board to both windows,
// on Qt's offscreen platform, with the players' window shown.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "board/evaluate.h"
#include "offscreen_main.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

struct Windows {
    QtPlatform platform;
    TfControl panel{platform};
    TfVis vis;
    Windows() {
        panel.AttachVis(&vis);
        vis.show();
        QCoreApplication::processEvents();
    }
};

// Two boards that differ in every figure (money, yields, payouts) within one
// period, so that no label or list can skip its repaint; the period banner,
// which moves once a period, is not part of a tick's cost.
void BM_ShowChangedBoard(benchmark::State& bench) {
    Windows windows;
    GameState first = WorstCase();
    GameState second = ChangedWorstCase();
    const Board boards[2] = {Evaluate(first, kNow, false), Evaluate(second, kNow, false)};
    int i = 0;
    for (auto _ : bench) {
        windows.panel.ShowBoard(boards[i ^= 1]);
        // Painting is part of the cost: the windows paint what the board marked,
        // as the event loop would once the pass has returned.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowChangedBoard)->Unit(benchmark::kMillisecond);

// The common tick: the same figures as a second ago. Nothing is forced: the
// windows paint what the board made them mark, which should be nothing.
void BM_ShowSameBoard(benchmark::State& bench) {
    Windows windows;
    GameState state = WorstCase();
    state.PeriodEnd = kNow + 0.01;
    Board board = Evaluate(state, kNow, false);
    windows.panel.ShowBoard(board);
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        windows.panel.ShowBoard(board);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowSameBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    return zuzhra::RunOffscreenBenchmarks(argc, argv, {zuzhra::kFullHdProjector});
}
