// A second station on this computer's loopback: it joins with the console's
// code, its presses are carried out by the console with their boxes shown on
// the station, and nothing is lost or done twice when the link breaks, a
// command comes twice or a message is nonsense.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>
#include <memory>

#include "../ui/panel_fixture.h"
#include "net/net_server.h"
#include "net/station_messages.h"
#include "ui/board_web.h"
#include "ui/station_hub.h"
#include "ui/station_link.h"

using zuzhra::net::StationHub;
using zuzhra::net::StationLink;

namespace {

// A console's panel with its hub, listening on the loopback.
struct ConsoleSide {
    ConsoleSide() {
        f.StartGame();
        Listen(0);
    }
    // A hub that knows no station yet, as after the console's restart, on `port`.
    void Listen(quint16 port) {
        server.reset();
        hub = std::make_unique<StationHub>(f.panel->Game(), f.platform);
        server = std::make_unique<QWebSocketServer>(QStringLiteral("zuzhra"),
                                                    QWebSocketServer::NonSecureMode);
        QVERIFY(server->listen(QHostAddress::LocalHost, port));
        QObject::connect(server.get(), &QWebSocketServer::newConnection, [this] {
            while (QWebSocket* socket = server->nextPendingConnection()) hub->Accept(socket);
        });
    }
    quint16 Port() const { return server->serverPort(); }
    int Money(char player) const { return f.panel->state.Money[player - 'A' + 1]; }

    PanelFixture f;
    std::unique_ptr<StationHub> hub;
    std::unique_ptr<QWebSocketServer> server;
};

// A station's panel on another "computer": its own platform and no game.
struct StationSide {
    explicit StationSide(quint16 port, std::function<QString(const QString&)> askCode)
        : panel(platform) {
        link = std::make_unique<StationLink>(panel, QStringLiteral("127.0.0.1"), port,
                                             [this, askCode](const QString& reason) {
                                                 reasons << reason;
                                                 return askCode(reason);
                                             });
        link->Start();
    }
    void Send(const QString& from, const QString& to, const QString& amount) {
        panel.Edit11->setText(from);
        panel.Edit12->setText(to);
        panel.Edit13->setText(amount);
        panel.Button4Click();
    }
    TestPlatform platform;
    TfControl panel;
    std::unique_ptr<StationLink> link;
    QStringList reasons;
};

// A station that speaks the messages itself, as a foreign or broken one would.
struct RawStation {
    explicit RawStation(quint16 port) {
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/stanice").arg(port)));
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            received << QJsonDocument::fromJson(text.toUtf8()).object();
        });
    }
    bool Opened() {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; },
                               5000);
    }
    void Say(const QJsonObject& message) {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    bool Join(const QString& code) {
        Say({{"typ", "pripojit"}, {"verze", 1}, {"kod", code}});
        return QTest::qWaitFor([this] { return Has("prijato"); }, 5000);
    }
    void Command(const QString& id, const QString& name, const QStringList& fields) {
        Say({{"typ", "prikaz"},
             {"id", id},
             {"prikaz", name},
             {"pole", QJsonArray::fromStringList(fields)}});
    }
    int Count(const QString& type) const {
        int n = 0;
        for (const QJsonObject& m : received) n += m.value("typ").toString() == type;
        return n;
    }
    bool Has(const QString& type) const { return Count(type) > 0; }
    QJsonObject Last(const QString& type) const {
        for (auto m = received.rbegin(); m != received.rend(); ++m)
            if (m->value("typ").toString() == type) return *m;
        return {};
    }
    QWebSocket socket;
    QList<QJsonObject> received;
};

}  // namespace

