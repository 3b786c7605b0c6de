// Writes pictures of the visualization window with a game in progress, to
// look at what the players will see: ZUZhra_pictures [folder].

#include <QApplication>
#include <QTextStream>

#include "vis_samples.h"

int main(int argc, char* argv[]) {
    // Pictures need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QStringList written = zuzhra::WriteSamplePictures(dir);
    QTextStream out(stdout);
    for (const QString& path : written) out << path << '\n';
    return written.size() == 3 ? 0 : 1;
}
