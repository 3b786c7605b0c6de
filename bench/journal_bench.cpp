// What the game master waits for in a long game's journal of 10,000 rows: a
// keystroke in the overview's filter, opening the overview, its refresh after
// an action, and the line appended to denik.csv. On the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <memory>

#include "commands/tree_commands.h"
#include "console/console.h"
#include "memory_world.h"
#include "offscreen_main.h"
#include "ui/overview.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

constexpr int kRows = 10000;

// A journal as a long game leaves it: sends, purchases, foundings, period
// ends, refusals and take-backs, each row as long as such rows are.
std::string LongJournal() {
    std::string text = JournalHeader();
    for (int i = 1; i <= kRows; ++i) {
        JournalRow row;
        row.number = i;
        row.time = 46000.4 + i / 86400.0;
        row.period = i / 400;
        const char a = static_cast<char>('A' + i % 13), b = static_cast<char>('A' + (i * 7) % 13);
        switch (i % 5) {
            case 0:
                row.action = std::string(1, a) + " poslal " + b + " 200";
                row.effect = std::string(1, a) + " 1 800 -> 1 600, " + b + " 900 -> 1 100";
                row.players = std::string(1, std::min(a, b)) + std::max(a, b);
                break;
            case 1:
                row.action = std::string(1, a) + " koupil strom " + std::to_string(i % 255 + 1);
                row.effect = std::string(1, a) + " 1 000 -> 900; strom " +
                             std::to_string(i % 255 + 1) + ": nikdo -> " + a;
                row.players = std::string(1, a);
                row.trees = std::to_string(i % 255 + 1);
                break;
            case 2:
                row.action = "Sluzba" + std::to_string(i % 100) + " zalozen";
                row.effect = "Sluzba" + std::to_string(i % 100) + ": Chat x2, " + a +
                             " 60 % (stromy 3, 5), " + b + " 40 % (strom 7); " + a +
                             " 1 000 -> 940, " + b + " 1 000 -> 960";
                row.services = "Sluzba" + std::to_string(i % 100);
                row.players = std::string(1, std::min(a, b)) + std::max(a, b);
                row.trees = "3 5 7";
                break;
            case 3:
                row.kind = JournalRow::Kind::Refused;
                row.action = "Poslat penize";
                row.effect = "Spatny vstup!";
                break;
            case 4:
                row.action = "Konec obdobi " + std::to_string(row.period);
                for (char p = 'A'; p < 'A' + 13; ++p)
                    row.effect +=
                        std::string(row.effect.empty() ? "" : ", ") + p + " 1 000 -> 1 250";
                row.players = "ABCDEFGHIJKLM";
                break;
        }
        text += JournalLine(row);
    }
    return text;
}

// A console whose journal holds the long one, in memory.
struct LongGame {
    testing::MemoryPlatform world;
    testing::RecordingDisplay display;
    std::unique_ptr<Console> console;
    LongGame() {
        world.files["ipcka.txt"] = "10.0.0.1\r\n";
        world.files["vynosy.txt"] = "1000\t2000\t3000\t4000\t5000\r\n";
        world.files[kJournalFileName] = LongJournal();
        console = std::make_unique<Console>(world, display);
        console->StartUp();
    }
};

// The long game with its overview open, everything shown painted once.
struct ShownOverview : LongGame {
    TfOverview overview{*console};
    ShownOverview() {
        overview.show();
        QCoreApplication::processEvents();
    }
};

