// The game master's overview: opened by F2 and the panel's menu, its journal
// as the console keeps it (refusals greyed, take-backs struck through, the
// filter), its players and services as the game stands after every action,
// sortable, and a service's exact name into the protect or cancel field. The
// journal's rows in the window after many actions are the rows a fresh paint
// draws.

#include "ui/overview.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "console/roster.h"
#include "panel_fixture.h"

class OverviewTest : public QObject {
    Q_OBJECT
  private slots:
    void f2OpensItAndTheMenuOffersIt();
    void journalShowsWhatTheConsoleKept();
    void filterFindsRowsAsTheCoreDoes();
    void filterFindsRefusalsByWhatWasEntered();
    void journalInTheWindowIsAFreshPaintAfterEveryAction();
    void takeBackTheFilterMissesStrikesItsRowInTheWindow();
    void playersAndServicesFollowEveryAction();
    void doubleClickedServiceGoesIntoAField();
};

namespace {

void RegisterTree(TfControl& p, const QString& letter, const QString& address) {
    p.Edit1->setText(letter);
    p.Edit2->setText(address);
    p.Button2->click();
}

void Send(TfControl& p, const QString& from, const QString& to, const QString& amount) {
    p.Edit11->setText(from);
    p.Edit12->setText(to);
    p.Edit13->setText(amount);
    p.Button4->click();
}

void Found(TfControl& p, const QString& name, const QString& letter, const QString& trees) {
    p.Edit3->setText(name);
    p.RadioGroup1Items->button(1)->setChecked(true);
    p.Edit21->setText("2");
    p.Edit5->setText(letter);
    p.Edit6->setText("100");
    p.Edit4->setText(trees);
    p.Button3->click();
}

TfOverview* Open(PanelFixture& f) {
    f.panel->ShowOverview();
    TfOverview* overview = f.panel->Overview();
    if (overview) QCoreApplication::processEvents();
    return overview;
}

}  // namespace

void OverviewTest::f2OpensItAndTheMenuOffersIt() {
    PanelFixture f;
    f.StartGame();
    QVERIFY(!f.panel->Overview());
    f.panel->show();
    f.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
    QTest::keyClick(f.panel->Edit11, Qt::Key_F2);  // from a field, too
    QVERIFY(f.panel->Overview());
    QVERIFY(f.panel->Overview()->isVisible());
    QCOMPARE(f.panel->Overview()->Tabs->count(), 3);
    QCOMPARE(f.panel->Overview()->Tabs->tabText(0), QStringLiteral("Deník"));

    QMenu menu;
    f.panel->FillContextMenu(menu);
    QStringList items;
    for (const QAction* action : menu.actions()) items << action->text();
    QVERIFY2(items.contains(QStringLiteral("Přehled")), qPrintable(items.join(", ")));
}

void OverviewTest::journalShowsWhatTheConsoleKept() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;  // yes to the take-back
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    Send(p, "A", "B", "200");
    Send(p, "A", "b", "5");  // refused
    Send(p, "B", "C", "7");
    f.panel->Game().Undo();
    QCoreApplication::processEvents();

    JournalModel& model = *overview->JournalRows;
    const auto& rows = p.Game().GameJournal().Rows();
    QCOMPARE(model.rowCount(), static_cast<int>(rows.size()));
    QCOMPARE(model.rowCount(), 4);
    // Newest on top: the take-back, the struck-through send, the refusal, the first send.
    const auto text = [&model](int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    };
    QCOMPARE(text(0, JournalModel::Action), QStringLiteral("Vráceno: B poslal C 7"));
    QCOMPARE(text(1, JournalModel::Action), QStringLiteral("B poslal C 7"));
    QVERIFY(
        model.data(model.index(1, JournalModel::Action), Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(
        !model.data(model.index(3, JournalModel::Action), Qt::FontRole).value<QFont>().strikeOut());
    QCOMPARE(text(2, JournalModel::Effect),
             QStringLiteral("ODMÍTNUTO: Špatný vstup! Pole „Komu“ začíná znakem „b“, ne velkým "
                            "písmenem A až Z."));
    QCOMPARE(text(2, JournalModel::Action), QStringLiteral("Poslání peněz"));
    QVERIFY(model.data(model.index(2, JournalModel::Effect), Qt::ForegroundRole).isValid());
    QVERIFY(!model.data(model.index(3, JournalModel::Effect), Qt::ForegroundRole).isValid());
    QCOMPARE(text(3, JournalModel::Effect), QStringLiteral("A 1 000 -> 800, B 1 000 -> 1 200"));
    QCOMPARE(text(3, JournalModel::Time), QStringLiteral("12:00:00"));
}

void OverviewTest::filterFindsRowsAsTheCoreDoes() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    for (int i = 0; i < 30; ++i) Send(p, QString(QChar('A' + i % 5)), "F", QString::number(i + 1));
    QCoreApplication::processEvents();
    const auto& rows = p.Game().GameJournal().Rows();
    for (const QString& query : {QStringLiteral("c"), QStringLiteral("F"), QStringLiteral("poslal"),
                                 QStringLiteral("Z"), QString()}) {
        overview->Filter->setText(query);
        QCOMPARE(overview->JournalRows->rowCount(),
                 static_cast<int>(zuzhra::FilterJournal(rows, zuzhra::ToCp1250(query)).size()));
    }
    overview->Filter->setText("c");
    QCOMPARE(overview->JournalRows->rowCount(), 6);
    // A new row that the filter finds shows at once.
    Send(p, "C", "D", "1");
    QCoreApplication::processEvents();
    QCOMPARE(overview->JournalRows->rowCount(), 7);
}