class StationTest : public QObject {
    Q_OBJECT
  private slots:
    void aStationsPressIsCarriedOutByTheConsoleWithItsBoxOnTheStation();
    void aWrongCodeIsRefusedAndAskedForAgain();
    void aCutLinkComesBackWithTheFieldsAndTheCommandSentOnce();
    void aCommandWaitsWhileTheConsolesBoxIsOpen();
    void theSameCommandTwiceIsCarriedOutOnce();
    void takeBackIsAskedOnTheStationNamingWhoMadeIt();
    void twoStationsAtOnceEachHaveEveryCommandCarriedOut();
    void nonsenseIsRefusedAndChangesNothing_data();
    void nonsenseIsRefusedAndChangesNothing();
    void aDroppedStationMustJoinAgain();
    void aThousandRandomMessagesChangeNothing();
    void aThousandWrongCodesNeverJoin();
    void commandsWaitingForABoxAreBounded();
    void aConsoleOfAnotherVersionIsToldOnceAndNotTriedAgain();
    void aTakeBackAgreedBeforeTheConsoleRestartedIsNotCarriedOut();
    void aDroppedStationsWaitingCommandsDoNotRun();
    void aLinkThatGoesSilentIsTakenForLostAndMadeAgain();
    void aStationThatGoesSilentIsLetGoByTheConsole();
    void theConsoleListensNoMoreOnceItsLastStationIsDropped();
    void aLinkThatNeverJoinsIsClosed();
    void aCommandRefusedByItsIdIsAnsweredAndNotSentAgain();
};

void StationTest::aStationsPressIsCarriedOutByTheConsoleWithItsBoxOnTheStation() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    StationSide station(console.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    QVERIFY(station.panel.Button4->isEnabled());
    QVERIFY(station.panel.windowTitle().contains(QStringLiteral("Stanice 1")));
    const int a = console.Money('A'), b = console.Money('B');

    station.Send("A", "B", "100");
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    QVERIFY(station.platform.boxes[0].text.contains(QStringLiteral("A poslal B 100")));
    QVERIFY(console.f.boxes.empty());  // nothing opened on the console
    QCOMPARE(console.Money('A'), a - 100);
    QCOMPARE(console.Money('B'), b + 100);
    const auto& row = console.f.panel->Game().GameJournal().Rows().back();
    QCOMPARE(QString::fromStdString(row.station), QStringLiteral("Stanice 1"));
    // The station's mirror of the game follows, for its names and tree list.
    QTRY_COMPARE_WITH_TIMEOUT(station.panel.state.Money[1], a - 100, 5000);

    // A refusal takes the station's keyboard to the field, as on the console.
    station.panel.Edit13->setFocus();
    station.Send("A", "B", "12a");
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{2}, 5000);
    QCOMPARE(station.platform.boxes[1].kind, zuzhra::BoxKind::Error);
    QCOMPARE(console.Money('A'), a - 100);
    QCOMPARE(station.panel.Edit13->selectedText(), QStringLiteral("12a"));
}

void StationTest::aWrongCodeIsRefusedAndAskedForAgain() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    int asked = 0;
    StationSide station(console.Port(), [&](const QString&) {
        return ++asked == 1 ? (code == "000000" ? QString("000001") : QString("000000")) : code;
    });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    QCOMPARE(asked, 2);
    QVERIFY(station.reasons[1].contains(QStringLiteral("Špatný kód")));
}

