// A station's press on this computer's loopback: from the click on the
// station's panel, through the console's hub and the command, to the box
// on the station; and the console's own press beside it for comparison.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>

#include "ui/station_hub.h"
#include "ui/station_link.h"
#include "offscreen_main.h"
#include "ui/ZUZhra_control.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

// Boxes answered at once, counted.
class CountingPlatform : public QtPlatform {
  public:
    // Only ShowBox adds to the count; a question put through Ask is answered yes and leaves it
    // alone, so a rise in boxes means that a box was shown.
    void ShowBox(BoxKind, const std::string&) override { ++boxes; }
    bool Ask(const std::string&) override { return true; }
    int boxes = 0;
};

// The names are relative, so both lists land in the current directory. The QFile destructors close
// them on return, so the bytes are written out before the caller goes on.
void WriteLists() {
    QFile ips(QStringLiteral("ipcka.txt")), yields(QStringLiteral("vynosy.txt"));
    if (!ips.open(QIODevice::WriteOnly) || !yields.open(QIODevice::WriteOnly)) std::abort();
    ips.write("10.0.0.1\r\n10.0.0.2\r\n10.0.0.3\r\n");
    yields.write("1000\t2000\t3000\t4000\t5000\r\n");
}

void Press(TfControl& panel) {
    panel.Edit11->setText(QStringLiteral("A"));
    panel.Edit12->setText(QStringLiteral("B"));
    panel.Edit13->setText(QStringLiteral("1"));
    panel.Button4Click();
}

void BM_StationPressToItsBox(benchmark::State& state) {
    WriteLists();
    CountingPlatform consolePlatform, stationPlatform;
    TfControl console(consolePlatform);
    console.FormShow();
    net::StationHub hub(console.Game(), consolePlatform);
    QWebSocketServer server(QStringLiteral("zuzhra"), QWebSocketServer::NonSecureMode);
    // Port 0 lets the system choose a free one; the link below learns it from serverPort().
    if (!server.listen(QHostAddress::LocalHost, 0)) std::abort();
    // One signal may stand for several waiting sockets, hence the loop until none is left.
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket* socket = server.nextPendingConnection()) hub.Accept(socket);
    });
    const QString code = hub.NewCode();
    TfControl station(stationPlatform);
    net::StationLink link(station, QStringLiteral("127.0.0.1"), server.serverPort(),
                          [&](const QString&) { return code; });
    // Console, hub and station share this thread, so the handshake moves on only while events are
    // processed here. It is finished before the first measured press.
    link.Start();
    while (!link.Linked()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Read before the press, so that a box shown during the click itself also ends the wait
        // below.
        const int before = stationPlatform.boxes;
        Press(station);
        while (stationPlatform.boxes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Manual time is given in seconds: 2,500,000 ns becomes 0.0025, printed as 2.5 ms.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_StationPressToItsBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ConsolePressToItsBox(benchmark::State& state) {
    WriteLists();
    CountingPlatform platform;
    TfControl console(platform);
    console.FormShow();
    // No events are processed between presses, so just the work done inside the click's own call
    // is measured.
    for (auto _ : state) Press(console);
}
BENCHMARK(BM_ConsolePressToItsBox)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace zuzhra

int main(int argc, char** argv) {
    return zuzhra::RunOffscreenBenchmarks(argc, argv, {zuzhra::kFullHdProjector});
}
