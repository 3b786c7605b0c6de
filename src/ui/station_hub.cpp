/*
 * Links stations on other computers to this console over web sockets. An accepted socket becomes a
 * peer, which must join with a code or a token before its commands count; the door keeps the codes
 * and the stations' names. Commands are checked, queued and run in order of arrival by Pump, which
 * a timer and each new command call and which holds them back while the console is busy. Pump also
 * pings the peers and sends the game to joined ones whose last copy differs. The panel's menu
 * starts the listening, shows codes and drops stations.
 */
#include "ui/station_hub.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWebSocket>
#include <algorithm>

#include "game/cp1250.h"
#include "game/state_file.h"
#include "net/net_server.h"
#include "net/start_options.h"
#include "net/station_messages.h"
#include "ui/board_web.h"
#include "ui/qt_platform.h"

namespace zuzhra::net {

namespace {

// A command with more fields than this is refused as one the console does not know.
constexpr qsizetype kMostFields = 32;
// Far more than game masters press while one box is open on the console.
constexpr size_t kMostWaiting = 1000;

QJsonObject Message(const char* type) {
    return {{QStringLiteral("typ"), QLatin1String(type)}};
}

// The console's texts are CP1250 bytes while JSON carries Unicode, so reasons, questions, box
// texts and the game itself pass through here before they are sent.
QJsonValue Text(const std::string& cp1250) {
    return FromCp1250(cp1250);
}

}  // namespace

StationHub::StationHub(Console& console, Platform& platform, QObject* parent)
    : QObject(parent),
      console_(console),
      platform_(platform),
      door_([] { return QRandomGenerator::system()->generate64(); }) {
    // Often enough that a command waiting for a box runs as it closes, and
    // that a station sees a change of the console's panel at once.
    pump_.setInterval(100);
    connect(&pump_, &QTimer::timeout, this, &StationHub::Pump);
    pump_.start();
}

StationHub::~StationHub() {
    // The sockets' own signals would change the list being gone through.
    const std::vector<Peer> peers = std::move(peers_);
    peers_.clear();
    for (const Peer& peer : peers)
        if (peer.socket) {
            // The hub's handlers are cut off before abort(), which may emit disconnected at once.
            // The sockets are the hub's children and are deleted with it afterwards.
            peer.socket->disconnect(this);
            peer.socket->abort();
        }
}

// Takes ownership of the socket. The new peer has an empty station name, which means not joined,
// and it stays in the list until its socket disconnects.
void StationHub::Accept(QWebSocket* socket) {
    socket->setParent(this);
    // QWebSocket itself closes a link that sends more than this, so no larger text reaches
    // Received.
    socket->setMaxAllowedIncomingMessageSize(kMostFromStation);
    socket->setMaxAllowedIncomingFrameSize(kMostFromStation);
    peers_.push_back({socket, {}, socket->peerAddress().toString(), {}, {}});
    // The clock of silence starts at arrival, so a peer that has yet to answer its first ping is
    // not taken for a silent one.
    peers_.back().heard.start();
    // The handlers keep the socket and look the peer up each time: peers_ is a vector, and a Peer
    // pointer kept from now could dangle once the list grows or shrinks.
    connect(socket, &QWebSocket::pong, this, [this, socket] {
        if (Peer* peer = PeerOf(socket)) peer->heard.start();
    });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { Received(socket, text); });
    // Binary frames are no message of ours.
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket] { Refuse(socket, u8"Neznámá zpráva stanice."_cp1250, false); });
    // A link that never joins takes no place for long.
    QTimer::singleShot(joinTime_, socket, [this, socket] {
        // The socket is the timer's context, so nothing fires for a socket already deleted. A peer
        // that joined in time has a station name and stays.
        const Peer* peer = PeerOf(socket);
        if (peer && peer->station.isEmpty()) socket->close();
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        std::erase_if(peers_, [socket](const Peer& peer) { return peer.socket == socket; });
        // The socket is still emitting this signal, so it must not be deleted on the spot.
        socket->deleteLater();
    });
}