void StationTest::aCutLinkComesBackWithTheFieldsAndTheCommandSentOnce() {
    ConsoleSide console;
    QString code = console.hub->NewCode();
    StationSide station(console.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    const int a = console.Money('A');

    // The link cut: the console's end of the station's socket goes.
    for (QWebSocket* socket : console.hub->findChildren<QWebSocket*>()) socket->abort();
    QTRY_VERIFY_WITH_TIMEOUT(!station.link->Linked(), 5000);
    QVERIFY(!station.panel.Button4->isEnabled());
    QVERIFY(station.panel.windowTitle().contains(QStringLiteral("ztraceno")));
    // A press made while cut off (by a shortcut) waits for the link, and
    // what was typed stays in the fields.
    station.Send("A", "B", "7");
    QCOMPARE(station.link->Unanswered(), size_t{1});
    QCOMPARE(console.Money('A'), a);

    // Back by itself with its token, no code asked: the command goes once.
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    QCOMPARE(station.reasons.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    QCOMPARE(console.Money('A'), a - 7);
    QCOMPARE(station.panel.Edit13->text(), QStringLiteral("7"));
    QVERIFY(station.panel.Button4->isEnabled());

    // A console that no longer knows the station (it was started again):
    // the station asks for the new code, and joins with it.
    console.Listen(console.Port());
    code = console.hub->NewCode();
    QTRY_VERIFY_WITH_TIMEOUT(station.reasons.size() == 2, 8000);
    QVERIFY(station.reasons[1].contains(QStringLiteral("nezná")));
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 8000);
    QCOMPARE(console.Money('A'), a - 7);
}

// While the game master reads a box on the console, a station's command
// waits, and runs when the box closes.
void StationTest::aCommandWaitsWhileTheConsolesBoxIsOpen() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    StationSide station(console.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    const int a = console.Money('A'), c = console.Money('C');
    int duringBox = -1;
    QString captionDuringBox;
    bool opened = false;
    console.f.onBox = [&](zuzhra::BoxKind, const QString&) {
        if (std::exchange(opened, true)) return;
        station.Send("C", "D", "50");
        // The box's own event loop, for a second.
        QTest::qWait(1000);
        duringBox = console.Money('C');
        captionDuringBox = station.panel.windowTitle();
    };
    console.f.panel->Edit11->setText("A");
    console.f.panel->Edit12->setText("B");
    console.f.panel->Edit13->setText("10");
    console.f.panel->Button4Click();
    QCOMPARE(duringBox, c);
    QVERIFY2(captionDuringBox.contains(QStringLiteral("čeká na konzoli")),
             qPrintable(captionDuringBox));
    QCOMPARE(console.Money('A'), a - 10);
    QCOMPARE(console.f.boxes.size(), size_t{1});
    QTRY_COMPARE_WITH_TIMEOUT(console.Money('C'), c - 50, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    QVERIFY(!station.panel.windowTitle().contains(QStringLiteral("čeká")));
}

void StationTest::theSameCommandTwiceIsCarriedOutOnce() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(code));
    const int a = console.Money('A');
    station.Command("t:1", "poslani", {"A", "B", "30"});
    station.Command("t:1", "poslani", {"A", "B", "30"});
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odpoved"), 2, 5000);
    QCOMPARE(console.Money('A'), a - 30);
    const QJsonObject first = station.received[station.received.indexOf(station.Last("odpoved"))];
    QCOMPARE(station.Last("odpoved").value("okna"), first.value("okna"));

    // A station killed while its command was on the way: the command either
    // came whole or not at all; asked again under its id, it is done once.
    RawStation killed(console.Port());
    QVERIFY(killed.Opened());
    const QString code2 = console.hub->NewCode();
    QVERIFY(killed.Join(code2));
    killed.Command("k:1", "poslani", {"A", "B", "1"});
    killed.socket.flush();
    killed.socket.abort();
    QTRY_COMPARE_WITH_TIMEOUT(console.Money('A'), a - 31, 5000);
    station.Command("k:1", "poslani", {"A", "B", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odpoved"), 3, 5000);
    QCOMPARE(console.Money('A'), a - 31);
    // Killed before its command left: sent again, it is done then, once.
    RawStation early(console.Port());
    QVERIFY(early.Opened());
    QVERIFY(early.Join(console.hub->NewCode()));
    early.Command("e:1", "poslani", {"A", "B", "2"});
    early.socket.abort();
    QTest::qWait(100);
    station.Command("e:1", "poslani", {"A", "B", "2"});
    station.Command("e:1", "poslani", {"A", "B", "2"});
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odpoved"), 5, 5000);
    QCOMPARE(console.Money('A'), a - 33);
}

void StationTest::takeBackIsAskedOnTheStationNamingWhoMadeIt() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    StationSide station(console.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    const int a = console.Money('A');
    station.Send("A", "B", "40");
    QTRY_COMPARE_WITH_TIMEOUT(console.Money('A'), a - 40, 5000);

    station.platform.answer = true;
    station.panel.show();
    station.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&station.panel));
    QTest::keyClick(&station.panel, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.questions.size(), 1, 5000);
    QCOMPARE(station.platform.questions[0],
             QStringLiteral("Vrátit zpět: A poslal B 40 (zadala Stanice 1)?"));
    QTRY_COMPARE_WITH_TIMEOUT(console.Money('A'), a, 5000);
    QVERIFY(console.f.questions.isEmpty());  // asked on the station only
    const auto& row = console.f.panel->Game().GameJournal().Rows().back();
    QCOMPARE(row.kind, zuzhra::JournalRow::Kind::Undo);
    QCOMPARE(QString::fromStdString(row.station), QStringLiteral("Stanice 1"));
}

