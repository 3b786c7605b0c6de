// The game master's console: the control panel and the window the players watch.

#include <QApplication>
#include <QLockFile>
#include <QTimer>
#include <memory>

#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/board_web.h"
#include "ui/qt_czech.h"
#include "ui/qt_platform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUZhra"));
    QApplication::setApplicationVersion(QStringLiteral(ZUZHRA_VERSION));
    // The panel's close decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first box, so that its buttons speak Czech.
    zuzhra::LoadQtCzech(app);
    // Before anything reads or writes a file of the game: a second console in
    // the same folder would save its own game over this one's.
    zuzhra::QtPlatform platform;
    QLockFile lock(QString::fromLatin1(zuzhra::kLockFileName));
    if (!zuzhra::LockGameFolder(lock, platform)) return 1;
    if (lock.isLocked()) zuzhra::RemoveSaveLeftovers();
    zuzhra::Now();  // the clock reads the wall time once, here

    TfControl fControl(platform);
    // --tabule PORT: the board in browsers from the start, on every
    // interface; what went wrong is told once the start-up is over.
    const zuzhra::BoardArgument board = zuzhra::BoardArgumentOf(QApplication::arguments());
    QString boardError = board.error;
    if (board.port && !fControl.WebBoard().SwitchOn(QHostAddress::Any, *board.port))
        boardError = QStringLiteral("Tabuli v prohlížeči nelze spustit na portu %1: %2")
                         .arg(*board.port)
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
