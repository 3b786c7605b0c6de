// The console as the program makes it (the panel, its board's server and its
// stations' hub) in a folder of a test's, with every box answered and told
// on standard output: the test reads the port and the stations' code there,
// speaks to it as a station, and kills it when it likes.
//
// It listens on 127.0.0.1 on a port the system chooses and prints "port N";
// the box with the stations' code follows. A line "stanice" on standard input
// prints the stations joined so far ("stanice …"), a line "kod" a new code's
// box.

#include <unistd.h>

#include <QApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>

#include "net/net_server.h"
#include "ui/ZUZhra_control.h"
#include "ui/board_web.h"
#include "ui/qt_platform.h"
#include "ui/station_hub.h"

namespace {

class TellingPlatform : public zuzhra::QtPlatform {
  public:
    void ShowBox(zuzhra::BoxKind, const std::string& text) override {
        std::printf("box %s\n", qPrintable(zuzhra::FromCp1250(text).replace('\n', ' ')));
        std::fflush(stdout);
    }
    bool Ask(const std::string&) override { return true; }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TellingPlatform platform;
    TfControl panel(platform);
    panel.FormShow();
    if (!panel.WebBoard().SwitchOn(QHostAddress::LocalHost, 0)) return 1;
    std::printf("port %d\n", panel.WebBoard().Server().Port());
    panel.Stations().AddStation(&panel, panel.WebBoard().Server());
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (read <= 0) {
            input.setEnabled(false);
            return;
        }
        line[read] = '\0';
        if (std::strncmp(line, "stanice", 7) == 0) {
            std::printf("stanice %s\n",
                        qPrintable(panel.Stations().Stations().join(QLatin1Char(','))));
            std::fflush(stdout);
        } else {
            panel.Stations().AddStation(&panel, panel.WebBoard().Server());
        }
    });
    return QApplication::exec();
}
