// The control panel end to end: its layout and keyboard order, the real
// files, boxes and timer under it, and the fields and windows it hands to the
// running game. What the running game decides is tested in tests/console.

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCompleter>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "game/state_file.h"
#include "paint_counter.h"
#include "panel_fixture.h"
#include "unprivileged.h"
#include "window_manager.h"

using zuzhra::BoxKind;

namespace {

// Counts CR LF pairs, so a last line without its line end is not counted: "a\r\nb" gives 1, and so
// does "a\r\nb\n". A file that is to reach kStateFileLines here must therefore end its last line
// too.
int LineCount(const QByteArray& bytes) {
    return static_cast<int>(bytes.count("\r\n"));
}

#ifdef Q_OS_UNIX
// A read that waits on a pipe would hang the test for ever. After a while the
// watchdog opens the pipe's other end, which lets such a read end, and
// remembers that it had to.
class PipeWatchdog {
  public:
    // The thread starts in the constructor's body, once the members it uses are built, and the
    // five seconds run from there. Construct the watchdog before the call that might block, since
    // a blocked test thread could not start it any more.
    explicit PipeWatchdog(const QString& pipe) : pipe_(QFile::encodeName(pipe)) {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            // With a predicate, wait_for returns the predicate's value: true when Finish() came in
            // time, and then the pipe is left alone. Checking the flag also covers a Finish() that
            // came before the wait began, whose notification nobody heard, and a spurious wake-up.
            if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
            // Opened without blocking for writing, a pipe that nobody is reading gives an error
            // instead of a wait. A valid descriptor on a pipe thus means that a reader was there,
            // and closing it again gives that reader its end of file.
            const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                hadToUnblock = true;
                ::close(fd);
            }
        });
    }
    ~PipeWatchdog() { Finish(); }
    // Runs twice in the tests that call it themselves, the second time from the destructor;
    // joinable() turns the second join into nothing. Call it before reading hadToUnblock, because
    // the value is final only after the thread has ended.
    void Finish() {
        {
            // The flag changes under the mutex so that the change cannot fall between the thread's
            // look at it and its going to sleep. Without the lock the notification could be lost
            // and the thread would sleep out its five seconds.
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<bool> hadToUnblock = false;

  private:
    QByteArray pipe_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // A std::thread destroyed while it can still be joined ends the program, so the destructor
    // goes through Finish(). The join also keeps the thread from touching the mutex and the flag
    // after they are gone.
    std::thread thread_;
};
#endif

// The panel on screen with the keyboard in it, as the game master has it.
bool ShowActive(TfControl& p) {
    p.show();
    p.activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // a test that checks where the keyboard is must wait for this and check the result.
    return QTest::qWaitForWindowActive(&p);
}

// The amount is text, so that a test can also send what is no number. click() runs the panel's
// handler before it returns, so the money and the fixture's messages can be checked on the next
// line: Send(p, "B", "C", "200") takes Money[3] from 1000 to 1200.
void Send(TfControl& p, const QString& from, const QString& to, const QString& amount) {
    p.Edit11->setText(from);
    p.Edit12->setText(to);
    p.Edit13->setText(amount);
    p.Button4->click();
}

}  // namespace

class ControlTest : public QObject {
    Q_OBJECT
  private slots:
    void missingInputListShowsOneErrorAndStops_data();
    void missingInputListShowsOneErrorAndStops();
    void readOnlyStateFileKeepsPanelOpen();
    void readOnlyStateFileIsToldInTheCaptionFromTheStart();
    void fullDiskLeavesPreviousFile();
    void layoutMatchesThePanel();
    void closingThroughTheWindowSavesAndQuits();
    void realBoxIsModalAndTheTimerTicksInside();
    void failingAutosaveShowsInTheCaptionOnly();
    void fieldsAreNeverChanged();
    void nextPeriodMovesTheBannerAndHidesTheCover();
    void ctrlZTakesBackTheNewestChange();
    void ctrlZInAFieldTakesBackTheGame_data();
    void ctrlZInAFieldTakesBackTheGame();
    void undoQuestionAnswersInCzech();
    void menuStopsTheClocksAndUndoPutsThemBack();
    void treeListTakesNoTyping();
    void serviceNamesComplete_data();
    void serviceNamesComplete();
    void chosenNameIsTheStoredOneAndTheListFollowsTheGame();
    void oneClickOnTheButtonRunsItWhileTheListIsOpen_data();
    void oneClickOnTheButtonRunsItWhileTheListIsOpen();
    void aClockDueBetweenSecondsGetsATickOfItsOwn();
    void oneRealClickOnTheButtonRunsItWhileTheListIsOpen_data();
    void oneRealClickOnTheButtonRunsItWhileTheListIsOpen();
    void unchangedBoardPaintsNothing();
    void timerGoesOnBehindItsOwnBox();
    void onlyFilesAreRead_data();
    void onlyFilesAreRead();
    void fileThatCannotBeReadIsToldWhy();
    void pipeInTheGameFolderIsToldNotWaitedFor_data();
    void pipeInTheGameFolderIsToldNotWaitedFor();
    void secondConsoleInTheFolderIsRefused();
    void onlyTheSavesOwnLeftoversAreRemoved();
    void boxOfAHugeErrorFitsTheScreen();
    void closeAsksBeforeTheGameIsLost();
    void nameWithoutItsCodeIsRefused();
    void characterWithoutCodeIsNotBlamedOnTheNextCommand();
    void placeOutlivesARunThatNeverShowsThePlayersWindow();
    void wrongFieldTakesTheKeyboard_data();
    void wrongFieldTakesTheKeyboard();
    void wrongFieldTakesTheKeyboardBehindTheRealBox();
    void refusalsNameTheFieldsAsThePanelLabelsThem();
};

// The number of address lines shows how far the start came. Without ipcka.txt nothing was read, so
// 0; without vynosy.txt the four lines of the first list are already in the state when the start
// stops.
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
    // The stored 4321 makes a load visible: had the start gone on to zuzhra.dat after the error,
    // Money[1] would be 4321 and not the 0 checked below.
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

void ControlTest::readOnlyStateFileKeepsPanelOpen() {
    PanelFixture f;
    f.StartGame();
    // The content "old" is no saved game and cannot be mistaken for one, so finding it again after
    // the refused close proves that the save did not touch the file.
    f.WriteFile("zuzhra.dat", "old");
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f.panel->state.Money[5] = 5;
    // The copy serves twice: the refused close must leave the state equal to it, and the close
    // that succeeds must write exactly this game.
    const zuzhra::GameState before = f.panel->state;
    QVERIFY(!f.panel->FormClose());
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat"), qPrintable(f.boxes[0].text));
    QVERIFY(f.panel->state == before);
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("old"));
    // Once the file can be written again, closing succeeds.
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The same panel is closed a second time, so a refused close must not leave anything behind
    // that blocks the next attempt or makes it skip the save.
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(before));
}

// A game that loads has nothing to save yet; the caption must not wait for
// the first change to say that it cannot be saved.
void ControlTest::readOnlyStateFileIsToldInTheCaptionFromTheStart() {
    PanelFixture f;
    f.WriteInputLists();
    zuzhra::GameState stored;
    zuzhra::ResetGame(stored);
    stored.Money[1] = 4321;
    f.WriteFile("zuzhra.dat", SavedTextOf(stored));
    // The permission is taken away before Start(), because the caption has to show the trouble
    // with no command given and no tick called by the test. The game itself still loads, as the
    // 4321 shows, and no box opens.
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f.Start();
    QVERIFY(f.boxes.empty());
    QCOMPARE(f.panel->state.Money[1], 4321);
    QCOMPARE(f.panel->windowTitle(),
             QStringLiteral("ZuZ Velká hra - Ovládací panel — HRU NELZE ULOŽIT DO zuzhra.dat!"));
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ControlTest::fullDiskLeavesPreviousFile() {
    QTemporaryDir mountPoint;
    // The small file system has room for the 100 bytes of the first write but not for the 64 KiB
    // of the second, so the second write fails for want of space. Mounting needs rights that an
    // ordinary user lacks, hence the skip.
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
    // The file and the folder's list are read while the tmpfs is still mounted, since the umount
    // takes them away. Their checks come after it, because a failed QCOMPARE leaves the function
    // at once and would leave the mount behind.
    const QByteArray after = PanelFixture::ReadFile(name);
    const QStringList leftovers = QDir(mountPoint.path()).entryList(QDir::Files);
    QProcess::execute("umount", {mountPoint.path()});
    QVERIFY(failed);
    QCOMPARE(after, QByteArray::fromStdString(small));
    // An atomic write that fails must also clear away its temporary file: the old zuzhra.dat is
    // the one file left.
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
        p.Button1, p.Edit1,  p.Edit2,   p.Button2,  p.Edit3,   p.RadioGroup1Items->button(0),
        p.Edit21,  p.Edit5,  p.Edit6,   p.Edit4,    p.Edit7,   p.Edit8,
        p.Edit22,  p.Edit9,  p.Edit10,  p.Edit23,   p.Button3, p.Edit11,
        p.Edit12,  p.Edit13, p.Button4, p.Edit14,   p.Edit15,  p.Edit16,
        p.Button5, p.Memo1,  p.Button6, p.Edit17,   p.Button7, p.Edit18,
        p.Button8, p.Edit19, p.Button9, p.Button10, p.Edit20,  p.Button11,
        p.Edit24,  p.Edit25, p.Button12};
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
    // The window's own focusWidget() names the child that has the keyboard or will get it once the
    // window is active, so no wait for activation is needed here, unlike with
    // QApplication::focusWidget().
    QCOMPARE(f.panel->focusWidget(), f.panel->Button1);
    QVERIFY(f.panel->close());
    QCOMPARE(LineCount(f.ReadFile("zuzhra.dat")), zuzhra::kStateFileLines);
    QVERIFY(!f.vis->isVisible());
}