// Null when the socket's peer has already left the list. The pointer is good only until the list
// next changes.
StationHub::Peer* StationHub::PeerOf(QWebSocket* socket) {
    for (Peer& peer : peers_)
        if (peer.socket == socket) return &peer;
    return nullptr;
}

QString StationHub::NewCode() {
    return QString::fromStdString(door_.NewCode(platform_.Now()));
}

QStringList StationHub::Stations() const {
    QStringList list;
    for (const std::string& name : door_.Stations()) {
        QString line = QString::fromStdString(name);
        // A station the door knows but which is not linked now is listed by its name alone. Once
        // an address is appended the line no longer equals the name, so a station with two links
        // shows just the first one's address.
        for (const Peer& peer : peers_)
            if (peer.socket && peer.station == line)
                line += QStringLiteral(" (%1)").arg(peer.address);
        list << line;
    }
    return list;
}

// The door forgets the station first, then each of its links is told the reason and closed. For a
// station not linked at the moment there is nothing to close.
void StationHub::Drop(const QString& station) {
    door_.Drop(station.toStdString());
    // Closed after the list is gone through: a closed socket leaves the list.
    std::vector<QPointer<QWebSocket>> closing;
    for (Peer& peer : peers_)
        if (peer.station == station && peer.socket) {
            Refuse(peer.socket, u8"Konzole tuto stanici odpojila."_cp1250, true);
            // The peer stays in the list until the closing is complete, so its name is cleared now
            // to make it count as not joined from here on.
            peer.station.clear();
            closing.push_back(peer.socket);
        }
    for (const QPointer<QWebSocket>& socket : closing)
        if (socket) socket->close();
}

// A null or unconnected socket is passed over, so callers may answer a station without first
// checking that it is still there.
void StationHub::Send(QWebSocket* socket, const QJsonObject& message) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    // A station that stopped reading is let go; it joins again with its
    // token once it reads again, and gets the game afresh.
    if (socket->bytesToWrite() > kMostUnsent) {
        // Once the list of stations being gone through is left.
        QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
        return;
    }
    socket->sendTextMessage(WriteMessage(message));
}

// The reason is CP1250 text. `kod_znovu` is true where the station needs a new code to go on, and
// false where a code would not help, as with an unreadable message or another version of the
// program. The id is sent only when a command is refused, so that the station can tell which one.
void StationHub::Refuse(QWebSocket* socket, std::string_view reason, bool askCodeAgain,
                        const QString& id) {
    QJsonObject message = Message("odmitnuto");
    if (!id.isEmpty()) message[QStringLiteral("id")] = id;
    message[QStringLiteral("duvod")] = Text(std::string(reason));
    message[QStringLiteral("kod_znovu")] = askCodeAgain;
    Send(socket, message);
}

// The order of the tests matters: joining is handled before the Joined test, and every kind below
// that test can rely on a joined station.
void StationHub::Received(QWebSocket* socket, const QString& text) {
    Peer* peer = PeerOf(socket);
    if (!peer) return;
    const std::optional<QJsonObject> message = ReadMessage(text);
    if (!message) {
        Refuse(socket, u8"Zpráva stanice se nedala přečíst."_cp1250, false);
        return;
    }
    const QString type = message->value(QStringLiteral("typ")).toString();
    if (type == QLatin1String("pripojit") || type == QLatin1String("znovu")) {
        Join(*peer, *message);
    } else if (!Joined(*peer)) {
        Refuse(socket, u8"Stanice není ke hře připojena."_cp1250, true);
    } else if (type == QLatin1String("zpet_dotaz")) {
        // An undo takes two messages: this one asks what would be undone, and a later `zpet` sends
        // the step's number back. Nothing is changed here, so the question does not go through the
        // queue. With no undo on offer the reply carries neither field.
        const std::optional<UndoOffer> offer = console_.UndoOfferNow();
        QJsonObject question = Message("zpet_otazka");
        if (offer) {
            // The step travels as text because a JSON number may be read as a double, which is
            // exact only up to 2^53; Queue reads it back as a 64-bit number.
            question[QStringLiteral("krok")] = QString::number(offer->step);
            question[QStringLiteral("text")] = Text(offer->question);
        }
        Send(socket, question);
    } else if (type == QLatin1String("prikaz") || type == QLatin1String("zpet")) {
        Queue(*peer, *message);
        // A free console runs the command now instead of at the next tick, up to 100 ms later. If
        // a pump is already under way this call returns at once, and the running loop or a later
        // tick takes the command.
        Pump();
    } else {
        Refuse(socket, u8"Neznámá zpráva stanice."_cp1250, false);
    }
}

