// Writes pictures of the two windows, to look at what the players and the
// game master will see.
//   ZUZhra_pictures [folder]                 sample texts in the players' window
//   ZUZhra_pictures --guide EXAMPLES FOLDER  the guide's pictures from a sample game

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include "guide_pictures.h"
#include "vis_samples.h"

int main(int argc, char* argv[]) {
    // Pictures need no screen, but the players' window shrinks to fit a small
    // one: the offscreen platform gets a full-HD projector's screen (its own
    // is 800 x 800). Named relative to this folder, since the platform's
    // options are split at colons and a Windows path has one.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QString screens = QStringLiteral(".zuzhra-pictures-screen.json");
    const bool offscreen = platform.isEmpty() || platform == "offscreen";
    if (offscreen) {
        QFile config(screens);
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, )"
                         R"("width": 1920, "height": 1080}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLatin1());
    }
    QApplication app(argc, argv);
    if (offscreen) QFile::remove(screens);
    QApplication::setApplicationName(QStringLiteral("ZUZhra"));
    const QStringList args = QApplication::arguments();
    QStringList written;
    int expected = 11;  // the guide: four of the game, the message and the dark window, its
                        // results, four of the overview
    if (args.size() == 4 && args[1] == QLatin1String("--guide")) {
        written = zuzhra::WriteGuidePictures(args[2], args[3]);
    } else {
        written = zuzhra::WriteSamplePictures(args.size() > 1 ? args[1] : QStringLiteral("."));
        expected = 15;
    }
    QTextStream out(stdout);
    for (const QString& path : written) out << path << '\n';
    return written.size() == expected ? 0 : 1;
}
