// The control panel's start-up, close and backup, and its layout.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <limits>

#include "game/state_file.h"
#include "panel_fixture.h"

using zuzhra::BoxKind;

namespace {

int LineCount(const QByteArray& bytes) {
    return static_cast<int>(bytes.count("\r\n"));
}

QByteArray SavedTextOf(const zuzhra::GameState& state) {
    const std::string text = zuzhra::StateFileText(state);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class ControlTest : public QObject {
    Q_OBJECT
  private slots:
    void startWithoutStateFileGivesResetGame();
    void startWithStateFileLoadsIt();
    void missingInputListShowsOneErrorAndStops_data();
    void missingInputListShowsOneErrorAndStops();
    void stoppedStartUpNeverOverwritesStoredGame();
    void closeWritesStateFile();
    void readOnlyStateFileKeepsPanelOpen();
    void backupWritesBackupFileSilently();
    void damagedStateFileIsKeptAsBadCopy();
    void outOfRangeEntriesAreClearedAndCounted();
    void fullDiskLeavesPreviousFile();
    void layoutMatchesThePanel();
    void closingThroughTheWindowSavesAndQuits();
    void realBoxIsModalAndTheTimerTicksInside();
    void failingAutosaveShowsInTheCaptionOnly();
    void damagedFileWithoutItsCopyIsNeverReplaced();
};

void ControlTest::startWithoutStateFileGivesResetGame() {
    PanelFixture f;
    f.StartGame();
    QVERIFY(f.boxes.empty());
    zuzhra::GameState expected;
    zuzhra::ResetGame(expected);
    expected.IpList = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.1.3"};
    expected.YieldTable = {"1000\t2000\t3000\t4000\t5000", "1100\t2100\t3100\t4100\t5100"};
    QVERIFY(f.panel->state == expected);
    QCOMPARE(f.panel->state.Money[26], 1000);
}

void ControlTest::startWithStateFileLoadsIt() {
    PanelFixture f;
    f.WriteInputLists();
    zuzhra::GameState saved;
    zuzhra::ResetGame(saved);
    saved.Period = 7;
    saved.Money[3] = -250;
    saved.TreeOwner[4] = 2;
    saved.ServiceName[100] = "Po\x9Ata";  // "Pošta"
    saved.ServiceType[100] = 1;
    saved.ServiceFounder[100][1] = 2;
    saved.ServiceShare[100][1] = 100;
    f.WriteFile("zuzhra.dat", SavedTextOf(saved));
    f.Start();
    QVERIFY(f.boxes.empty());
    QCOMPARE(SavedTextOf(f.panel->state), SavedTextOf(saved));
    QCOMPARE(f.panel->state.PeriodEnd, 0.0);
}

void ControlTest::missingInputListShowsOneErrorAndStops_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("expectedIpLines");
    QTest::newRow("ipcka.txt") << "ipcka.txt" << 0;
    QTest::newRow("vynosy.txt") << "vynosy.txt" << 4;
}

void ControlTest::missingInputListShowsOneErrorAndStops() {
    QFETCH(QString, missing);
    QFETCH(int, expectedIpLines);
    PanelFixture f;
    f.WriteInputLists();
    QFile::remove(missing);
    zuzhra::GameState stored;
    zuzhra::ResetGame(stored);
    stored.Money[1] = 4321;
    f.WriteFile("zuzhra.dat", SavedTextOf(stored));
    f.Start();
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains(missing), qPrintable(f.boxes[0].text));
    // Neither the reset nor the load ran, and the yield table was never read.
    QCOMPARE(f.panel->state.Money[1], 0);
    QCOMPARE(static_cast<int>(f.panel->state.IpList.size()), expectedIpLines);
    QVERIFY(f.panel->state.YieldTable.empty());
}

void ControlTest::stoppedStartUpNeverOverwritesStoredGame() {
    PanelFixture f;
    f.WriteInputLists();
    QFile::remove("ipcka.txt");
    f.WriteFile("zuzhra.dat", "precious");
    f.Start();
    f.panel->Button6->click();  // a change, which an autosave would write
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("precious"));
}

void ControlTest::closeWritesStateFile() {
    PanelFixture f;
    f.StartGame();
    f.panel->state.Money[2] = 77;
    QVERIFY(f.panel->FormClose());
    const QByteArray saved = f.ReadFile("zuzhra.dat");
    QCOMPARE(LineCount(saved), zuzhra::kStateFileLines);
    QCOMPARE(saved, SavedTextOf(f.panel->state));
    QVERIFY(f.boxes.empty());
}

void ControlTest::readOnlyStateFileKeepsPanelOpen() {
    PanelFixture f;
    f.StartGame();
    f.WriteFile("zuzhra.dat", "old");
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f.panel->state.Money[5] = 5;
    const zuzhra::GameState before = f.panel->state;
    QVERIFY(!f.panel->FormClose());
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat"), qPrintable(f.boxes[0].text));
    QVERIFY(f.panel->state == before);
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("old"));
    // Once the file can be written again, closing succeeds.
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(before));
}

