/*
 * Serves the players' board to browsers through server_ and gives the panel a menu and a dialog to
 * run it. BoardShown() keeps the latest board and calls Changed(), which queues one PublishNow()
 * for when control returns to the event loop. That compares the board, room and journal with what
 * was last published and tells the server which pages have changed. The server gets its content
 * through the provider set in SwitchOn(), which calls Json() and so reads the console's state at
 * that moment. Without a provider nothing is published.
 */
#include "ui/board_web.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "console/console.h"
#include "console/player_json.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"

namespace zuzhra {

// Loopback is appended unconditionally, so the list is never empty, and it comes last. Url()
// relies on both when it takes the front entry.
std::vector<ListenChoice> ListenChoices() {
    std::vector<ListenChoice> choices;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // An interface can carry several addresses, and each IPv4 one becomes its own choice.
            // IPv6 ones are dropped, as are loopback addresses bound to an ordinary interface.
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
                continue;
            choices.push_back({address, QStringLiteral("%1 (%2)").arg(
                                            address.toString(), interface.humanReadableName())});
        }
    }
    choices.push_back(
        {QHostAddress(QHostAddress::LocalHost), QStringLiteral("127.0.0.1 (jen tento počítač)")});
    return choices;
}

BoardWeb::BoardWeb(Console& console, Platform& platform, QObject* parent)
    : QObject(parent), console_(console), platform_(platform) {}

bool BoardWeb::SwitchOn(const QHostAddress& address, quint16 port) {
    if (!server_.Listen(address, port)) {
        error_ = server_.ErrorText();
        // Stations that came through the old address keep theirs; the
        // pages are off until an address takes them.
        server_.SetProvider(nullptr);
        emit SwitchedOn(false);
        return false;
    }
    error_.clear();
    server_.SetProvider([this](BoardPart part) { return Json(part); });
    // Makes the next PublishNow() send the board page even if the board equals the one kept from
    // before the switch.
    boardChanged_ = true;
    emit SwitchedOn(true);
    return true;
}

void BoardWeb::SwitchOff() {
    // An address that no longer leads anywhere leaves the room's screen.
    if (addressOn_) addressOn_->ShowBoardAddress(QString());
    // addressOn_ is a QPointer, so it is already null if the window was destroyed first.
    addressOn_ = nullptr;
    server_.SetProvider(nullptr);
    // The listening socket is shared with the stations, so it closes only when none are taken.
    if (!server_.TakesStations()) server_.Close();
    emit SwitchedOn(false);
}

QString BoardWeb::Url() const {
    QHostAddress address = server_.Address();
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 ||
        address == QHostAddress::AnyIPv6) {
        const std::vector<ListenChoice> choices = ListenChoices();
        address = choices.front().address;  // loopback is last: a network's address if any
    }
    return QStringLiteral("http://%1:%2/").arg(address.toString()).arg(server_.Port());
}

BoardRoom BoardWeb::RoomNow() const {
    return {console_.Log(), console_.LogStruck(), console_.Message(), console_.Blanked()};
}

std::string BoardWeb::Json(BoardPart part) {
    // Null until the first pass has been shown; both JSON builders are handed the pointer as it
    // is.
    const Board* board = board_ ? &*board_ : nullptr;
    // Part 0 is the board page; any other number picks a player's page.
    if (part.player == 0) return BoardJson(board, RoomNow(), platform_.Now());
    return PlayerJson(PlayerIndex(part.player), console_.State(), board,
                      console_.GameJournal().Rows());
}

void BoardWeb::BoardShown(const Board& board) {
    if (!board_ || *board_ != board) {
        board_ = board;
        boardChanged_ = true;
    }
    // Called even for an equal board, because the log, the room or the journal may have moved on
    // meanwhile.
    Changed();
}

void BoardWeb::Changed() {
    // Several changes within one event share a single queued publish. While nothing is served the
    // call is dropped, but boardChanged_ stays set for later.
    if (publishWaits_ || !server_.Serving()) return;
    publishWaits_ = true;
    QTimer::singleShot(0, this, [this] { PublishNow(); });
}