// A name on the peer is not enough: the door is asked each time, so a station it has dropped loses
// its rights on whatever link it has.
bool StationHub::Joined(const Peer& peer) const {
    const std::vector<std::string> stations = door_.Stations();
    return !peer.station.isEmpty() && std::find(stations.begin(), stations.end(),
                                                peer.station.toStdString()) != stations.end();
}

void StationHub::Join(Peer& peer, const QJsonObject& message) {
    // A missing `verze`, or one that is not a whole number, reads as -1. The version is compared
    // before the code or token is looked at.
    if (message.value(QStringLiteral("verze")).toInt(-1) != kProtocolVersion) {
        Refuse(peer.socket,
               u8"Stanice je jiné verze programu než konzole. Použijte na obou počítačích "
               u8"stejnou verzi."_cp1250,
               false);
        peer.socket->close();
        return;
    }
    QJsonObject accepted = Message("prijato");
    if (message.value(QStringLiteral("typ")).toString() == QLatin1String("znovu")) {
        // A station whose link broke comes back with the token from its first joining and takes
        // its name from the door, without a new code.
        const std::optional<std::string> known =
            door_.StationOf(message.value(QStringLiteral("token")).toString().toStdString());
        if (!known) {
            Refuse(peer.socket,
                   u8"Konzole tuto stanici nezná: byla spuštěna znovu, stanici odpojila, nebo je "
                   u8"to jiná hra. Zadejte nový kód."_cp1250,
                   true);
            // Unlike a wrong version, an unknown token or a refused code leaves the link open, so
            // the station can try again until the time Accept allows for joining runs out.
            return;
        }
        peer.station = QString::fromStdString(*known);
    } else {
        const auto joined =
            door_.Join(message.value(QStringLiteral("kod")).toString().toStdString(),
                       peer.address.toStdString(), platform_.Now());
        if (const auto* refused = std::get_if<StationDoor::Refused>(&joined)) {
            Refuse(peer.socket, refused->reason, true);
            return;
        }
        // Only a joining by code hands out a token; a station that came back already holds its
        // own.
        const auto& done = std::get<StationDoor::Joined>(joined);
        accepted[QStringLiteral("token")] = QString::fromStdString(done.token);
        peer.station = QString::fromStdString(done.station);
    }
    accepted[QStringLiteral("stanice")] = peer.station;
    Send(peer.socket, accepted);
    // Forgetting the last copy makes SendGame send the whole game even when this link has had the
    // same text from an earlier joining. It follows the acceptance, so the station learns its name
    // first.
    peer.sentGame.clear();
    SendGame(peer, StateFileText(console_.State()));
}

