// The game master's overview: opened by F2 and the panel's menu, its journal
// as the console keeps it (refusals greyed, take-backs struck through, the
// filter), its players and services as the game stands after every action,
// sortable, and a service's exact name into the protect or cancel field. The
// journal's rows in the window after many actions are the rows a fresh paint
// draws. It opens clear of the panel's controls, on a laptop's screen too,
// and hands the keyboard back with Esc; numbers sort as numbers and texts in
// Czech order; headers and cut cells show their whole text.

#include "ui/overview.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "console/roster.h"
#include "panel_fixture.h"
#include "ui/window_place.h"
#include "window_manager.h"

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
    void opensClearOfThePanel_data();
    void opensClearOfThePanel();
    void opensClearOfThePanelOnTheScreen();
    void escAndF2HandTheKeyboardBack();
    void columnsSortByWhatTheyHold_data();
    void columnsSortByWhatTheyHold();
    void headersShowTheirWholeText_data();
    void headersShowTheirWholeText();
    void cutCellsTellTheirWholeTextOnTheScreen();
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

void Found(TfControl& p, const QString& name, const QString& letter, const QString& trees,
           const QString& multiplier = QStringLiteral("2")) {
    p.Edit3->setText(name);
    p.RadioGroup1Items->button(1)->setChecked(true);
    p.Edit21->setText(multiplier);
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

// Whether the journal's rows in the window are what painting them afresh
// gives. A window placed late (its frame told after the show, later on a
// loaded machine) gets its columns fitted again between the two looks: that
// is a resize, painted afresh anyway, not a stale picture, and the look is
// taken again.
bool HoldsAFreshPaint(TfOverview& overview) {
    const auto Layout = [&overview] {
        QList<int> widths{overview.Journal->viewport()->width()};
        for (int c = 0; c < overview.JournalRows->columnCount(); ++c)
            widths << overview.Journal->columnWidth(c);
        return widths;
    };
    for (int look = 0;; ++look) {
        Settle();
        const QList<int> before = Layout();
        const QImage shown = JournalInWindow(overview);
        if (shown.isNull()) return false;
        overview.Journal->viewport()->update();
        Settle();
        if (Layout() != before && look < 20) continue;
        return shown == JournalInWindow(overview);
    }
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
        QVERIFY2(HoldsAFreshPaint(*overview), qPrintable(step));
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
    QVERIFY(HoldsAFreshPaint(*overview));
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

namespace {

// The panel's controls that the game master types into or clicks, and the
// groups around them, by their place in the panel's client area.
std::vector<std::pair<QString, QRect>> PanelControls(const TfControl& panel) {
    std::vector<std::pair<QString, QRect>> controls;
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QGroupBox*>(w) && !qobject_cast<QPlainTextEdit*>(w))
            continue;
        if (!w->isVisibleTo(&panel)) continue;
        const QString name = qobject_cast<QGroupBox*>(w) ? qobject_cast<QGroupBox*>(w)->title()
                             : qobject_cast<QAbstractButton*>(w)
                                 ? qobject_cast<QAbstractButton*>(w)->text()
                                 : w->metaObject()->className();
        controls.emplace_back(name, QRect(w->mapTo(&panel, QPoint()), w->size()));
    }
    return controls;
}

QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first control of the panel whose rectangle on the screen (the panel's
// client at `client`) the overview's frame `overview` covers, or nothing.
QString CoveredControl(const TfControl& panel, const QPoint& client, const QRect& overview) {
    for (const auto& [name, rect] : PanelControls(panel))
        if (rect.translated(client).intersects(overview))
            return QStringLiteral("%1 at %2 under the overview at %3")
                .arg(name, Text(rect.translated(client)), Text(overview));
    return {};
}

}  // namespace

// Screens as the game master meets them, the panel where it opens on each
// (centred, as its own show puts it), and where the overview stood before.
void OverviewTest::opensClearOfThePanel_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("wanted");  // empty: opened for the first time
    QTest::addColumn<bool>("keepsWanted");
    QTest::newRow("laptop 1366x768") << QRect(0, 0, 1366, 768) << QRect() << false;
    QTest::newRow("laptop with a taskbar") << QRect(0, 0, 1366, 728) << QRect() << false;
    QTest::newRow("single full-HD screen") << QRect(0, 0, 1920, 1080) << QRect() << false;
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << QRect() << false;
    QTest::newRow("1600x900") << QRect(0, 0, 1600, 900) << QRect() << false;
    QTest::newRow("laptop right of a projector") << QRect(1920, 0, 1366, 768) << QRect() << false;
    // A restart centres the panel again, under where the last run left the overview.
    QTest::newRow("laptop, left by the last run")
        << QRect(0, 0, 1366, 768) << QRect(1016, 0, 350, 768) << true;
    QTest::newRow("left on the projector")
        << QRect(0, 0, 1366, 768) << QRect(1500, 100, 760, 640) << true;
    QTest::newRow("full-HD, left over the panel's right part")
        << QRect(0, 0, 1920, 1080) << QRect(1300, 0, 620, 1080) << true;
    // The panel cannot slide clear of it on the screen: opened afresh.
    QTest::newRow("full-HD, left over the middle of the panel")
        << QRect(0, 0, 1920, 1080) << QRect(600, 300, 700, 500) << false;
}

