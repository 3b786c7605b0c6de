// The players' window full screen on a projector in the widescreen layout:
// a tick with every figure changed (to figures shown before, and to new ones), 26 players, 100
// services and a long event log, painting included; the switch between the two layouts, and to the
// results screen and back. On Qt's offscreen platform, with a full-HD and a 4K projector.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

#include "board/evaluate.h"
#include "board/results.h"
#include "offscreen_main.h"
#include "ui/ZUZhra_vis.h"
#include "ui/results_view.h"
#include "ui/sound.h"
#include "vis_samples.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

QScreen* ScreenOfWidth(int width) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().width() == width) return screen;
    return nullptr;
}

// Full screen on the projector `width` pixels wide, with a log of a long game.
struct Projector {
    TfVis vis;
    explicit Projector(int width) {
        std::vector<std::string> log;
        for (int i = 0; i < 2000; ++i) log.push_back("A zaregistroval strom " + std::to_string(i));
        vis.SetLog(log);
        vis.show();
        QScreen* screen = ScreenOfWidth(width);
        vis.windowHandle()->setScreen(screen);
        vis.setGeometry(screen->geometry());
        vis.showFullScreen();
        QCoreApplication::processEvents();
    }
};

void BM_WideTick(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    GameState first = WorstCase();
    GameState second = ChangedWorstCase();
    const Board boards[2] = {Evaluate(first, kNow, false), Evaluate(second, kNow, false)};
    // Both boards painted once before: the scoreboard's glyph pictures of a
    // game's figures are drawn at their first showing, measured below.
    for (const Board& board : boards) {
        projector.vis.ShowBoard(board);
        QCoreApplication::processEvents();
    }
    int i = 0;
    for (auto _ : bench) {
        projector.vis.ShowBoard(boards[i ^= 1]);
        projector.vis.InsertLogLine("B poslal A 100");
        QCoreApplication::processEvents();
    }
    bench.counters["width"] = double(projector.vis.width());
}
BENCHMARK(BM_WideTick)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A tick whose every amount of money was never shown before: both money
// rows repainted.
void BM_WideNewFigures(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    GameState state = WorstCase();
    for (auto _ : bench) {
        for (int p = 1; p <= kPlayers; ++p) state.Money[p] += 1111;
        projector.vis.ShowBoard(Evaluate(state, kNow, false));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_WideNewFigures)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A tick where one player's amount was never shown before, the rest as
// they were: its row is repainted whole.
void BM_WideOneNewFigure(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    GameState state = WorstCase();
    projector.vis.ShowBoard(Evaluate(state, kNow, false));
    QCoreApplication::processEvents();
    int p = 0;
    for (auto _ : bench) {
        state.Money[p % kPlayers + 1] += 1111;
        ++p;
        projector.vis.ShowBoard(Evaluate(state, kNow, false));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_WideOneNewFigure)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The common tick: a second passes, the figures stay, and once a minute the
// countdown's minutes change. The clock runs round the same ten minutes well
// before the period's end: past the end the countdown would stand still.
void BM_WideSameTick(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    GameState state = WorstCase();
    state.PeriodEnd = kNow + 0.01;  // 14.4 minutes on
    int second = 0;
    for (auto _ : bench) {
        second = (second + 1) % 600;
        projector.vis.ShowBoard(Evaluate(state, kNow + second / 86400.0, false));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_WideSameTick)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The widescreen page turns of the largest game (26 players, 100 services
// named 30 characters long, every tree working, a full log): the lists' pages
// and the chart with the log in turn, each painted.
void BM_PageTurn(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    FillBigWindow(projector.vis);
    QCoreApplication::processEvents();
    // Counted, so that a turn is known to have painted what it shows.
    PaintCount listsPaints, logPaints;
    projector.vis.findChild<QWidget*>(QStringLiteral("WideLists"))
        ->installEventFilter(&listsPaints);
    projector.vis.findChild<QTextEdit*>(QStringLiteral("Memo1"))
        ->viewport()
        ->installEventFilter(&logPaints);
    // The turns to the chart and the log and to a page of the lists apart:
    // each must be within a frame, not only their mean.
    int charts = 0;
    double chartMs = 0, listsMs = 0;
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        projector.vis.TurnPage();
        QCoreApplication::processEvents();
        const bool chart = projector.vis.ChartPageShown();
        (chart ? chartMs : listsMs) += double(clock.nsecsElapsed()) / 1e6;
        charts += chart;
    }
    bench.counters["chartTurns"] = double(charts);
    bench.counters["chartTurnMs"] = charts ? chartMs / charts : 0;
    bench.counters["listsTurnMs"] =
        listsMs / std::max<double>(1, double(bench.iterations()) - charts);
    bench.counters["listsPaints"] = double(listsPaints.paints);
    bench.counters["logPaints"] = double(logPaints.paints);
}
BENCHMARK(BM_PageTurn)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A tick of the largest game whose every amount and payout changed, its
// lists broken into lines anew, painted.
void BM_BigGameTick(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    FillBigWindow(projector.vis);
    GameState state = BigGame();
    QCoreApplication::processEvents();
    const std::string yields[2] = {state.YieldTable[state.Period], "7001\t6002\t5003\t4004\t3005"};
    int i = 0;
    for (auto _ : bench) {
        for (int p = 1; p <= kPlayers; ++p) state.Money[p] += 1;
        state.YieldTable[state.Period] = yields[i ^= 1];  // new payouts in every list
        projector.vis.ShowBoard(Evaluate(state, kNow, false));
        projector.vis.InsertLogLine("B poslal A 100");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BigGameTick)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// From the design's shape to the widescreen one and back, each painted.
// The end of a period as the room meets it, in the largest game: the pass
// that pays, the pass of the new period, the log line, the notice over the
// lists painted and the signal's sound made (played by no one here). Once a
// period: within 100 ms of the moment, which the panel's tick of its own
// meets to a few milliseconds.
void BM_PeriodEndNotice(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    FillBigWindow(projector.vis);
    GameState state = BigGame();
    QCoreApplication::processEvents();
    int period = 0;
    for (auto _ : bench) {
        GameState paid = state;
        projector.vis.ShowBoard(Evaluate(paid, kNow, true));
        projector.vis.ShowBoard(Evaluate(paid, kNow, false));
        projector.vis.InsertLogLine("Konec obdob\xed " + std::to_string(period));
        projector.vis.ShowNotice("KONEC OBDOB\xcd " + std::to_string(period++));
        benchmark::DoNotOptimize(SignalWave(Signal::PeriodEnd));
        QCoreApplication::processEvents();
    }
    projector.vis.ShowNotice({});
}
BENCHMARK(BM_PeriodEndNotice)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_LayoutSwitch(benchmark::State& bench) {
    TfVis vis;
    GameState state = WorstCase();
    vis.ShowBoard(Evaluate(state, kNow, false));
    vis.show();
    QCoreApplication::processEvents();
    const QSize sizes[2] = {QSize(1024, 768), QSize(static_cast<int>(bench.range(0)),
                                                    static_cast<int>(bench.range(0)) * 9 / 16)};
    int i = 0;
    int widest = 0;
    for (auto _ : bench) {
        vis.resize(sizes[i ^= 1]);
        QCoreApplication::processEvents();
        widest = std::max(widest, vis.width());
    }
    // What the window was given, not only asked for.
    bench.counters["widest"] = double(widest);
}
BENCHMARK(BM_LayoutSwitch)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The results of a long game: 26 players over 50 periods.
Results LongGameResults() {
    std::vector<PeriodMoney> rows;
    for (int period = 0; period < 50; ++period) {
        PeriodMoney row{period, {}};
        for (int p = 1; p <= kPlayers; ++p) row.money[p] = 1000 + period * p * 37 % 5000;
        rows.push_back(row);
    }
    GameState state = WorstCase();
    state.Period = 50;
    return GameResults(state, rows);
}

// To the results screen of a long game and back to the board, each painted
// full screen: 26 players over 50 periods.
void BM_ResultsSwitch(benchmark::State& bench) {
    Projector projector(static_cast<int>(bench.range(0)));
    GameState state = WorstCase();
    projector.vis.ShowBoard(Evaluate(state, kNow, false));
    const Results results = LongGameResults();
    projector.vis.ShowResults(results);
    QCoreApplication::processEvents();
    // Counted, so that a switch is known to have painted what it shows.
    PaintCount resultsPaints, boardPaints;
    projector.vis.ResultsScreen()->installEventFilter(&resultsPaints);
    projector.vis.installEventFilter(&boardPaints);
    for (auto _ : bench) {
        projector.vis.HideResults();
        QCoreApplication::processEvents();
        projector.vis.ShowResults(results);
        QCoreApplication::processEvents();
    }
    bench.counters["switches"] = benchmark::Counter(2.0 * double(bench.iterations()));
    bench.counters["resultsPaints"] = double(resultsPaints.paints);
    bench.counters["boardPaints"] = double(boardPaints.paints);
}
BENCHMARK(BM_ResultsSwitch)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The results screen's painting alone, into a picture of the projector's size.
void BM_ResultsPaint(benchmark::State& bench) {
    const int width = static_cast<int>(bench.range(0));
    const Results results = LongGameResults();
    QImage image(width, width * 9 / 16, QImage::Format_RGB32);
    for (auto _ : bench) {
        QPainter painter(&image);
        PaintResults(painter, image.rect(), results);
    }
}
BENCHMARK(BM_ResultsPaint)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    return zuzhra::RunOffscreenBenchmarks(
        argc, argv, {{"full HD", 0, 0, 1920, 1080}, {"4K", 1920, 0, 3840, 2160}});
}