// A refused command changed nothing, yet the search finds it by the letters,
// the tree and the name the game master typed for it on the panel.
void OverviewTest::filterFindsRefusalsByWhatWasEntered() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    Send(p, "B", "Q", "");           // refused: no amount
    Send(p, "C", "D", "5");          // carried out
    Found(p, "Obchůdek", "a", "1");  // refused: no player's letter
    p.Edit14->setText("C");          // refused: C owns no tree 7
    p.Edit15->setText("F");
    p.Edit16->setText("7");
    p.Button5->click();
    QCoreApplication::processEvents();
    QCOMPARE(p.Game().GameJournal().Rows().size(), size_t{4});

    const auto found = [overview](const QString& query) {
        overview->Filter->setText(query);
        QStringList actions;
        JournalModel& model = *overview->JournalRows;
        for (int row = 0; row < model.rowCount(); ++row)
            actions
                << model.data(model.index(row, JournalModel::Action), Qt::DisplayRole).toString();
        return actions;
    };
    QCOMPARE(found("B"), QStringList{QStringLiteral("Poslání peněz")});
    QCOMPARE(found("q"), QStringList{QStringLiteral("Poslání peněz")});
    QCOMPARE(found("obchud"), QStringList{QStringLiteral("Založení služby")});
    QCOMPARE(found("7"), QStringList{QStringLiteral("Prodání stromu")});
    QCOMPARE(found("C"),
             (QStringList{QStringLiteral("Prodání stromu"), QStringLiteral("C poslal D 5")}));
    QCOMPARE(found("A"), QStringList());  // the founder's "a" named nobody
}

namespace {

// The event loop's turns until what an action marked is painted: the view lays
// its rows out in a turn of its own, what that marks is painted in the next,
// and a scroll bar that comes with the rows narrows them in the turns after.
void Settle() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

// The journal's rows as the window holds them now (on the offscreen platform
// the window's buffer), not painted again for the look.
QImage JournalInWindow(TfOverview& overview) {
    const QWidget* rows = overview.Journal->viewport();
    const QImage window = overview.screen()->grabWindow(overview.winId()).toImage();
    return window.copy(QRect(rows->mapTo(&overview, QPoint()), rows->size()));
}

}  // namespace

void OverviewTest::journalInTheWindowIsAFreshPaintAfterEveryAction() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;  // yes to every take-back
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QScrollBar& scroll = *overview->Journal->verticalScrollBar();
    // Past a viewful of rows, a row picked, scrolled away from the top and
    // back, filtered; sends, refusals and take-backs, each shown as it comes.
    for (int i = 0; i < 60; ++i) {
        const QString from(QChar('A' + i % 4));
        const QString step = QStringLiteral("action %1").arg(i);
        if (i % 7 == 6)
            p.Game().Undo();
        else if (i % 5 == 4)
            Send(p, from, "b", "1");  // refused
        else
            Send(p, from, "F", QString::number(i + 1));
        if (i == 35) overview->Journal->selectRow(4);
        if (i == 40) {
            scroll.setValue(3);
            QCOMPARE(scroll.value(), 3);
        }
        if (i == 48) scroll.setValue(0);
        if (i == 52) overview->Filter->setText("A");
        Settle();
        const QImage shown = JournalInWindow(*overview);
        QVERIFY(!shown.isNull());
        overview->Journal->viewport()->update();
        Settle();
        QVERIFY2(shown == JournalInWindow(*overview), qPrintable(step));
    }
    QCOMPARE(overview->JournalRows->rowCount(),
             static_cast<int>(zuzhra::FilterJournal(p.Game().GameJournal().Rows(), "A").size()));
}