void OverviewTest::opensClearOfThePanel() {
    QFETCH(QRect, available);
    QFETCH(QRect, wanted);
    QFETCH(bool, keepsWanted);
    PanelFixture f;
    f.StartGame();
    const QMargins frame(1, 21, 1, 5);  // openbox's, as a window manager frames both windows
    const QSize outer = f.panel->size().grownBy(frame);
    const QRect panel(available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                   (available.height() - outer.height()) / 2),
                      outer);

    const OverviewPlaces places = ArrangeOverview(panel, wanted, available);
    QVERIFY2(available.contains(places.panel), qPrintable(Text(places.panel)));
    if (keepsWanted)
        QCOMPARE(places.overview, wanted);
    else
        QVERIFY2(available.contains(places.overview), qPrintable(Text(places.overview)));
    // A window one can read, not a sliver left over.
    QVERIFY2(places.overview.width() >= 240 && places.overview.height() >= 200,
             qPrintable(Text(places.overview)));
    const QString covered = CoveredControl(
        *f.panel, places.panel.topLeft() + QPoint(frame.left(), frame.top()), places.overview);
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
}

// The real window manager, its frames and its say on where windows go: F2
// from a field of the panel opens the overview clear of every control, both
// windows whole on the screen; a laptop's screen and a full-HD one each have
// an entry of their own.
void OverviewTest::opensClearOfThePanelOnTheScreen() {
    SKIP_UNLESS_UNDER_WINDOW_MANAGER();
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    p.show();
    QWindow* window = p.windowHandle();
    // Centred once its frame is told, as it opens for the game master.
    QTRY_VERIFY(window->frameGeometry().contains(window->geometry()) &&
                !window->frameMargins().isNull());
    const QRect available = p.screen()->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    QTRY_COMPARE(window->frameGeometry().topLeft(),
                 available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                              (available.height() - outer.height()) / 2));
    p.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &p);
    p.Edit13->setFocus();
    QTest::keyClick(p.Edit13, Qt::Key_F2);
    TfOverview* overview = p.Overview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    QTRY_VERIFY(!zuzhra::FrameOf(*overview).isNull());
    QTest::qWait(300);  // the window manager's last word on both places
    const QRect overviewOuter = overview->windowHandle()->frameGeometry();
    const QRect screenArea = p.screen()->geometry();
    QVERIFY2(screenArea.contains(overviewOuter), qPrintable(Text(overviewOuter)));
    QVERIFY2(screenArea.contains(window->frameGeometry()),
             qPrintable(Text(window->frameGeometry())));
    const QString covered = CoveredControl(p, p.mapToGlobal(QPoint()), overviewOuter);
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
    // Esc: the keyboard is back in the field that had it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &p);
    QCOMPARE(QApplication::focusWidget(), p.Edit13);
    QVERIFY(overview->isVisible());
}

