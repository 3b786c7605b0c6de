// The console's server on loopback: its routes, what it refuses and how it
// bounds what a client may take, with real sockets on a port of the system's
// choosing.

#include "net/net_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "board/board_json.h"
#include "game/cp1250.h"

using zuzhra::BoardPart;
using zuzhra::NetServer;

namespace {

// Limits short enough that a test waits for them in a moment.
zuzhra::NetLimits TestLimits() {
    zuzhra::NetLimits limits;
    limits.headTime = std::chrono::milliseconds(400);
    return limits;
}

// What a client read before the server closed the connection.
struct Answer {
    QByteArray bytes;
    bool closed = false;
    int Status() const {
        const QList<QByteArray> words = bytes.left(bytes.indexOf("\r\n")).split(' ');
        return words.size() > 1 ? words[1].toInt() : 0;
    }
    QByteArray Body() const { return bytes.mid(bytes.indexOf("\r\n\r\n") + 4); }
    QByteArray Header(const QByteArray& name) const {
        for (const QByteArray& line : bytes.left(bytes.indexOf("\r\n\r\n")).split('\n'))
            if (line.toLower().startsWith(name.toLower() + ":"))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
};

Answer Exchange(quint16 port, const QByteArray& request, int waitMs = 5000) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000)) return {};
    socket.write(request);
    Answer answer;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs) {
        if (socket.state() == QAbstractSocket::UnconnectedState) break;
        QTest::qWait(5);
        answer.bytes += socket.readAll();
    }
    answer.bytes += socket.readAll();
    answer.closed = socket.state() == QAbstractSocket::UnconnectedState;
    return answer;
}

