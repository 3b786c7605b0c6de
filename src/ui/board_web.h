#pragma once

// The board in a browser, the panel's side of it: the last pass and the
// console's log go to the console's server as the pages' JSON, published
// whenever what a page shows has changed; the game master switches it on
// and off and chooses where it listens.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "board/board_json.h"
#include "board/evaluate.h"
#include "net/net_server.h"

class QMenu;
class QWidget;
class TfVis;

namespace zuzhra {
class Console;
class Platform;

// A port a browser reaches the board on, as the menu and `--tabule` take it.
inline constexpr quint16 kDefaultBoardPort = 8765;

// The addresses the board can listen on: the computer's IPv4 addresses on
// the networks it is on, each with its interface's name, then loopback.
struct ListenChoice {
    QHostAddress address;
    QString label;  // "192.168.1.5 (wlan0)"
};
std::vector<ListenChoice> ListenChoices();

class BoardWeb : public QObject {
    Q_OBJECT
  public:
    BoardWeb(Console& console, Platform& platform, QObject* parent = nullptr);

    // The board served on `address` (QHostAddress::Any: every interface)
    // and `port`. False when it cannot listen there; ErrorText() says why.
    bool SwitchOn(const QHostAddress& address, quint16 port);
    // The pages go; the server listens on only while it takes stations.
    void SwitchOff();
    bool On() const { return server_.Serving() && server_.IsListening(); }
    QString ErrorText() const { return error_; }
    // What a browser opens: "http://192.168.1.5:8765/"; on every interface,
    // the computer's first address on a network.
    QString Url() const;
    NetServer& Server() { return server_; }

    // From the panel: a pass's board, and anything else a page may show
    // differently after (a log line, a journal row, the room, the tick).
    // Published once the event that changed it is over, and only what changed.
    void BoardShown(const Board& board);
    void Changed();

    // The panel's menu: "Tabule v prohlížeči…" and "Ukázat adresu tabule".
    void FillMenu(QMenu& menu, QWidget* panel, TfVis* vis);
    // "Tabule v prohlížeči…": the interface, the port, on or off, the address.
    void ShowSettings(QWidget* panel);

    // The JSON of a part as the game stands now, as the pages are served it.
    std::string Json(BoardPart part);

  signals:
    void SwitchedOn(bool on);

  private:
    BoardRoom RoomNow() const;
    void PublishNow();

    Console& console_;
    Platform& platform_;
    NetServer server_;
    std::optional<Board> board_;  // the last pass's
    bool boardChanged_ = false;   // since it was last published
    BoardRoom room_;              // as last published
    uint64_t journalVersion_ = 0;
    bool publishWaits_ = false;
    QString error_;
    QPointer<TfVis> addressOn_;  // the players' window that shows the address
};

}  // namespace zuzhra