// A page that shows the board changes with the pass, the log and the room;
// a player's also with the game's journal, which every change of the game
// comes with.
void BoardWeb::PublishNow() {
    // Cleared before the work, so a change reported during publishing queues another round.
    publishWaits_ = false;
    BoardRoom room = RoomNow();
    // Must be compared before room is moved into room_ below.
    const bool boardPage = boardChanged_ || room != room_;
    const uint64_t journal = console_.GameJournal().Version();
    if (boardPage) {
        room_ = std::move(room);
        boardChanged_ = false;
        server_.Publish({});
    }
    // A player's JSON contains the board too, so a board change republishes both kinds. A new
    // journal version with an unchanged board and room, say 7 after 6, republishes the players'
    // pages only.
    if (boardPage || journal != journalVersion_) {
        journalVersion_ = journal;
        server_.PublishPlayers();
    }
}

// ---------------------------------------------------------------- the menu and the dialog

void BoardWeb::FillMenu(QMenu& menu, QWidget* panel, TfVis* vis) {
    connect(menu.addAction(QStringLiteral("Tabule v prohlížeči…")), &QAction::triggered, this,
            [this, panel] { ShowSettings(panel); });
    // The address and its QR code on the players' window, until taken off
    // again or the board is switched off.
    QAction* address = menu.addAction(QStringLiteral("Ukázat adresu tabule"));
    address->setCheckable(true);
    address->setChecked(addressOn_ && On());
    address->setEnabled(On() && vis);
    // Connected to triggered, which setChecked() does not emit, so preparing the menu leaves the
    // players' window alone.
    connect(address, &QAction::triggered, this, [this, vis](bool shown) {
        if (!vis) return;
        addressOn_ = shown && On() ? vis : nullptr;
        vis->ShowBoardAddress(addressOn_ ? Url() : QString());
    });
}

void BoardWeb::ShowSettings(QWidget* panel) {
    QDialog dialog(panel);
    dialog.setWindowTitle(QStringLiteral("Tabule v prohlížeči"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(
        QStringLiteral("Tabule hráčů jako stránka pro prohlížeče v síti hry (telefony, televize). "
                       "Stránka se jen dívá: hru z ní ovládat nelze."),
        &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto* where = new QComboBox(&dialog);
    where->setObjectName(QStringLiteral("rozhrani"));
    for (const ListenChoice& choice : ListenChoices())
        where->addItem(choice.label, QVariant::fromValue(choice.address.toString()));
    auto* port = new QSpinBox(&dialog);
    port->setObjectName(QStringLiteral("port"));
    port->setRange(1, 65535);
    port->setValue(On() ? server_.Port() : kDefaultBoardPort);
    if (On()) {
        const int current = where->findData(server_.Address().toString());
        // findData() gives -1 when the server listens on an address not in the list, such as every
        // interface; the first entry then stays selected.
        if (current >= 0) where->setCurrentIndex(current);
    }
    form->addRow(QStringLiteral("Síť:"), where);
    form->addRow(QStringLiteral("Port:"), port);
    layout->addLayout(form);
    auto* state = new QLabel(&dialog);
    state->setObjectName(QStringLiteral("stav"));
    state->setTextFormat(Qt::PlainText);
    state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    state->setWordWrap(true);
    layout->addWidget(state);
    auto* buttons = new QDialogButtonBox(&dialog);
    // ActionRole does not close the dialog, so the outcome of the switch can be read in the state
    // label.
    QPushButton* toggle = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    toggle->setObjectName(QStringLiteral("zapnout"));
    buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Captures the widget pointers by value, because the click handler below keeps its own copy of
    // this lambda. Address and port are locked while the board is on, since they are read only
    // when switching on.
    const auto refresh = [=, this] {
        toggle->setText(On() ? QStringLiteral("Vypnout") : QStringLiteral("Zapnout"));
        where->setEnabled(!On());
        port->setEnabled(!On());
        if (On())
            state->setText(QStringLiteral("Tabule běží: %1\nOtevřete tu adresu v prohlížeči "
                                          "na počítači nebo telefonu ve stejné síti.")
                               .arg(Url()));
        else if (!error_.isEmpty())
            state->setText(QStringLiteral("Na portu %1 se tabule spustit nedá: %2")
                               .arg(port->value())
                               .arg(error_));
        else
            state->setText(QStringLiteral("Tabule je vypnutá."));
    };
    connect(toggle, &QPushButton::clicked, &dialog, [=, this] {
        if (On())
            SwitchOff();
        else
            SwitchOn(QHostAddress(where->currentData().toString()),
                     static_cast<quint16>(port->value()));
        refresh();
    });
    refresh();
    dialog.exec();
}

}  // namespace zuzhra
