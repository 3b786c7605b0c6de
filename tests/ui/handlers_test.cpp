// The command handlers of the control panel: one box, the change before or
// after it as each command has it, the event-log line after the box, and
// timer passes inside the box that see the game as it stands.

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "panel_fixture.h"

using zuzhra::BoxKind;

namespace {

// Checks in which order a command changes the game, shows its box and writes its log line. A
// Command value ties the helpers together: Fill types the entry, ButtonOf finds the button to
// press, and Observed reads the one number that tells before from after. The fixture calls onBox
// while the box is open, inside click(), so a test can look at the game at that moment and even
// let a timer tick run. Buying, selling, sending and founding change the game before the box,
// protecting and cancelling after it, and the log line follows the box in each case.
enum class Command { Register, Buy, Sell, Send, Found, Protect, Cancel };

// The game before each command: A owns tree 1, B owns trees 2 and 3, and
// "Posta" (slot 100, E-mail) runs on tree 3 with founder B.
void PrepareGame(TfControl& panel) {
    // Written straight into the state, so no fee is taken and each player still has the starting
    // money that the tables count from.
    zuzhra::GameState& s = panel.state;
    s.TreeOwner[1] = 1;
    s.TreeOwner[2] = 2;
    s.TreeOwner[3] = 2;
    // The tree points to the service's slot, and the slot's own entries below must agree with it:
    // type 1, one founder, player 2, with all 100 percent.
    s.TreeService[3] = 100;
    s.ServiceName[100] = "Posta";
    s.ServiceType[100] = 1;
    s.ServiceMultiplier[100] = 1;
    s.ServiceFounder[100][1] = 2;
    s.ServiceShare[100][1] = 100;
}

// Sets only the fields of the given command and leaves the rest alone. fieldsAreNeverChanged
// depends on this, as it fills in four commands one after another before pressing anything.
void Fill(TfControl& p, Command command) {
    switch (command) {
        case Command::Register:
            p.Edit1->setText("C");
            p.Edit2->setText("10.0.0.2");
            break;
        case Command::Buy:
            p.Edit24->setText("C");
            p.Edit25->setText("100");
            break;
        case Command::Sell:
            p.Edit14->setText("A");
            p.Edit15->setText("C");
            p.Edit16->setText("1");
            break;
        case Command::Send:
            p.Edit11->setText("A");
            p.Edit12->setText("C");
            p.Edit13->setText("250");
            break;
        // A single founder with 30 percent is enough, so the shares need not add up to 100. Radio
        // item 1 becomes service type 2, the "after" value in the table.
        case Command::Found:
            p.Edit3->setText("Hledač");
            p.RadioGroup1Items->button(1)->setChecked(true);
            p.Edit21->setText("2");
            p.Edit5->setText("A");
            p.Edit6->setText("30");
            p.Edit4->setText("1");
            break;
        case Command::Protect:
            p.Edit19->setText("Posta");
            break;
        case Command::Cancel:
            p.Edit20->setText("Posta");
            break;
    }
}

QPushButton* ButtonOf(TfControl& p, Command command) {
    switch (command) {
        case Command::Register:
            return p.Button2;
        case Command::Buy:
            return p.Button12;
        case Command::Sell:
            return p.Button5;
        case Command::Send:
            return p.Button4;
        case Command::Found:
            return p.Button3;
        case Command::Protect:
            return p.Button9;
        case Command::Cancel:
            return p.Button11;
    }
    // Reached only by a value outside the enum, since the switch covers each command.
    return nullptr;
}

// The one member each command changes, so the test can tell before from after.
int Observed(const zuzhra::GameState& s, Command command) {
    switch (command) {
        case Command::Register:
            return s.TreeOwner[2] == 2 ? 0 : 1;  // tree 2 is B's: never changes
        case Command::Buy:
            return s.Money[3];
        case Command::Sell:
            return s.TreeOwner[1];
        case Command::Send:
            return s.Money[3];
        case Command::Found:
            // Posta holds slot 100, and the next service founded goes into the slot below it.
            return s.ServiceType[99];
        case Command::Protect:
            return s.ServiceState[100];
        case Command::Cancel:
            return s.ServiceType[100];
    }
    return 0;
}

}  // namespace