void StationTest::twoStationsAtOnceEachHaveEveryCommandCarriedOut() {
    ConsoleSide console;
    RawStation first(console.Port()), second(console.Port());
    QVERIFY(first.Opened() && second.Opened());
    QVERIFY(first.Join(console.hub->NewCode()));
    QVERIFY(second.Join(console.hub->NewCode()));
    const int a = console.Money('A'), b = console.Money('B');
    for (int i = 1; i <= 25; ++i) {
        first.Command(QStringLiteral("f:%1").arg(i), "poslani", {"A", "C", "1"});
        second.Command(QStringLiteral("s:%1").arg(i), "poslani", {"B", "C", "2"});
    }
    QTRY_VERIFY_WITH_TIMEOUT(first.Count("odpoved") == 25 && second.Count("odpoved") == 25, 10000);
    QCOMPARE(console.Money('A'), a - 25);
    QCOMPARE(console.Money('B'), b - 50);
    int byFirst = 0, bySecond = 0;
    for (const auto& row : console.f.panel->Game().GameJournal().Rows()) {
        byFirst += row.station == "Stanice 1";
        bySecond += row.station == "Stanice 2";
    }
    QCOMPARE(byFirst, 25);
    QCOMPARE(bySecond, 25);
}

void StationTest::nonsenseIsRefusedAndChangesNothing_data() {
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>(
        "answer");  // the message type that comes back, empty: the link closes
    QTest::newRow("broken JSON") << true << QByteArray("{\"typ\":\"prikaz\",") << "odmitnuto";
    QTest::newRow("no object") << true << QByteArray("[1,2]") << "odmitnuto";
    QTest::newRow("unknown type") << true << QByteArray("{\"typ\":\"smazat\"}") << "odmitnuto";
    QTest::newRow("command before joining") << false
                                            << QByteArray(
                                                   "{\"typ\":\"prikaz\",\"id\":\"x:1\",\"prikaz\":"
                                                   "\"poslani\",\"pole\":[\"A\",\"B\",\"5\"]}")
                                            << "odmitnuto";
    QTest::newRow("unknown button")
        << true
        << QByteArray("{\"typ\":\"prikaz\",\"id\":\"x:1\",\"prikaz\":\"smazat_hru\",\"pole\":[]}")
        << "odmitnuto";
    QTest::newRow("too few fields")
        << true
        << QByteArray(
               "{\"typ\":\"prikaz\",\"id\":\"x:1\",\"prikaz\":\"poslani\",\"pole\":[\"A\",\"B\"]}")
        << "odmitnuto";
    QTest::newRow("a field no text") << true
                                     << QByteArray(
                                            "{\"typ\":\"prikaz\",\"id\":\"x:1\",\"prikaz\":"
                                            "\"poslani\",\"pole\":[\"A\",\"B\",5]}")
                                     << "odmitnuto";
    QTest::newRow("no id")
        << true
        << QByteArray("{\"typ\":\"prikaz\",\"prikaz\":\"poslani\",\"pole\":[\"A\",\"B\",\"5\"]}")
        << "odmitnuto";
    QTest::newRow("an id of 1000 characters")
        << true
        << QByteArray("{\"typ\":\"prikaz\",\"id\":\"" + QByteArray(1000, 'x') +
                      "\",\"prikaz\":\"poslani\",\"pole\":[\"A\",\"B\",\"5\"]}")
        << "odmitnuto";
    QTest::newRow("another version")
        << false << QByteArray("{\"typ\":\"pripojit\",\"verze\":2,\"kod\":\"1\"}") << "";
    QTest::newRow("a token of another game")
        << false
        << QByteArray(
               "{\"typ\":\"znovu\",\"verze\":1,\"token\":\"0123456789abcdef0123456789abcdef\"}")
        << "odmitnuto";
    QTest::newRow("10 MB") << true
                           << QByteArray("{\"typ\":\"prikaz\",\"x\":\"" +
                                         QByteArray(10 << 20, 'x') + "\"}")
                           << "";
}

