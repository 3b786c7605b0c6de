#include "net/net_server.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <set>
#include <string_view>
#include <vector>

#include "net/http_request.h"

namespace zuzhra {

namespace {

const char* kAnswered = "zuzhraAnswered";
const char* kDeadline = "zuzhraDeadline";

// Where the page's JSON goes in the page.
constexpr QByteArrayView kDataMark = "@@DATA@@";

struct Status {
    int code;
    const char* reason;
    const char* text;  // what a person who opened the address reads
};
constexpr Status kStatuses[] = {
    {200, "OK", ""},
    {400, "Bad Request", "Tomu požadavku tabule nerozumí."},
    {403, "Forbidden", "Stanice se teď nepřijímají."},
    {404, "Not Found", "Taková stránka tu není."},
    {405, "Method Not Allowed", "Tabule se dá jen číst."},
    {408, "Request Timeout", "Požadavek nepřišel celý včas."},
    {426, "Upgrade Required", "Sem se připojuje jen websocket."},
    {431, "Request Header Fields Too Large", "Hlavička požadavku je příliš dlouhá."},
    {503, "Service Unavailable", "Tabule v prohlížeči je vypnutá."},
};

// Counts a connection for as long as its socket lives: a websocket that lets
// its socket go takes every signal connection of the socket with it, so no
// connection can do the counting.
class Counted : public QObject {
  public:
    Counted(QObject* socket, int& count) : QObject(socket), count_(count) { ++count_; }
    ~Counted() override { --count_; }

