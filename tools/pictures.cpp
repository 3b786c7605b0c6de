// Writes pictures of the two windows, to look at what the players and the
// game master will see.
//   ZUZhra_pictures [folder]                 sample texts in the players' window
//   ZUZhra_pictures --guide EXAMPLES FOLDER  the guide's pictures from a sample game

#include <QApplication>
#include <QTextStream>

#include "guide_pictures.h"
#include "vis_samples.h"

int main(int argc, char* argv[]) {
    // Pictures need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUZhra"));
    const QStringList args = QApplication::arguments();
    QStringList written;
    int expected = 3;
    if (args.size() == 4 && args[1] == QLatin1String("--guide")) {
        written = zuzhra::WriteGuidePictures(args[2], args[3]);
    } else {
        written = zuzhra::WriteSamplePictures(args.size() > 1 ? args[1] : QStringLiteral("."));
    }
    QTextStream out(stdout);
    for (const QString& path : written) out << path << '\n';
    return written.size() == expected ? 0 : 1;
}