void StationTest::nonsenseIsRefusedAndChangesNothing() {
    QFETCH(bool, joined);
    QFETCH(QByteArray, message);
    QFETCH(QString, answer);
    ConsoleSide console;
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    if (joined) QVERIFY(station.Join(console.hub->NewCode()));
    const QByteArray before = SavedTextOf(console.f.panel->state);
    const qsizetype rows = console.f.panel->Game().GameJournal().Rows().size();
    station.received.clear();
    station.socket.sendTextMessage(QString::fromUtf8(message));
    if (answer.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(station.socket.state() == QAbstractSocket::UnconnectedState, 5000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(station.Has(answer), 5000);
        QVERIFY(!station.Last(answer).value("duvod").toString().isEmpty());
    }
    QCOMPARE(SavedTextOf(console.f.panel->state), before);
    QCOMPARE(console.f.panel->Game().GameJournal().Rows().size(), size_t(rows));
    QVERIFY(console.f.boxes.empty());
    // The console goes on: its own panel still works.
    console.f.panel->Edit11->setText("A");
    console.f.panel->Edit12->setText("B");
    console.f.panel->Edit13->setText("1");
    console.f.panel->Button4Click();
    QCOMPARE(console.f.boxes.size(), size_t{1});
}

void StationTest::aDroppedStationMustJoinAgain() {
    ConsoleSide console;
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(console.hub->NewCode()));
    const QString token = station.Last("prijato").value("token").toString();
    QCOMPARE(token.size(), 32);
    QCOMPARE(console.hub->Stations().size(), 1);
    console.hub->Drop(QStringLiteral("Stanice 1"));
    QTRY_VERIFY_WITH_TIMEOUT(station.socket.state() == QAbstractSocket::UnconnectedState, 5000);
    QVERIFY(console.hub->Stations().isEmpty());
    RawStation again(console.Port());
    QVERIFY(again.Opened());
    again.Say({{"typ", "znovu"}, {"verze", 1}, {"token", token}});
    QTRY_VERIFY_WITH_TIMEOUT(again.Has("odmitnuto"), 5000);
    QVERIFY(again.Last("odmitnuto").value("kod_znovu").toBool());
}

// Any bytes, any length, from a joined station: each is refused or does
// what a panel command with those fields does; none takes the console down.
void StationTest::aThousandRandomMessagesChangeNothing() {
    ConsoleSide console;
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(console.hub->NewCode()));
    const QByteArray before = SavedTextOf(console.f.panel->state);
    QRandomGenerator random(31);
    const QByteArray pieces[] = {
        "{", "}",      "\"typ\"",  ":",        "\"prikaz\"", ",",    "\"pole\"", "[",
        "]", "\"id\"", "\"zpet\"", "\"krok\"", "\"9\"",      "null", "1e999",    "\"\\u0000\""};
    for (int i = 0; i < 1000; ++i) {
        QByteArray message;
        const int length = random.bounded(40);
        for (int k = 0; k < length; ++k)
            message += random.bounded(3) == 0 ? QByteArray(1, char(random.bounded(256)))
                                              : pieces[random.bounded(int(std::size(pieces)))];
        station.socket.sendTextMessage(QString::fromUtf8(message));
    }
    // The link still answers, in order: a join's reply comes after them all.
    station.received.clear();
    station.Say({{"typ", "zpet_dotaz"}});
    QTRY_VERIFY_WITH_TIMEOUT(station.Has("zpet_otazka"), 10000);
    QCOMPARE(SavedTextOf(console.f.panel->state), before);
    QVERIFY(console.f.boxes.empty());
}