void OverviewTest::escAndF2HandTheKeyboardBack() {
    PanelFixture f;
    f.StartGame();
    TfControl& p = *f.panel;
    p.show();
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    p.Edit12->setFocus();
    QTest::keyClick(p.Edit12, Qt::Key_F2);
    TfOverview* overview = p.Overview();
    QVERIFY(overview);
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    overview->Filter->setFocus();
    QTest::keyClicks(overview->Filter, "poslal");
    overview->Tabs->setCurrentWidget(overview->Players);
    const QRect place = overview->geometry();

    // Esc: the panel's field has the keyboard again, the overview stays in sight.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &p);
    QCOMPARE(QApplication::focusWidget(), p.Edit12);
    QVERIFY(overview->isVisible());

    // F2 from the panel: the overview has it; F2 again: it goes, and the panel has it.
    QTest::keyClick(p.Edit12, Qt::Key_F2);
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTRY_COMPARE(QApplication::activeWindow(), &p);
    QVERIFY(!overview->isVisible());
    QCOMPARE(QApplication::focusWidget(), p.Edit12);
    // And back as it was: its tab, its filter, its place.
    QTest::keyClick(p.Edit12, Qt::Key_F2);
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    QCOMPARE(overview->Tabs->currentWidget(), overview->Players);
    QCOMPARE(overview->Filter->text(), QStringLiteral("poslal"));
    QCOMPARE(overview->geometry(), place);
}

namespace {

// Four players whose trees and services sort one way as numbers and Czech
// names, another way as text by code: A owns 28 and 29, B 3 and 4, C 30, D 5;
// each founds one service on his lowest tree.
void PlayFourPlayers(PanelFixture& f) {
    QByteArray addresses;
    for (int i = 1; i <= 40; ++i) addresses += "10.0.0." + QByteArray::number(i) + "\r\n";
    PanelFixture::WriteFile("ipcka.txt", addresses);
    PanelFixture::WriteFile("vynosy.txt", "1000\t2000\t3000\t4000\t5000\r\n");
    f.Start();
    TfControl& p = *f.panel;
    for (const auto& [letter, tree] :
         {std::pair{"A", 28}, {"A", 29}, {"B", 3}, {"B", 4}, {"C", 30}, {"D", 5}})
        RegisterTree(p, letter, QStringLiteral("10.0.0.%1").arg(tree));
    Found(p, QStringLiteral("Chatík"), "A", "1", "10");
    Found(p, QStringLiteral("Hledač"), "B", "1", "2");
    Found(p, QStringLiteral("Cibule"), "C", "1", "9");
    Found(p, QStringLiteral("Čtečka"), "D", "1", "3");
    QCoreApplication::processEvents();
}

QStringList FirstColumn(const QTableWidget& table) {
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r) texts << table.item(r, 0)->text();
    return texts;
}

}  // namespace

// Every sortable column of the players' and the services' tabs, ascending:
// the first column's texts in the order it gives. (The journal keeps its
// order, newest on top, and is not sorted.)
void OverviewTest::columnsSortByWhatTheyHold_data() {
    QTest::addColumn<bool>("services");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("players by letter") << false << 0 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("players by trees, the first and then the rest")
        << false << 3 << QStringList{"B", "D", "A", "C"};
    QTest::newRow("players by their services, Czech order")
        << false << 5 << QStringList{"C", "D", "B", "A"};
    QTest::newRow("services by name, Czech order")
        << true << 0 << QStringList{"Cibule", "Čtečka", "Hledač", "Chatík"};
    QTest::newRow("services by multiplier")
        << true << 2 << QStringList{"Hledač", "Čtečka", "Cibule", "Chatík"};
    QTest::newRow("services by trees")
        << true << 3 << QStringList{"Hledač", "Čtečka", "Chatík", "Cibule"};
    QTest::newRow("services by weight")
        << true << 4 << QStringList{"Hledač", "Čtečka", "Cibule", "Chatík"};
}

