// The game folder's lock as the program meets it on the disk: every state a
// crash, a USB stick or a careless hand can leave under its name.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

#include "console/console.h"
#include "panel_fixture.h"
#include "unprivileged.h"

using zuzhra::BoxKind;

namespace {

QByteArray LockLines(qint64 pid, const QString& program, const QString& host,
                     const QByteArray& machine, const QByteArray& boot) {
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' +
           machine + '\n' + boot + '\n';
}

QByteArray OfThisComputer(qint64 pid, const QString& program) {
    return LockLines(pid, program, QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                     QSysInfo::bootUniqueId());
}

QString ThisProgram() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The number of a process that has ended: the system's shell, started to
// do nothing.
qint64 DeadPid() {
    QProcess shell;
    // Away from the game folder, which a child's helpers may hold a moment
    // after it has ended.
    shell.setWorkingDirectory(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
    shell.start(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QStringLiteral("exit")});
#else
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit")});
#endif
    if (!shell.waitForStarted()) return 0;
    const qint64 pid = shell.processId();
    shell.waitForFinished();
    return shell.exitStatus() == QProcess::NormalExit ? pid : 0;
}

// A lock from before a restart is older than every process running since:
// Linux tells the restart by the boot's identity in the lock, Windows, which
// has none, by the process of the number having started after the lock.
void WrittenYesterday(const QString& name) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1),
                             QFileDevice::FileModificationTime));
}

QStringList Listing() {
    return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name);
}

QString LockPath() {
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(zuzhra::kLockFileName));
}

const QString kLock = QString::fromLatin1(zuzhra::kLockFileName);

}  // namespace

class GameLockTest : public QObject {
    Q_OBJECT
  private slots:
    void lockStates_data();
    void lockStates();
    void readOnlyFolderWithAStaleLockStarts();
};

// What stands under the lock's name, the game master's answer to a question,
// and what comes of it: whether the console starts, the box or the question
// it shows (their beginnings), and whether the console holds the lock then.
void GameLockTest::lockStates_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("question");

    const QString live = QStringLiteral("V této složce hry už běží jiná konzole ZUZhra (proces ");
    const QString elsewhere = QStringLiteral(
        "Tuto složku hry drží konzole ZUZhra z jiného počítače (ucebna-7, proces 4321)");
    const QString unreadable = QStringLiteral("Zámek složky hry %1 nelze přečíst (");
    const QString denied = unreadable + QStringLiteral("přístup odepřen)");
    const QString thing = QStringLiteral("Pod jménem zámku složky hry %1 není zámek: ");
    QTest::newRow("absent") << "absent" << false << true << ""
                            << "";
    QTest::newRow("empty") << "empty" << false << true << ""
                           << "";
    QTest::newRow("cut in its first line") << "cut" << false << true << ""
                                           << "";
    QTest::newRow("garbage") << "garbage" << false << true << ""
                             << "";
    QTest::newRow("dead process") << "dead" << false << true << ""
                                  << "";
    QTest::newRow("number reused by another program") << "reused" << false << true << ""
                                                      << "";
    QTest::newRow("before a restart of the computer") << "rebooted" << false << true << ""
                                                      << "";
    QTest::newRow("live console") << "live" << true << false << live << "";
    QTest::newRow("other computer, no") << "other" << false << false << "" << elsewhere;
    QTest::newRow("other computer, yes") << "other" << true << true << "" << elsewhere;
    QTest::newRow("folder") << "folder" << true << false << thing + "je to složka"
                            << "";
#ifdef Q_OS_UNIX
    QTest::newRow("unreadable, no") << "unreadable" << false << false << "" << denied;
    QTest::newRow("unreadable, yes") << "unreadable" << true << true << "" << denied;
    // Left by a killed console of another user of a shared folder: this one
    // may not write it, but may remove it from the folder.
    QTest::newRow("read-only, of a dead process") << "read-only" << false << true << ""
                                                  << "";
    QTest::newRow("dangling link, no") << "dangling" << false << false << "" << unreadable;
    QTest::newRow("dangling link, yes") << "dangling" << true << true << "" << unreadable;
    QTest::newRow("pipe, no") << "pipe" << false << false << "" << unreadable;
    QTest::newRow("pipe, yes") << "pipe" << true << true << "" << unreadable;
    QTest::newRow("device") << "device" << true << false << thing + "není to obyčejný soubor"
                            << "";
#endif
}