void StationTest::aThousandWrongCodesNeverJoin() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    for (int i = 0; i < 1000; ++i) {
        QString guess = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        if (guess == code) guess = QStringLiteral("999999");
        station.Say({{"typ", "pripojit"}, {"verze", 1}, {"kod", guess}});
    }
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odmitnuto"), 1000, 10000);
    QVERIFY(!station.Has("prijato"));
    // From this computer the right code waits now too, and after twenty
    // wrong ones the code is void for everyone.
    station.Say({{"typ", "pripojit"}, {"verze", 1}, {"kod", code}});
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odmitnuto"), 1001, 5000);
    QVERIFY(!station.Has("prijato"));
    QVERIFY(console.hub->Stations().isEmpty());
}

// A station that floods the console while its game master reads a box is
// told to wait beyond a thousand commands; those it took all run after.
void StationTest::commandsWaitingForABoxAreBounded() {
    ConsoleSide console;
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(console.hub->NewCode()));
    const int c = console.Money('C');
    bool opened = false;
    console.f.onBox = [&](zuzhra::BoxKind, const QString&) {
        if (std::exchange(opened, true)) return;
        for (int i = 1; i <= 1100; ++i)
            station.Command(QStringLiteral("w:%1").arg(i), "poslani", {"C", "D", "0"});
        QTRY_VERIFY_WITH_TIMEOUT(station.Count("odmitnuto") == 100, 10000);
        QCOMPARE(console.hub->Waiting(), size_t{1000});
    };
    console.f.panel->Edit11->setText("A");
    console.f.panel->Edit12->setText("B");
    console.f.panel->Edit13->setText("1");
    console.f.panel->Button4Click();
    QTRY_COMPARE_WITH_TIMEOUT(station.Count("odpoved"), 1000, 20000);
    QCOMPARE(console.Money('C'), c);  // transfers of 0 move no money
    QCOMPARE(console.hub->Waiting(), size_t{0});
}

// A console that refuses the station for good (another version) is said so
// once; the station does not knock again every second.
void StationTest::aConsoleOfAnotherVersionIsToldOnceAndNotTriedAgain() {
    QWebSocketServer other(QStringLiteral("other"), QWebSocketServer::NonSecureMode);
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    int joins = 0;
    QObject::connect(&other, &QWebSocketServer::newConnection, [&] {
        QWebSocket* socket = other.nextPendingConnection();
        socket->setParent(&other);
        QObject::connect(socket, &QWebSocket::textMessageReceived, [&joins, socket] {
            ++joins;
            socket->sendTextMessage(
                R"({"typ":"odmitnuto","duvod":"Stanice je jiné verze.","kod_znovu":false})");
            socket->close();
        });
    });
    StationSide station(other.serverPort(),
                        [](const QString&) { return QStringLiteral("123456"); });
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    QTest::qWait(2500);
    QCOMPARE(joins, 1);
    QCOMPARE(station.platform.boxes.size(), size_t{1});
    QCOMPARE(station.platform.boxes[0].text, QStringLiteral("Stanice je jiné verze."));
    QVERIFY(!station.panel.Button4->isEnabled());
}

// A yes to a take-back that could not reach the console before it was started
// again asked about the game as it was: it is not sent to the new one.
void StationTest::aTakeBackAgreedBeforeTheConsoleRestartedIsNotCarriedOut() {
    ConsoleSide console;
    QString code = console.hub->NewCode();
    StationSide station(console.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    station.Send("A", "B", "40");
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    const std::optional<zuzhra::UndoOffer> offer = console.f.panel->Game().UndoOfferNow();
    QVERIFY(offer);
    // The link goes down and the yes waits on the station; meanwhile the
    // console is started again (its hub knows no station).
    for (QWebSocket* socket : console.hub->findChildren<QWebSocket*>()) socket->abort();
    QTRY_VERIFY_WITH_TIMEOUT(!station.link->Linked(), 5000);
    station.link->Undo(offer->step);
    QCOMPARE(station.link->Unanswered(), size_t{1});
    console.Listen(console.Port());
    code = console.hub->NewCode();
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{2}, 5000);
    QVERIFY(station.platform.boxes[1].text.contains(QStringLiteral("Vrácení se neprovedlo")));
    QCOMPARE(station.link->Unanswered(), size_t{0});
    QTest::qWait(300);
    QCOMPARE(console.f.panel->Game().GameJournal().Rows().back().kind,
             zuzhra::JournalRow::Kind::Action);
}