void ControlTest::realBoxIsModalAndTheTimerTicksInside() {
    int ticks = 0;
    QTimer ticker;
    // At 5 ms about twenty ticks fit into the 100 ms before the box is closed. Asking for five
    // leaves room for a slow machine and still fails if the box stops the program's timers.
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    QString seen;
    bool wasModal = false;
    // The closing is arranged before ShowBox, which does not return until the box is closed. The
    // shot fires from the event loop that the box itself runs.
    QTimer::singleShot(100, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        wasModal = box->isModal();
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen = message->text();
            message->accept();
        }
    });
    // The tags belong to the test: the message must come out of the box with the same characters
    // that went in.
    zuzhra::ShowBox(nullptr, BoxKind::Message, QStringLiteral("<b>Strom nakoupen.</b>"));
    QVERIFY(wasModal);
    QCOMPARE(seen, QStringLiteral("<b>Strom nakoupen.</b>"));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void ControlTest::failingAutosaveShowsInTheCaptionOnly() {
    PanelFixture f;
    f.StartGame();
    QVERIFY(!f.panel->AutosaveFailing());
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner);
    Send(*f.panel, "A", "B", "5");
    f.panel->Timer1Timer();
    QCOMPARE(
        f.Messages(),
        QStringList{QStringLiteral(
            "Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005")});  // no box of its own
    QVERIFY(f.panel->AutosaveFailing());
    QVERIFY(f.panel->windowTitle().contains("zuzhra.dat"));
    QFile::setPermissions("zuzhra.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.panel->Timer1Timer();
    QVERIFY(!f.panel->AutosaveFailing());
    QCOMPARE(f.panel->windowTitle(), QStringLiteral("ZuZ Velká hra - Ovládací panel"));
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::fieldsAreNeverChanged() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    const std::vector<std::pair<QLineEdit*, QString>> fields = {
        {p.Edit24, "C"}, {p.Edit25, "100"},  {p.Edit11, "A"},
        {p.Edit12, "C"}, {p.Edit13, "250"},  {p.Edit3, QStringLiteral("Hledač")},
        {p.Edit21, "2"}, {p.Edit5, "A"},     {p.Edit6, "30"},
        {p.Edit4, "1"},  {p.Edit19, "Posta"}};
    for (const auto& [edit, text] : fields) edit->setText(text);
    p.RadioGroup1Items->button(1)->setChecked(true);
    QStringList texts;
    // The list of fields is fetched once and walked twice, so the texts before and after are in
    // the same order. It takes in the fields left empty as well, so a command that wrote into one
    // of those would be caught too.
    const auto edits = p.findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits) texts << edit->text();
    for (QPushButton* button : {p.Button12, p.Button4, p.Button3, p.Button9}) button->click();
    // One box for each of the four commands, carried out or refused: in both cases the fields have
    // to stay as they were.
    QCOMPARE(f.boxes.size(), size_t{4});
    QStringList after;
    for (const QLineEdit* edit : edits) after << edit->text();
    QCOMPARE(after, texts);
    QCOMPARE(p.RadioGroup1Items->checkedId(), 1);
}

// The board the running game hands over carries its period; the players'
// window moves its banner by it, shown or not.
void ControlTest::nextPeriodMovesTheBannerAndHidesTheCover() {
    PanelFixture f;
    f.StartGame();
    QWidget* cover = f.vis->findChild<QWidget*>("Panel2");
    QWidget* banner = f.vis->findChild<QWidget*>("Panel1");
    QVERIFY(cover && banner);
    // This first press comes while the players' window is hidden; the banner must move to 31 all
    // the same, and the press must not open the window.
    f.panel->Button6->click();
    QVERIFY(!f.vis->isVisible());
    QCOMPARE(banner->x(), 31);
    // The period is put back by hand, so that Button1 opens the window on a board of period 0,
    // where the cover shows. The next press of Button6 then has to count to 1 and take the cover
    // away.
    f.panel->state.Period = 0;
    f.panel->Button1->click();
    // isVisibleTo() asks whether the cover would show whenever the window does, so the answer
    // depends on the cover's own hiding and not on how far the window has got on screen.
    QVERIFY(cover->isVisibleTo(f.vis.get()));
    f.panel->Button6->click();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QVERIFY(!cover->isVisibleTo(f.vis.get()));
    QCOMPARE(f.panel->Memo1->toPlainText(), QString());  // no player owns a tree
    QVERIFY(f.boxes.empty());
}

void ControlTest::ctrlZTakesBackTheNewestChange() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    f.panel->show();
    f.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
    Send(*f.panel, "B", "C", "200");
    QCOMPARE(f.panel->state.Money[3], 1200);
    QTest::keyClick(f.panel.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.questions, QStringList{QStringLiteral("Vrátit zpět: B poslal C 200?")});
    QCOMPARE(f.panel->state.Money[3], 1000);
    // The players see the line struck through, and no line more.
    QCOMPARE(f.vis->LogText(), QStringLiteral("B poslal C 200\nHra spuštěna"));
    const QTextBlock top = f.vis->findChild<QTextEdit*>("Memo1")->document()->firstBlock();
    QVERIFY(!top.textFormats().isEmpty());
    for (const QTextLayout::FormatRange& range : top.textFormats())
        QVERIFY(range.format.fontStrikeOut());
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

void ControlTest::ctrlZInAFieldTakesBackTheGame_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("a player's letter") << "Edit1";
    QTest::newRow("the countdown's minutes") << "Edit17";
    QTest::newRow("a service name") << "Edit19";
    QTest::newRow("the tree list") << "Memo1";
}

// The keyboard is nearly always in a field, where the field's own typing
// undo would take Ctrl+Z: the game's newest change is taken back instead,
// and what was typed stays, still to be taken back from the field's menu.
void ControlTest::ctrlZInAFieldTakesBackTheGame() {
    QFETCH(QString, field);
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    TfControl& p = *f.panel;
    QVERIFY(ShowActive(p));
    Send(p, "B", "C", "200");
    QCOMPARE(p.state.Money[3], 1200);
    // The table's rows are made before there is a panel, so they carry names, and the names are
    // turned into widgets here.
    const std::map<QString, QWidget*> fields = {
        {"Edit1", p.Edit1}, {"Edit17", p.Edit17}, {"Edit19", p.Edit19}, {"Memo1", p.Memo1}};
    QWidget* widget = fields.at(field);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // The typed letter gives the field an undo step of its own, the one that Ctrl+Z would take if
    // the panel did not get the key first. Memo1 is no QLineEdit, so for its row edit is null and
    // nothing is typed.
    if (edit) QTest::keyClicks(edit, "x");
    const QString typed = edit ? edit->text() : QString();

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.questions, QStringList{QStringLiteral("Vrátit zpět: B poslal C 200?")});
    QCOMPARE(p.state.Money[3], 1000);
    if (edit) {
        QCOMPARE(edit->text(), typed);
        // The text still being as typed shows that the field did not undo; this shows that it
        // still could, so its history was not cleared either.
        QVERIFY(edit->isUndoAvailable());
    }
}

