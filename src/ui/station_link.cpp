#include "ui/station_link.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>

#include "net/station_messages.h"
#include "ui/qt_platform.h"

namespace zuzhra::net {

StationLink::StationLink(TfControl& panel, const QString& address, quint16 port,
                         std::function<QString(const QString&)> askCode, QObject* parent)
    : QObject(parent),
      panel_(panel),
      console_(QStringLiteral("%1:%2").arg(address).arg(port)),
      askCode_(std::move(askCode)) {
    url_.setScheme(QStringLiteral("ws"));
    url_.setHost(address);
    url_.setPort(port);
    url_.setPath(QStringLiteral("/stanice"));
    // Ids unique over the game: a prefix of this run of the station.
    idPrefix_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    socket_.setMaxAllowedIncomingMessageSize(kMostFromConsole);
    socket_.setMaxAllowedIncomingFrameSize(kMostFromConsole);
    connect(&socket_, &QWebSocket::connected, this, &StationLink::Opened);
    // Also a link that never came up (the console not listening yet) is
    // tried again.
    connect(&socket_, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) Closed();
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &StationLink::Received);
    retry_.setSingleShot(true);
    retry_.setInterval(1000);
    connect(&retry_, &QTimer::timeout, this, &StationLink::Open);
    // A console whose network went away says nothing: a link that answers
    // no ping for a few seconds is taken for lost, and made again.
    connect(&socket_, &QWebSocket::pong, this, [this] { lastPong_.start(); });
    ping_.setInterval(kPingEvery);
    connect(&ping_, &QTimer::timeout, this, [this] {
        if (socket_.state() != QAbstractSocket::ConnectedState) return;
        if (lastPong_.isValid() && lastPong_.elapsed() > 3 * kPingEvery) {
            socket_.abort();
            return;
        }
        socket_.ping();
    });
    ping_.start();
    panel_.BecomeStation(this);
}

// The socket's last signals would come to a link half gone.
StationLink::~StationLink() {
    socket_.disconnect(this);
    socket_.abort();
}

void StationLink::Start() {
    AskForCode(QStringLiteral("Zadejte kód, který ukazuje konzole v nabídce „Přidat stanici…“."));
}

void StationLink::AskForCode(const QString& reason) {
    if (asking_) return;
    asking_ = true;
    Tell(false, QStringLiteral("čeká na kód"));
    // Asked once the event that brought the reason is over: the box has a
    // loop of its own, and the socket's signal must not wait inside it.
    QTimer::singleShot(0, this, [this, reason] {
        const QString code = askCode_(reason).trimmed();
        asking_ = false;
        if (code.isEmpty()) {
            emit GaveUp();
            return;
        }
        code_ = code;
        token_.clear();
        if (socket_.state() == QAbstractSocket::ConnectedState)
            Opened();
        else
            Open();
    });
}

void StationLink::Open() {
    if (socket_.state() != QAbstractSocket::UnconnectedState) return;
    Tell(false, QStringLiteral("připojuji se"));
    socket_.open(url_);
}

void StationLink::Opened() {
    lastPong_.start();
    QJsonObject hello{{QStringLiteral("verze"), kProtocolVersion}};
    if (!token_.isEmpty()) {
        hello[QStringLiteral("typ")] = QStringLiteral("znovu");
        hello[QStringLiteral("token")] = token_;
    } else if (!code_.isEmpty()) {
        hello[QStringLiteral("typ")] = QStringLiteral("pripojit");
        hello[QStringLiteral("kod")] = code_;
    } else {
        return;  // the code is being asked for
    }
    SendText(WriteMessage(hello));
}

void StationLink::Closed() {
    const bool was = joined_;
    joined_ = false;
    if (given_up_) return;
    if (!asking_)
        Tell(false, was ? QStringLiteral("spojení s konzolí ztraceno, připojuji znovu…")
                        : QStringLiteral("konzole neodpovídá, zkouším znovu…"));
    if (!retry_.isActive()) retry_.start();
}

void StationLink::Received(const QString& text) {
    const std::optional<QJsonObject> message = ReadMessage(text);
    if (!message) return;
    const QString type = message->value(QStringLiteral("typ")).toString();
    if (type == QLatin1String("prijato")) {
        if (message->contains(QStringLiteral("token")))
            token_ = message->value(QStringLiteral("token")).toString();
        code_.clear();
        joined_ = true;
        station_ = message->value(QStringLiteral("stanice")).toString();
        Tell(true, QStringLiteral("připojena jako %1").arg(station_));
        // What went before the link was lost, again under its id.
        for (const Sent& sent : unanswered_) {
            SendText(sent.message);
            WatchAnswer(sent.id);
        }
    } else if (type == QLatin1String("odmitnuto")) {
        Refused(*message);
    } else if (type == QLatin1String("odpoved")) {
        const QString id = message->value(QStringLiteral("id")).toString();
        const auto sent = std::find_if(unanswered_.begin(), unanswered_.end(),
                                       [&id](const Sent& s) { return s.id == id; });
        if (sent == unanswered_.end()) return;  // a second answer to a repeat
        const PanelButton button = sent->button;
        unanswered_.erase(sent);
        if (unanswered_.empty()) Tell(true, QStringLiteral("připojena jako %1").arg(station_));
        StationAnswer answer;
        for (const QJsonValue& box : message->value(QStringLiteral("okna")).toArray()) {
            const QJsonObject object = box.toObject();
            answer.boxes.push_back(
                {object.value(QStringLiteral("druh")).toString() == QLatin1String("chyba")
                     ? BoxKind::Error
                     : BoxKind::Message,
                 ToCp1250(object.value(QStringLiteral("text")).toString())});
        }
        const QJsonValue wrong = message->value(QStringLiteral("chybne_pole"));
        if (wrong.isDouble()) answer.wrongField = wrong.toInt();
        Later([this, button, answer] { panel_.StationAnswered(button, answer); });
    } else if (type == QLatin1String("zpet_otazka")) {
        std::optional<UndoOffer> offer;
        bool number = false;
        const uint64_t step =
            message->value(QStringLiteral("krok")).toString().toULongLong(&number);
        if (number)
            offer = UndoOffer{step, ToCp1250(message->value(QStringLiteral("text")).toString())};
        Later([this, offer] { panel_.StationUndoOffer(offer); });
    } else if (type == QLatin1String("stav")) {
        panel_.StationGame(ToCp1250(message->value(QStringLiteral("hra")).toString()));
    }
}