void GameLockTest::lockStates() {
    QFETCH(QString, state);
    QFETCH(bool, answer);
    QFETCH(bool, starts);
    QFETCH(QString, box);
    QFETCH(QString, question);
    PanelFixture f;
    f.answer = answer;
    if (state == "empty") f.WriteFile(kLock, "");
    if (state == "cut") f.WriteFile(kLock, "12");
    if (state == "garbage") f.WriteFile(kLock, QByteArray("\x01\xff ZUZhra\n\n\n", 9));
    if (state == "dead") {
        const qint64 dead = DeadPid();
        QVERIFY(dead > 0);
        f.WriteFile(kLock, OfThisComputer(dead, ThisProgram()));
    }
    if (state == "reused")
        f.WriteFile(kLock, OfThisComputer(QCoreApplication::applicationPid(), "ZUZhra"));
    if (state == "rebooted") {
        f.WriteFile(kLock, LockLines(QCoreApplication::applicationPid(), ThisProgram(),
                                     QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                     "an-earlier-boot"));
        WrittenYesterday(kLock);
    }
    if (state == "live")
        f.WriteFile(kLock, OfThisComputer(QCoreApplication::applicationPid(), ThisProgram()));
    if (state == "other")
        f.WriteFile(kLock, LockLines(4321, "ZUZhra.exe", "ucebna-7", "0123456789abcdef", "b"));
    if (state == "folder") QVERIFY(QDir().mkdir(kLock));
#ifdef Q_OS_UNIX
    // Root reads and writes every file: these run as another user.
    if (state == "unreadable" || state == "read-only") RUN_AS_NOBODY_WHEN_ROOT();
    if (state == "unreadable") {
        f.WriteFile(kLock, OfThisComputer(QCoreApplication::applicationPid(), ThisProgram()));
        QVERIFY(QFile::setPermissions(kLock, {}));
    }
    if (state == "read-only") {
        const qint64 dead = DeadPid();
        QVERIFY(dead > 0);
        f.WriteFile(kLock, OfThisComputer(dead, ThisProgram()));
        QVERIFY(
            QFile::setPermissions(kLock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (state == "dangling") QVERIFY(QFile::link("nowhere", kLock));
    if (state == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(kLock).constData(), 0600), 0);
    if (state == "device") {
        if (::mknod(QFile::encodeName(kLock).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device node can be made here");
    }
#endif
    const QStringList before = Listing();
    const QString path = LockPath();
    box.replace(QStringLiteral("%1"), path);
    question.replace(QStringLiteral("%1"), path);

    QLockFile lock(kLock);
    QCOMPARE(zuzhra::LockGameFolder(lock, f.platform), starts);

    QCOMPARE(f.boxes.size(), size_t(box.isEmpty() ? 0 : 1));
    if (!box.isEmpty()) {
        QCOMPARE(f.boxes[0].kind, BoxKind::Error);
        QVERIFY2(f.boxes[0].text.startsWith(box), qPrintable(f.boxes[0].text));
        // The way out when the box cannot help: the file to delete, or the
        // thing to move away, by its whole path.
        QVERIFY2(f.boxes[0].text.contains(path), qPrintable(f.boxes[0].text));
    }
    QCOMPARE(f.questions.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QVERIFY2(f.questions[0].startsWith(question), qPrintable(f.questions[0]));
        QVERIFY2(f.questions[0].contains(path), qPrintable(f.questions[0]));
        QVERIFY2(f.questions[0].endsWith(
                     QStringLiteral("Pokud tam už žádná konzole neběží, pokračovat?")),
                 qPrintable(f.questions[0]));
    }
    QCOMPARE(lock.isLocked(), starts);
    if (starts) {
        // The console's own lock, nothing else, stands under the name.
        qint64 pid = 0;
        QString host, program;
        QVERIFY(lock.getLockInfo(&pid, &host, &program));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QVERIFY(QFileInfo(kLock).isFile() && !QFileInfo(kLock).isSymLink());
        QStringList expected = before;
        if (!expected.contains(kLock)) expected << kLock;
        expected.sort();
        QCOMPARE(Listing(), expected);
    } else {
        QCOMPARE(Listing(), before);  // nothing touched
    }
}

void GameLockTest::readOnlyFolderWithAStaleLockStarts() {
#ifdef Q_OS_UNIX
    // Root writes into every folder.
    RUN_AS_NOBODY_WHEN_ROOT();
    PanelFixture f;
    f.WriteFile(kLock, "");
    QVERIFY(QFile::setPermissions(".", QFile::ReadOwner | QFile::ExeOwner));
    QLockFile lock(kLock);
    const bool starts = zuzhra::LockGameFolder(lock, f.platform);
    QFile::setPermissions(".", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Nothing can be saved there, so no second console could overwrite
    // anything either: the game starts, and its caption says it cannot save.
    QVERIFY(starts);
    QVERIFY(!lock.isLocked());
    QVERIFY(f.boxes.empty());
    QVERIFY(f.questions.isEmpty());
#else
    // Windows lets files be made in a folder marked read-only: only its
    // access rights, which Qt does not set, would keep them out.
    QSKIP("a read-only folder is a Unix notion here");
#endif
}

QTEST_MAIN(GameLockTest)
#include "game_lock_test.moc"