// The question names what it takes back; its buttons are Czech whatever
// translation Qt has, and the default is to keep the game as it is.
void ControlTest::undoQuestionAnswersInCzech() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    Send(p, "B", "C", "200");
    // Real boxes are switched on only after the transfer. Earlier, the transfer's own message
    // would open as a modal box, and the click in Send() would wait for someone to close it.
    f.platform.real = true;  // the question as the game master sees it
    QStringList buttons;
    QString pressed;
    // Arranged before Undo(), which waits for the answer. Pressing the default button stands for a
    // game master who just hits Enter, so the 200 must stay with C.
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        pressed = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (box->defaultButton()) box->defaultButton()->click();
    });
    p.Game().Undo();
    // The order of buttons in a box depends on the platform, so the texts are sorted before they
    // are compared.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&Ano", "&Ne"}));
    QCOMPARE(pressed, QStringLiteral("&Ne"));
    QCOMPARE(p.state.Money[3], 1200);
}

// The background's menu offers to stop each clock only while it runs; each
// stop is told to the players and taken back with the rest.
void ControlTest::menuStopsTheClocksAndUndoPutsThemBack() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    TfControl& p = *f.panel;
    // The menu's items that take back and stop, in their order.
    const auto items = [&p] {
        // A fresh menu is filled for each look, because the items depend on the state at that
        // moment: a clock that was stopped in between must be gone from the next one.
        QMenu menu;
        p.FillContextMenu(menu);
        QStringList texts;
        for (QAction* action : menu.actions())
            if (action->text().contains(QStringLiteral("vrátit"), Qt::CaseInsensitive) ||
                action->text().startsWith(QStringLiteral("Zastavit")) ||
                action->text().startsWith(QStringLiteral("Zrušit")))
                texts << action->text();
        return texts;
    };
    // Finds the item by its exact text and runs it. QFAIL leaves just the lambda, but it marks the
    // test as failed, so an item that is missing does not pass unseen.
    const auto choose = [&p](const QString& text) {
        QMenu menu;
        p.FillContextMenu(menu);
        for (QAction* action : menu.actions())
            if (action->text() == text) return action->trigger();
        QFAIL(qPrintable(text));
    };
    QCOMPARE(items(), QStringList{QStringLiteral("Není co vrátit")});
    p.Edit17->setText("10");
    p.Button7->click();
    p.Edit18->setText("5");
    p.Button8->click();
    const double countdown = p.state.PeriodEnd, hack = p.state.HackTime;
    // Starting the two clocks put nothing on the list of changes: the first item still says that
    // there is nothing to take back, while each running clock now has its item to stop it.
    QCOMPARE(items(),
             (QStringList{QStringLiteral("Není co vrátit"), QStringLiteral("Zastavit odpočet"),
                          QStringLiteral("Zrušit hack")}));
    choose(QStringLiteral("Zastavit odpočet"));
    QCOMPARE(p.state.PeriodEnd, 0.0);
    QCOMPARE(p.state.HackTime, hack);
    choose(QStringLiteral("Zrušit hack"));
    QCOMPARE(p.state.HackTime, 0.0);
    QCOMPARE(items(), QStringList{QStringLiteral("Vrátit: Hack zrušen")});
    QVERIFY2(f.vis->LogText().startsWith(QStringLiteral("Hack zrušen\nOdpočet zastaven\n")),
             qPrintable(f.vis->LogText()));

    // The changes come back newest first, one at a time. The hack was cancelled last, so it
    // returns first, while the countdown is still at 0.
    choose(QStringLiteral("Vrátit: Hack zrušen"));
    QCOMPARE(p.state.HackTime, hack);
    QCOMPARE(p.state.PeriodEnd, 0.0);
    choose(QStringLiteral("Vrátit: Odpočet zastaven"));
    // The exact end of the countdown comes back, not a new ten minutes counted from the moment of
    // the undo.
    QCOMPARE(p.state.PeriodEnd, countdown);
    QCOMPARE(f.questions, (QStringList{QStringLiteral("Vrátit zpět: Hack zrušen?"),
                                       QStringLiteral("Vrátit zpět: Odpočet zastaven?")}));
}

void ControlTest::treeListTakesNoTyping() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    // Tree 1 is given to player 1, A, so that the list has a line to damage. In an empty list the
    // Backspace below would change nothing even if typing were allowed.
    p.state.TreeOwner[1] = 1;
    p.Button1->click();
    const QString list = p.Memo1->toPlainText();
    QCOMPARE(list, QStringLiteral("A   1 "));
    QVERIFY(ShowActive(p));
    p.Memo1->setFocus();
    QTest::keyClicks(p.Memo1, "xyz");
    QTest::keyClick(p.Memo1, Qt::Key_Backspace);
    QTest::keyClick(p.Memo1, Qt::Key_Return);
    QCOMPARE(p.Memo1->toPlainText(), list);
}

namespace {

// Three services: "Hledač", "Pošta Plus" and "CHAT".
void PlayThreeServices(TfControl& p) {
    const struct {
        int slot;
        QString name;
        int category;
    } services[] = {{3, QStringLiteral("Hledač"), 2},
                    {7, QStringLiteral("Pošta Plus"), 1},
                    {9, QStringLiteral("CHAT"), 3}};
    for (const auto& s : services) {
        // The game keeps names as bytes in Windows-1250, so a name put straight into the state has
        // to be converted as the panel's own would be. Plain ASCII names elsewhere in these tests
        // need no conversion.
        p.state.ServiceName[s.slot] = zuzhra::ToCp1250(s.name);
        p.state.ServiceType[s.slot] = s.category;
        p.state.ServiceMultiplier[s.slot] = 1;
        // Each service gets a founder of its own, here the player with the slot's number (3 is C,
        // 7 is G, 9 is I), with the whole 100 percent. No two services thus share the same
        // founders.
        p.state.ServiceFounder[s.slot][1] = s.slot;
        p.state.ServiceShare[s.slot][1] = 100;
    }
}

// Typed key by key, letters with diacritics too, as a keyboard types them.
void Type(QWidget* field, const QString& text) {
    // The letter travels as the event's text, which is what a line edit inserts. The key code is
    // left unknown, because Qt::Key has no name for letters such as č.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QStringList Completions(QLineEdit* field) {
    QStringList names;
    // The completion model holds the matches for what is typed at the moment, whether or not the
    // popup is open, so no wait is needed. No match gives an empty list.
    QAbstractItemModel* model = field->completer()->completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

}  // namespace

void ControlTest::serviceNamesComplete_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("without the diacritics") << "hledac" << QStringList{"Hledač"};
    QTest::newRow("capitals") << "HLEDAČ" << QStringList{"Hledač"};
    QTest::newRow("diacritics not in the name") << "čhát" << QStringList{"CHAT"};
    QTest::newRow("the start") << "po" << QStringList{"Pošta Plus"};
    QTest::newRow("within the name") << "plus" << QStringList{"Pošta Plus"};
    QTest::newRow("a capital name in small letters") << "chat" << QStringList{"CHAT"};
    // The expected order is by name. The slots hold Hledač, Pošta Plus and CHAT in this order (3,
    // 7, 9), so a list in the order of the slots would fail this row.
    QTest::newRow("a letter in several") << "a" << QStringList{"CHAT", "Hledač", "Pošta Plus"};
    QTest::newRow("nothing like it") << "mail" << QStringList{};
}

void ControlTest::serviceNamesComplete() {
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    PlayThreeServices(p);
    // The services were written into the state behind the panel's back; the tick is what lets the
    // two fields learn the new names.
    p.Timer1Timer();
    QVERIFY(ShowActive(p));
    for (QLineEdit* field : {p.Edit19, p.Edit20}) {
        field->setFocus();
        Type(field, typed);
        QCOMPARE(Completions(field), offered);
        QCOMPARE(field->text(), typed);  // nothing is put in before it is chosen
        field->clear();
    }
}