void BM_FilterKeystroke(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    // Typing "Sluzba7" and back: every keystroke refilters and repaints.
    const QString typed = QStringLiteral("Sluzba7");
    int at = 0;
    for (auto _ : bench) {
        at = (at + 1) % (2 * typed.size());
        const int length = at <= typed.size() ? at : 2 * typed.size() - at;
        overview.Filter->setText(typed.left(length));
        overview.repaint();
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_FilterCore(benchmark::State& bench) {
    LongGame game;
    const std::vector<JournalRow>& rows = game.console->GameJournal().Rows();
    const std::string queries[] = {"C", "17", "sluzba", "konec obdobi"};
    int i = 0;
    for (auto _ : bench) benchmark::DoNotOptimize(FilterJournal(rows, queries[i++ % 4]));
}
BENCHMARK(BM_FilterCore)->Unit(benchmark::kMillisecond);

void BM_OpenOverview(benchmark::State& bench) {
    LongGame game;
    for (auto _ : bench) {
        TfOverview overview(*game.console);
        overview.show();
        overview.repaint();
    }
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterAction(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    for (auto _ : bench) {
        bench.PauseTiming();
        game.console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); });
        bench.ResumeTiming();
        overview.Refresh();
        if (bench.range(0)) overview.repaint();
    }
}
// With the paint (1) and without it (0). Without the paint a refresh takes
// microseconds, and the timer alone would run hundreds of thousands of the
// untimed actions, each a row more in the journal: a count of them instead.
BENCHMARK(BM_RefreshAfterAction)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterAction)->Arg(0)->Iterations(2000)->Unit(benchmark::kMillisecond);

// The refresh as the program lives it: the event loop paints only what the
// refresh marked, the journal's rows and its scroll bar.
void BM_RefreshAfterActionShown(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    for (auto _ : bench) {
        bench.PauseTiming();
        game.console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); });
        bench.ResumeTiming();
        overview.Refresh();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshAfterActionShown)->Unit(benchmark::kMillisecond);

// A take-back as the program lives it: its row on top, and the row it takes
// back struck through.
void BM_RefreshAfterTakeBack(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    game.world.answer = true;  // yes to every take-back
    for (auto _ : bench) {
        bench.PauseTiming();
        game.console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); });
        overview.Refresh();
        QCoreApplication::processEvents();
        game.console->Undo();
        bench.ResumeTiming();
        overview.Refresh();
        QCoreApplication::processEvents();
    }
    const std::vector<JournalRow>& rows = game.console->GameJournal().Rows();
    if (rows.back().kind != JournalRow::Kind::Undo || !rows[rows.size() - 2].undone)
        bench.SkipWithError("the action was not taken back");
}
BENCHMARK(BM_RefreshAfterTakeBack)->Unit(benchmark::kMillisecond);

// The window's own paint as it stands. QWidget::repaint paints the window and
// whatever lets it show through; the journal's rows, opaque, stay in the
// window's buffer as they were painted, so they are not in this figure.
void BM_RepaintOnly(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    for (auto _ : bench) overview.repaint();
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

// Every journal row in sight painted again, as the table view does after
// every row put on top: the most of an action's refresh.
void BM_RepaintRowsInSight(benchmark::State& bench) {
    ShownOverview game;
    TfOverview& overview = game.overview;
    for (auto _ : bench) overview.Journal->viewport()->repaint();
}
BENCHMARK(BM_RepaintRowsInSight)->Unit(benchmark::kMillisecond);

// The real file on disk, one row at a time, as the journal appends it.
void BM_AppendRow(benchmark::State& bench) {
    QFile::remove(QString::fromLatin1(kJournalFileName));
    QtPlatform platform;
    Journal journal(platform, kJournalFileName);
    platform.AppendFile(kJournalFileName, LongJournal());
    journal.ReadBack();
    JournalRow row;
    row.time = 46000.5;
    row.action = "C poslal F 200";
    row.effect = "C 1 800 -> 1 600, F 900 -> 1 100";
    row.players = "CF";
    for (auto _ : bench) journal.Add(row, true);
    if (journal.WriteFailing()) bench.SkipWithError("the journal could not be written");
}
BENCHMARK(BM_AppendRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    // The laptop's screen; the scratch folder holds the journal file.
    return zuzhra::RunOffscreenBenchmarks(argc, argv, {{"laptop", 0, 0, 1366, 768}});
}