void OverviewTest::columnsSortByWhatTheyHold() {
    QFETCH(bool, services);
    QFETCH(int, column);
    QFETCH(QStringList, order);
    PanelFixture f;
    PlayFourPlayers(f);
    TfOverview* overview = Open(f);
    QTableWidget& table = services ? *overview->Services : *overview->Players;
    overview->Tabs->setCurrentWidget(&table);
    table.horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    QCOMPARE(FirstColumn(table), order);
    table.horizontalHeader()->setSortIndicator(column, Qt::DescendingOrder);
    std::reverse(order.begin(), order.end());
    QCOMPARE(FirstColumn(table), order);
}

void OverviewTest::headersShowTheirWholeText_data() {
    QTest::addColumn<int>("width");  // 0: as the overview opens
    QTest::newRow("as it opens") << 0;
    QTest::newRow("beside the panel on a laptop") << 350;
}

// Each header's text, in the bold of a selected row, fits the room the style
// leaves it beside the sort arrow of a sortable table.
void OverviewTest::headersShowTheirWholeText() {
    QFETCH(int, width);
    PanelFixture f;
    PlayFourPlayers(f);
    TfOverview* overview = Open(f);
    if (width) overview->resize(width, overview->height());
    for (QTableView* table :
         {static_cast<QTableView*>(overview->Journal), static_cast<QTableView*>(overview->Players),
          static_cast<QTableView*>(overview->Services)}) {
        overview->Tabs->setCurrentWidget(table == overview->Journal ? table->parentWidget()
                                                                    : table);
        QCoreApplication::processEvents();
        table->selectRow(0);
        const QHeaderView& header = *table->horizontalHeader();
        QFont bold = header.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int c = 0; c < header.count(); ++c) {
            QStyleOptionHeader option;
            option.initFrom(&header);
            option.state |= QStyle::State_Horizontal | QStyle::State_On;
            option.rect = QRect(0, 0, header.sectionSize(c), header.height());
            option.text = table->model()->headerData(c, Qt::Horizontal).toString();
            option.fontMetrics = metrics;
            option.sortIndicator = header.isSortIndicatorShown() ? QStyleOptionHeader::SortDown
                                                                 : QStyleOptionHeader::None;
            const QRect label =
                header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
            QVERIFY2(label.width() >= metrics.horizontalAdvance(option.text),
                     qPrintable(QStringLiteral("\"%1\" %2 px wide in %3 px")
                                    .arg(option.text)
                                    .arg(metrics.horizontalAdvance(option.text))
                                    .arg(label.width())));
        }
    }
}