// Chosen from the list, the name is the one stored, as the command compares
// it; the list follows every action, at once.
void ControlTest::chosenNameIsTheStoredOneAndTheListFollowsTheGame() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    TfControl& p = *f.panel;
    PlayThreeServices(p);
    p.Timer1Timer();
    QVERIFY(ShowActive(p));
    p.Edit19->setFocus();
    Type(p.Edit19, "hledac");
    QAbstractItemView* list = p.Edit19->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    // Nothing is selected when the list opens, so Down goes to the first line, and Return puts
    // that line into the field in place of the typed "hledac".
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(p.Edit19->text(), QStringLiteral("Hledač"));
    // The command finds a service by its exact stored name. With "hledac" still in the field it
    // would answer that the service was not found, so the protection proves that the stored
    // spelling was put in.
    p.Button9->click();
    QCOMPARE(f.Messages().size(), 1);
    QVERIFY2(f.Messages()[0].startsWith(QStringLiteral("Ochrana provedena.")),
             qPrintable(f.Messages()[0]));
    QCOMPARE(p.state.ServiceState[3], zuzhra::kStateProtected);

    // Cancelled, the name goes from both lists; taken back, it returns.
    p.Edit20->setText(QStringLiteral("Hledač"));
    p.Button11->click();
    QCOMPARE(p.state.ServiceName[3], std::string());
    p.Edit20->clear();
    p.Edit20->setFocus();
    // No tick is called between the cancelling and this typing, so the command itself must have
    // renewed the list. The text is cleared first, or the "a" would be searched together with the
    // old name.
    Type(p.Edit20, "a");
    QCOMPARE(Completions(p.Edit20), (QStringList{"CHAT", "Pošta Plus"}));
    p.Edit20->clear();
    // The key goes to the field, but it is the cancelling of the service that is taken back, the
    // fixture answering yes. Slot 3 has its name again, and the list shows it without a tick.
    QTest::keyClick(p.Edit20, Qt::Key_Z, Qt::ControlModifier);
    Type(p.Edit20, "a");
    QCOMPARE(Completions(p.Edit20), (QStringList{"CHAT", "Hledač", "Pošta Plus"}));
}

void ControlTest::oneClickOnTheButtonRunsItWhileTheListIsOpen_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("done");
    QTest::newRow("protect") << false << QStringLiteral("Ochrana provedena.");
    QTest::newRow("cancel") << true << QStringLiteral("Služba zrušena.");
}

// Part of a name typed opens the list; the game master clicks the button
// beside it once, as in every other group, and the command runs. The click
// goes to the panel's window as the window system delivers it, so the open
// list sees it first, as it does on a real screen.
void ControlTest::oneClickOnTheButtonRunsItWhileTheListIsOpen() {
    QFETCH(bool, cancel);
    QFETCH(QString, done);
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    TfControl& p = *f.panel;
    PlayThreeServices(p);
    p.Timer1Timer();
    QVERIFY(ShowActive(p));
    QLineEdit* edit = cancel ? p.Edit20 : p.Edit19;
    QPushButton* push = cancel ? p.Button11 : p.Button9;
    edit->setFocus();
    Type(edit, "hled");
    QAbstractItemView* list = edit->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    // A click in the list only puts the name in.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(edit->text(), QStringLiteral("Hledač"));
    QCOMPARE(f.Messages().size(), 0);
    edit->completer()->complete();
    QVERIFY(list->isVisible());
    const QPoint at = push->mapTo(&p, push->rect().center());
    QTest::mouseClick(p.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(f.Messages().size(), 1);
    QVERIFY2(f.Messages()[0].startsWith(done), qPrintable(f.Messages()[0]));
    QVERIFY(!list->isVisible());
    // Once only: the click is not carried out twice.
    QTest::qWait(50);
    QCOMPARE(f.Messages().size(), 1);
}

namespace {

// A program of the X screen (xdotool), run to its end; what it printed.
QString X11(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// One press and release of the left button at a point of the screen, as the
// game master's mouse makes it.
void RealClick(const QPoint& global) {
    X11("xdotool", {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()),
                    "click", "1"});
}

}  // namespace

void ControlTest::oneRealClickOnTheButtonRunsItWhileTheListIsOpen_data() {
    oneClickOnTheButtonRunsItWhileTheListIsOpen_data();
}

// The same as the game master does it under a window manager: the keys and
// the clicks come from the X server, so the list grabs the mouse and the
// click on the button reaches the list first, as on a real desktop.
void ControlTest::oneRealClickOnTheButtonRunsItWhileTheListIsOpen() {
    SKIP_UNLESS_UNDER_WINDOW_MANAGER();
    QFETCH(bool, cancel);
    QFETCH(QString, done);
    PanelFixture f;
    f.StartGame();
    f.answer = true;
    TfControl& p = *f.panel;
    PlayThreeServices(p);
    p.Timer1Timer();
    p.move(0, 0);
    QVERIFY(ShowActive(p));
    QTest::qWait(300);  // the window manager frames and places the panel
    QLineEdit* edit = cancel ? p.Edit20 : p.Edit19;
    QPushButton* push = cancel ? p.Button11 : p.Button9;
    RealClick(edit->mapToGlobal(edit->rect().center()));
    QTRY_VERIFY(edit->hasFocus());
    X11("xdotool", {"type", "--delay", "50", "cha"});
    QAbstractItemView* list = edit->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("cha"));

    // A click in the list only puts the name in.
    const QRect item = list->visualRect(list->model()->index(0, 0));
    RealClick(list->viewport()->mapToGlobal(item.center()));
    QTRY_COMPARE(edit->text(), QStringLiteral("CHAT"));
    QTRY_VERIFY(!list->isVisible());
    QTest::qWait(300);
    QCOMPARE(f.Messages(), QStringList{});

    // The last letter taken back and typed again opens the list again over
    // the whole name; one click on the button runs the command, once.
    X11("xdotool", {"key", "BackSpace"});
    X11("xdotool", {"type", "T"});
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("CHAT"));
    RealClick(push->mapToGlobal(push->rect().center()));
    QTRY_COMPARE(f.Messages().size(), 1);
    QVERIFY2(f.Messages()[0].startsWith(done), qPrintable(f.Messages()[0]));
    QVERIFY(!list->isVisible());
    QTest::qWait(300);
    QCOMPARE(f.Messages().size(), 1);
}

// A countdown that rolls over into a minutes field holding "abc" fails inside
// the timer's handler. Its box must open after the handler has returned: the
// timer does not fire again while its own handler runs, so a box opened inside
// it would stop the tree list, the autosave and a due hack until it is closed.
// A countdown that ends between two of the timer's seconds is met by a tick
// set for its moment, not by the next second; one further off waits for the
// timer.
void ControlTest::aClockDueBetweenSecondsGetsATickOfItsOwn() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    p.state.PeriodEnd = f.now + 0.3 / 86400;
    p.Timer1Timer();
    const std::optional<int> in = p.DueTickIn();
    QVERIFY(in.has_value());
    QVERIFY2(*in >= 290 && *in <= 320, qPrintable(QString::number(*in)));
    p.state.PeriodEnd = f.now + 5.0 / 86400;
    p.state.HackTime = f.now + 0.6 / 86400;  // the nearer of the two
    p.Timer1Timer();
    QVERIFY(p.DueTickIn().has_value());
    QVERIFY2(*p.DueTickIn() >= 590 && *p.DueTickIn() <= 620,
             qPrintable(QString::number(*p.DueTickIn())));
}

// A countdown that rolls over into a minutes field holding "abc" fails inside
// the timer's handler. Its box must open after the handler has returned: the
// timer does not fire again while its own handler runs, so a box opened inside
// it would stop the tree list, the autosave and a due hack until it is closed.
void ControlTest::timerGoesOnBehindItsOwnBox() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    // Tree 1 belongs to A and to service 100, which A founded alone. This gives the tick a tree
    // list to write and the hack a service to hit.
    p.state.TreeOwner[1] = 1;
    p.state.TreeService[1] = 100;
    p.state.ServiceName[100] = "Posta";
    p.state.ServiceType[100] = 1;
    p.state.ServiceMultiplier[100] = 1;
    p.state.ServiceFounder[100][1] = 1;
    p.state.ServiceShare[100][1] = 100;
    p.Button1->click();
    // One minute to the hack against 0,01 minute to the end of the period: when the clock is set
    // to PeriodEnd below, the hack is not yet due and the failing countdown comes first.
    p.Edit18->setText("1");
    p.Button8->click();
    p.Edit17->setText("0,01");
    p.Button7->click();
    f.now = p.state.PeriodEnd;  // run out: the next tick ends the period
    p.Edit17->setText("abc");
    // The panel's own timer drives this test instead of direct calls, because the question is
    // whether it fires again. Ten milliseconds in place of a second keep the wait short.
    p.Timer1->setInterval(10);

    int ticksInBox = 0;
    bool hackedInBox = false;
    QByteArray treeListInBox;
    // The fixture calls this in place of showing a box, and it does not return until the loop
    // below ends. Turning the event loop meanwhile makes it behave as a modal box that stands
    // open.
    f.onBox = [&](BoxKind, const QString&) {
        const QMetaObject::Connection counter =
            QObject::connect(p.Timer1, &QTimer::timeout, [&ticksInBox] { ++ticksInBox; });
        // The old list is deleted, so the bytes read after the loop can come only from a tick that
        // ran while the box was open.
        QFile::remove("curtrees.txt");
        // The clock counts in days and a day has 1440 minutes, so this adds two minutes. The hack
        // was set one minute ahead, which puts it in the past.
        f.now += 2.0 / 1440.0;  // the hack is due now
        QElapsedTimer open;
        open.start();
        while (!(hackedInBox && ticksInBox >= 3) && open.elapsed() < 5000) {
            QTest::qWait(10);
            hackedInBox = p.state.ServiceState[100] == zuzhra::kStateHacked;
        }
        treeListInBox = f.ReadFile("curtrees.txt");
        // The count must cover only the time the box was open, so the counter is taken off the
        // timer before the box is left.
        QObject::disconnect(counter);
    };
    QTRY_COMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QCOMPARE(f.boxes[0].text, QStringLiteral("'abc' is not a valid floating point value"));
    QVERIFY2(ticksInBox >= 3, qPrintable(QString::number(ticksInBox)));
    QVERIFY(hackedInBox);
    QVERIFY(!treeListInBox.isEmpty());
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(p.state));
    QTest::qWait(50);
    QCOMPARE(f.boxes.size(), size_t{1});  // the failure stopped the countdown: it does not recur
}

