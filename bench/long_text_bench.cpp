// What an action costs through the real windows (Qt's offscreen platform)
// when the game holds texts far longer than any game needs: service names of
// a million characters, a players' log whose record held a 2 MB line and a
// hundred thousand lines. Each figure is one action, from the click to the
// windows painted.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <memory>
#include <string>

#include "console/game_folder.h"
#include "console/run_file.h"
#include "game/game_state.h"
#include "game/state_file.h"
#include "offscreen_main.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/overview.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

constexpr size_t kNameLength = 1'000'000;
constexpr int kLongServices = 1;

void Write(const QString& name, const std::string& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string LongName(int number) {
    return std::to_string(number) + std::string(kNameLength, 'x');
}

// A game of A's 255 trees with kLongServices services of long names on the
// first ones, and a run record of that game whose log holds one line of 2 MB
// and 100,000 lines more.
void WriteHostileGame() {
    GameState state;
    ResetGame(state);
    for (int t = 1; t <= 255; ++t) state.TreeOwner[t] = 1;
    for (int slot = 1; slot <= kLongServices; ++slot) {
        state.ServiceName[slot] = LongName(slot);
        state.ServiceType[slot] = 1 + slot % kCategories;
        state.ServiceMultiplier[slot] = 1;
        state.ServiceFounder[slot][1] = 2;  // B: A founds the new ones
        state.ServiceShare[slot][1] = 100;
        state.TreeService[slot] = slot;
    }
    const std::string saved = StateFileText(state);
    Write(QStringLiteral("zuzhra.dat"), saved);
    RunRecord record;
    record.game = Fingerprint(saved);
    record.playersWindowShown = true;
    record.log.push_back(std::string(2 << 20, 'y'));
    for (int i = 1; i < 100'000; ++i) record.log.push_back("A poslal B " + std::to_string(i));
    Write(QString::fromLatin1(kRunFileName), RunFileText(record));
}

// Every box is answered at once, as a game master would close it.
struct AnsweringPlatform : QtPlatform {
    void ShowBox(BoxKind, const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
};

struct Game {
    AnsweringPlatform platform;
    std::unique_ptr<TfControl> panel;
    std::unique_ptr<TfVis> vis;
    Game() {
        panel = std::make_unique<TfControl>(platform);
        vis = std::make_unique<TfVis>();
        panel->AttachVis(vis.get());
        panel->show();
        panel->FormShow();
        panel->Button1Click();  // the players' window, in front
        QCoreApplication::processEvents();
    }
};

void BM_StartWithHugeRunRecord(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        WriteHostileGame();
        bench.ResumeTiming();
        Game game;
        benchmark::DoNotOptimize(game.vis->LogText().size());
    }
}
BENCHMARK(BM_StartWithHugeRunRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

// The one-second tick with the players' window shown: a pass over the long
// names, both windows refilled and painted.
void BM_TickWithLongTexts(benchmark::State& bench) {
    WriteHostileGame();
    Game game;
    for (auto _ : bench) {
        game.panel->Timer1Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickWithLongTexts)->Unit(benchmark::kMillisecond);

// A command while the long names are in the game: its box, its log line, the
// autosave of a state file of 1 MB and the repaint.
void BM_SendMoneyWithLongTexts(benchmark::State& bench) {
    WriteHostileGame();
    Game game;
    game.panel->Edit11->setText(QStringLiteral("A"));
    game.panel->Edit12->setText(QStringLiteral("B"));
    game.panel->Edit13->setText(QStringLiteral("1"));
    for (auto _ : bench) {
        game.panel->Button4Click();
        QCoreApplication::processEvents();
    }
    if (game.panel->state.Money[2] != 1000 + bench.iterations())
        bench.SkipWithError("the money was not sent every time");
}
BENCHMARK(BM_SendMoneyWithLongTexts)->Unit(benchmark::kMillisecond);

// The game master's overview over the long name: opened, then a command's
// row added and the overview refreshed.
void BM_OverviewWithLongTexts(benchmark::State& bench) {
    WriteHostileGame();
    Game game;
    game.panel->Edit11->setText(QStringLiteral("A"));
    game.panel->Edit12->setText(QStringLiteral("B"));
    game.panel->Edit13->setText(QStringLiteral("1"));
    game.panel->ShowOverview();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        game.panel->Button4Click();
        game.panel->Overview()->Refresh();
        QCoreApplication::processEvents();
    }
    if (game.panel->state.Money[2] != 1000 + bench.iterations())
        bench.SkipWithError("the money was not sent every time");
}
BENCHMARK(BM_OverviewWithLongTexts)->Unit(benchmark::kMillisecond);

// A million-character name pasted into "Název služby".
void BM_PasteMillionCharacterName(benchmark::State& bench) {
    WriteHostileGame();
    Game game;
    int number = 1000;
    for (auto _ : bench) {
        game.panel->Edit3->setText(QString::fromStdString(LongName(++number)));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PasteMillionCharacterName)->Unit(benchmark::kMillisecond)->Iterations(5);

// ... and founded: the box, the log line that names it, the autosave, and the
// next tick that lists it. Cancelled again between the figures, so that the
// game keeps one long name besides.
void BM_FoundMillionCharacterName(benchmark::State& bench) {
    WriteHostileGame();
    Game game;
    game.panel->RadioGroup1Items->button(0)->setChecked(true);  // E-mail
    game.panel->Edit21->setText(QStringLiteral("1"));
    game.panel->Edit5->setText(QStringLiteral("A"));
    game.panel->Edit6->setText(QStringLiteral("100"));
    game.panel->Edit4->setText(QStringLiteral("1"));
    int number = 1000;
    for (auto _ : bench) {
        bench.PauseTiming();
        const QString name = QString::fromStdString(LongName(++number));
        game.panel->Edit3->setText(name);
        game.panel->Edit20->setText(name);
        QCoreApplication::processEvents();
        bench.ResumeTiming();
        game.panel->Button3Click();
        game.panel->Timer1Timer();
        QCoreApplication::processEvents();
        bench.PauseTiming();
        if (FindService(game.panel->state, ToCp1250(name)) == 0) {
            bench.SkipWithError("the service was not founded");
            break;
        }
        game.panel->Button11Click();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_FoundMillionCharacterName)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    return zuzhra::RunOffscreenBenchmarks(argc, argv, {zuzhra::kFullHdProjector}, [] {
        zuzhra::Write(QStringLiteral("ipcka.txt"), "10.0.0.1\r\n10.0.0.2\r\n");
        zuzhra::Write(QStringLiteral("vynosy.txt"), "1000\t2000\t3000\t4000\t5000\r\n");
    });
}
