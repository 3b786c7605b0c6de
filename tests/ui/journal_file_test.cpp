// denik.csv on a real disk: appended to and read back by the program, and
// names under it that are no journal (a pipe, a folder, a file of 100 MB),
// bytes that are none, or a journal the program may not read or write. The
// game starts and runs, nothing waits, and each trouble is told once.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "console/journal.h"
#include "panel_fixture.h"
#include "unprivileged.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class JournalFileTest : public QObject {
    Q_OBJECT
  private slots:
    void appendedRowsReadBackAfterARestart();
    void badJournalFileNeverStopsTheGame_data();
    void badJournalFileNeverStopsTheGame();
};

namespace {

void Send(TfControl& p, const QString& amount) {
    p.Edit11->setText("A");
    p.Edit12->setText("B");
    p.Edit13->setText(amount);
    p.Button4->click();
}

// A row of an earlier run, as the journal keeps it.
const QByteArray kRowInside = "7;9.12.2025 12:00:00;0;akce;A poslal B 1;;AB;;;";

int BoxesNaming(const PanelFixture& f, const QString& what) {
    int count = 0;
    for (const RecordedBox& box : f.boxes) count += box.text.contains(what);
    return count;
}

}  // namespace

void JournalFileTest::appendedRowsReadBackAfterARestart() {
    PanelFixture f;
    f.StartGame();
    Send(*f.panel, "5");
    Send(*f.panel, "6");
    QVERIFY(f.panel->FormClose());
    const QByteArray file = PanelFixture::ReadFile("denik.csv");
    QVERIFY(file.startsWith(QByteArray::fromStdString(zuzhra::JournalHeader())));
    QVERIFY(file.endsWith("\r\n"));
    QCOMPARE(file.count("\r\n"), 3);

    f.boxes.clear();
    f.Start();
    QVERIFY(f.boxes.empty());
    const auto& rows = f.panel->Game().GameJournal().Rows();
    QCOMPARE(rows.size(), size_t{2});
    QCOMPARE(QString::fromStdString(rows[1].action), QStringLiteral("A poslal B 6"));
}

void JournalFileTest::badJournalFileNeverStopsTheGame_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("boxesAtStart");
    QTest::addColumn<bool>("writable");
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "pipe" << 1 << false;
    // Windows has no unreadable file that Qt can make, and wine, run as root
    // under the Windows build's script, writes a read-only one all the same.
    QTest::newRow("unreadable") << "unreadable" << 1 << false;
    QTest::newRow("read-only") << "read-only" << 0 << false;
#endif
    QTest::newRow("folder") << "folder" << 0 << false;
    QTest::newRow("100 MB") << "large" << 1 << true;
    QTest::newRow("binary with a row inside") << "binary" << 1 << true;
}

void JournalFileTest::badJournalFileNeverStopsTheGame() {
    QFETCH(QString, kind);
    QFETCH(int, boxesAtStart);
    QFETCH(bool, writable);
#ifdef Q_OS_UNIX
    // Root reads and writes every file: these run as another user.
    if (kind == "unreadable" || kind == "read-only") RUN_AS_NOBODY_WHEN_ROOT();
#endif
    PanelFixture f;
    const QByteArray kept =
        QByteArray::fromStdString(zuzhra::JournalHeader()) + kRowInside + "\r\n";
    if (kind == "pipe") {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo("denik.csv", 0644), 0);
#endif
    } else if (kind == "unreadable" || kind == "read-only") {
        PanelFixture::WriteFile("denik.csv", kept);
        QVERIFY(QFile::setPermissions(
            "denik.csv", kind == "unreadable" ? QFile::Permissions{} : QFile::ReadOwner));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir("denik.csv"));
    } else if (kind == "large") {
        QFile file("denik.csv");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(100LL * 1024 * 1024));
    } else {
        QByteArray bytes(3000, '\0');
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
        bytes += "\r\n" + kRowInside + "\r\n";
        PanelFixture::WriteFile("denik.csv", bytes);
    }
    f.StartGame();
    QCOMPARE(static_cast<int>(f.boxes.size()), boxesAtStart);
    f.boxes.clear();

    for (int i = 0; i < 3; ++i) {
        Send(*f.panel, "10");
        f.now += 1.0 / 86400;
        f.panel->Timer1Timer();
        QCoreApplication::processEvents();
    }
    QCOMPARE(f.panel->state.Money[2], 1030);
    QVERIFY(!PanelFixture::ReadFile("zuzhra.dat").isEmpty());
    QCOMPARE(BoxesNaming(f, "Transakce provedena"), 3);
    QCOMPARE(static_cast<int>(f.boxes.size()), writable ? 3 : 4);
    QCOMPARE(f.panel->windowTitle().contains("denik.csv"), !writable);
    const auto& rows = f.panel->Game().GameJournal().Rows();
    int sent = 0;
    for (const auto& row : rows) sent += row.action == "A poslal B 10";
    QCOMPARE(sent, 3);
    if (kind == "unreadable" || kind == "read-only") {
        // The game master's journal stays as it was, whatever could not be done with it.
        QVERIFY(QFile::setPermissions("denik.csv", QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(PanelFixture::ReadFile("denik.csv"), kept);
    }
    if (kind == "read-only") {
        QCOMPARE(QString::fromStdString(rows.front().action), QStringLiteral("A poslal B 1"));
    }
    if (kind == "binary") {
        QCOMPARE(QString::fromStdString(rows.front().action), QStringLiteral("A poslal B 1"));
        QCOMPARE(rows.back().number, 10);  // numbered on after the row it read
    }
    if (kind == "large") {
        QFile file("denik.csv");
        QVERIFY(file.size() > 100LL * 1024 * 1024);  // this run's rows after what was there
    }
}

QTEST_MAIN(JournalFileTest)
#include "journal_file_test.moc"