// What onlyFilesAreRead puts under the name x.txt before reading it.
enum class Thing { Pipe, DeviceThroughALink, Folder, TooLarge, LinkToAFile };

void ControlTest::onlyFilesAreRead_data() {
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<QString>("reason");  // empty: it is read
    QTest::newRow("pipe") << Thing::Pipe << QStringLiteral("není to obyčejný soubor, ale roura");
    // A link is judged by what it leads to: this one is refused as a device, while the last row's
    // link to an ordinary file is read.
    QTest::newRow("/dev/zero through a link")
        << Thing::DeviceThroughALink << QStringLiteral("není to obyčejný soubor, ale zařízení");
    QTest::newRow("folder") << Thing::Folder << QStringLiteral("je to složka");
    // One byte over the limit is the smallest size that must be refused.
    QTest::newRow("64 MiB and a byte") << Thing::TooLarge << QStringLiteral("větší než 64 MiB");
    QTest::newRow("link to a file") << Thing::LinkToAFile << QString();
}

void ControlTest::onlyFilesAreRead() {
#ifndef Q_OS_UNIX
    QSKIP("pipes, devices and links are what a POSIX system has");
#else
    QFETCH(Thing, thing);
    QFETCH(QString, reason);
    PanelFixture f;
    const QString name = QStringLiteral("x.txt");
    switch (thing) {
        case Thing::Pipe:
            QCOMPARE(::mkfifo("x.txt", 0600), 0);
            break;
        case Thing::DeviceThroughALink:
            QVERIFY(QFile::link("/dev/zero", name));
            break;
        case Thing::Folder:
            QVERIFY(QDir().mkdir(name));
            break;
        case Thing::TooLarge: {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(zuzhra::kMaxReadBytes + 1));  // sparse: nothing is written
            break;
        }
        case Thing::LinkToAFile:
            f.WriteFile("real.txt", "abc");
            QVERIFY(QFile::link("real.txt", name));
            break;
    }
    PipeWatchdog watchdog(name);
    QString message;
    std::string read;
    try {
        read = zuzhra::ReadWholeFile(name);
    } catch (const zuzhra::FileError& error) {
        message = zuzhra::FromCp1250(error.what());
    }
    watchdog.Finish();
    QVERIFY(!watchdog.hadToUnblock);
    QCOMPARE(zuzhra::FileExists(name), thing == Thing::TooLarge || thing == Thing::LinkToAFile);
    if (reason.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(read, std::string("abc"));
        return;
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("Cannot open file x.txt\nSoubor x.txt nelze otevřít: ")),
        qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // Nor is such a thing replaced by a file of the game.
    if (thing != Thing::Folder && thing != Thing::TooLarge) {
        zuzhra::QtPlatform platform;
        QVERIFY_THROWS_EXCEPTION(zuzhra::FileError, platform.WriteFile("x.txt", "game"));
        QVERIFY(!QFileInfo(name).isFile());
    }
#endif
}

void ControlTest::fileThatCannotBeReadIsToldWhy() {
#ifdef Q_OS_UNIX
    // Root reads every file.
    RUN_AS_NOBODY_WHEN_ROOT();
    PanelFixture f;
    QVERIFY(QFile::link("nowhere.txt", "dangling.txt"));
    const QStringList rows[] = {{"dangling.txt", "soubor neexistuje"},
                                {"unreadable.txt", "přístup odepřen"}};
    f.WriteFile("unreadable.txt", "abc");
    QVERIFY(QFile::setPermissions("unreadable.txt", {}));
    for (const QStringList& row : rows) {
        QString message;
        try {
            zuzhra::ReadWholeFile(row[0]);
        } catch (const zuzhra::FileError& error) {
            message = zuzhra::FromCp1250(error.what());
        }
        QCOMPARE(message, "Cannot open file " + row[0] + "\nSoubor " + row[0] +
                              " nelze otevřít: " + row[1] + ".");
    }
#else
    QSKIP("the reasons are the POSIX system's");
#endif
}

void ControlTest::pipeInTheGameFolderIsToldNotWaitedFor_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("ipcka.txt") << "ipcka.txt";
    QTest::newRow("vynosy.txt") << "vynosy.txt";
    QTest::newRow("zuzhra.dat") << "zuzhra.dat";
}

void ControlTest::pipeInTheGameFolderIsToldNotWaitedFor() {
#ifndef Q_OS_UNIX
    QSKIP("pipes, devices and links are what a POSIX system has");
#else
    QFETCH(QString, name);
    PanelFixture f;
    f.WriteInputLists();
    QFile::remove(name);
    QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    PipeWatchdog watchdog(name);
    f.Start();
    watchdog.Finish();
    QVERIFY(!watchdog.hadToUnblock);
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.startsWith("Cannot open file " + name + "\nSoubor " + name +
                                        " nelze otevřít: není to obyčejný soubor"),
             qPrintable(f.boxes[0].text));
    f.panel->Button10->click();
    f.panel->FormClose();
    QVERIFY(!QFileInfo(name).isFile());  // still the pipe
#endif
}

void ControlTest::secondConsoleInTheFolderIsRefused() {
    PanelFixture f;
    QLockFile first(QString::fromLatin1(zuzhra::kLockFileName));
    QVERIFY(zuzhra::LockGameFolder(first, f.platform));
    QVERIFY(f.boxes.empty());
    // Two QLockFile objects stand in for two consoles. The lock is not shared within a process, so
    // the second is refused here too, and the process named in the box is the test's own.
    QLockFile second(QString::fromLatin1(zuzhra::kLockFileName));
    QVERIFY(!zuzhra::LockGameFolder(second, f.platform));
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QVERIFY2(
        f.boxes[0].text.startsWith("V této složce hry už běží jiná konzole ZUZhra (proces " + pid),
        qPrintable(f.boxes[0].text));
    // A console that is refused must leave nothing of its own in the folder, so the first one's
    // lock is all there is.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"zuzhra.lock"});
    first.unlock();
    // The object that was refused can take the lock once the first gives it up, so the refusal
    // leaves it usable.
    QVERIFY(zuzhra::LockGameFolder(second, f.platform));
}

