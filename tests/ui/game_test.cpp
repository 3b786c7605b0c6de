// Whole games played through the real control panel. After every step the
// game on disk must be the game in memory, and a program started again in
// the same folder must find exactly that game.

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include "differences.h"
#include "game/state_file.h"
#include "panel_fixture.h"

using zuzhra::BoxKind;

namespace {

// Both sides of a disk check go through this one serialiser: the file's bytes are compared with
// the text the live state would produce now, so a mismatch means a save was missed or came out
// differently.
QByteArray StateText(const zuzhra::GameState& state) {
    return QByteArray::fromStdString(zuzhra::StateFileText(state));
}

// One step of the script: fill fields, press a button, expect the box texts.
struct Step {
    // Names the step in the failure message, as the loop that plays the script has no other label
    // for it.
    const char* what;
    // Pointers to members, not widgets, so the script can be built without a panel; the loop binds
    // them to the fixture's panel. Fields a step doesn't list are left untouched by the loop,
    // which is why founding Chat1 blanks Edit7, Edit8 and Edit22 explicitly after Posta filled
    // them.
    std::vector<std::pair<QLineEdit * TfControl::*, QString>> fields;
    int category;  // radio item to select, -1 to leave the selection alone
    QPushButton* TfControl::*button;
    QStringList boxes;
};

// Ends where the tree numbers begin; each founding step appends its own list, such as "1,2", and
// then the detail line.
const QString kFounded =
    QStringLiteral("V pořádku! Služba byla založena a poplatky odečteny!\rPoužité stromy: ");

// The order is part of the test, since each expected text carries the balances left by the steps
// before it. A goes 1000, 900 after buying tree 4, 840 after Posta's fee, 850 after B's 10.
// Refused entries sit in between, and the next balances show they cost nothing: B's "sto" is
// followed by a purchase for 50 that leaves exactly 950.
std::vector<Step> Script() {
    using T = TfControl;
    return {
        {"register A",
         {{&T::Edit1, "A"}, {&T::Edit2, "10.0.0.1"}},
         -1,
         &T::Button2,
         {QStringLiteral("V pořádku. IP adresa byla zaregistrována\n"
                         "A zaregistroval strom 1; strom 1 má A")}},
        {"register B",
         {{&T::Edit1, "B"}, {&T::Edit2, "10.0.0.2"}},
         -1,
         &T::Button2,
         {QStringLiteral("V pořádku. IP adresa byla zaregistrována\n"
                         "B zaregistroval strom 2; strom 2 má B")}},
        {"register C by the second address of tree 3",
         {{&T::Edit1, "C"}, {&T::Edit2, "10.0.1.3"}},
         -1,
         &T::Button2,
         {QStringLiteral("V pořádku. IP adresa byla zaregistrována\n"
                         "C zaregistroval strom 3; strom 3 má C")}},
        {"register a taken tree",
         {{&T::Edit1, "A"}, {&T::Edit2, "10.0.0.3"}},
         -1,
         &T::Button2,
         {QStringLiteral("Strom je už obsazen!\nStrom 3 vlastní hráč C.")}},
        {"register a small letter",
         {{&T::Edit1, "a"}, {&T::Edit2, "10.0.0.3"}},
         -1,
         &T::Button2,
         {QStringLiteral(
             "Špatný vstup!\nPole „Hráč“ začíná znakem „a“, ne velkým písmenem A až Z.")}},
        {"buy for A",
         {{&T::Edit24, "A"}, {&T::Edit25, "100"}},
         -1,
         &T::Button12,
         {QStringLiteral("Strom nakoupen.\nA koupil strom 4; A má 900; strom 4 má A")}},
        {"buy at a price that is no number",
         {{&T::Edit24, "B"}, {&T::Edit25, "sto"}},
         -1,
         &T::Button12,
         {QStringLiteral("'sto' is not a valid integer value")}},
        {"buy for B",
         {{&T::Edit24, "B"}, {&T::Edit25, "50"}},
         -1,
         &T::Button12,
         {QStringLiteral("Strom nakoupen.\nB koupil strom 5; B má 950; strom 5 má B")}},
        {"sell tree 4 from A to C",
         {{&T::Edit14, "A"}, {&T::Edit15, "C"}, {&T::Edit16, "4"}},
         -1,
         &T::Button5,
         {QStringLiteral("Transakce provedena.\nA prodal C strom 4; strom 4 má C")}},
        {"sell a tree one does not own",
         {{&T::Edit14, "A"}, {&T::Edit15, "C"}, {&T::Edit16, "5"}},
         -1,
         &T::Button5,
         {QStringLiteral("A ten strom nevlastní!\nStrom 5 vlastní hráč B.")}},
        {"found Posta",
         {{&T::Edit3, "Posta"},
          {&T::Edit21, "2"},
          {&T::Edit5, "A"},
          {&T::Edit6, "60"},
          {&T::Edit4, "1"},
          {&T::Edit7, "B"},
          {&T::Edit8, "40"},
          {&T::Edit22, "1"}},
         0,
         &T::Button3,
         {kFounded + "1,2\nPosta založen; E-mail ×2, A 60 % (strom 1), B 40 % (strom 2); "
                     "poplatky: A 60, B 40; A má 840, B 910"}},
        {"found Chat1",
         {{&T::Edit3, "Chat1"},
          {&T::Edit21, "1"},
          {&T::Edit5, "C"},
          {&T::Edit6, "100"},
          {&T::Edit4, "2"},
          {&T::Edit7, ""},
          {&T::Edit8, ""},
          {&T::Edit22, ""}},
         2,
         &T::Button3,
         {kFounded + "3,4\nChat1 založen; Chat ×1, C 100 % (stromy 3, 4); poplatky: C 100; "
                     "C má 900"}},
        {"found with a multiplier that is no number",
         {{&T::Edit3, "Zlá"},
          {&T::Edit21, "abc"},
          {&T::Edit5, "B"},
          {&T::Edit6, "10"},
          {&T::Edit4, "0"}},
         1,
         &T::Button3,
         {QStringLiteral("'abc' is not a valid integer value")}},
        {"send B to A",
         {{&T::Edit11, "B"}, {&T::Edit12, "A"}, {&T::Edit13, "10"}},
         -1,
         &T::Button4,
         {QStringLiteral("Transakce provedena\nB poslal A 10; A má 850, B 900")}},
        {"send nothing",
         {{&T::Edit11, "B"}, {&T::Edit12, "A"}, {&T::Edit13, ""}},
         -1,
         &T::Button4,
         {QStringLiteral("Špatný vstup!\nPole „Kolik“ je prázdné.")}},
        {"end period 0", {}, -1, &T::Button6, {}},
        {"protect Posta",
         {{&T::Edit19, "Posta"}},
         -1,
         &T::Button9,
         {QStringLiteral("Ochrana provedena.\nPosta ochráněn; Posta je chráněná")}},
        {"protect an unknown service",
         {{&T::Edit19, "posta"}},
         -1,
         &T::Button9,
         {QStringLiteral(
             "Služba nenalezena.\nŽádná služba se nejmenuje „posta“; podobně se jmenuje "
             "„Posta“.")}},
        {"arm the hack now", {{&T::Edit18, "0"}}, -1, &T::Button8, {}},
        {"end period 1 with the hack", {}, -1, &T::Button6, {}},
        {"cancel Chat1",
         {{&T::Edit20, "Chat1"}},
         -1,
         &T::Button11,
         {QStringLiteral(
             "Služba zrušena.\nChat1 zrušen; Chat1 je zrušena, stromy 3, 4 jsou volné")}},
        {"end period 2, which has no yields", {}, -1, &T::Button6, {}},
        {"backup", {}, -1, &T::Button10, {}},
    };
}

}  // namespace

