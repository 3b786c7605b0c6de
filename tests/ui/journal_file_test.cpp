// denik.csv on a real disk: appended to and read back by the program, and
// names under it that are no journal (a pipe, a folder, a file of 100 MB),
// bytes that are none, or a journal the program may not read or write. The
// game starts and runs, nothing waits, and each trouble is told once. Rows
// kept beside the game at close, and the journal saved again by a real
// spreadsheet where one is installed.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "commands/service_commands.h"
#include "console/journal.h"
#include "panel_fixture.h"
#include "ui/qt_platform.h"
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
    void rowsKeptBesideAtCloseGoIntoTheJournalAtTheNextStart();
    void journalSavedAgainByLibreOfficeReadsBackWhole_data();
    void journalSavedAgainByLibreOfficeReadsBackWhole();
    void questionWithButtonsAnswersWithTheOnePressed();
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

// contains() gives a bool, which adds 1 for each box that has the text.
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
    // The header and one row for each of the two payments; closing adds none.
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
    // Set aside whole under its copy's name, and a journal of this run begun.
    QTest::newRow("unreadable") << "unreadable" << 1 << true;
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
        // The game master's journal stays as it was, whatever could not be done
        // with it: where it stood, or under its copy's name.
        const QString name = kind == "unreadable" ? "denik.csv.bad" : "denik.csv";
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(PanelFixture::ReadFile(name), kept);
    }
    if (kind == "read-only") {
        QCOMPARE(QString::fromStdString(rows.front().action), QStringLiteral("A poslal B 1"));
    }
    if (kind == "binary") {
        QCOMPARE(QString::fromStdString(rows.front().action), QStringLiteral("A poslal B 1"));
        QCOMPARE(rows.back().number, 10);  // numbered on after the row it read
    }
    if (kind == "large") {
        // Set aside whole under its copy's name, and a journal of this run's rows begun.
        QCOMPARE(QFileInfo("denik.csv.bad").size(), 100LL * 1024 * 1024);
        const zuzhra::JournalReading read =
            zuzhra::ReadJournal(PanelFixture::ReadFile("denik.csv").toStdString());
        QVERIFY(read.Whole() && read.OwnForm());
        QCOMPARE(read.rows.size(), size_t{3});
    }
}

// Rows that could not be written (a folder stands under the journal's name)
// are kept beside the game at close, and the next start appends them to the
// journal and removes the file beside it.
void JournalFileTest::rowsKeptBesideAtCloseGoIntoTheJournalAtTheNextStart() {
    PanelFixture f;
    QVERIFY(QDir().mkdir("denik.csv"));
    f.StartGame();
    Send(*f.panel, "5");
    Send(*f.panel, "6");
    f.platform.choice = 1;  // Uložit vedle hry
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.questions.size(), 1);
    QVERIFY(f.questions[0].contains("denik-neulozeno.csv"));
    QVERIFY(QFileInfo("denik-neulozeno.csv").isFile());

    QVERIFY(QDir().rmdir("denik.csv"));
    f.boxes.clear();
    f.Start();
    QCOMPARE(BoxesNaming(f, "denik-neulozeno.csv"), 1);
    QVERIFY(!QFileInfo::exists("denik-neulozeno.csv"));
    const zuzhra::JournalReading read =
        zuzhra::ReadJournal(PanelFixture::ReadFile("denik.csv").toStdString());
    QVERIFY(read.Whole() && read.OwnForm());
    QCOMPARE(read.rows.size(), size_t{2});
    QCOMPARE(QString::fromStdString(read.rows[1].action), QStringLiteral("A poslal B 6"));
    QCOMPARE(read.rows[1].number, 2);
}

namespace {

// The journal's rows as a spreadsheet can keep them: the moment to the minute.
QStringList RowTexts(const std::vector<zuzhra::JournalRow>& rows) {
    QStringList texts;
    for (const zuzhra::JournalRow& row : rows)
        texts << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                     .arg(row.number)
                     .arg(static_cast<qint64>(std::floor(row.time * 1440 + 1e-6)))
                     .arg(row.period)
                     .arg(static_cast<int>(row.kind))
                     .arg(zuzhra::FromCp1250(row.action), zuzhra::FromCp1250(row.effect),
                          zuzhra::FromCp1250(row.players), zuzhra::FromCp1250(row.trees),
                          zuzhra::FromCp1250(row.services))
                     .arg(row.undoes)
                     .arg(row.undone);
    return texts;
}

}  // namespace