void ControlTest::onlyTheSavesOwnLeftoversAreRemoved() {
    PanelFixture f;
    // A leftover is the name of a file the game writes, a dot and six ASCII letters, as in
    // zuzhra.dat.Uvsbqx. The copies ending in .bad and .new, with or without a number, have such
    // leftovers as well.
    const QStringList leftovers = {
        "zuzhra.dat.Uvsbqx", "curtrees.txt.ABCdef", "backup.dat.qwerty", "zuzhra.dat.bad.AAAAAA",
        "zuzhra.dat.new.zZzZzZ", "zuzhra.dat.bad12.QwErTy", "zuzhra.dat.new2.AbCdEf",
        "zuzhra.run.abcdef", "zuzhra.dat.new007.XyZxyZ",
        // The guards of a stale lock's removal, left by a console killed meanwhile.
        "zuzhra.lock.rmlock", "zuzhra.lock.rmlock.rmlock"};
    // Near misses, each wrong in one respect: Uvsbq has five letters and Uvsbqxy seven, 12345a has
    // digits, zuzhra.datXUvsbqx has no dot. The name zuzhra.dat.folder does fit the pattern; being
    // a folder is what saves it.
    QStringList kept = {
        "zuzhra.dat", "zuzhra.dat.bad", "zuzhra.dat.new", "zuzhra.dat.Uvsbq", "zuzhra.dat.Uvsbqxy",
        "zuzhra.dat.12345a", "ipcka.txt.Uvsbqx", "notes.txt.Uvsbqx", "zuzhra.datXUvsbqx",
        "zuzhra.dat.folder", "zuzhra.dat.bad2", "zuzhra.dat.new2",
        // Only ASCII letters, digits only where a copy is numbered,
        // and nothing after the six letters.
        "zuzhra.dat.Ábcdef", "curtrees.txt2.ABCdef", "zuzhra.dat.bad.AAAAA",
        "zuzhra.dat.bad1a.QwErTy", "zuzhra.run.abcdef.x", "zuzhra.lock", "zuzhra.lock.rmlockx"};
    for (const QString& name : leftovers + kept) f.WriteFile(name, "x");
    // The loop above made an ordinary file of this name too, and a folder cannot be made while it
    // is there.
    QFile::remove("zuzhra.dat.folder");
    QVERIFY(QDir().mkdir("zuzhra.dat.folder"));
#ifdef Q_OS_UNIX
    // A link of the pattern is left alone (Windows has no such links: its
    // shortcuts are files).
    QVERIFY(QFile::link("notes.txt.Uvsbqx", "zuzhra.dat.linked"));
    kept << "zuzhra.dat.linked";
#endif
    // Both kinds lie side by side in one folder, so a single call has to tell them apart. The
    // whole folder is compared afterwards, which catches a file too many as well as one too few.
    zuzhra::RemoveSaveLeftovers();
    QStringList expected = kept;
    expected.sort();
    // Joined, so that a failure shows which names differ.
    QCOMPARE(QDir()
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name)
                 .join(QLatin1Char(' ')),
             expected.join(QLatin1Char(' ')));
}

void ControlTest::boxOfAHugeErrorFitsTheScreen() {
    QRect box, screen;
    QString shown;
    // The closing is queued before the box opens and runs in the box's own event loop. The sizes
    // are taken there, while the box is on screen; if no box is found, the rectangles stay empty
    // and the first check fails.
    QTimer::singleShot(0, [&] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = message->frameGeometry();
            screen = message->screen()->availableGeometry();
            shown = message->text();
            message->accept();
        }
    });
    zuzhra::QtPlatform platform;
    // The text is too big in several ways: a number of 1048576 digits, a hundred empty lines and a
    // line of 5000 letters. The box must fit with its frame inside the part of the screen left
    // free for windows.
    platform.ShowBox(
        BoxKind::Error,
        zuzhra::FitForBox("'" + std::string(1 << 20, '7') + "x' is not a valid integer value\n" +
                          std::string(100, '\n') + std::string(5000, 'y')));
    QVERIFY(!box.isEmpty());
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                  .arg(box.width())
                                                  .arg(box.height())
                                                  .arg(box.x())
                                                  .arg(box.y())));
    // Of the quoted number the first 40 digits remain, then an ellipsis and the closing quote. The
    // end of the sentence survives, so the message still says what is wrong.
    QVERIFY(shown.startsWith("'" + QString(40, '7') + QStringLiteral("…' is not a valid")));
}

// A damaged zuzhra.dat whose copy cannot be written, and a folder where the
// run's work would go instead: nothing of this run can be saved, and the
// close asks first.
void ControlTest::closeAsksBeforeTheGameIsLost() {
    PanelFixture f;
    f.WriteInputLists();
    f.WriteFile("zuzhra.dat", "1\r\nnot a number\r\n");
    // A folder under the name of each copy is an obstacle a file cannot replace, so both ways out
    // fail: keeping the damaged file's copy and saving this run's game beside it.
    QVERIFY(QDir().mkdir("zuzhra.dat.bad"));
    QVERIFY(QDir().mkdir("zuzhra.dat.new"));
    f.Start();
    f.panel->show();
    QCOMPARE(f.panel->windowTitle(),
             QStringLiteral("ZuZ Velká hra - Ovládací panel — HRU NELZE ULOŽIT DO zuzhra.dat ANI "
                            "DO zuzhra.dat.new!"));
    f.answer = false;
    QVERIFY(!f.panel->close());
    QVERIFY(f.panel->isVisible());
    QCOMPARE(f.questions.size(), 1);
    QVERIFY2(f.questions[0].startsWith(QStringLiteral(
                 "Hru tohoto běhu nelze uložit do zuzhra.dat ani do zuzhra.dat.new:")),
             qPrintable(f.questions[0]));
    // With a yes the window closes although nothing was saved. The damaged file must still hold
    // its two lines, because a person may yet rescue something from it.
    f.answer = true;
    QVERIFY(f.panel->close());
    QCOMPARE(f.questions.size(), 2);
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("1\r\nnot a number\r\n"));
}

// A tick whose pass finds the same figures must not cost the players' window
// a single paint; a changed figure repaints what shows it.
void ControlTest::unchangedBoardPaintsNothing() {
    PanelFixture f;
    f.StartGame();
    f.panel->state.TreeOwner[1] = 1;
    // A running countdown puts the time left on the board as well. As long as f.now stands still
    // between the ticks, that time is the same and must not be painted again.
    f.panel->Edit17->setText("10");
    f.panel->Button7->click();
    f.panel->Button1->click();
    QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
    // Paints still waiting from the opening are worked off before the counter is in place, or they
    // would be counted as the tick's.
    QCoreApplication::processEvents();
    PaintCounter counter;
    // A paint event goes to the widget it belongs to, so a filter on the window alone would miss
    // the labels and panels inside it.
    for (QWidget* child : f.vis->findChildren<QWidget*>()) child->installEventFilter(&counter);
    f.vis->installEventFilter(&counter);
    f.panel->Memo1->installEventFilter(&counter);
    f.panel->Timer1Timer();
    // Qt collects requested updates and paints them from the event loop. Without this call the
    // count would be 0 even if the tick had asked for a repaint.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    f.panel->state.Money[1] = 4321;
    f.panel->Timer1Timer();
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0);
}

// issue: "😀😀" was refused as a duplicate of a stored "😀服务", both "??".
void ControlTest::nameWithoutItsCodeIsRefused() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    p.state.TreeOwner[1] = 1;
    p.Edit3->setText(QStringLiteral("😀😀"));
    p.RadioGroup1Items->button(1)->setChecked(true);
    p.Edit21->setText("1");
    p.Edit5->setText("A");
    p.Edit6->setText("100");
    p.Edit4->setText("1");
    p.Button3->click();
    // A tick between the refusal and the corrected entry: it must not report the same character a
    // second time, as the list of exactly two messages shows.
    p.Timer1Timer();
    p.Edit3->setText(QStringLiteral("Pošta"));
    p.Button3->click();
    QCOMPARE(f.Messages(),
             (QStringList{QStringLiteral("Zadaný znak U+1F600 nemá kód ve Windows-1250, a tak ho "
                                         "hra nemůže uložit ani podle něj hledat. Zadejte text "
                                         "bez něj."),
                          QStringLiteral("V pořádku! Služba byla založena a poplatky odečteny!\r"
                                         "Použité stromy: 1\nPošta založen; Vyhledávač ×1, A 100 % "
                                         "(strom 1); poplatky: A 100; A má 900")}));
    // Read back from Windows-1250, the stored name has its š. The refused attempt used up nothing:
    // the fee of 100 was taken once, from 1000 to 900.
    QCOMPARE(zuzhra::FromCp1250(p.state.ServiceName[100]), QStringLiteral("Pošta"));
}

// A number that holds a character without a code is refused for that
// character, and the corrected entry right after goes through: the refusal
// is not left waiting for the next command.
void ControlTest::characterWithoutCodeIsNotBlamedOnTheNextCommand() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    const int received = p.state.Money[2];
    Send(p, "A", "B", QStringLiteral("5\u4E2D"));
    p.Edit13->setText("5");  // corrected within the same second, before a tick
    p.Button4->click();
    QCOMPARE(
        f.Messages(),
        (QStringList{QStringLiteral("Zadaný znak U+4E2D nemá kód ve Windows-1250, a tak ho "
                                    "hra nemůže uložit ani podle něj hledat. Zadejte text "
                                    "bez něj."),
                     QStringLiteral("Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005")}));
    QCOMPARE(p.state.Money[2], received + 5);
}

