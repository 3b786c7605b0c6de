// The board in browsers, what it costs the console: a tick of the largest
// game that changes the board, with no page, one and 100 live pages
// connected. Its time is from the start of the tick to the moment the last
// page has the new board; its CPU time is the console's thread's alone, the
// tick, the pass, the JSON and every page's share sent, while the thread
// sleeps until the pages have it. The pages are QWebSocket clients in a
// thread of their own, as browsers are elsewhere: their reading is not the
// console's cost.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "board/board_json.h"
#include "commands/tree_commands.h"
#include "offscreen_main.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/board_web.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSecond = 1.0 / 86400.0;

// The program's platform without its boxes, at a clock the benchmark moves.
class QuietPlatform : public QtPlatform {
  public:
    double Now() override { return now; }
    void ShowBox(BoxKind, const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
    size_t Choose(const std::string&, const std::vector<std::string>& buttons) override {
        return buttons.size() - 1;
    }
    double now = kNow;
};

// Browsers elsewhere: live pages in a thread of their own, each counting
// what it is sent and when the last message came.
class Browsers : public QObject {
  public:
    std::atomic<int> connected{0};
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> bytes{0};
    // Woken when `target` messages have come, all told.
    std::atomic<int64_t> target{0};
    std::atomic<QEventLoop*> waiting{nullptr};

    void Open(const QUrl& url, int count) {
        for (int i = 0; i < count; ++i) {
            auto* page = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(page, &QWebSocket::connected, this, [this] { ++connected; });
            connect(page, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
                bytes = text.toUtf8().size();
                if (++received < target) return;
                if (QEventLoop* loop = waiting.load())
                    QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
            page->open(url);
        }
    }
};

// The console with the largest game on both windows, its log full of long
// lines, the board served on loopback, and `pages` browsers watching it.
struct Console {
    QuietPlatform platform;
    TfControl panel{platform};
    TfVis vis;
    QThread thread;
    Browsers* browsers = new Browsers;
    int pages;

    explicit Console(int pageCount) : pages(pageCount) {
        panel.AttachVis(&vis);
        panel.state = WorstCase();
        // A long game's log: as many lines as the players' window keeps.
        for (int i = 0; i < 300; ++i)
            panel.Game().RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); },
                                    "Poslání peněz");
        panel.Button1Click();  // the players' window, and its pass
        vis.show();
        QCoreApplication::processEvents();
        panel.WebBoard().SwitchOn(QHostAddress::LocalHost, 0);
        browsers->moveToThread(&thread);
        thread.start();
        const QUrl url(
            QStringLiteral("ws://127.0.0.1:%1/zive").arg(panel.WebBoard().Server().Port()));
        QMetaObject::invokeMethod(browsers, [this, url] { browsers->Open(url, pages); });
        WaitFor([this] { return browsers->received >= pages; });
        // The period's last minute: the status line changes at every tick.
        panel.state.PeriodEnd = platform.now + 50 * kSecond;
    }
    ~Console() {
        panel.WebBoard().SwitchOff();
        QMetaObject::invokeMethod(browsers, [this] { delete browsers; });
        thread.quit();
        thread.wait();
    }

    // Asleep until the pages have what they were sent; the event loop sends it meanwhile.
    void WaitForThePages() {
        QEventLoop loop;
        browsers->waiting = &loop;
        if (browsers->received < browsers->target) {
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        browsers->waiting = nullptr;
    }

    template <typename Done>
    void WaitFor(Done done) {
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (!done() && Clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // A tick a second later, its countdown kept running.
    void Tick() {
        platform.now += kSecond;
        panel.Timer1Timer();
        // The pass painted and published, as the event loop does once it has returned.
        QCoreApplication::processEvents();
    }
    void KeepCountdown() {
        if (panel.state.PeriodEnd - platform.now < 5 * kSecond)
            panel.state.PeriodEnd = platform.now + 50 * kSecond;
    }
};

// A tick that changes the board, so that it goes to every page.
void BM_TickWithLivePages(benchmark::State& bench) {
    Console console(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        console.browsers->target = console.browsers->received + console.pages;
        console.Tick();
        console.WaitForThePages();
        bench.PauseTiming();
        console.KeepCountdown();
        bench.ResumeTiming();
    }
    bench.counters["message_bytes"] = static_cast<double>(console.browsers->bytes);
}
BENCHMARK(BM_TickWithLivePages)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The board's JSON alone, of the largest game and a full log.
void BM_BoardJson(benchmark::State& bench) {
    GameState state = WorstCase();
    state.PeriodEnd = kNow + 50 * kSecond;
    const Board board = Evaluate(state, kNow, false);
    BoardRoom room;
    for (int i = 0; i < 300; ++i)
        room.log.push_back("A poslal B 1 a jeste neco delsiho " + std::to_string(i));
    room.struck.assign(room.log.size(), false);
    size_t bytes = 0;
    for (auto _ : bench) {
        const std::string json = BoardJson(&board, room, kNow);
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    bench.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardJson)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    return zuzhra::RunOffscreenBenchmarks(argc, argv, {zuzhra::kFullHdProjector});
}
