#pragma once

// A window manager tells a window's frame late and places new windows by its
// own rules, which the offscreen platform never does. A test that needs one
// runs one of its own test functions again in a child process, on a virtual X
// screen with openbox:
//   const WindowManagerRun run = RunUnderWindowManager("1366x768x24", "opensCentred");
//   if (run.skipped) QSKIP("needs Xvfb and openbox");
//   QVERIFY2(run.passed, run.output.constData());

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

struct WindowManagerRun {
    bool skipped = false;
    bool passed = false;
    QByteArray output;
};

// monitors, when given, split the screen as xrandr --setmonitor takes them
// ("NAME W/mmxH/mm+X+Y"), the first on the screen's output.
inline WindowManagerRun RunUnderWindowManager(const QString& screen, const QString& testFunction,
                                              const QStringList& monitors = {}) {
    WindowManagerRun run;
    // The screen and its window manager are started by the same script as the
    // scripts' own (scripts/virtual-screen.sh), which ends them with the child.
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
        (!monitors.isEmpty() &&
         QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())) {
        run.skipped = true;
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's X11 platform talks to D-Bus, whose library keeps memory that a
    // leak checker reports at exit; the child is here for the window manager,
    // and the offscreen run holds the program to the checker.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    env.insert("VIRTUAL_SCREEN_MONITORS", monitors.join(QLatin1Char(';')));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(bash, {QStringLiteral(ZUZHRA_VIRTUAL_SCREEN), screen,
                       QCoreApplication::applicationFilePath(), testFunction});
    bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.terminate();  // the script ends the test and the screen
        child.waitForFinished(5000);
    }
    run.output = child.readAll();
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}
