#pragma once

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

class QJsonObject;
class QWebSocket;

namespace zuzhra::net {

// The console's end of its stations: who joined, and their commands carried
// out in the order they came, never while the game master has a box open,
// with the answers sent back to the station that sent each. The console
// never waits for a station: everything it sends is queued by the socket.
class StationHub : public QObject {
    Q_OBJECT
  public:
    // `now` is the console's clock, for the codes' minutes.
    StationHub(Console& console, std::function<double()> now, QObject* parent = nullptr);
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

    // For tests and the menu: how many commands wait for the console.
    size_t Waiting() const { return waiting_.size(); }

  private:
    struct Peer {
        QPointer<QWebSocket> socket;
        QString station;  // empty until it joins
        QString address;
        std::string sentGame;  // the game as last sent to it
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
    void Refuse(QWebSocket* socket, std::string_view reason, bool askCodeAgain);
    void SendGame(Peer& peer, const std::string& game);
    bool ConsoleFree() const;

    Console& console_;
    std::function<double()> now_;
    StationDoor door_;
    std::vector<Peer> peers_;
    std::deque<Task> waiting_;
    QTimer pump_;
    bool pumping_ = false;
};

}  // namespace zuzhra::net