  private:
    int& count_;
};

const Status& StatusOf(int code) {
    for (const Status& status : kStatuses)
        if (status.code == code) return status;
    return kStatuses[1];
}

// The page reads its data with its own script; nothing else may run or load.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

}  // namespace

NetServer::NetServer(QObject* parent) : NetServer(NetLimits{}, parent) {}

NetServer::NetServer(const NetLimits& limits, QObject* parent)
    : QObject(parent),
      limits_(limits),
      livePages_(
          new QWebSocketServer(QStringLiteral("ZUZhra"), QWebSocketServer::NonSecureMode, this)),
      stations_(
          new QWebSocketServer(QStringLiteral("ZUZhra"), QWebSocketServer::NonSecureMode, this)) {
    // Connections are counted and bounded here, each taken at once.
    tcp_.setMaxPendingConnections(limits_.connections);
    // A room full of phones opening the address at once waits in the
    // system's queue, not in its retries.
    tcp_.setListenBacklogSize(limits_.connections);
    connect(&tcp_, &QTcpServer::newConnection, this, &NetServer::Accept);
    connect(livePages_, &QWebSocketServer::newConnection, this, &NetServer::LiveConnected);
    connect(stations_, &QWebSocketServer::newConnection, this, &NetServer::StationConnected);
    ping_.setInterval(limits_.pingEvery);
    connect(&ping_, &QTimer::timeout, this, &NetServer::Ping);
}

NetServer::~NetServer() {
    // Their signals and counts would reach a server half gone.
    CloseLivePages(true);
    Close();
    for (QTcpSocket* socket : tcp_.findChildren<QTcpSocket*>()) {
        disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

bool NetServer::Listen(const QHostAddress& address, quint16 port) {
    if (tcp_.isListening()) tcp_.close();
    if (!tcp_.listen(address, port)) {
        error_ = tcp_.errorString();
        return false;
    }
    error_.clear();
    ping_.start();
    return true;
}

void NetServer::Close() {
    tcp_.close();
    ping_.stop();
    CloseLivePages(false);
    for (QTcpSocket* socket : tcp_.findChildren<QTcpSocket*>()) socket->abort();
}

void NetServer::SetProvider(Provider provider) {
    provider_ = std::move(provider);
    if (!provider_) CloseLivePages(false);
}

void NetServer::SetStationHandler(StationHandler handler) {
    onStation_ = std::move(handler);
}

// ---------------------------------------------------------------- requests

void NetServer::Accept() {
    while (tcp_.hasPendingConnections()) {
        QTcpSocket* socket = tcp_.nextPendingConnection();
        if (connections_ >= limits_.connections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new Counted(socket, connections_);
        // More than a head is not read until the head is answered.
        socket->setReadBufferSize(limits_.headBytes + 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadHead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The head's time, then the answer's: a client that reads nothing
        // of it does not keep its connection either.
        auto* deadline = new QTimer(socket);
        deadline->setObjectName(QLatin1String(kDeadline));
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            if (socket->property(kAnswered).toBool())
                socket->abort();
            else
                Refuse(socket, 408);
        });
        deadline->start(limits_.headTime);
        if (socket->bytesAvailable() > 0) ReadHead(socket);
    }
}

void NetServer::ReadHead(QTcpSocket* socket) {
    if (socket->property(kAnswered).toBool()) return;
    const QByteArray bytes = socket->peek(limits_.headBytes + 1);
    const size_t length = HeadLength(std::string_view(
        bytes.constData(),
        static_cast<size_t>(std::min<qsizetype>(bytes.size(), limits_.headBytes))));
    if (length == 0) {
        if (bytes.size() > limits_.headBytes) Refuse(socket, 431);
        return;
    }
    Answer(socket, static_cast<qsizetype>(length));
}

void NetServer::Answer(QTcpSocket* socket, qsizetype headLength) {
    const QByteArray head = socket->peek(headLength);
    const Request request = ReadRequest(std::string_view(head.constData(), head.size()));
    if (request.status != 200) return Refuse(socket, request.status);
    const bool live = request.route == Route::Live || request.route == Route::Station;
    // The websocket's own reading of the head wants it whole, as browsers send it.
    if (live && !head.endsWith("\r\n\r\n")) return Refuse(socket, 400);
    if (request.route == Route::Station) {
        if (request.origin || !onStation_) return Refuse(socket, 403);
        return HandOver(*stations_, socket);
    }
    if (!provider_) return Refuse(socket, 503);
    if (request.route == Route::Live) return HandOver(*livePages_, socket);
    const BoardPart part{request.player};
    const std::string json = provider_(part);
    socket->skip(headLength);
    if (request.route == Route::BoardData || request.route == Route::PlayerData)
        Respond(socket, 200, "application/json; charset=utf-8", QByteArray::fromStdString(json));
    else
        Respond(socket, 200, "text/html; charset=utf-8", PageWith(json));
}

void NetServer::Respond(QTcpSocket* socket, int status, const QByteArray& type,
                        const QByteArray& body) {
    socket->setProperty(kAnswered, true);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const Status& named = StatusOf(status);
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + named.reason + "\r\n";
    answer += "Content-Type: " + type + "\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    answer += "Referrer-Policy: no-referrer\r\n";
    if (type.startsWith("text/html"))
        answer += QByteArray("Content-Security-Policy: ") + kPagePolicy + "\r\n";
    if (status == 405) answer += "Allow: GET\r\n";
    if (status == 426) answer += "Upgrade: websocket\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += body;
    socket->write(answer);
    socket->disconnectFromHost();
    if (auto* deadline = socket->findChild<QTimer*>(QLatin1String(kDeadline)))
        deadline->start(limits_.headTime);
}

void NetServer::Refuse(QTcpSocket* socket, int status) {
    Respond(socket, status, "text/plain; charset=utf-8",
            QString::fromUtf8(StatusOf(status).text).toUtf8() + '\n');
}

void NetServer::HandOver(QWebSocketServer& server, QTcpSocket* socket) {
    socket->setProperty(kAnswered, true);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The head is whole in the socket: the handshake is read at once.
    delete socket->findChild<QTimer*>(QLatin1String(kDeadline));
    // A websocket reads its frames as they come; their size is bounded by Limit.
    socket->setReadBufferSize(0);
    // What is pushed goes at once, not held back for the peer's acknowledgement.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    server.handleConnection(socket);
}

// ---------------------------------------------------------------- websockets

void NetServer::Limit(QWebSocket* socket) const {
    socket->setMaxAllowedIncomingFrameSize(limits_.messageBytes);
    socket->setMaxAllowedIncomingMessageSize(limits_.messageBytes);
}

// A websocket made from one of the server's sockets lets the socket go when it
// goes itself, and with it every signal connection of the socket: the socket
// is closed and deleted here then, or it would hold its connection for good.
void NetServer::Tie(QWebSocket* socket) {
    const auto sockets = tcp_.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
    for (QTcpSocket* tcp : sockets) {
        if (tcp->peerPort() != socket->peerPort() || tcp->peerAddress() != socket->peerAddress())
            continue;
        const auto wait = limits_.headTime;
        connect(socket, &QObject::destroyed, tcp, [tcp, wait] {
            if (tcp->state() == QAbstractSocket::UnconnectedState) {
                tcp->deleteLater();
                return;
            }
            connect(tcp, &QAbstractSocket::disconnected, tcp, &QObject::deleteLater);
            tcp->disconnectFromHost();
            QTimer::singleShot(wait, tcp, [tcp] { tcp->abort(); });
        });
        return;
    }
}

void NetServer::StationConnected() {
    while (stations_->hasPendingConnections()) {
        QWebSocket* socket = stations_->nextPendingConnection();
        Tie(socket);
        Limit(socket);
        if (!onStation_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        onStation_(socket);
    }
}

void NetServer::LiveConnected() {
    while (livePages_->hasPendingConnections()) {
        QWebSocket* socket = livePages_->nextPendingConnection();
        Tie(socket);
        Limit(socket);
        if (!provider_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The route was checked before the handshake: a letter or nothing.
        const QString letter =
            QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("hrac"));
        const BoardPart part{letter.size() == 1 ? letter[0].toLatin1() : '\0'};
        live_.insert(socket, {part, std::chrono::steady_clock::now()});
        // Whatever a page sends is read and let go: it controls nothing.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { DropLive(socket); });
        connect(socket, &QWebSocket::pong, this, [this, socket] {
            const auto page = live_.find(socket);
            if (page != live_.end()) page->lastPong = std::chrono::steady_clock::now();
        });
        emit LivePagesChanged(LivePages());
        Send(part, provider_(part), socket);
    }
}

void NetServer::Publish(BoardPart part) {
    if (!provider_) return;
    bool watched = false;
    for (const LivePage& page : std::as_const(live_)) watched = watched || page.part == part;
    if (watched) Send(part, provider_(part), nullptr);
}

void NetServer::PublishPlayers() {
    std::set<BoardPart> watched;
    for (const LivePage& page : std::as_const(live_))
        if (page.part.player != 0) watched.insert(page.part);
    for (const BoardPart part : watched) Publish(part);
}

// To every page of the part when the text is new to it; else to `only`, a
// page that has just come and has nothing yet.
void NetServer::Send(BoardPart part, const std::string& text, QWebSocket* only) {
    std::string& sent = sent_[part];
    const bool changed = sent != text;
    if (!changed && !only) return;
    if (changed) sent = text;
    const QString message = QString::fromStdString(text);
    std::vector<QWebSocket*> to;
    for (auto page = live_.cbegin(); page != live_.cend(); ++page)
        if (changed ? page->part == part : page.key() == only) to.push_back(page.key());
    for (QWebSocket* socket : to) Push(socket, message);
}

void NetServer::Push(QWebSocket* socket, const QString& text) {
    if (socket->bytesToWrite() > limits_.unsentBytes) {
        socket->abort();
        return;
    }
    socket->sendTextMessage(text);
}

void NetServer::Ping() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<QWebSocket*> gone, pinged;
    for (auto page = live_.cbegin(); page != live_.cend(); ++page)
        (now - page->lastPong > 2 * limits_.pingEvery + limits_.pingEvery / 2 ? gone : pinged)
            .push_back(page.key());
    for (QWebSocket* socket : pinged) socket->ping();
    for (QWebSocket* socket : gone) {
        // One that went before its signal could be heard has none left to give.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            DropLive(socket);
        else
            socket->abort();
    }
}

void NetServer::DropLive(QWebSocket* socket) {
    if (live_.remove(socket) == 0) return;
    socket->deleteLater();
    emit LivePagesChanged(LivePages());
}

void NetServer::CloseLivePages(bool now) {
    const QList<QWebSocket*> pages = live_.keys();
    live_.clear();
    sent_.clear();
    for (QWebSocket* socket : pages) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        if (now)
            delete socket;
        else
            socket->deleteLater();
    }
    if (!pages.isEmpty()) emit LivePagesChanged(0);
}

// ---------------------------------------------------------------- the page

QByteArray NetServer::PageTemplate() {
    QFile file(QStringLiteral(":/zuzhra/tabule.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QByteArray NetServer::PageWith(const std::string& json) {
    static const QByteArray page = PageTemplate();
    QByteArray data = QByteArray::fromStdString(json);
    // The JSON's own strings escape it already; whatever else came, it
    // cannot end the script element it stands in.
    data.replace('<', "\\u003c");
    QByteArray filled = page;
    filled.replace(kDataMark, data);
    return filled;
}

}  // namespace zuzhra