void ControlTest::backupWritesBackupFileSilently() {
    PanelFixture f;
    f.StartGame();
    f.panel->state.Money[1] = 1;
    f.panel->Button10->click();
    f.panel->state.Money[1] = 2;
    f.panel->Button10->click();
    QVERIFY(f.boxes.empty());
    QCOMPARE(f.ReadFile("backup.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::damagedStateFileIsKeptAsBadCopy() {
    PanelFixture f;
    f.WriteInputLists();
    zuzhra::GameState stored;
    zuzhra::ResetGame(stored);
    stored.Period = 3;
    QByteArray damaged = SavedTextOf(stored);
    damaged.truncate(damaged.indexOf("1000\r\n"));  // ends in the money section
    damaged += "1000x\r\n";
    f.WriteFile("zuzhra.dat", damaged);
    f.Start();
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains("'1000x' is not a valid integer value"),
             qPrintable(f.boxes[0].text));
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat.bad"), qPrintable(f.boxes[0].text));
    QCOMPARE(f.ReadFile("zuzhra.dat.bad"), damaged);
    QCOMPARE(f.panel->state.Period, uint8_t{3});  // loaded up to the bad line
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.ReadFile("zuzhra.dat.bad"), damaged);
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::outOfRangeEntriesAreClearedAndCounted() {
    PanelFixture f;
    f.WriteInputLists();
    zuzhra::GameState stored;
    zuzhra::ResetGame(stored);
    stored.TreeOwner[1] = 27;
    stored.TreeService[2] = 101;
    stored.ServiceType[3] = 6;
    stored.ServiceFounder[4][2] = 200;
    stored.ServiceFounder[4][5] = 200;  // never read: left alone
    f.WriteFile("zuzhra.dat", SavedTextOf(stored));
    f.Start();
    QCOMPARE(f.boxes.size(), size_t{1});
    QVERIFY2(f.boxes[0].text.contains(QStringLiteral(" 4 ")), qPrintable(f.boxes[0].text));
    QCOMPARE(f.panel->state.TreeOwner[1], uint8_t{0});
    QCOMPARE(f.panel->state.TreeService[2], uint8_t{0});
    QCOMPARE(f.panel->state.ServiceType[3], uint8_t{0});
    QCOMPARE(f.panel->state.ServiceFounder[4][2], uint8_t{0});
    QCOMPARE(f.panel->state.ServiceFounder[4][5], uint8_t{200});
    // The file as the operator had it is kept before the autosave replaces it.
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat.bad"), qPrintable(f.boxes[0].text));
    QCOMPARE(f.ReadFile("zuzhra.dat.bad"), SavedTextOf(stored));
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::fullDiskLeavesPreviousFile() {
    QTemporaryDir mountPoint;
    const int mounted =
        QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=12k", "tmpfs", mountPoint.path()});
    if (mounted != 0) QSKIP("cannot mount a small tmpfs here");
    const QString name = mountPoint.path() + "/zuzhra.dat";
    const std::string small(100, 'a');
    const std::string huge(64 * 1024, 'b');
    zuzhra::WriteFileAtomically(name, small);
    bool failed = false;
    try {
        zuzhra::WriteFileAtomically(name, huge);
    } catch (const zuzhra::FileError& error) {
        failed = true;
        QVERIFY2(QString::fromLatin1(error.what()).contains(name), error.what());
    }
    const QByteArray after = PanelFixture::ReadFile(name);
    const QStringList leftovers = QDir(mountPoint.path()).entryList(QDir::Files);
    QProcess::execute("umount", {mountPoint.path()});
    QVERIFY(failed);
    QCOMPARE(after, QByteArray::fromStdString(small));
    QCOMPARE(leftovers, QStringList{"zuzhra.dat"});
}

void ControlTest::layoutMatchesThePanel() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    QCOMPARE(p.size(), QSize(1012, 554));
    QCOMPARE(p.minimumSize(), p.maximumSize());
    QCOMPARE(p.windowTitle(), QStringLiteral("ZuZ Velká hra - Ovládací panel"));
    QVERIFY(!(p.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(p.Edit17->text(), QStringLiteral("30"));
    QCOMPARE(p.Edit18->text(), QStringLiteral("30"));
    QCOMPARE(p.Memo1->toPlainText(), QStringLiteral("SPUSŤTE VIZUALIZACI!"));
    QCOMPARE(p.Button1->geometry(), QRect(544, 320, 281, 81));
    QCOMPARE(p.GroupBox9->geometry(), QRect(16, 472, 305, 57));
    QCOMPARE(p.Button12->geometry(), QRect(184, 13, 105, 33));
    QCOMPARE(p.Button12->parentWidget(), p.GroupBox9);
    QCOMPARE(p.Edit23->geometry(), QRect(240, 240, 49, 21));
    QVERIFY(p.Button3->font().bold());
    QVERIFY(!p.Button3->autoDefault() && !p.Button3->isDefault());
    QVERIFY(p.RadioGroup1Items->checkedId() == -1);
    // The keyboard walks every field and button in the panel's order.
    QList<QWidget*> walked;
    QWidget* w = p.Button1;
    do {
        if (w->focusPolicy() & Qt::TabFocus) walked << w;
        w = w->nextInFocusChain();
    } while (w != p.Button1);
    const QList<QWidget*> expected = {
        p.Button1, p.Edit1,    p.Edit2,   p.Button2,  p.Edit3,   p.RadioGroup1Items->button(0),
        p.Edit21,  p.Edit5,    p.Edit6,   p.Edit4,    p.Edit7,   p.Edit8,
        p.Edit22,  p.Edit9,    p.Edit10,  p.Edit23,   p.Button3, p.Edit11,
        p.Edit12,  p.Edit13,   p.Button4, p.Edit14,   p.Edit15,  p.Edit16,
        p.Button5, p.Memo1,    p.Button6, p.Edit17,   p.Button7, p.Edit18,
        p.Button8, p.Edit19,   p.Button9, p.Button10, p.Edit20,  p.Button11,
        p.Edit24,  p.Button12, p.Edit25};
    QCOMPARE(walked.mid(0, expected.size()), expected);
    QVERIFY(p.Memo1->tabChangesFocus());
    QCOMPARE(p.Edit2->maxLength(), std::numeric_limits<int>::max());
    QVERIFY(p.Timer1->isActive());
    QCOMPARE(p.Timer1->interval(), 1000);
    // Captions are never cut off by the fallback font.
    for (QLabel* label : p.findChildren<QLabel*>())
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
}

void ControlTest::closingThroughTheWindowSavesAndQuits() {
    PanelFixture f;
    f.StartGame();
    f.panel->show();
    QCOMPARE(f.panel->focusWidget(), f.panel->Button1);
    QVERIFY(f.panel->close());
    QCOMPARE(LineCount(f.ReadFile("zuzhra.dat")), zuzhra::kStateFileLines);
    QVERIFY(!f.vis->isVisible());
}

void ControlTest::realBoxIsModalAndTheTimerTicksInside() {
    zuzhra::SetBoxHandlerForTesting({});
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    QString seen;
    bool wasModal = false;
    QTimer::singleShot(100, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        wasModal = box->isModal();
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen = message->text();
            message->accept();
        }
    });
    zuzhra::ShowMessage(QStringLiteral("<b>Strom nakoupen.</b>"));
    QVERIFY(wasModal);
    QCOMPARE(seen, QStringLiteral("<b>Strom nakoupen.</b>"));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void ControlTest::failingAutosaveShowsInTheCaptionOnly() {
    PanelFixture f;
    f.StartGame();
    QVERIFY(!f.panel->AutosaveFailing());
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner);
    f.panel->Edit11->setText("A");
    f.panel->Edit12->setText("B");
    f.panel->Edit13->setText("5");
    f.panel->Button4->click();
    f.panel->Timer1Timer();
    QCOMPARE(f.Messages(), QStringList{"Transakce provedena"});  // no box of its own
    QVERIFY(f.panel->AutosaveFailing());
    QVERIFY(f.panel->windowTitle().contains("zuzhra.dat"));
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.panel->Timer1Timer();
    QVERIFY(!f.panel->AutosaveFailing());
    QCOMPARE(f.panel->windowTitle(), QStringLiteral("ZuZ Velká hra - Ovládací panel"));
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::damagedFileWithoutItsCopyIsNeverReplaced() {
    PanelFixture f;
    f.WriteInputLists();
    f.WriteFile("zuzhra.dat", "1\r\nnot a number\r\n");
    QVERIFY(QDir().mkdir("zuzhra.dat.bad"));  // the copy cannot be written
    f.Start();
    QCOMPARE(f.boxes.size(), size_t{1});
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat.bad"), qPrintable(f.boxes[0].text));
    f.panel->Edit24->setText("A");
    f.panel->Edit25->setText("1");
    f.panel->Button12->click();
    f.panel->Timer1Timer();
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("1\r\nnot a number\r\n"));
    // Once the copy can be written, it is made first and the game saved after it.
    QVERIFY(QDir().rmdir("zuzhra.dat.bad"));
    f.panel->Timer1Timer();
    QCOMPARE(f.ReadFile("zuzhra.dat.bad"), QByteArray("1\r\nnot a number\r\n"));
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

QTEST_MAIN(ControlTest)
#include "control_test.moc"
