#pragma once

// Root reads every file and writes into every folder, so a test of a file or
// a folder that the program may not touch proves nothing when the tests run
// as root, as they do in CI. There the test function, with its data row,
// runs again in a child process as the user nobody, and its result is the
// test's:
//   if (state == "unreadable") RUN_AS_NOBODY_WHEN_ROOT();
// The child is a copy of the test program in a scratch folder that nobody
// owns, so that it runs wherever the build stands (a checkout under /root
// included), with its home, temporary and XDG folders in there too.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

struct UnprivilegedRun {
    bool skipped = false;  // no way to another user here: `output` says why
    bool passed = false;
    QByteArray output;
};

// The test function's result, as run by nobody; empty dataTag for a function
// without data.
inline UnprivilegedRun RunAsNobody(const QString& testFunction, const QString& dataTag = {}) {
    UnprivilegedRun run;
    const passwd* nobody = ::getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!nobody || nobody->pw_uid == 0 || setpriv.isEmpty()) {
        run.skipped = true;
        run.output = "needs setpriv and the user nobody";
        return run;
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    QTemporaryDir scratch;
    const QString program =
        scratch.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QStringList folders{home,
                              home + "/tmp",
                              home + "/.config",
                              home + "/.cache",
                              home + "/.local/share",
                              home + "/runtime"};
    bool ready = scratch.isValid() && QFile::copy(QCoreApplication::applicationFilePath(), program);
    for (const QString& folder : folders) ready = ready && QDir().mkpath(folder);
    QDirIterator entries(scratch.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    ready = ready && ::chown(QFile::encodeName(scratch.path()).constData(), uid, gid) == 0;
    while (ready && entries.hasNext())
        ready = ::chown(QFile::encodeName(entries.next()).constData(), uid, gid) == 0;
    // Qt will not use a runtime folder that others may enter.
    ready = ready && ::chmod(QFile::encodeName(home + "/runtime").constData(), 0700) == 0;
    if (!ready) {
        run.output = "no scratch folder for the user nobody in " + scratch.path().toLocal8Bit();
        return run;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("USER", "nobody");
    env.insert("LOGNAME", "nobody");
    env.insert("TMPDIR", home + "/tmp");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(home);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString selected = dataTag.isEmpty() ? testFunction : testFunction + ':' + dataTag;
    child.start(setpriv,
                {"--reuid=" + QString::number(uid), "--regid=" + QString::number(gid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), program, selected});
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    run.output = child.readAll();
    // setpriv speaks only when it could not become the user: a system that
    // gives root no other user, as some containers.
    if (run.output.startsWith("setpriv:")) {
        run.skipped = true;
        return run;
    }
    // The one function, run and passed: neither skipped nor missing.
    const QByteArray ran = "::" + testFunction.toUtf8() + '(' + dataTag.toUtf8() + ')';
    bool passedLine = false;
    for (const QByteArray& line : run.output.split('\n'))
        passedLine = passedLine || (line.startsWith("PASS   : ") && line.trimmed().endsWith(ran));
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 passedLine && !run.output.contains("SKIP   :");
    return run;
}

// Runs the current test function and data row as nobody when the test runs
// as root, and ends it there with the child's result.
#define RUN_AS_NOBODY_WHEN_ROOT()                                                   \
    do {                                                                            \
        if (RunningAsRoot()) {                                                      \
            const UnprivilegedRun run =                                             \
                RunAsNobody(QTest::currentTestFunction(), QTest::currentDataTag()); \
            if (run.skipped) QSKIP(run.output.constData());                         \
            QVERIFY2(run.passed, run.output.constData());                           \
            return;                                                                 \
        }                                                                           \
    } while (false)
#endif