QString FromCp1250(const std::string& bytes) {
    QString text;
    for (const char byte : bytes)
        text += QChar(zuzhra::Cp1250ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

const QByteArray kUpgrade =
    "Host: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";

}  // namespace

class NetServerTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<NetServer> server;
    std::vector<BoardPart> asked;  // the parts the provider was asked for
    std::string boardJson = "{\"typ\":\"tabule\",\"n\":1}";
    quint16 port = 0;

    void Serve() {
        server->SetProvider([this](BoardPart part) {
            asked.push_back(part);
            if (part.player == 0) return boardJson;
            return "{\"typ\":\"hrac\",\"hrac\":\"" + std::string(1, part.player) + "\"}";
        });
    }
    // A websocket client of the server, connected (or refused) by the time it returns.
    std::unique_ptr<QWebSocket> Open(const QString& path,
                                     std::vector<QString>* messages = nullptr) {
        auto socket = std::make_unique<QWebSocket>();
        if (messages)
            connect(socket.get(), &QWebSocket::textMessageReceived,
                    [messages](const QString& text) { messages->push_back(text); });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && socket->state() != QAbstractSocket::ConnectedState &&
               socket->state() != QAbstractSocket::UnconnectedState)
            QTest::qWait(5);
        return socket;
    }

  private slots:
    void init() {
        server = std::make_unique<NetServer>(TestLimits());
        asked.clear();
        QVERIFY(server->Listen(QHostAddress::LocalHost, 0));
        port = server->Port();
        QVERIFY(port != 0);
        Serve();
    }
    void cleanup() { server.reset(); }

    // Every request is answered with its status and the connection closed.
    void routesAndRefusals_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("board page") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << 200
                                    << QByteArray("text/html; charset=utf-8");
        QTest::newRow("player page") << QByteArray("GET /hrac/C HTTP/1.1\r\n\r\n") << 200
                                     << QByteArray("text/html; charset=utf-8");
        QTest::newRow("board json") << QByteArray("GET /stav.json HTTP/1.1\r\n\r\n") << 200
                                    << QByteArray("application/json; charset=utf-8");
        QTest::newRow("player json") << QByteArray("GET /hrac/Z.json HTTP/1.1\r\n\r\n") << 200
                                     << QByteArray("application/json; charset=utf-8");
        QTest::newRow("by hand") << QByteArray("GET /stav.json HTTP/1.0\n\n") << 200
                                 << QByteArray("application/json; charset=utf-8");
        QTest::newRow("404") << QByteArray("GET /admin HTTP/1.1\r\n\r\n") << 404 << QByteArray();
        QTest::newRow("404 small letter")
            << QByteArray("GET /hrac/a HTTP/1.1\r\n\r\n") << 404 << QByteArray();
        QTest::newRow("405 post") << QByteArray(
                                         "POST /stav.json HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
                                  << 405 << QByteArray();
        QTest::newRow("405 delete")
            << QByteArray("DELETE / HTTP/1.1\r\n\r\n") << 405 << QByteArray();
        QTest::newRow("400 broken line")
            << QByteArray("GET/ HTTP/1.1\r\n\r\n") << 400 << QByteArray();
        QTest::newRow("400 garbage")
            << QByteArray("\x16\x03\x01\x00\xa5\x01\r\n\r\n", 10) << 400 << QByteArray();
        QTest::newRow("426 live without upgrade")
            << QByteArray("GET /zive HTTP/1.1\r\n\r\n") << 426 << QByteArray();
        QTest::newRow("403 station without handler")
            << QByteArray("GET /stanice HTTP/1.1\r\n" + kUpgrade + "\r\n") << 403 << QByteArray();
    }
    void routesAndRefusals() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        const Answer answer = Exchange(port, request);
        QVERIFY2(answer.closed, answer.bytes.constData());
        QCOMPARE(answer.Status(), status);
        QCOMPARE(answer.Header("Connection"), QByteArray("close"));
        QCOMPARE(answer.Header("Content-Length").toInt(), answer.Body().size());
        if (status == 405) QCOMPARE(answer.Header("Allow"), QByteArray("GET"));
        if (status != 200) {
            // Refused before anything of the game was asked for.
            QVERIFY(asked.empty());
            return;
        }
        QCOMPARE(answer.Header("Content-Type"), type);
        QCOMPARE(answer.Header("Cache-Control"), QByteArray("no-store"));
        QCOMPARE(asked.size(), size_t(1));
        const bool player = request.contains("/hrac/");
        QCOMPARE(asked[0].player, player ? request.at(request.indexOf("/hrac/") + 6) : '\0');
        if (type.startsWith("application/json")) {
            QCOMPARE(answer.Body(), QByteArray::fromStdString(
                                        player ? "{\"typ\":\"hrac\",\"hrac\":\"Z\"}" : boardJson));
        } else {
            QVERIFY(answer.Header("Content-Security-Policy").contains("default-src 'none'"));
            QVERIFY(answer.Body().contains(player ? "{\"typ\":\"hrac\",\"hrac\":\"C\"}"
                                                  : boardJson.c_str()));
            // Nothing on the page comes from elsewhere.
            QVERIFY(!answer.Body().contains("http://") && !answer.Body().contains("https://"));
        }
    }

    // Switched off, the pages are not there; the server still answers.
    void pagesOffAnswer503() {
        server->SetProvider(nullptr);
        for (const QByteArray path : {"/", "/stav.json", "/hrac/B"}) {
            const Answer answer = Exchange(port, "GET " + path + " HTTP/1.1\r\n\r\n");
            QCOMPARE(answer.Status(), 503);
        }
        std::vector<QString> messages;
        const auto live = Open(QStringLiteral("/zive"), &messages);
        QCOMPARE(live->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(messages.empty());
    }

    void hugeHeadIsRefused() {
        const QByteArray head = "GET / HTTP/1.1\r\nX-Pad: " + QByteArray(9000, 'a');
        const Answer answer = Exchange(port, head);
        QVERIFY(answer.closed);
        QCOMPARE(answer.Status(), 431);
        // A head just inside the bound is served.
        const QByteArray fits =
            "GET /stav.json HTTP/1.1\r\nX-Pad: " + QByteArray(8000, 'a') + "\r\n\r\n";
        QCOMPARE(Exchange(port, fits).Status(), 200);
    }

    // A head that does not come whole in time is dropped, however it trickles.
    void slowHeadIsDropped() {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(2000));
        QElapsedTimer clock;
        clock.start();
        const QByteArray head =
            "GET /stav.json HTTP/1.1\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        for (int i = 0; i < head.size() && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.write(head.mid(i, 1));
            QTest::qWait(20);
        }
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, 3000);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 408"));
        QVERIFY(asked.empty());
        // An idle connection that sends nothing goes the same way.
        const Answer idle = Exchange(port, QByteArray(), 3000);
        QVERIFY(idle.closed);
        QCOMPARE(idle.Status(), 408);
        QTRY_COMPARE(server->Connections(), 0);
    }

    // More clients than the bound: the first ones are served, the rest closed
    // at once; afterwards the server takes new ones again.
    void manyConnectionsAreBounded() {
        zuzhra::NetLimits limits;  // the real bound, with a head time the test can wait for
        limits.headTime = std::chrono::milliseconds(8000);
        server = std::make_unique<NetServer>(limits);
        QVERIFY(server->Listen(QHostAddress::LocalHost, 0));
        port = server->Port();
        Serve();
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 300; ++i) {
            clients.push_back(std::make_unique<QTcpSocket>());
            clients.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        // Every client is either held by the server or closed by it.
        QTRY_COMPARE_WITH_TIMEOUT(server->Connections(), limits.connections, 10000);
        const auto closedCount = [&clients] {
            int closed = 0;
            for (const auto& c : clients) closed += c->state() == QAbstractSocket::UnconnectedState;
            return closed;
        };
        QTRY_COMPARE_WITH_TIMEOUT(closedCount(), 300 - limits.connections, 10000);
        QCOMPARE(server->Connections(), limits.connections);
        for (const auto& c : clients)
            if (c->state() == QAbstractSocket::ConnectedState)
                c->write("GET /stav.json HTTP/1.1\r\n\r\n");
        const auto served = [&clients] {
            int count = 0;
            for (const auto& c : clients) count += c->peek(12) == "HTTP/1.1 200";
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(served(), limits.connections, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server->Connections(), 0, 10000);
        clients.clear();
        QCOMPARE(Exchange(port, "GET /stav.json HTTP/1.1\r\n\r\n").Status(), 200);
    }

    // The live board: the data at once, then again only when it changed; a
    // player's live page gets his and nothing else; what a page sends does nothing.
    void livePagesGetWhatChanged() {
        std::vector<QString> board, playerC;
        const auto boardPage = Open(QStringLiteral("/zive"), &board);
        const auto playerPage = Open(QStringLiteral("/zive?hrac=C"), &playerC);
        QCOMPARE(boardPage->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(playerPage->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(board.size(), size_t(1));
        QTRY_COMPARE(playerC.size(), size_t(1));
        QCOMPARE(board[0], QString::fromStdString(boardJson));
        QCOMPARE(playerC[0], QStringLiteral("{\"typ\":\"hrac\",\"hrac\":\"C\"}"));
        QCOMPARE(server->LivePages(), 2);

        server->Publish({});  // nothing changed
        server->PublishPlayers();
        boardPage->sendTextMessage(QStringLiteral("{\"typ\":\"prikaz\"}"));
        QTest::qWait(200);
        QCOMPARE(board.size(), size_t(1));
        QCOMPARE(playerC.size(), size_t(1));

        boardJson = "{\"typ\":\"tabule\",\"n\":2,\"jm\xC3\xA9no\":\"\xC5\xA0\"}";
        server->Publish({});
        QTRY_COMPARE(board.size(), size_t(2));
        QCOMPARE(board[1], QString::fromStdString(boardJson));
        QTest::qWait(100);
        QCOMPARE(playerC.size(), size_t(1));

        // Switched off: the live pages are closed, and none comes in.
        server->SetProvider(nullptr);
        QTRY_COMPARE(boardPage->state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(playerPage->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(server->LivePages(), 0);
    }

    // Pages that come and go all evening, the browser closing them or the
    // console, give their connection back each time: more of them than the
    // bound, and a page still gets in.
    void livePagesThatGoGiveTheirConnectionBack() {
        for (int i = 0; i < 300; ++i) {
            std::vector<QString> messages;
            const auto page =
                Open(i % 2 ? QStringLiteral("/zive") : QStringLiteral("/zive?hrac=A"), &messages);
            QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
            if (i % 3 == 0) {
                page->close();
                QTRY_COMPARE(page->state(), QAbstractSocket::UnconnectedState);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(server->Connections(), 0, 10000);
        QCOMPARE(server->LivePages(), 0);
        std::vector<QString> messages;
        const auto page = Open(QStringLiteral("/zive"), &messages);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(messages.size(), size_t(1));
    }

    // A frame far over the bound is refused and its connection closed; a
    // message under it changes nothing.
    void hugeFrameIsRefused() {
        std::vector<QString> messages;
        const auto page = Open(QStringLiteral("/zive"), &messages);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendBinaryMessage(QByteArray(60 * 1024, 'x'));
        QTest::qWait(200);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendBinaryMessage(QByteArray(10 * 1024 * 1024, 'x'));
        QTRY_COMPARE_WITH_TIMEOUT(page->state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE(page->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
        QTRY_COMPARE(server->LivePages(), 0);
        QTRY_COMPARE(server->Connections(), 0);
        // The server goes on.
        QCOMPARE(Exchange(port, "GET /stav.json HTTP/1.1\r\n\r\n").Status(), 200);
    }

    // Stations come in only while they are taken, only as programs, and
    // their messages are bounded as the pages' are.
    void stationsOnlyWhileTaken() {
        const auto refused = Open(QStringLiteral("/stanice"));
        QCOMPARE(refused->state(), QAbstractSocket::UnconnectedState);

        std::vector<QWebSocket*> taken;
        server->SetStationHandler([&taken](QWebSocket* socket) { taken.push_back(socket); });
        const Answer fromPage = Exchange(
            port, "GET /stanice HTTP/1.1\r\n" + kUpgrade + "Origin: http://example.org\r\n\r\n");
        QCOMPARE(fromPage.Status(), 403);
        QVERIFY(taken.empty());

        const auto station = Open(QStringLiteral("/stanice"));
        QCOMPARE(station->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(taken.size(), size_t(1));
        std::unique_ptr<QWebSocket> owned(taken[0]);
        QCOMPARE(owned->maxAllowedIncomingMessageSize(), quint64(64 * 1024));
        QCOMPARE(owned->maxAllowedIncomingFrameSize(), quint64(64 * 1024));
        station->sendBinaryMessage(QByteArray(10 * 1024 * 1024, 's'));
        QTRY_COMPARE_WITH_TIMEOUT(station->state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE(station->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
        owned.reset();
        QTRY_COMPARE(server->Connections(), 0);
    }

    // Closed, the console listens no more, and its connections are gone.
    void closeStopsListening() {
        std::vector<QString> messages;
        const auto page = Open(QStringLiteral("/zive"), &messages);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        server->Close();
        QVERIFY(!server->IsListening());
        QTRY_COMPARE(page->state(), QAbstractSocket::UnconnectedState);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!socket.waitForConnected(1000));
        // And it can be switched on again.
        QVERIFY(server->Listen(QHostAddress::LocalHost, port));
        QCOMPARE(Exchange(port, "GET /stav.json HTTP/1.1\r\n\r\n").Status(), 200);
    }

    // A live page that reads nothing more does not pile up what it is sent.
    void pageThatReadsNothingIsDropped() {
        zuzhra::NetLimits limits = TestLimits();
        limits.unsentBytes = 256 * 1024;
        server = std::make_unique<NetServer>(limits);
        QVERIFY(server->Listen(QHostAddress::LocalHost, 0));
        port = server->Port();
        Serve();
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(raw.waitForConnected(2000));
        raw.write("GET /zive HTTP/1.1\r\n" + kUpgrade + "\r\n");
        QTRY_COMPARE(server->LivePages(), 1);
        // The client never reads: its socket buffers fill, then the server's.
        raw.setReadBufferSize(1);
        for (int n = 0; n < 400 && server->LivePages() == 1; ++n) {
            boardJson = "{\"n\":" + std::to_string(n) + ",\"pad\":\"" +
                        std::string(256 * 1024, 'p') + "\"}";
            server->Publish({});
            QTest::qWait(5);
        }
        QTRY_COMPARE(server->LivePages(), 0);
    }

    // A page whose browser went away without a word (a phone asleep) answers
    // no ping and is let go; a browser that answers stays.
    void pageThatAnswersNoPingIsDropped() {
        zuzhra::NetLimits limits = TestLimits();
        limits.pingEvery = std::chrono::milliseconds(100);
        server = std::make_unique<NetServer>(limits);
        QVERIFY(server->Listen(QHostAddress::LocalHost, 0));
        port = server->Port();
        Serve();
        std::vector<QString> messages;
        const auto answering = Open(QStringLiteral("/zive"), &messages);
        QTcpSocket silent;
        silent.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(silent.waitForConnected(2000));
        silent.write("GET /zive HTTP/1.1\r\n" + kUpgrade + "\r\n");
        QTRY_COMPARE(server->LivePages(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(server->LivePages(), 1, 3000);
        QTRY_COMPARE(silent.state(), QAbstractSocket::UnconnectedState);
        QTest::qWait(500);
        QCOMPARE(answering->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(server->LivePages(), 1);
    }

    // Any byte a name can hold reaches the page as the character it stands
    // for, inside the page's own script and as the JSON a page reads.
    void everyByteOfANameReachesThePage() {
        std::string name;
        for (int byte = 0; byte < 256; ++byte) name += static_cast<char>(byte);
        name += "</script><script>alert(1)</script><!--";
        zuzhra::BoardRoom room;
        room.log = {name};
        room.struck = {false};
        room.message = name;
        boardJson = zuzhra::BoardJson(nullptr, room, 0.0);
        const Answer page = Exchange(port, "GET / HTTP/1.1\r\n\r\n");
        QCOMPARE(page.Status(), 200);
        const QByteArray body = page.Body();
        // One element holds the data, and it ends where the page put its end.
        const qsizetype start = body.indexOf("<script id=\"data\" type=\"application/json\">");
        QVERIFY(start > 0);
        const qsizetype from = body.indexOf('>', start) + 1;
        const qsizetype end = body.indexOf("</script>", from);
        QCOMPARE(body.count("</script>"), 2);
        QJsonParseError error;
        const QJsonDocument data = QJsonDocument::fromJson(body.mid(from, end - from), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QString expected = FromCp1250(name);
        QCOMPARE(data.object().value("zprava").toString(), expected);
        QCOMPARE(data.object().value("zaznam").toArray().at(0).toObject().value("text").toString(),
                 expected);
        const Answer json = Exchange(port, "GET /stav.json HTTP/1.1\r\n\r\n");
        QCOMPARE(QJsonDocument::fromJson(json.Body()).object().value("zprava").toString(),
                 expected);
    }
};

QTEST_GUILESS_MAIN(NetServerTest)
#include "net_server_test.moc"
