#pragma once

// The console's one listening socket on the game's network: the board's web
// pages and their live updates for any browser, and the door through which a
// game master's station comes in. It decides nothing of the game: what the
// pages show comes from the provider the panel sets, and a station's socket
// goes to whoever takes stations.

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <string>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace zuzhra {

// What a page shows: the board, or one player's page.
struct BoardPart {
    char player = 0;  // 0 the board, 'A'..'Z' that player's page
    bool operator==(const BoardPart&) const = default;
    bool operator<(const BoardPart& other) const { return player < other.player; }
};

// How much any client may take of the console. A browser needs a fraction of each.
struct NetLimits {
    int connections = 256;  // at once, pages, live pages and stations together
    qsizetype headBytes = 8 * 1024;
    std::chrono::milliseconds headTime{10000};  // for a request head to arrive whole
    quint64 messageBytes = 64 * 1024;           // a websocket message or frame coming in
    // A live page that has not taken this much of what was sent to it is
    // dropped; its browser connects again when it reads once more.
    qint64 unsentBytes = 8 * 1024 * 1024;
    // Live pages are pinged this often; one that answers none of two is gone.
    std::chrono::milliseconds pingEvery{30000};
};

class NetServer : public QObject {
    Q_OBJECT
  public:
    // The JSON of a part as the game stands now (UTF-8).
    using Provider = std::function<std::string(BoardPart)>;
    // Takes a station's websocket, and owns it from then on.
    using StationHandler = std::function<void(QWebSocket*)>;

    explicit NetServer(QObject* parent = nullptr);
    explicit NetServer(const NetLimits& limits, QObject* parent = nullptr);
    ~NetServer() override;

    // Listens on `address` (one interface, or QHostAddress::Any for every
    // one, loopback included) and `port` (0: one the system chooses). False,
    // with ErrorText(), when it cannot; a server listening already moves.
    bool Listen(const QHostAddress& address, quint16 port);
    // Listens no more and drops every connection, the stations' too.
    void Close();
    bool IsListening() const { return tcp_.isListening(); }
    QHostAddress Address() const { return tcp_.serverAddress(); }
    quint16 Port() const { return tcp_.serverPort(); }
    QString ErrorText() const { return error_; }

    // The pages are served while a provider is set; without one they answer
    // 503 and the live pages are closed.
    void SetProvider(Provider provider);
    bool Serving() const { return static_cast<bool>(provider_); }
    // Stations come in while a handler is set; without one "/stanice" is
    // refused. A request from a web page (one with an Origin header) never
    // reaches the handler: a station is a program, not a page.
    void SetStationHandler(StationHandler handler);
    bool TakesStations() const { return static_cast<bool>(onStation_); }

    // The part may have changed: made again and sent to the live pages that
    // watch it, when its text is not what they were sent last.
    void Publish(BoardPart part);
    // The same for every player's page that is watched.
    void PublishPlayers();

    int Connections() const { return connections_; }
    int LivePages() const { return static_cast<int>(live_.size()); }
    const NetLimits& Limits() const { return limits_; }

    // The page the pages are made from, and a part's page around its JSON.
    static QByteArray PageTemplate();
    static QByteArray PageWith(const std::string& json);

  signals:
    void LivePagesChanged(int count);

  private:
    struct LivePage {
        BoardPart part;
        std::chrono::steady_clock::time_point lastPong;
    };

    void Accept();
    void ReadHead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, qsizetype headLength);
    void Respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body);
    void Refuse(QTcpSocket* socket, int status);
    void HandOver(QWebSocketServer& server, QTcpSocket* socket);
    void LiveConnected();
    void StationConnected();
    void Tie(QWebSocket* socket);
    void Limit(QWebSocket* socket) const;
    void Send(BoardPart part, const std::string& text, QWebSocket* only);
    void Push(QWebSocket* socket, const QString& text);
    void Ping();
    void DropLive(QWebSocket* socket);
    // `now`: deleted at once, not when the event loop comes back.
    void CloseLivePages(bool now);

    NetLimits limits_;
    QTcpServer tcp_;
    QWebSocketServer* livePages_;
    QWebSocketServer* stations_;
    QTimer ping_;
    Provider provider_;
    StationHandler onStation_;
    QHash<QWebSocket*, LivePage> live_;
    std::map<BoardPart, std::string> sent_;  // the text each watched part was sent last
    int connections_ = 0;
    QString error_;
};

}  // namespace zuzhra