// Turns a message into a task or refuses it. Every check is made before the task is queued, so
// Pump meets only tasks with a known command or with an undo step.
void StationHub::Queue(Peer& peer, const QJsonObject& message) {
    const QString id = message.value(QStringLiteral("id")).toString();
    // An invalid id is not sent back, so this refusal goes out without one; the refusals below all
    // name their command.
    if (!ValidCommandId(id)) {
        Refuse(peer.socket, u8"Příkaz stanice nemá platné označení."_cp1250, false);
        return;
    }
    const auto RefuseCommand = [&](std::string_view reason) {
        Refuse(peer.socket, reason, false, id);
    };
    // The queue is shared by all stations: with 1000 tasks waiting the next is refused, whichever
    // station sent it.
    if (waiting_.size() >= kMostWaiting) {
        RefuseCommand(u8"Na konzoli čeká příliš mnoho příkazů. Zkuste to za chvíli."_cp1250);
        return;
    }
    // The station's name is copied into the task because the peer may have left the list by the
    // time the task runs.
    Task task{peer.socket, peer.station.toStdString(), id.toStdString(), std::nullopt, 0};
    if (message.value(QStringLiteral("typ")).toString() == QLatin1String("zpet")) {
        bool number = false;
        // Missing text, text that is not a number and a number too large for 64 bits all leave
        // `number` false.
        task.step = message.value(QStringLiteral("krok")).toString().toULongLong(&number);
        if (!number) {
            RefuseCommand(u8"Vrácení stanice nemá platný krok."_cp1250);
            return;
        }
    } else {
        // A missing `pole` gives an empty array, that is, a command without fields. An array of 33
        // fields, or a single field that is not a string, leaves `texts` false, and the whole
        // command is refused instead of running with that field read as empty.
        const QJsonArray array = message.value(QStringLiteral("pole")).toArray();
        std::vector<FieldValue> fields;
        bool texts = array.size() <= kMostFields;
        for (const QJsonValue& field : array) {
            texts = texts && field.isString();
            fields.push_back(ReadField(field.toString()));
        }
        std::optional<PanelCommand> command =
            texts
                ? MakePanelCommand(message.value(QStringLiteral("prikaz")).toString().toStdString(),
                                   std::move(fields))
                : std::nullopt;
        // Bad fields and an unknown command name end here alike, with the same reason.
        if (!command) {
            RefuseCommand(u8"Konzole takový příkaz nezná."_cp1250);
            return;
        }
        task.command = std::move(command);
    }
    waiting_.push_back(std::move(task));
}

// A box on the console (its own, or a dialog of the panel) holds every
// station's command until it closes: what the game master reads in it stays
// true while it is open.
bool StationHub::ConsoleFree() const {
    return !console_.Busy() && !QApplication::activeModalWidget();
}

void StationHub::Pump() {
    if (pumping_) return;  // a command's own events come back here
    // Cleared only on the last line, so the function must not return in between: every later pump
    // would then do nothing.
    pumping_ = true;
    while (!waiting_.empty() && ConsoleFree()) {
        // The task leaves the queue before it runs, since events handled during a command may
        // bring Received back to add more. ConsoleFree is asked again before each task for the
        // same reason: a command can change the answer.
        Task task = std::move(waiting_.front());
        waiting_.pop_front();
        // A station dropped while its command waited has it not carried out.
        const std::vector<std::string> stations = door_.Stations();
        if (std::find(stations.begin(), stations.end(), task.station) == stations.end()) continue;
        const StationOrigin origin{task.station, task.id};
        const StationAnswer answer = task.command ? console_.RunForStation(*task.command, origin)
                                                  : console_.UndoForStation(task.step, origin);
        QJsonObject reply = Message("odpoved");
        reply[QStringLiteral("id")] = QString::fromStdString(task.id);
        QJsonArray boxes;
        for (const StationBox& box : answer.boxes)
            boxes.append(QJsonObject{
                {QStringLiteral("druh"),
                 box.kind == BoxKind::Error ? QStringLiteral("chyba") : QStringLiteral("zprava")},
                {QStringLiteral("text"), Text(box.text)}});
        reply[QStringLiteral("okna")] = boxes;
        // The key is present even when no field is wrong; its value is then null.
        reply[QStringLiteral("chybne_pole")] =
            answer.wrongField ? QJsonValue(*answer.wrongField) : QJsonValue();
        // Gone meanwhile, the station asks again under the same id and gets this.
        Send(task.socket, reply);
    }
    // Aborting silent stations shrinks peers_, so this must stay outside the loop over the peers
    // below.
    PingStations();
    // A code that ran out with no station joined leaves nothing to listen for.
    if (server_ && server_->TakesStations()) StopIfIdle(*server_);
    // Made once for all: a station has it at most a tenth of a second late.
    std::optional<std::string> game;
    for (Peer& peer : peers_) {
        if (!Joined(peer)) continue;
        // The text is made at the first joined peer, and not at all when there is none. Coming
        // after the queue, it already holds what this pass's commands changed.
        if (!game) game = StateFileText(console_.State());
        SendGame(peer, *game);
    }
    pumping_ = false;
}

