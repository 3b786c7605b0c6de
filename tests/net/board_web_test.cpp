// The panel's side of the board in a browser: the start option, the menu and
// its dialog, and what goes to the live pages when, on the real panel.

#include "ui/board_web.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QWebSocket>
#include <memory>
#include <vector>

#include "panel_fixture.h"
#include "ui/room_overlay.h"

namespace {

// A port nobody listens on now.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QAction* ActionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// A live page: the messages it was sent, in order.
struct LivePage {
    QWebSocket socket;
    QStringList messages;
    LivePage(quint16 port, const QString& path) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { messages << text; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }
};

}  // namespace

class BoardWebTest : public QObject {
    Q_OBJECT

  private slots:
    // Switched on from the dialog on the interface and port chosen, and off
    // again; the address told is the one a browser opens.
    void dialogSwitchesTheBoardOnAndOff() {
        PanelFixture f;
        f.StartGame();
        zuzhra::BoardWeb& board = f.panel->WebBoard();
        const quint16 port = FreePort();
        QString told;
        bool wasOn = false, wentOff = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* where = dialog->findChild<QComboBox*>("rozhrani");
            // The computer's addresses, loopback last.
            QCOMPARE(where->itemData(where->count() - 1).toString(), QStringLiteral("127.0.0.1"));
            where->setCurrentIndex(where->count() - 1);
            dialog->findChild<QSpinBox*>("port")->setValue(port);
            auto* toggle = dialog->findChild<QPushButton*>("zapnout");
            toggle->click();
            wasOn = board.On();
            told = dialog->findChild<QLabel*>("stav")->text();
            toggle->click();
            wentOff = !board.On() && !board.Server().IsListening();
            dialog->reject();
        });
        board.ShowSettings(f.panel.get());
        QVERIFY(wasOn);
        QVERIFY2(told.contains(QStringLiteral("http://127.0.0.1:%1/").arg(port)), qPrintable(told));
        QVERIFY(wentOff);
    }

    // A port another program holds: the board stays off and says why.
    void portTakenIsTold() {
        PanelFixture f;
        f.StartGame();
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        zuzhra::BoardWeb& board = f.panel->WebBoard();
        QVERIFY(!board.SwitchOn(QHostAddress::LocalHost, other.serverPort()));
        QVERIFY(!board.On());
        QVERIFY(!board.ErrorText().isEmpty());
    }

    // The menu offers the address only while the board is on; shown, the
    // players' window tells the room where it is.
    void menuShowsTheAddressOnThePlayersWindow() {
        PanelFixture f;
        f.StartGame();
        f.panel->Button1Click();
        QMenu off;
        f.panel->FillContextMenu(off);
        QVERIFY(ActionNamed(off, QStringLiteral("Tabule v prohlížeči…")));
        QVERIFY(!ActionNamed(off, QStringLiteral("Ukázat adresu tabule"))->isEnabled());
        QVERIFY(f.panel->WebBoard().SwitchOn(QHostAddress::LocalHost, 0));
        QMenu on;
        f.panel->FillContextMenu(on);
        QAction* show = ActionNamed(on, QStringLiteral("Ukázat adresu tabule"));
        QVERIFY(show->isEnabled());
        show->trigger();
        QCOMPARE(f.vis->Overlay().Address(), f.panel->WebBoard().Url());
        QVERIFY(!f.vis->Overlay().Address().isEmpty());
        QVERIFY(f.panel->WebBoard().Url().startsWith("http://127.0.0.1:"));
        // Checked in the next menu; unchecked, it goes.
        QMenu shown;
        f.panel->FillContextMenu(shown);
        QAction* hide = ActionNamed(shown, QStringLiteral("Ukázat adresu tabule"));
        QVERIFY(hide->isChecked());
        hide->trigger();
        QVERIFY(f.vis->Overlay().Address().isEmpty());
        // Shown again, switching the board off takes it off the room's screen.
        QMenu again;
        f.panel->FillContextMenu(again);
        ActionNamed(again, QStringLiteral("Ukázat adresu tabule"))->trigger();
        QVERIFY(!f.vis->Overlay().Address().isEmpty());
        f.panel->WebBoard().SwitchOff();
        QVERIFY(f.vis->Overlay().Address().isEmpty());
    }

    // A page is sent the board again only when what it shows changed: not at
    // every tick, once for a command however many parts of the panel it
    // touched, and a player's page only for what touches that player.
    void livePagesAreSentOnlyWhatChanged() {
        PanelFixture f;
        f.StartGame();
        f.panel->Button1Click();
        zuzhra::BoardWeb& board = f.panel->WebBoard();
        QVERIFY(board.SwitchOn(QHostAddress::LocalHost, 0));
        const quint16 port = board.Server().Port();
        LivePage page(port, QStringLiteral("/zive")), playerA(port, QStringLiteral("/zive?hrac=A"));
        QTRY_COMPARE(page.messages.size(), 1);
        QTRY_COMPARE(playerA.messages.size(), 1);
        const auto tick = [&f] {
            f.now += 1.0 / 86400.0;
            f.panel->Timer1Timer();
            QTest::qWait(30);
        };
        for (int i = 0; i < 5; ++i) tick();
        QCOMPARE(page.messages.size(), 1);
        QCOMPARE(playerA.messages.size(), 1);

        f.panel->Edit1->setText("A");
        f.panel->Edit2->setText("10.0.0.1");
        f.panel->Button2->click();
        tick();
        QTRY_COMPARE(page.messages.size(), 2);
        QTRY_COMPARE(playerA.messages.size(), 2);
        QVERIFY(page.messages.last().contains(QStringLiteral("A zaregistroval strom 1")));
        for (int i = 0; i < 3; ++i) tick();
        QCOMPARE(page.messages.size(), 2);

        // B buys a tree: the board changes, A's page does not.
        f.panel->Edit24->setText("B");
        f.panel->Edit25->setText("10");
        f.panel->Button12->click();
        tick();
        QTRY_COMPARE(page.messages.size(), 3);
        QTest::qWait(100);
        QCOMPARE(playerA.messages.size(), 2);

        // A countdown of minutes changes the page once a minute; the page
        // counts the seconds by itself.
        f.panel->Edit17->setText("3");
        f.panel->Button7->click();
        tick();
        QTRY_COMPARE(page.messages.size(), 4);
        for (int i = 0; i < 20; ++i) tick();
        QCOMPARE(page.messages.size(), 4);
        // In its last minute the line counts seconds: a message a second.
        f.now += 2.0 / 1440.0;
        tick();
        QTRY_COMPARE(page.messages.size(), 5);
        tick();
        QTRY_COMPARE(page.messages.size(), 6);

        // Off: the pages are closed, nothing more is sent.
        board.SwitchOff();
        QTRY_COMPARE(page.socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!board.Server().IsListening());
    }
};

QTEST_MAIN(BoardWebTest)
#include "board_web_test.moc"