// A box opens once the socket's signal is over: its own event loop would
// take the next message in, and the next box, inside this one.
void StationLink::Later(std::function<void()> show) {
    QTimer::singleShot(0, this, std::move(show));
}

void StationLink::Refused(const QJsonObject& message) {
    const QString reason = message.value(QStringLiteral("duvod")).toString();
    const StationAnswer said{{{BoxKind::Error, ToCp1250(reason)}}, {}};
    // The refusal of one command is that command's answer: it is not sent again.
    const QString id = message.value(QStringLiteral("id")).toString();
    const auto refused = std::find_if(unanswered_.begin(), unanswered_.end(),
                                      [&id](const Sent& s) { return !id.isEmpty() && s.id == id; });
    if (refused != unanswered_.end()) {
        const PanelButton button = refused->button;
        unanswered_.erase(refused);
        Later([this, button, said] { panel_.StationAnswered(button, said); });
        return;
    }
    if (message.value(QStringLiteral("kod_znovu")).toBool()) {
        // A console that knows this station no more was started again, or
        // dropped it: a take-back agreed to before asked about a game as it
        // was then, and goes.
        const size_t before = unanswered_.size();
        std::erase_if(unanswered_, [](const Sent& s) { return s.undo; });
        if (unanswered_.size() != before)
            Later([this] {
                panel_.StationAnswered(
                    PanelButton::ShowPlayers,
                    {{{BoxKind::Message,
                       ToCp1250(QStringLiteral("Vrácení se neprovedlo: konzole se mezitím spojila "
                                               "znovu. Stiskněte Ctrl+Z znovu."))}},
                     {}});
            });
        joined_ = false;
        token_.clear();
        AskForCode(reason);
        return;
    }
    // A refusal that no code mends (another version): said once, and the
    // link is not tried again.
    given_up_ = true;
    retry_.stop();
    Tell(false, QStringLiteral("konzole stanici nepřijala"));
    Later([this, said] { panel_.StationAnswered(PanelButton::ShowPlayers, said); });
}

void StationLink::Send(const PanelCommand& command) {
    QJsonArray fields;
    for (const FieldValue& field : command.fields) fields.append(FromCp1250(field.bytes));
    const QString id = NextId();
    QJsonObject message{{QStringLiteral("typ"), QStringLiteral("prikaz")},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("prikaz"), QString::fromLatin1(WireName(command.button))},
                        {QStringLiteral("pole"), fields}};
    unanswered_.push_back({id, command.button, WriteMessage(message), false});
    if (joined_) SendText(unanswered_.back().message);
    WatchAnswer(id);
}

// A command that has no answer soon waits on the console (its game master
// has a box open, or the link is slow): the caption says so, so that nobody
// presses again.
void StationLink::WatchAnswer(const QString& id) {
    QTimer::singleShot(700, this, [this, id] {
        const bool waiting = std::any_of(unanswered_.begin(), unanswered_.end(),
                                         [&id](const Sent& sent) { return sent.id == id; });
        if (waiting && joined_)
            Tell(true, QStringLiteral("připojena jako %1 – příkaz čeká na konzoli…").arg(station_));
    });
}

void StationLink::AskUndo() {
    if (joined_) SendText(WriteMessage({{QStringLiteral("typ"), QStringLiteral("zpet_dotaz")}}));
}

void StationLink::Undo(uint64_t step) {
    const QString id = NextId();
    QJsonObject message{{QStringLiteral("typ"), QStringLiteral("zpet")},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("krok"), QString::number(step)}};
    unanswered_.push_back({id, PanelButton::ShowPlayers, WriteMessage(message), true});
    if (joined_) SendText(unanswered_.back().message);
    WatchAnswer(id);
}

QString StationLink::NextId() {
    return idPrefix_ + QLatin1Char(':') + QString::number(++sent_);
}

void StationLink::SendText(const QString& text) {
    if (socket_.state() == QAbstractSocket::ConnectedState) socket_.sendTextMessage(text);
}

void StationLink::Tell(bool linked, const QString& state) {
    panel_.StationLinked(linked,
                         QStringLiteral("ZUZhra – stanice konzole %1: %2").arg(console_, state));
}

}  // namespace zuzhra::net
