#pragma once

// A Qt Test suite run on screens of its own where the platform is the
// offscreen one: the screens are written to a configuration file named by
// the process (so that runs side by side in one folder do not read each
// other's half-written file), given to the platform, and removed when the
// run ends. Elsewhere (a window manager's screen) the suite runs on what is there.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QtTest>

template <typename Suite>
int RunOnScreens(int argc, char* argv[], const char* screensJson) {
    const QString configName =
        QStringLiteral("screens-%1.json").arg(QCoreApplication::applicationPid());
    const bool offscreen = qgetenv("QT_QPA_PLATFORM") == "offscreen";
    if (offscreen) {
        QFile config(configName);
        if (!config.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(configName));
        config.write(screensJson);
        config.close();
        // Relative: the platform's options are split at colons, and a Windows
        // path has one after its drive letter.
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configName).toLocal8Bit());
    }
    QApplication app(argc, argv);
    Suite test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&test, argc, argv);
    if (offscreen) QFile::remove(configName);
    return failed;
}
