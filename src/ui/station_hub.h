#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/stations.h"
#include "net/net_server.h"

class QJsonObject;
class QMenu;
class QWebSocket;
class QWidget;

namespace zuzhra {
class NetServer;
class Platform;
}  // namespace zuzhra

namespace zuzhra::net {

// The console's end of its stations: who joined, and their commands carried
// out in the order they came, never while the game master has a box open,
// with the answers sent back to the station that sent each. The console
// never waits for a station: everything it sends is queued by the socket.
class StationHub : public QObject {
    Q_OBJECT
  public:
    // The console's platform gives the clock, for the codes' minutes, and the boxes.
    StationHub(Console& console, Platform& platform, QObject* parent = nullptr);
    ~StationHub() override;

    // A WebSocket opened on the stations' path: the hub owns it from now on.
    void Accept(QWebSocket* socket);
    // "Přidat stanici…": the code for the next station to join with.
    QString NewCode();
    // The stations joined, "Stanice 1 (10.0.0.7)", those linked now marked.
    QStringList Stations() const;
    // A station's token no longer counts and its link is closed.
    void Drop(const QString& station);
    // Runs what waits and sends the game where it changed; the hub's own
    // timer calls it, tests may call it at once.
    void Pump();

    // How often the stations are pinged (ms); one silent for three is let go.
    void SetPingEvery(qint64 ms) { pingEvery_ = ms; }
    // How long a link may stay without joining (ms).
    void SetJoinTime(int ms) { joinTime_ = ms; }
    // For tests and the menu: how many commands wait for the console.
    size_t Waiting() const { return waiting_.size(); }

    // The panel's menu: "Přidat stanici…", "Stanice…", "Připojit se ke hře…".
    void FillMenu(QMenu& menu, QWidget* panel, NetServer& server);
    void AddStation(QWidget* panel, NetServer& server);
    void ListStations(QWidget* panel, NetServer& server);
    void StopIfIdle(NetServer& server);
    static void JoinAnotherGame(QWidget* panel);

  private:
    struct Peer {
        QPointer<QWebSocket> socket;
        QString station;  // empty until it joins
        QString address;
        std::string sentGame;  // the game as last sent to it
        QElapsedTimer heard;   // since it last answered a ping, or linked
    };
    struct Task {
        QPointer<QWebSocket> socket;
        std::string station;
        std::string id;
        std::optional<PanelCommand> command;  // none: a take-back of step `step`
        uint64_t step = 0;
    };
    Peer* PeerOf(QWebSocket* socket);
    bool Joined(const Peer& peer) const;
    void Received(QWebSocket* socket, const QString& text);
    void Join(Peer& peer, const QJsonObject& message);
    void Queue(Peer& peer, const QJsonObject& message);
    void Send(QWebSocket* socket, const QJsonObject& message);
    void Refuse(QWebSocket* socket, std::string_view reason, bool askCodeAgain,
                const QString& id = {});
    void SendGame(Peer& peer, const std::string& game);
    void PingStations();
    bool ConsoleFree() const;
    bool Listening(QWidget* panel, NetServer& server);

    Console& console_;
    Platform& platform_;
    StationDoor door_;
    std::vector<Peer> peers_;
    std::deque<Task> waiting_;
    QTimer pump_;
    QElapsedTimer pinged_;  // since the stations were last pinged
    qint64 pingEvery_ = 10 * 1000;
    int joinTime_ = 60 * 1000;
    QPointer<NetServer> server_;  // the one the stations come through, once they may
    bool pumping_ = false;
};

}  // namespace zuzhra::net