// Dropped while its command waited behind the console's box, a station has
// that command not carried out.
void StationTest::aDroppedStationsWaitingCommandsDoNotRun() {
    ConsoleSide console;
    RawStation station(console.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(console.hub->NewCode()));
    const int c = console.Money('C');
    bool opened = false;
    console.f.onBox = [&](zuzhra::BoxKind, const QString&) {
        if (std::exchange(opened, true)) return;
        station.Command("d:1", "poslani", {"C", "D", "50"});
        QTRY_COMPARE_WITH_TIMEOUT(console.hub->Waiting(), size_t{1}, 5000);
        console.hub->Drop(QStringLiteral("Stanice 1"));
    };
    console.f.panel->Edit11->setText("A");
    console.f.panel->Edit12->setText("B");
    console.f.panel->Edit13->setText("1");
    console.f.panel->Button4Click();
    QTRY_COMPARE_WITH_TIMEOUT(console.hub->Waiting(), size_t{0}, 5000);
    QTest::qWait(200);
    QCOMPARE(console.Money('C'), c);
}

namespace {

// Between the station and the console: passes the bytes on, or, silent,
// swallows them both ways without closing anything, as a network that went
// away does.
class SilentableLink : public QObject {
  public:
    explicit SilentableLink(quint16 console) : console_(console) {
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* near = server_.nextPendingConnection()) {
                auto* far = new QTcpSocket(near);
                far->connectToHost(QHostAddress::LocalHost, console_);
                const auto pass = [this](QTcpSocket* from, QTcpSocket* to) {
                    const QByteArray bytes = from->readAll();
                    if (!silent) to->write(bytes);
                };
                connect(near, &QTcpSocket::readyRead, far, [=] { pass(near, far); });
                connect(far, &QTcpSocket::readyRead, near, [=] { pass(far, near); });
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    bool silent = false;

  private:
    quint16 console_;
    QTcpServer server_;
};

}  // namespace

void StationTest::aLinkThatGoesSilentIsTakenForLostAndMadeAgain() {
    ConsoleSide console;
    const QString code = console.hub->NewCode();
    SilentableLink network(console.Port());
    StationSide station(network.Port(), [&](const QString&) { return code; });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    network.silent = true;
    QTRY_VERIFY_WITH_TIMEOUT(!station.link->Linked(), 15000);
    QVERIFY(!station.panel.Button4->isEnabled());
    QVERIFY(station.panel.windowTitle().contains(QStringLiteral("ztraceno")));
    network.silent = false;
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 10000);
    QCOMPARE(station.reasons.size(), 1);  // back with its token, no code asked
}

void StationTest::aStationThatGoesSilentIsLetGoByTheConsole() {
    ConsoleSide console;
    console.hub->SetPingEvery(200);
    SilentableLink network(console.Port());
    RawStation station(network.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(console.hub->NewCode()));
    QTest::qWait(1000);  // answering every ping, it stays
    QVERIFY(console.hub->Stations().value(0).contains(QStringLiteral("(127.0.0.1)")));
    network.silent = true;
    QTRY_COMPARE_WITH_TIMEOUT(console.hub->Stations().value(0), QStringLiteral("Stanice 1"), 5000);
}