// Lets a test table have a column of type Command. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Command)

class HandlersTest : public QObject {
    Q_OBJECT
  private slots:
    void boxChangeAndLogComeInOrder_data();
    void boxChangeAndLogComeInOrder();
    void registrationChangesTheTreeBeforeTheBox();
    void rejectionAndConversionErrorWriteNoLogLine_data();
    void rejectionAndConversionErrorWriteNoLogLine();
    void fieldsAreNeverChanged();
};

// The last two columns are what Observed gives before and after the command. For buying that is
// C's money, 1000 less the price of 100; for selling it is the owner of tree 1, going from player
// 1 to player 3.
void HandlersTest::boxChangeAndLogComeInOrder_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("changedBeforeBox");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("buy") << Command::Buy << "Strom nakoupen."
                         << "C koupil strom 4" << true << 1000 << 900;
    QTest::newRow("sell") << Command::Sell << "Transakce provedena."
                          << "A prodal C strom 1" << true << 1 << 3;
    QTest::newRow("send") << Command::Send << "Transakce provedena"
                          << "A poslal C 250" << true << 1000 << 1250;
    QTest::newRow("found") << Command::Found
                           << QStringLiteral(
                                  "V pořádku! Služba byla založena a poplatky "
                                  "odečteny!\rPoužité stromy: 1")
                           << QStringLiteral("Hledač založen") << true << 0 << 2;
    QTest::newRow("protect") << Command::Protect << "Ochrana provedena."
                             << QStringLiteral("Posta ochráněn") << false << 0 << 1;
    QTest::newRow("cancel") << Command::Cancel << QStringLiteral("Služba zrušena.")
                            << QStringLiteral("Posta zrušen") << false << 1 << 0;
}

void HandlersTest::boxChangeAndLogComeInOrder() {
    QFETCH(Command, command);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    QFETCH(bool, changedBeforeBox);
    QFETCH(int, before);
    QFETCH(int, after);

    PanelFixture f;
    f.StartGame();
    PrepareGame(*f.panel);
    f.panel->Button1->click();  // the players' window is up, so ticks run passes
    // Taken after the window is opened, so that anything this logged counts as old.
    const QString logBefore = f.vis->LogText();
    Fill(*f.panel, command);
    // If the starting value were already different, the checks below could not tell a change from
    // none.
    QCOMPARE(Observed(f.panel->state, command), before);

    // Observed gives -1 for none of these commands, so a box that never opened shows up as a wrong
    // value.
    int seenInBox = -1;
    QString logInBox;
    QString treeListInBox;
    // The hook keeps references to these locals, which is sound because click() returns only after
    // the box has been served.
    f.onBox = [&](BoxKind, const QString&) {
        seenInBox = Observed(f.panel->state, command);
        logInBox = f.vis->LogText();
        // The value and the log are read before this tick, so they show the command's own work and
        // not that of the pass.
        f.panel->Timer1Timer();  // a tick served while the box is open
        treeListInBox = f.panel->Memo1->toPlainText();
    };
    ButtonOf(*f.panel, command)->click();

    QCOMPARE(f.Messages(), QStringList{message});
    QCOMPARE(f.boxes[0].kind, BoxKind::Message);
    QCOMPARE(seenInBox, changedBeforeBox ? after : before);
    QCOMPARE(logInBox, logBefore);  // the line waits for the box
    QCOMPARE(Observed(f.panel->state, command), after);
    // New lines go on top, so this also proves that the command and the tick together added
    // exactly one line.
    QCOMPARE(f.vis->LogText(), logLine + "\n" + logBefore);
    if (command == Command::Cancel) {
        // The pass inside the box still saw the service on tree 3.
        QVERIFY2(treeListInBox.contains("B   3 M"), qPrintable(treeListInBox));
    }
    // The purchase is made before the box, so the pass inside it must already list tree 4 as C's.
    if (command == Command::Buy)
        QVERIFY2(treeListInBox.contains("C   4 "), qPrintable(treeListInBox));
}