namespace {

// The tooltip on the screen, or nothing.
const QLabel* ShownTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// What a tooltip reads, its lines run together again.
QString TipText(const QLabel& tip) {
    QTextDocument document;
    document.setHtml(tip.text());
    return document.toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

const QLabel* HoverOver(QTableView& table, int row, int column) {
    QToolTip::hideText();  // it goes a moment later
    if (!QTest::qWaitFor([] { return !ShownTip(); })) return ShownTip();
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QHelpEvent event(QEvent::ToolTip, cell.center(), table.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(table.viewport(), &event);
    return ShownTip();
}

}  // namespace

// A period's end with every one of twelve players paid is far longer than
// the screen is wide: its row's tooltip is all of it, in lines on the screen.
// A service's name cut in its column, a web address with no blank to break
// it at, tells itself whole too; a cell that shows everything has no tooltip.
void OverviewTest::cutCellsTellTheirWholeTextOnTheScreen() {
    PanelFixture f;
    QByteArray addresses;
    for (int i = 1; i <= 40; ++i) addresses += "10.0.0." + QByteArray::number(i) + "\r\n";
    PanelFixture::WriteFile("ipcka.txt", addresses);
    PanelFixture::WriteFile("vynosy.txt", "1000\t2000\t3000\t4000\t5000\r\n");
    f.Start();
    TfControl& p = *f.panel;
    // A web address for a name: one word, longer than the screen is wide.
    const QString longName = QStringLiteral(
        "www.obchudek-u-reky-kde-se-prodava-vsechno-mozne-i-nemozne-a-jeste-neco-navic-pro-"
        "vsechny-hrace-velke-hry-a-nakonec-i-ten-nejdelsi-nazev-ktery-kdy-kdo-napsal.cz");
    for (int i = 0; i < 12; ++i) {
        const QString letter(QChar('A' + i));
        RegisterTree(p, letter, QStringLiteral("10.0.0.%1").arg(i + 1));
        Found(p, i == 0 ? longName : QStringLiteral("Služba %1").arg(i), letter, "1");
    }
    p.Button6->click();  // the period's end pays them all
    TfOverview* overview = Open(f);
    overview->setGeometry(0, 0, 760, 640);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    const QRect screen = overview->screen()->geometry();

    JournalModel& model = *overview->JournalRows;
    const auto rowOf = [&model](const QString& action) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.data(model.index(r, JournalModel::Action), Qt::DisplayRole)
                    .toString()
                    .startsWith(action))
                return r;
        return -1;
    };
    const int periodEnd = rowOf(QStringLiteral("Konec období"));
    QVERIFY(periodEnd >= 0);
    const QString effect =
        model.data(model.index(periodEnd, JournalModel::Effect), Qt::DisplayRole).toString();
    QVERIFY2(QFontMetrics(QToolTip::font()).horizontalAdvance(effect) > screen.width(),
             qPrintable(effect));
    const QLabel* tip = HoverOver(*overview->Journal, periodEnd, JournalModel::Effect);
    QVERIFY(tip);
    QCOMPARE(TipText(*tip), effect.simplified());
    QVERIFY2(screen.contains(tip->geometry()),
             qPrintable(QStringLiteral("%1 on %2").arg(Text(tip->geometry()), Text(screen))));
    QVERIFY(!HoverOver(*overview->Journal, periodEnd, JournalModel::Period));
    // The founding of the web address: its row's name, broken where each line is full.
    const int founding = rowOf(longName);
    QVERIFY(founding >= 0);
    const QString action =
        model.data(model.index(founding, JournalModel::Action), Qt::DisplayRole).toString();
    tip = HoverOver(*overview->Journal, founding, JournalModel::Action);
    QVERIFY(tip);
    QCOMPARE(TipText(*tip).remove(QLatin1Char(' ')), QString(action).remove(QLatin1Char(' ')));
    QVERIFY2(screen.contains(tip->geometry()),
             qPrintable(QStringLiteral("%1 on %2").arg(Text(tip->geometry()), Text(screen))));

    overview->Tabs->setCurrentWidget(overview->Services);
    QCoreApplication::processEvents();
    QTableWidget& services = *overview->Services;
    services.sortItems(0);
    const int named = services.findItems(longName, Qt::MatchExactly).value(0)->row();
    QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(longName) > screen.width());
    tip = HoverOver(services, named, 0);
    QVERIFY(tip);
    // Broken where each line is full, nothing left out.
    QCOMPARE(TipText(*tip).remove(QLatin1Char(' ')), longName);
    QVERIFY2(screen.contains(tip->geometry()),
             qPrintable(QStringLiteral("%1 on %2").arg(Text(tip->geometry()), Text(screen))));
}

QTEST_MAIN(OverviewTest)
#include "overview_test.moc"