// A station whose computer left the network says nothing: one that answers
// no ping for half a minute is let go, and leaves the list of those linked.
void StationHub::PingStations() {
    // The pump comes every 100 ms, but a round of pings goes out only once pingEvery_ has passed;
    // the first call pings at once, as pinged_ has not been started.
    if (pinged_.isValid() && pinged_.elapsed() < pingEvery_) return;
    pinged_.start();
    // abort() can emit disconnected, whose handler erases the peer, so the silent ones are
    // gathered first and aborted after the loop.
    std::vector<QPointer<QWebSocket>> silent;
    for (Peer& peer : peers_) {
        if (!peer.socket) continue;
        // The limit is three rounds without a pong: with pingEvery_ at 10000, a peer silent for
        // more than 30000 ms is let go.
        if (peer.heard.elapsed() > 3 * pingEvery_)
            silent.push_back(peer.socket);
        else
            peer.socket->ping();
    }
    for (const QPointer<QWebSocket>& socket : silent)
        if (socket) socket->abort();
}

// Sends the whole game, not the changes. For an unchanged game each tick costs one comparison and
// no traffic.
void StationHub::SendGame(Peer& peer, const std::string& game) {
    if (game == peer.sentGame) return;
    QJsonObject message = Message("stav");
    message[QStringLiteral("hra")] = Text(game);
    Send(peer.socket, message);
    // Noted as sent even when Send let the station go for not reading; it gets the game afresh
    // when it joins again.
    peer.sentGame = game;
}

// ---------------------------------------------------------------- the panel's menu

void StationHub::FillMenu(QMenu& menu, QWidget* panel, NetServer& server) {
    // The actions keep the server by reference and the panel by pointer, so both must outlive the
    // menu.
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Přidat stanici…")), &QAction::triggered, this,
            [this, panel, &server] { AddStation(panel, server); });
    QAction* list = menu.addAction(QStringLiteral("Stanice…"));
    // Decided once, as the menu is filled; ListStations looks again in case the last station has
    // gone since.
    list->setEnabled(!door_.Stations().empty());
    connect(list, &QAction::triggered, this,
            [this, panel, &server] { ListStations(panel, server); });
    connect(menu.addAction(QStringLiteral("Připojit se ke hře…")), &QAction::triggered, this,
            [panel] { JoinAnotherGame(panel); });
}

