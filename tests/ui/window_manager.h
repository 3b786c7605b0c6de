#pragma once

// A window manager tells a window's frame late and places new windows by its
// own rules, which the offscreen platform never does. A test that needs one
// runs one of its own test functions again in a child process, on a virtual X
// screen with openbox:
//   const WindowManagerRun run = RunUnderWindowManager("1366x768x24", "opensCentred");
//   if (run.skipped) QSKIP("needs Xvfb and openbox");
//   QVERIFY2(run.passed, run.output.constData());
// `monitors` splits the X screen into RandR monitors, each as xrandr's
// --setmonitor takes it ("NAME WIDTH/MMxHEIGHT/MM+X+Y"), the first on the
// screen's own output; the test may remove and add them again with xrandr.

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

struct WindowManagerRun {
    bool skipped = false;
    bool passed = false;
    QByteArray output;
};

// Asks the X server for the monitors until it lists all of them.
inline bool SetMonitors(const QProcessEnvironment& env, const QStringList& monitors) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (int i = 0; i < monitors.size(); ++i) {
            QStringList args = {QStringLiteral("--setmonitor")};
            args += monitors[i].split(QLatin1Char(' '));
            args << (i == 0 ? QStringLiteral("screen") : QStringLiteral("none"));
            QProcess xrandr;
            xrandr.setProcessEnvironment(env);
            xrandr.start(QStringLiteral("xrandr"), args);
            xrandr.waitForFinished();
        }
        QProcess list;
        list.setProcessEnvironment(env);
        list.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
        list.waitForFinished();
        if (list.readAll().startsWith("Monitors: " + QByteArray::number(monitors.size()) + "\n"))
            return true;
        QTest::qWait(100);
    }
    return false;
}

inline WindowManagerRun RunUnderWindowManager(const QString& screen, const QString& testFunction,
                                              const QStringList& monitors = {}) {
    WindowManagerRun run;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const bool xrandr = !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty();
    if (xvfb.isEmpty() || openbox.isEmpty() || (!monitors.isEmpty() && !xrandr)) {
        run.skipped = true;
        return run;
    }
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!server.waitForStarted()) {
        run.output = "Xvfb did not start";
        return run;
    }
    QByteArray display;
    QElapsedTimer waited;
    waited.start();
    while (!display.endsWith('\n') && waited.elapsed() < 10000) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Qt's X11 platform talks to D-Bus, whose library keeps memory that a
    // leak checker reports at exit; the child is here for the window manager,
    // and the offscreen run holds the program to the checker.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(openbox, {});
    if (manager.waitForStarted()) {
        QTest::qWait(500);  // openbox takes the screen
        // With openbox connected: a server that its last client leaves
        // starts afresh, without the monitors.
        if (!monitors.isEmpty() && !SetMonitors(env, monitors)) {
            run.output = "xrandr did not set the monitors";
            manager.terminate();
            manager.waitForFinished();
            server.terminate();
            server.waitForFinished();
            return run;
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {testFunction});
        const bool finished = child.waitForFinished(60000);
        run.output = child.readAll();
        run.passed =
            finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        manager.terminate();
        manager.waitForFinished();
    } else {
        run.output = "openbox did not start";
    }
    server.terminate();
    server.waitForFinished();
    return run;
}