// The stations' door through the console's own server: once the last
// station is dropped and no code waits, nothing listens while the board is off.
void StationTest::theConsoleListensNoMoreOnceItsLastStationIsDropped() {
    PanelFixture f;
    f.StartGame();
    zuzhra::NetServer& server = f.panel->WebBoard().Server();
    QVERIFY(server.Listen(QHostAddress::LocalHost, 0));
    zuzhra::net::StationHub& hub = f.panel->Stations();
    hub.AddStation(f.panel.get(), server);  // listening already: only the code's box
    QCOMPARE(f.boxes.size(), size_t{1});
    const QString code = f.boxes[0].text.section(QStringLiteral(": "), 1).left(7).remove(' ');
    QCOMPARE(code.size(), 6);
    RawStation station(server.Port());
    QVERIFY(station.Opened());
    QVERIFY(station.Join(code));
    hub.StopIfIdle(server);
    QVERIFY(server.IsListening());  // a station is joined
    hub.Drop(QStringLiteral("Stanice 1"));
    hub.StopIfIdle(server);
    QVERIFY(!server.IsListening());
    QVERIFY(!server.TakesStations());

    // A code that runs out with no station joined: the same, at the next pump.
    QVERIFY(server.Listen(QHostAddress::LocalHost, 0));
    hub.AddStation(f.panel.get(), server);
    hub.Pump();
    QVERIFY(server.TakesStations());
    f.now += 6.0 / (24 * 60);
    hub.Pump();
    QVERIFY(!server.IsListening());
    // With the board on, the server goes on serving the pages.
    QVERIFY(f.panel->WebBoard().SwitchOn(QHostAddress::LocalHost, 0));
    hub.AddStation(f.panel.get(), f.panel->WebBoard().Server());
    f.now += 6.0 / (24 * 60);
    hub.Pump();
    QVERIFY(!server.TakesStations());
    QVERIFY(server.IsListening());
}

void StationTest::aLinkThatNeverJoinsIsClosed() {
    ConsoleSide console;
    console.hub->SetJoinTime(300);
    RawStation idle(console.Port()), joining(console.Port());
    QVERIFY(idle.Opened() && joining.Opened());
    QVERIFY(joining.Join(console.hub->NewCode()));
    QTRY_VERIFY_WITH_TIMEOUT(idle.socket.state() == QAbstractSocket::UnconnectedState, 5000);
    QTest::qWait(300);
    QCOMPARE(joining.socket.state(), QAbstractSocket::ConnectedState);
}

// A refusal that names a command is that command's answer: shown once, and
// the command is not sent again at the next link.
void StationTest::aCommandRefusedByItsIdIsAnsweredAndNotSentAgain() {
    QWebSocketServer console(QStringLiteral("full"), QWebSocketServer::NonSecureMode);
    QVERIFY(console.listen(QHostAddress::LocalHost, 0));
    int commands = 0;
    QObject::connect(&console, &QWebSocketServer::newConnection, [&] {
        QWebSocket* socket = console.nextPendingConnection();
        socket->setParent(&console);
        QObject::connect(
            socket, &QWebSocket::textMessageReceived, [&commands, socket](const QString& text) {
                const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
                if (m.value("typ") == "pripojit" || m.value("typ") == "znovu") {
                    socket->sendTextMessage(
                        R"({"typ":"prijato","stanice":"Stanice 1","token":"t"})");
                } else if (m.value("typ") == "prikaz") {
                    ++commands;
                    socket->sendTextMessage(QString::fromUtf8(
                        QJsonDocument(
                            QJsonObject{{"typ", "odmitnuto"},
                                        {"duvod", "Na konzoli čeká příliš mnoho příkazů."},
                                        {"kod_znovu", false},
                                        {"id", m.value("id")}})
                            .toJson(QJsonDocument::Compact)));
                }
            });
    });
    StationSide station(console.serverPort(), [](const QString&) { return QStringLiteral("1"); });
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    station.Send("A", "B", "1");
    QTRY_COMPARE_WITH_TIMEOUT(station.platform.boxes.size(), size_t{1}, 5000);
    QCOMPARE(station.platform.boxes[0].text,
             QStringLiteral("Na konzoli čeká příliš mnoho příkazů."));
    QCOMPARE(station.link->Unanswered(), size_t{0});
    QVERIFY(station.link->Linked());  // a refusal of one command leaves the link
    // The link made again sends nothing old.
    for (QWebSocket* socket : console.findChildren<QWebSocket*>()) socket->abort();
    QTRY_VERIFY_WITH_TIMEOUT(!station.link->Linked(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(station.link->Linked(), 5000);
    QTest::qWait(300);
    QCOMPARE(commands, 1);
}

QTEST_MAIN(StationTest)
#include "station_test.moc"