// The players' window stands where the last run that showed it left it, even
// after a run in which nobody opened it.
void ControlTest::placeOutlivesARunThatNeverShowsThePlayersWindow() {
    PanelFixture f;
    f.StartGame();
    f.vis->SetPlace(QStringLiteral("200 100 900 700 sizeable"));
    f.panel->Button1->click();
    QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
    // The place is read back from the window and not compared with the text set above, since the
    // window system may have moved or resized it. What counts is that the file keeps this very
    // string.
    const QString place = f.vis->Place();
    QVERIFY(!place.isEmpty());  // or every file would contain it
    f.vis->close();
    f.panel->Button10->click();  // any change of what the run keeps is written
    QVERIFY(f.panel->FormClose());
    QVERIFY(PanelFixture::ReadFile("zuzhra.run").contains(place.toLatin1()));
    // Both windows are destroyed, and the fixture then starts again in the same folder. The second
    // run can know the place only from the files the first one left.
    f.vis.reset();
    f.panel.reset();

    f.Start();  // nobody opens the players' window in this run
    f.panel->Button10->click();
    QVERIFY(f.panel->FormClose());
    QVERIFY2(PanelFixture::ReadFile("zuzhra.run").contains(place.toLatin1()),
             PanelFixture::ReadFile("zuzhra.run").constData());
}

namespace {

// The panel's fields and buttons by their names; "Category" is the first
// item of the categories, where the keyboard lands while none is selected.
std::vector<std::pair<QString, QWidget*>> NamedControls(TfControl& p) {
    // The names come from the position in the two arrays, so these must stay in the order of the
    // numbers without a gap: edits[0] is Edit1 and edits[24] is Edit25. The pointers are good only
    // as long as the panel they came from.
    std::vector<std::pair<QString, QWidget*>> named = {{"Category", p.RadioGroup1Items->button(0)}};
    QWidget* const edits[] = {p.Edit1,  p.Edit2,  p.Edit3,  p.Edit4,  p.Edit5,  p.Edit6,  p.Edit7,
                              p.Edit8,  p.Edit9,  p.Edit10, p.Edit11, p.Edit12, p.Edit13, p.Edit14,
                              p.Edit15, p.Edit16, p.Edit17, p.Edit18, p.Edit19, p.Edit20, p.Edit21,
                              p.Edit22, p.Edit23, p.Edit24, p.Edit25};
    for (size_t i = 0; i < std::size(edits); ++i)
        named.push_back({QStringLiteral("Edit%1").arg(i + 1), edits[i]});
    QWidget* const buttons[] = {p.Button1, p.Button2,  p.Button3,  p.Button4,
                                p.Button5, p.Button6,  p.Button7,  p.Button8,
                                p.Button9, p.Button10, p.Button11, p.Button12};
    for (size_t i = 0; i < std::size(buttons); ++i)
        named.push_back({QStringLiteral("Button%1").arg(i + 1), buttons[i]});
    return named;
}

}  // namespace

// One row for every field of every command, each reached by a real mistake:
// after the box the keyboard is on the field that was wrong, its text
// selected to be typed over. A success, and a rejection that no one field
// caused, leave the keyboard on the button.
void ControlTest::wrongFieldTakesTheKeyboard_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");  // "Edit5=A", in order: a later one wins
    QTest::addColumn<int>("category");        // the selected item; -1 for none
    QTest::addColumn<QString>("box");         // empty: no box; a refusal with its facts
    QTest::addColumn<QString>("wrong");       // empty: the keyboard stays on the button
    const auto bad = [](const char* facts) {
        return QStringLiteral("Špatný vstup!\n") + QString::fromUtf8(facts);
    };
    const QString notANumber = QStringLiteral("'%1' is not a valid integer value");
    // A alone, with its one tree, founds "Nova": every founding row spoils it somewhere.
    const QStringList found = {"Edit3=Nova", "Edit21=2", "Edit5=A", "Edit6=60", "Edit4=1"};
    const auto row = [](const char* name, const char* button, const QStringList& fields,
                        int category, const QString& box, const char* wrong) {
        QTest::newRow(name) << button << fields << category << box << wrong;
    };
    row("name taken", "Button3", found + QStringList{"Edit3=Posta"}, 0,
        QStringLiteral("Služba už existuje!\nNázev „Posta“ už má služba kategorie E-mail."),
        "Edit3");
    row("no category", "Button3", found, -1, bad("V poli „Typ služby“ není nic vybráno."),
        "Category");
    row("multiplier", "Button3", found + QStringList{"Edit21=dva"}, 0, notANumber.arg("dva"),
        "Edit21");
    row("row 1 letter", "Button3", found + QStringList{"Edit5=a"}, 0,
        bad("Pole „Hráč 1“ začíná znakem „a“, ne velkým písmenem A až Z."), "Edit5");
    row("row 1 share before the multiplier", "Button3", found + QStringList{"Edit21=", "Edit6="}, 0,
        bad("Pole „Podíl“ hráče 1 je prázdné."), "Edit6");
    row("row 1 trees", "Button3", found + QStringList{"Edit4=1O"}, 0, notANumber.arg("1O"),
        "Edit4");
    row("row 2 letter", "Button3", found + QStringList{"Edit7=b"}, 0,
        bad("Pole „Hráč 2“ začíná znakem „b“, ne velkým písmenem A až Z ani znakem @."), "Edit7");
    row("row 2 share", "Button3", found + QStringList{"Edit7=B", "Edit8=", "Edit22=1"}, 0,
        bad("Pole „Podíl“ hráče 2 je prázdné."), "Edit8");
    row("row 2 trees", "Button3", found + QStringList{"Edit7=B", "Edit8=40", "Edit22=2"}, 0,
        QStringLiteral("Hráč B nemá dostatek volných stromů!\nMá 1 volný strom, potřebuje 2."),
        "Edit22");
    row("row 3 letter", "Button3", found + QStringList{"Edit9=3"}, 0,
        bad("Pole „Hráč 3“ začíná znakem „3“, ne velkým písmenem A až Z ani znakem @."), "Edit9");
    row("row 3 share", "Button3", found + QStringList{"Edit9=C", "Edit10=x", "Edit23=0"}, 0,
        notANumber.arg("x"), "Edit10");
    row("row 3 trees", "Button3", found + QStringList{"Edit9=C", "Edit10=10", "Edit23="}, 0,
        bad("Pole „stromů“ hráče 3 je prázdné."), "Edit23");
    row("same founders", "Button3", found + QStringList{"Edit5=Z", "Edit4=0"}, 0,
        QStringLiteral("Tato kombinace lidí již má založenou službu!\nJe to služba „Posta“ "
                       "(E-mail)."),
        "");
    row("register: letter", "Button2", {"Edit1=a", "Edit2=10.0.0.1"}, -1,
        bad("Pole „Hráč“ začíná znakem „a“, ne velkým písmenem A až Z."), "Edit1");
    row("register: address", "Button2", {"Edit1=A", "Edit2=10.0.0.9"}, -1,
        QStringLiteral("IP adresa neexistuje!\nAdresa „10.0.0.9“ v seznamu adres k registraci "
                       "není (seznam má 4 adresy)."),
        "Edit2");
    row("buy: buyer", "Button12", {"Edit24=b", "Edit25=10"}, -1,
        bad("Pole „Kdo“ začíná znakem „b“, ne velkým písmenem A až Z."), "Edit24");
    row("buy: price", "Button12", {"Edit24=B", "Edit25=sto"}, -1, notANumber.arg("sto"), "Edit25");
    row("sell: seller", "Button5", {"Edit14=", "Edit15=B", "Edit16=1"}, -1,
        bad("Pole „Kdo“ je prázdné."), "Edit14");
    row("sell: buyer", "Button5", {"Edit14=A", "Edit15=@", "Edit16=1"}, -1,
        bad("Pole „Komu“ začíná znakem „@“, ne velkým písmenem A až Z."), "Edit15");
    row("sell: tree", "Button5", {"Edit14=A", "Edit15=B", "Edit16=5"}, -1,
        QStringLiteral("A ten strom nevlastní!\nStrom 5 nevlastní nikdo, je volný."), "Edit16");
    row("sell: no such tree", "Button5", {"Edit14=A", "Edit15=B", "Edit16=1000"}, -1,
        bad("Pole „Číslo stromu“: strom 1\u00A0000 není, stromy mají čísla 1 až 255."), "Edit16");
    row("send: sender", "Button4", {"Edit11=1", "Edit12=B", "Edit13=5"}, -1,
        bad("Pole „Kdo“ začíná znakem „1“, ne velkým písmenem A až Z."), "Edit11");
    row("send: receiver", "Button4", {"Edit11=A", "Edit12=b", "Edit13=5"}, -1,
        bad("Pole „Komu“ začíná znakem „b“, ne velkým písmenem A až Z."), "Edit12");
    row("send: amount", "Button4", {"Edit11=A", "Edit12=B", "Edit13=5 "}, -1, notANumber.arg("5 "),
        "Edit13");
    row("send: done", "Button4", {"Edit11=A", "Edit12=B", "Edit13=5"}, -1,
        QStringLiteral("Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005"), "");
    row("protect: name", "Button9", {"Edit19=posta"}, -1,
        QStringLiteral("Služba nenalezena.\nŽádná služba se nejmenuje „posta“; podobně se jmenuje "
                       "„Posta“."),
        "Edit19");
    row("cancel: name", "Button11", {"Edit20=Post"}, -1,
        QStringLiteral("Služba nenalezena.\nŽádná služba se nejmenuje „Post“."), "Edit20");
    // A character without a code is refused before anything else the command
    // checks, and its own field is the one to correct, text or number.
    const QString noCode = QStringLiteral(
        "Zadaný znak U+1F600 nemá kód ve Windows-1250, a tak ho "
        "hra nemůže uložit ani podle něj hledat. Zadejte text "
        "bez něj.");
    row("no code: founding's name", "Button3", found + QStringList{"Edit3=Posta😀", "Edit6=x"}, -1,
        noCode, "Edit3");
    row("no code: row 2 trees", "Button3", found + QStringList{"Edit7=b", "Edit22=1😀"}, 0, noCode,
        "Edit22");
    row("no code: receiver", "Button4", {"Edit11=a", "Edit12=😀", "Edit13=x"}, -1, noCode, "Edit12");
    row("no code: amount", "Button4", {"Edit11=A", "Edit12=B", "Edit13=5😀"}, -1, noCode, "Edit13");
    row("no code: seller", "Button5", {"Edit14=😀", "Edit15=B", "Edit16=1"}, -1, noCode, "Edit14");
    row("no code: protected name", "Button9", {"Edit19=😀"}, -1, noCode, "Edit19");
    row("no code: countdown", "Button7", {"Edit17=5😀"}, -1, noCode, "Edit17");
    row("countdown: zero", "Button7", {"Edit17=0"}, -1,
        QStringLiteral("Odpočet musí trvat déle než 0 minut (zadáno: 0). Zadejte kladný počet "
                       "minut."),
        "Edit17");
    row("countdown: not a number", "Button7", {"Edit17=pět"}, -1,
        QStringLiteral("'pět' is not a valid floating point value"), "Edit17");
    row("countdown: started", "Button7", {"Edit17=0,5"}, -1, QString(), "");
}