// The filter finds a send but not its take-back: no row comes on top, and the
// send's row in sight is struck through all the same.
void OverviewTest::takeBackTheFilterMissesStrikesItsRowInTheWindow() {
    PanelFixture f;
    f.StartGame();
    f.answer = true;  // yes to the take-back
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    Send(p, "A", "B", "200");
    // The send's effect reads "A 1 000 -> 800, ...", its take-back's "A 800 -> 1 000, ...".
    overview->Filter->setText("-> 800");
    Settle();
    p.Game().Undo();
    Settle();
    JournalModel& model = *overview->JournalRows;
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, JournalModel::Action), Qt::DisplayRole).toString(),
             QStringLiteral("A poslal B 200"));
    QVERIFY(
        model.data(model.index(0, JournalModel::Action), Qt::FontRole).value<QFont>().strikeOut());
    const QImage shown = JournalInWindow(*overview);
    QVERIFY(!shown.isNull());
    overview->Journal->viewport()->update();
    Settle();
    QVERIFY(shown == JournalInWindow(*overview));
}

void OverviewTest::playersAndServicesFollowEveryAction() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    overview->Tabs->setCurrentWidget(overview->Players);
    RegisterTree(p, "C", "10.0.0.3");
    Send(p, "A", "C", "500");
    Found(p, QStringLiteral("Hledač"), "C", "1");
    QCoreApplication::processEvents();

    QTableWidget& players = *overview->Players;
    const std::vector<zuzhra::PlayerRow> expected = zuzhra::PlayerRows(p.state);
    QCOMPARE(players.rowCount(), static_cast<int>(expected.size()));
    // A to Z as it opens.
    QCOMPARE(players.item(0, 0)->text(), QStringLiteral("A"));
    for (int r = 0; r < players.rowCount(); ++r) {
        QCOMPARE(players.item(r, 0)->text(),
                 QString(QChar(zuzhra::PlayerLetter(expected[r].player))));
        QCOMPARE(players.item(r, 1)->data(Qt::UserRole).toLongLong(), expected[r].money);
        QCOMPARE(players.item(r, 2)->data(Qt::UserRole).toInt(), expected[r].rank);
        QCOMPARE(players.item(r, 4)->data(Qt::UserRole).toInt(), expected[r].spare);
    }
    // Sorted by money as numbers: 1 400 above 500.
    players.sortItems(1, Qt::DescendingOrder);
    QCOMPARE(players.item(0, 0)->text(), QStringLiteral("C"));
    QCOMPARE(players.item(0, 1)->text(), QStringLiteral("1 400"));
    QCOMPARE(players.item(0, 5)->text(), QStringLiteral("Hledač 100 %"));

    // The services' tab was out of sight through all of it: it is filled as it is shown.
    QTableWidget& services = *overview->Services;
    overview->Tabs->setCurrentWidget(&services);
    QCOMPARE(services.rowCount(), 1);
    QCOMPARE(services.item(0, 0)->text(), QStringLiteral("Hledač"));
    QCOMPARE(services.item(0, 1)->text(), QStringLiteral("Vyhledávač"));
    QCOMPARE(services.item(0, 3)->text(), QStringLiteral("3"));
    QCOMPARE(services.item(0, 4)->data(Qt::UserRole).toInt(), 2);

    p.Edit19->setText(QStringLiteral("Hledač"));
    p.Button9->click();
    QCoreApplication::processEvents();
    QCOMPARE(services.item(0, 5)->text(), QStringLiteral("chráněná"));
    // Money sent while the players were out of sight shows when they are back.
    Send(p, "A", "C", "100");
    QCoreApplication::processEvents();
    overview->Tabs->setCurrentWidget(&players);
    QCOMPARE(players.item(0, 0)->text(), QStringLiteral("C"));
    QCOMPARE(players.item(0, 1)->text(), QStringLiteral("1 500"));
    // Sorting stays with the column the game master chose.
    QCOMPARE(players.horizontalHeader()->sortIndicatorSection(), 1);
}

void OverviewTest::doubleClickedServiceGoesIntoAField() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    TfOverview* overview = Open(f);
    RegisterTree(p, "C", "10.0.0.3");
    Found(p, QStringLiteral("Hledač  X"), "C", "1");  // two blanks: the exact name counts
    QCoreApplication::processEvents();
    overview->Tabs->setCurrentWidget(overview->Services);
    QCOMPARE(overview->Services->rowCount(), 1);
    const QString name = overview->Services->item(0, 0)->data(Qt::UserRole).toString();
    QCOMPARE(name, QStringLiteral("Hledač  X"));
    QMenu menu;
    overview->FillServiceMenu(menu, name);
    QCOMPARE(menu.actions().size(), 2);
    menu.actions()[0]->trigger();
    QCOMPARE(p.Edit19->text(), QStringLiteral("Hledač  X"));
    menu.actions()[1]->trigger();
    QCOMPARE(p.Edit20->text(), QStringLiteral("Hledač  X"));
}

QTEST_MAIN(OverviewTest)
#include "overview_test.moc"