// The journal opened in LibreOffice Calc as Czech data and saved again as
// CSV in each of the three code pages, with Calc's own defaults: every text
// cell quoted, the moments as Calc shows them. The next start reads every row,
// writes the journal again in its own form, says so once, and goes on.
void JournalFileTest::journalSavedAgainByLibreOfficeReadsBackWhole_data() {
    QTest::addColumn<QString>("options");  // separator, quote, character set (rtl_TextEncoding)
    QTest::newRow("Windows-1250") << "59,34,33,1";
    QTest::newRow("UTF-8") << "44,34,76,1";
    QTest::newRow("UTF-16") << "9,34,65535,1";
}

void JournalFileTest::journalSavedAgainByLibreOfficeReadsBackWhole() {
    QFETCH(QString, options);
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: no journal saved again by it is tried");
    PanelFixture f;
    f.StartGame();
    Send(*f.panel, "5");
    Send(*f.panel, "12a");  // refused, quoting what was typed
    f.now += 61.0 / 86400;
    f.panel->Game().RunCommand([](zuzhra::GameState& s) {
        zuzhra::FoundingForm form;
        form.name = zuzhra::ToCp1250(QStringLiteral("=Pošta;\"nová\""));
        form.category = 1;
        form.multiplier = "2";
        form.rows[0] = {"A", "100", "0"};
        return zuzhra::FoundService(s, form);
    });
    f.answer = true;
    f.panel->Game().Undo();
    QVERIFY(f.panel->FormClose());
    const QByteArray own = PanelFixture::ReadFile("denik.csv");
    const std::vector<zuzhra::JournalRow> written = zuzhra::ReadJournal(own.toStdString()).rows;
    QCOMPARE(written.size(), size_t{4});

    QTemporaryDir work;
    QProcess calc;
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + work.path() + "/profile",
                         "--headless", "--infilter=Text - txt - csv (StarCalc):59,34,33,1,,1029",
                         "--convert-to", "csv:Text - txt - csv (StarCalc):" + options, "--outdir",
                         work.path(), QDir::current().absoluteFilePath("denik.csv")});
    QVERIFY2(calc.waitForFinished(180000), qPrintable(calc.errorString()));
    const QByteArray resaved = PanelFixture::ReadFile(work.path() + "/denik.csv");
    QVERIFY2(!resaved.isEmpty(), calc.readAll().constData());
    QVERIFY(resaved != own);
    PanelFixture::WriteFile("denik.csv", resaved);

    f.boxes.clear();
    f.Start();
    QCOMPARE(static_cast<int>(f.boxes.size()), 1);
    QVERIFY2(f.boxes[0].text.contains(QStringLiteral("převeden")), qPrintable(f.boxes[0].text));
    QVERIFY(!QFileInfo::exists("denik.csv.bad"));
    const zuzhra::JournalReading read =
        zuzhra::ReadJournal(PanelFixture::ReadFile("denik.csv").toStdString());
    QVERIFY(read.Whole() && read.OwnForm());
    QCOMPARE(RowTexts(read.rows), RowTexts(written));

    Send(*f.panel, "7");
    QCOMPARE(f.panel->Game().GameJournal().Rows().back().number, 5);
    QVERIFY(f.panel->FormClose());
    f.boxes.clear();
    f.Start();
    QVERIFY(f.boxes.empty());
}

// The close's question as the program shows it: its buttons side by side in
// the order given, and the index of the one pressed; Esc presses the first,
// the one that loses nothing.
void JournalFileTest::questionWithButtonsAnswersWithTheOnePressed() {
    PanelFixture f;
    f.StartGame();
    f.platform.real = true;
    const QStringList labels = {QStringLiteral("Zkusit znovu"), QStringLiteral("Uložit vedle hry"),
                                QStringLiteral("Zavřít přesto")};
    std::vector<std::string> buttons;
    for (const QString& label : labels) buttons.push_back(zuzhra::ToCp1250(label));
    for (const int press : {1, 2, -1}) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QList<QAbstractButton*> inRow = box->buttons();
            std::sort(inRow.begin(), inRow.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QAbstractButton* button : inRow) shown << button->text();
            if (press < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                inRow[press]->click();
        });
        const size_t chosen =
            f.platform.Choose(zuzhra::ToCp1250(QStringLiteral("Otázka?")), buttons);
        QCOMPARE(shown, labels);
        QCOMPARE(chosen, static_cast<size_t>(press < 0 ? 0 : press));
    }
}

QTEST_MAIN(JournalFileTest)
#include "journal_file_test.moc"