void ControlTest::wrongFieldTakesTheKeyboard() {
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(int, category);
    QFETCH(QString, box);
    QFETCH(QString, wrong);
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    // A owns tree 1 and B tree 2; Z alone founded "Posta".
    p.state.TreeOwner[1] = 1;
    p.state.TreeOwner[2] = 2;
    p.state.ServiceName[100] = "Posta";
    p.state.ServiceType[100] = 1;
    // Player 26 is Z. Together with the name "Posta" this is what the rows on a taken name and on
    // the same founders run into.
    p.state.ServiceFounder[100][1] = 26;
    const auto named = NamedControls(p);
    const auto control = [&named](const QString& name) -> QWidget* {
        for (const auto& [n, widget] : named)
            if (n == name) return widget;
        return nullptr;
    };
    const auto nameOf = [&named](const QWidget* widget) {
        for (const auto& [n, w] : named)
            if (w == widget) return n;
        return QStringLiteral("(another widget)");
    };
    for (const QString& field : fields) {
        // The part before the first equals sign names the field, and the rest goes in unchanged:
        // "Edit13=5 " keeps its space and "Edit21=" empties the field. Later entries overwrite
        // earlier ones, which is how a row spoils the correct founding.
        auto* edit = qobject_cast<QLineEdit*>(control(field.section('=', 0, 0)));
        QVERIFY2(edit, qPrintable(field));
        edit->setText(field.section('=', 1));
    }
    if (category >= 0) p.RadioGroup1Items->button(category)->setChecked(true);
    auto* pressed = qobject_cast<QPushButton*>(control(button));
    QVERIFY(pressed);
    QVERIFY(ShowActive(p));

    // A mouse click gives the button the keyboard before the command runs, which calling click()
    // would not do. The rows without a wrong field need this, as they expect to find the keyboard
    // there.
    QTest::mouseClick(pressed, Qt::LeftButton);

    QCOMPARE(f.Messages(), box.isEmpty() ? QStringList() : QStringList{box});
    QWidget* expected = wrong.isEmpty() ? pressed : control(wrong);
    QVERIFY(expected);
    // Names are compared instead of pointers, so that a failure says which control had the
    // keyboard.
    QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(expected));
    // For a button or a category the cast gives null and there is no selection to check.
    if (auto* edit = qobject_cast<QLineEdit*>(expected))
        QCOMPARE(edit->selectedText(), edit->text());
}

// The real box takes the keyboard while it is open and the panel gets it
// back once it closes: the wrong field must be what the panel gives it to.
void ControlTest::wrongFieldTakesTheKeyboardBehindTheRealBox() {
    PanelFixture f;
    f.StartGame();
    f.platform.real = true;
    TfControl& p = *f.panel;
    QVERIFY(ShowActive(p));
    p.Edit11->setText("A");
    p.Edit12->setText("B");
    p.Edit13->setText("5 000");
    QString seen;
    // Arranged before the click, which does not return while the real box is open. Closing the box
    // lets the command finish and hand the keyboard to the wrong field.
    QTimer::singleShot(100, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(p.Button4, Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("'5 000' is not a valid integer value"));
    // The offscreen platform has no window manager to give the panel back its turn.
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // The choice of the field has to survive the box: it is made while the panel is not the active
    // window and takes effect when the panel becomes active again. The whole "5 000" is selected,
    // ready to be typed over.
    QCOMPARE(QApplication::focusWidget(), p.Edit13);
    QCOMPARE(p.Edit13->selectedText(), QStringLiteral("5 000"));
}

namespace {

// The labels a command's refusals name its fields by, in the order of its fields.
template <typename Field>
QStringList RefusalLabels() {
    QStringList labels;
    for (int f = 0; f < static_cast<int>(Field::Count); ++f)
        labels << zuzhra::FromCp1250(std::string(FieldLabel(static_cast<Field>(f))));
    return labels;
}

}  // namespace

// A box that names a field by a label the panel does not show sends the game
// master looking for it: every quoted label is one of its group's own.
void ControlTest::refusalsNameTheFieldsAsThePanelLabelsThem() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    const std::pair<QPushButton*, QStringList> commands[] = {
        {p.Button2, RefusalLabels<zuzhra::RegisterField>()},
        {p.Button12, RefusalLabels<zuzhra::BuyField>()},
        {p.Button5, RefusalLabels<zuzhra::SellField>()},
        {p.Button4, RefusalLabels<zuzhra::SendField>()},
        {p.Button3, RefusalLabels<zuzhra::FoundingField>()},
        {p.Button9, RefusalLabels<zuzhra::ServiceNameField>()},
        {p.Button11, RefusalLabels<zuzhra::ServiceNameField>()},
    };
    int quoted = 0;
    for (const auto& [button, labels] : commands) {
        const QWidget* group = button->parentWidget();
        QStringList shown;
        for (const QLabel* label : group->findChildren<QLabel*>()) shown << label->text();
        for (const QGroupBox* box : group->findChildren<QGroupBox*>()) shown << box->title();
        for (const QString& label : labels) {
            const qsizetype open = label.indexOf(u'„'), close = label.indexOf(u'“');
            if (open < 0) continue;  // a field with no label of its own
            ++quoted;
            const QString text = label.mid(open + 1, close - open - 1);
            QVERIFY2(shown.contains(text),
                     qPrintable(button->text() + ": " + text + " in " + shown.join(", ")));
        }
    }
    QCOMPARE(quoted, 2 + 2 + 3 + 3 + 12);
}

QTEST_MAIN(ControlTest)
#include "control_test.moc"