void HandlersTest::registrationChangesTheTreeBeforeTheBox() {
    PanelFixture f;
    f.StartGame();
    PrepareGame(*f.panel);
    Fill(*f.panel, Command::Register);
    int ownerInBox = -1;
    int tree = 2;
    // The tree is captured by reference, so setting it to 3 below points the same hook at the
    // other tree.
    f.onBox = [&](BoxKind, const QString&) { ownerInBox = f.panel->state.TreeOwner[tree]; };
    // 10.0.0.2 is tree 2, which B already owns.
    f.panel->Button2->click();
    QCOMPARE(f.Messages(), QStringList{QStringLiteral("Strom je už obsazen!")});
    QCOMPARE(ownerInBox, 2);

    f.boxes.clear();
    tree = 3;
    // Only the address changes; Edit1 still holds "C" from Fill.
    f.panel->Edit2->setText("10.0.0.3");
    f.panel->state.TreeOwner[3] = 0;
    f.panel->Button2->click();
    QCOMPARE(f.Messages(), QStringList{QStringLiteral("V pořádku. IP adresa byla zaregistrována")});
    QCOMPARE(ownerInBox, 3);  // player C, already in the box
    QVERIFY(f.vis->LogText().startsWith("C zaregistroval strom 3\n"));
}

// An empty price is refused by the command with an ordinary message, while "12a" fails as a number
// and gets an error box. The kind travels as an int, so BoxKind need not be made known to the
// table.
void HandlersTest::rejectionAndConversionErrorWriteNoLogLine_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty price") << "" << int(BoxKind::Message) << QStringLiteral("Špatný vstup!");
    QTest::newRow("not a number") << "12a" << int(BoxKind::Error)
                                  << "'12a' is not a valid integer value";
}

void HandlersTest::rejectionAndConversionErrorWriteNoLogLine() {
    QFETCH(QString, price);
    QFETCH(int, kind);
    QFETCH(QString, text);
    PanelFixture f;
    f.StartGame();
    const zuzhra::GameState before = f.panel->state;
    const QString logBefore = f.vis->LogText();
    f.panel->Edit24->setText("A");
    f.panel->Edit25->setText(price);
    f.panel->Button12->click();
    QCOMPARE(f.Messages(), QStringList{text});
    QCOMPARE(int(f.boxes[0].kind), kind);
    QVERIFY(f.panel->state == before);
    QCOMPARE(f.vis->LogText(), logBefore);
}

void HandlersTest::fieldsAreNeverChanged() {
    PanelFixture f;
    f.StartGame();
    PrepareGame(*f.panel);
    for (Command c : {Command::Buy, Command::Send, Command::Found, Command::Protect})
        Fill(*f.panel, c);
    QStringList texts;
    const auto edits = f.panel->findChildren<QLineEdit*>();
    // Both loops walk the same list of fields, so the texts line up one to one.
    for (const QLineEdit* edit : edits) texts << edit->text();
    for (Command c : {Command::Buy, Command::Send, Command::Found, Command::Protect})
        ButtonOf(*f.panel, c)->click();
    QStringList after;
    for (const QLineEdit* edit : edits) after << edit->text();
    QCOMPARE(after, texts);
    // Item 1 was chosen when the entry for founding was filled in, and founding must not reset it.
    QCOMPARE(f.panel->RadioGroup1Items->checkedId(), 1);
}

QTEST_MAIN(HandlersTest)
#include "handlers_test.moc"