// The server listens for stations only from the first "Přidat stanici…" on,
// and only where the game master chose (unless the board listens already).
bool StationHub::Listening(QWidget* panel, NetServer& server) {
    // A server that already listens keeps its network and port, and no question is asked. False
    // means the game master cancelled or the port could not be opened.
    if (!server.IsListening()) {
        QDialog dialog(panel);
        dialog.setWindowTitle(QStringLiteral("Přidat stanici"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* intro = new QLabel(QStringLiteral("Na které síti má konzole čekat na stanici?"));
        layout->addWidget(intro);
        auto* form = new QFormLayout;
        auto* where = new QComboBox(&dialog);
        for (const ListenChoice& choice : ListenChoices())
            where->addItem(choice.label, choice.address.toString());
        auto* port = new QSpinBox(&dialog);
        port->setRange(1, 65535);
        port->setValue(kDefaultBoardPort);
        form->addRow(QStringLiteral("Síť:"), where);
        form->addRow(QStringLiteral("Port:"), port);
        layout->addLayout(form);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // While the dialog is open the timer goes on: stations are pinged and get the game, but
        // their commands wait, as ConsoleFree sees a modal widget.
        if (dialog.exec() != QDialog::Accepted) return false;
        if (!server.Listen(QHostAddress(where->currentData().toString()),
                           static_cast<quint16>(port->value()))) {
            platform_.ShowBox(BoxKind::Error,
                              ToCp1250(QStringLiteral("Na portu %1 konzole čekat nemůže: %2")
                                           .arg(port->value())
                                           .arg(server.ErrorText())));
            return false;
        }
    }
    if (!server.TakesStations())
        server.SetStationHandler([this](QWebSocket* socket) { Accept(socket); });
    // Until this is set, Pump does not consider stopping the server.
    server_ = &server;
    return true;
}

void StationHub::AddStation(QWidget* panel, NetServer& server) {
    if (!Listening(panel, server)) return;
    // The code must follow Listening with no event loop in between: a pump in that gap could find
    // neither a station nor an open code, and would stop the listening just begun.
    const QString code = NewCode();
    QString address = server.Address().toString();
    if (server.Address() == QHostAddress::Any || server.Address() == QHostAddress::AnyIPv4 ||
        server.Address() == QHostAddress::AnyIPv6)
        address = ListenChoices().front().address.toString();
    const QString where = QStringLiteral("%1:%2").arg(address).arg(server.Port());
    // The code is shown in two parts: 123456 would read "123 456". All the arguments go in with
    // one call, so text already inserted is not searched for further placeholders.
    platform_.ShowBox(
        BoxKind::Message,
        ToCp1250(
            QStringLiteral("Kód pro novou stanici: %1 %2\n\nPlatí pět minut, pro jedno připojení.\n"
                           "Na druhém počítači spusťte ZUZhra --pripojit %3 (nebo v nabídce "
                           "panelu „Připojit se ke hře…“, adresa %3) a zadejte kód.")
                .arg(code.left(3), code.mid(3), where)));
}

void StationHub::ListStations(QWidget* panel, NetServer& server) {
    const QStringList stations = Stations();
    if (stations.isEmpty()) return;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        panel, QStringLiteral("Stanice"),
        QStringLiteral("Připojené stanice. Vybranou stanici lze odpojit: pak se musí připojit "
                       "znovu s novým kódem."),
        stations, 0, false, &ok);
    if (!ok) return;
    // This relies on a station's name being two words with one space between them; a name of
    // another shape would be cut wrongly and not found by Drop.
    Drop(chosen.section(QLatin1Char(' '), 0, 1));  // "Stanice 2 (10.0.0.7)" -> "Stanice 2"
    StopIfIdle(server);
}

// The last station dropped and no code waiting: the console takes no more
// stations, and listens no more unless the board is on.
void StationHub::StopIfIdle(NetServer& server) {
    // A station the door knows keeps the listening on even while it is not linked, so that it can
    // come back with its token.
    if (!door_.Stations().empty() || !door_.OpenCode(platform_.Now()).empty()) return;
    server.SetStationHandler(nullptr);
    if (!server.Serving()) server.Close();
}

// A station of another console, started beside this one as a program of its
// own: this console and its game stay as they are.
void StationHub::JoinAnotherGame(QWidget* panel) {
    bool ok = false;
    const QString where = QInputDialog::getText(
        panel, QStringLiteral("Připojit se ke hře"),
        QStringLiteral("Adresa konzole a port, jak je ukazuje její „Přidat stanici…“ "
                       "(například 192.168.1.20:8765):"),
        QLineEdit::Normal, QString(), &ok);
    // An empty address counts as a cancel.
    if (!ok || where.trimmed().isEmpty()) return;
    // The address is read here by the same rules as a start from the command line. A bad one is
    // reported in this window, and the `||` below then starts no program.
    const StartOptions options = ReadStartOptions({QStringLiteral("--pripojit"), where.trimmed()});
    if (!options.error.isEmpty() ||
        !QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--pripojit"), where.trimmed()})) {
        // With no error in the options, it was the start itself that failed.
        QMessageBox::warning(panel, QStringLiteral("Připojit se ke hře"),
                             options.error.isEmpty()
                                 ? QStringLiteral("Stanici se nepodařilo spustit.")
                                 : options.error);
    }
}

}  // namespace zuzhra::net
