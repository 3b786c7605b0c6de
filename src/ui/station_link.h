#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <deque>
#include <functional>

#include "console/panel_command.h"
#include "ui/ZUZhra_control.h"

class QJsonObject;

namespace zuzhra::net {

// A station's end of the link: the panel's presses go to the console in the
// order they were made, each under an id of its own, and are sent again
// under that id after a lost link until their answer comes, which the
// console gives once whatever it received twice. The link comes back by
// itself; a console that no longer knows the station has it asked for a
// new code.
class StationLink : public QObject, public RemoteConsole {
    Q_OBJECT
  public:
    // `askCode` asks the game master for the code the console shows, with
    // the reason it is asked; empty when he gives up.
    StationLink(TfControl& panel, const QString& address, quint16 port,
                std::function<QString(const QString& reason)> askCode, QObject* parent = nullptr);

    ~StationLink() override;

    void Start();
    void Send(const PanelCommand& command) override;
    void AskUndo() override;
    void Undo(uint64_t step) override;

    bool Linked() const { return joined_; }
    size_t Unanswered() const { return unanswered_.size(); }
    // The console's address as the caption tells it.
    QString Console() const { return console_; }

  signals:
    // The game master gave up joining: there is nothing for the station to do.
    void GaveUp();

  private:
    struct Sent {
        QString id;
        PanelButton button;
        QString message;
        bool undo;  // a take-back agreed to
    };
    void Open();
    void Opened();
    void Closed();
    void Received(const QString& text);
    void Refused(const QJsonObject& message);
    void AskForCode(const QString& reason);
    void SendText(const QString& text);
    void Tell(bool linked, const QString& state);
    QString NextId();
    void WatchAnswer(const QString& id);
    void Later(std::function<void()> show);

    TfControl& panel_;
    QString console_;
    QUrl url_;
    std::function<QString(const QString&)> askCode_;
    QWebSocket socket_;
    QTimer retry_;
    static constexpr int kPingEvery = 2000;  // ms
    QTimer ping_;
    QElapsedTimer lastPong_;
    QString token_;
    QString station_;  // the name the console gave this station
    QString code_;
    QString idPrefix_;
    quint64 sent_ = 0;
    bool joined_ = false;
    bool asking_ = false;
    bool given_up_ = false;  // refused for good (another version)
    std::deque<Sent> unanswered_;
};

}  // namespace zuzhra::net
