// What a pass costs on screen: handing the worst-case board to both windows,
// on Qt's offscreen platform, with the players' window shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "board/evaluate.h"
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
    GameState second = WorstCase();
    for (int p = 1; p <= kPlayers; ++p) second.Money[p] += 1111;
    second.YieldTable = {"1\t1\t1\t1\t1", "700000\t1\t1\t1\t1"};
    for (std::string& line : second.YieldTable) line = "7" + line;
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
    // The players' window at its design size, on the full-HD projector it was
    // made for: on the offscreen platform's own 800 x 600 screen it would be
    // shrunk to fit, which is the laptop's case, not the game's.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile screens(QStringLiteral("screens.json"));
    if (!screens.open(QIODevice::WriteOnly)) return 1;
    screens.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, )"
                  R"("width": 1920, "height": 1080}]})");
    screens.close();
    // Relative: the platform's options are split at colons.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
