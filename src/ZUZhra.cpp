// The game master's console: the control panel and the window the players
// watch; or, started with --pripojit, a second station of a console.

#include <QApplication>
#include <QInputDialog>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "net/start_options.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/board_web.h"
#include "ui/qt_czech.h"
#include "ui/qt_platform.h"
#include "ui/station_link.h"

namespace {

// A station keeps no game and takes no lock: the console's folder is the game.
int RunStation(zuzhra::QtPlatform& platform, const zuzhra::net::StartOptions& options) {
    TfControl panel(platform);
    QString given = options.code;
    zuzhra::net::StationLink link(panel, options.consoleAddress, options.consolePort,
                                  [&panel, &given](const QString& reason) {
                                      // A code given on the command line is tried once; after that
                                      // the game master types it.
                                      if (!given.isEmpty()) return std::exchange(given, QString());
                                      return QInputDialog::getText(
                                          &panel, QStringLiteral("Připojit se ke hře"),
                                          reason + QStringLiteral("\n\nKód stanice:"));
                                  });
    QObject::connect(&link, &zuzhra::net::StationLink::GaveUp, &QCoreApplication::quit);
    panel.show();
    link.Start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUZhra"));
    QApplication::setApplicationVersion(QStringLiteral(ZUZHRA_VERSION));
    // The panel's close decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first box, so that its buttons speak Czech.
    zuzhra::LoadQtCzech(app);
    const zuzhra::net::StartOptions options =
        zuzhra::net::ReadStartOptions(QApplication::arguments().mid(1));
    if (!options.error.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("ZUZhra"), options.error);
        return 2;
    }
    zuzhra::QtPlatform platform;
    if (options.Station()) return RunStation(platform, options);

    // Before anything reads or writes a file of the game: a second console in
    // the same folder would save its own game over this one's.
    QLockFile lock(QString::fromLatin1(zuzhra::kLockFileName));
    if (!zuzhra::LockGameFolder(lock, platform)) return 1;
    if (lock.isLocked()) zuzhra::RemoveSaveLeftovers();
    zuzhra::Now();  // the clock reads the wall time once, here

    TfControl fControl(platform);
    // --tabule PORT: the board in browsers from the start, on every
    // interface; what went wrong is told once the start-up is over.
    QString boardError;
    if (options.boardPort && !fControl.WebBoard().SwitchOn(QHostAddress::Any, *options.boardPort))
        boardError = QStringLiteral("Tabuli v prohlížeči nelze spustit na portu %1: %2")
                         .arg(*options.boardPort)
                         .arg(fControl.WebBoard().ErrorText());
    // Made after the panel, once it is painted: building the scoreboard's
    // fonts and the icon first would hold the panel's first picture a
    // quarter longer. It only hides when the players close it.
    std::unique_ptr<TfVis> fVis;
    QObject::connect(&fControl, &TfControl::FirstPainted, [&fControl, &fVis] {
        fVis = std::make_unique<TfVis>();
        fControl.AttachVis(fVis.get());
    });
    if (!boardError.isEmpty())
        QObject::connect(&fControl, &TfControl::FirstPainted, [&platform, boardError] {
            QTimer::singleShot(0, [&platform, boardError] {
                platform.ShowBox(zuzhra::BoxKind::Error, zuzhra::ToCp1250(boardError));
            });
        });
    fControl.show();
    return QApplication::exec();
}