class GameTest : public QObject {
    Q_OBJECT
  private slots:
    void scriptedGameIsOnDiskAfterEveryStep();
    void randomGameIsOnDiskAfterEveryStep();
};

// Plays the script step by step, checking boxes and disk each time, then checks the final figures,
// the recorded file and a restart. Later parts rely on the state the earlier ones left, so they
// can't be reordered.
void GameTest::scriptedGameIsOnDiskAfterEveryStep() {
    PanelFixture f;
    f.StartGame();
    QVERIFY(f.boxes.empty());

    for (const Step& step : Script()) {
        // Emptied first so that the comparison below sees just this step's boxes.
        f.boxes.clear();
        for (const auto& [edit, text] : step.fields) (f.panel.get()->*edit)->setText(text);
        // The guard matters: a button group has no button for -1 and would return null.
        if (step.category >= 0) f.panel->RadioGroup1Items->button(step.category)->setChecked(true);
        (f.panel.get()->*step.button)->click();
        // The whole list must match, so a step with empty boxes demands that the panel stays
        // silent.
        QVERIFY2(f.Messages() == step.boxes,
                 qPrintable(QString("%1: %2").arg(step.what, f.Messages().join(" | "))));
        // Checked before the clock moves, and after refused entries too, with no tick in between
        // that could do the saving.
        QVERIFY2(f.ReadFile("zuzhra.dat") == StateText(f.panel->state), step.what);
        // The clock counts in days, so this is one minute.
        f.now += 1.0 / 1440.0;
    }

    // The figures, worked out by hand. Period 0: E-mail 1000 to Posta (A 60 %,
    // B 40 %), Chat 3000 to Chat1 (C). Period 1: the hack passes over the
    // protected Posta and hits Chat1, so only E-mail 1100 is paid. Period 2
    // has no line in the yield table.
    const zuzhra::GameState& s = f.panel->state;
    // The script ends a period three times, taking the number from 0 to 3.
    QCOMPARE(s.Period, uint8_t{3});
    // Comes to 2110: tree 4, the share of Posta's fee, B's 10, then 60 % of 1000 and of 1100.
    QCOMPARE(s.Money[1], 1000 - 100 - 60 + 10 + 600 + 660);
    QCOMPARE(s.Money[2], 1000 - 50 - 40 - 10 + 400 + 440);
    // Comes to 3900. Getting tree 4 from A cost C nothing; only Chat1's fee was taken.
    QCOMPARE(s.Money[3], 1000 - 100 + 3000);
    // The fourth player takes no part and keeps the starting sum.
    QCOMPARE(s.Money[4], 1000);
    QCOMPARE(s.ServiceState[100], zuzhra::kStateProtected);
    QCOMPARE(s.ServiceType[99], uint8_t{0});  // Chat1 cancelled
    // Cancelling Chat1 frees its trees from the service but leaves their owner, so tree 4 is still
    // C's while tree 3 below has no service.
    QCOMPARE(s.TreeOwner[4], uint8_t{3});
    QCOMPARE(s.TreeService[3], uint8_t{0});
    QCOMPARE(s.HackTime, 0.0);
    // Holds because the backup is the script's last step; a later step that changes the game would
    // make the two differ.
    QCOMPARE(f.ReadFile("backup.dat"), StateText(s));
    // The log runs newest first, so the last events of the script stand at its start.
    QVERIFY2(f.vis->LogText().startsWith(
                 QStringLiteral("Konec období 2\nChat1 zrušen\nKonec období 1\nChat1 hacknuta!\n")),
             qPrintable(f.vis->LogText().left(120)));

    // The same line by line as the game recorded when these figures were
    // first checked, so that any change to the file shows where it is.
    QFile golden(QFINDTESTDATA("data/scripted_game.dat"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const std::string difference = zuzhra::testing::FirstDifferentLine(
        golden.readAll().toStdString(), f.ReadFile("zuzhra.dat").toStdString());
    QVERIFY2(difference.empty(), difference.c_str());

    // A new program in the same folder finds exactly this game.
    const zuzhra::GameState played = f.panel->state;
    f.boxes.clear();
    // Both windows are destroyed before the new start, so what it shows can only come from the
    // folder; the copy in played outlives them.
    f.vis.reset();
    f.panel.reset();
    f.Start();
    QVERIFY(f.boxes.empty());
    QCOMPARE(StateText(f.panel->state), StateText(played));
    QVERIFY(f.panel->state == played);
}

// Random entries, good and bad, pressed on random buttons while the clock
// runs, periods roll and hacks fall.
void GameTest::randomGameIsOnDiskAfterEveryStep() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button1->click();
    f.panel->Edit17->setText("0,5");
    f.panel->Button7->click();

    // Mixes valid entries with near misses: "@" is the character just before "A", 256 is one more
    // than a byte holds, and "1,5" has a decimal comma.
    const QStringList vocabulary = {
        "A", "B",   "C",        "Z",        "a",        "@",        "",      " ",    "AB",
        "1", "2",   "3",        "0",        "255",      "256",      "-5",    "100",  "$FF",
        "x", "1,5", "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.1.3", "Posta", "Chat", "<b>x</b>"};
    const auto edits = f.panel->findChildren<QLineEdit*>();
    const auto buttons = f.panel->findChildren<QPushButton*>();
    // A fixed seed repeats the same presses on each run, so a failing step number can be
    // reproduced.
    QRandomGenerator random(20261222);
    for (int step = 0; step < 400; ++step) {
        // The same field may be drawn twice, in which case the later text stands.
        for (int i = 0; i < 3; ++i)
            edits[random.bounded(edits.size())]->setText(
                vocabulary[random.bounded(vocabulary.size())]);
        f.panel->RadioGroup1Items->button(random.bounded(5))->setChecked(true);
        f.boxes.clear();
        // About one step in four lets 0 to 59 seconds pass and ticks the timer instead of pressing
        // a button.
        if (random.bounded(4) == 0) {
            f.now += random.bounded(60) / 86400.0;
            f.panel->Timer1Timer();
        } else {
            buttons[random.bounded(buttons.size())]->click();
        }
        // A random press may have hidden the players' window. Reopening it here, before the disk
        // check, keeps the final visibility check meaningful.
        if (!f.vis->isVisible()) f.panel->Button1->click();
        QVERIFY2(f.ReadFile("zuzhra.dat") == StateText(f.panel->state),
                 qPrintable(QString("step %1").arg(step)));
    }
    // Guards against a run that never reached the end of a period and so proved little.
    QVERIFY(f.panel->state.Period > 0);

    const zuzhra::GameState played = f.panel->state;
    const QString log = f.vis->LogText();
    f.vis.reset();
    f.panel.reset();
    f.Start();
    // A restart keeps the countdown, the hack, the event log and the open
    // players' window too.
    QVERIFY(f.panel->state == played);
    QCOMPARE(f.vis->LogText(), log);
    QVERIFY(f.vis->isVisible());
}

// Supplies a main with a QApplication, which the widgets need.
QTEST_MAIN(GameTest)
#include "game_test.moc"
