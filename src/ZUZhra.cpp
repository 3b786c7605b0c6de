// The game master's console: the control panel and the window the players watch.

#include <QApplication>

#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/platform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUZhra"));
    QApplication::setApplicationVersion(QStringLiteral(ZUZHRA_VERSION));
    // The panel's close decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    zuzhra::Now();  // the clock reads the wall time once, here

    TfControl fControl;
    TfVis fVis;
    fControl.AttachVis(&fVis);
    fControl.show();
    return QApplication::exec();
}
