#include "ui/ZUZhra_control.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console_texts.h"
#include "game/state_file.h"
#include "ui/ZUZhra_vis.h"
#include "ui/board_web.h"
#include "ui/name_completer.h"
#include "ui/overview.h"
#include "ui/program_icon.h"
#include "ui/qt_platform.h"
#include "ui/results_view.h"
#include "ui/station_hub.h"
#include "ui/window_place.h"

using namespace zuzhra;

namespace {

// The panel was laid out for an 11-pixel "MS Sans Serif"; where it is missing
// a plain sans-serif of the same height keeps the captions inside their boxes.
QFont PanelFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TfControl::TfControl(QtPlatform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform), console_(platform_, *this), state(console_.State()) {
    platform_.SetPanel(this);
    boardWeb_ = std::make_unique<BoardWeb>(console_, platform_);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(console_.Caption());
    setFont(PanelFont());
    setFixedSize(1012, 554);
    setWindowIcon(ProgramIcon());
    BuildControls();

    // Ctrl+Z takes back the newest change, as the background's menu does,
    // wherever the keyboard is: a field is told the key is not its own (its
    // typing is still taken back from its own menu).
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, &TfControl::TakeBack);
    // F2 from either window of the game master.
    auto* blank = new QShortcut(kBlankKey, this);
    blank->setContext(Qt::ApplicationShortcut);
    connect(blank, &QShortcut::activated, this, [this] {
        if (!remote_) console_.ToggleBlank();
    });
    // A countdown's end is told within a moment of it, not at the next of
    // the timer's seconds: a tick of its own is set for it.
    dueTick_ = new QTimer(this);
    dueTick_->setSingleShot(true);
    dueTick_->setTimerType(Qt::PreciseTimer);
    connect(dueTick_, &QTimer::timeout, this, &TfControl::Timer1Timer);
    auto* overview = new QShortcut(QKeySequence(Qt::Key_F2), this);
    overview->setContext(Qt::ApplicationShortcut);
    connect(overview, &QShortcut::activated, this, &TfControl::ShowOverview);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    Memo1->installEventFilter(this);

    // The protect and cancel fields offer the names of the services.
    for (QLineEdit* field : {Edit19, Edit20}) {
        auto* names = new NameCompleter(field);
        field->setCompleter(names);
        nameCompleters_.push_back(names);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfControl::Timer1Timer);
    Timer1->start();
}

// ---------------------------------------------------------------- start-up and close

void TfControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Centred with its frame, which a window manager tells only once the
    // panel is on screen, with no event when the panel's place stays: so
    // centred now with what is known, and again whenever the frame told
    // changes while the watch looks. A busy window manager can tell a frame
    // in passing (the panel not yet inside it) before its own.
    const auto centre = [this](const QMargins& frame) {
        const QScreen* screen = this->screen();
        if (!screen || !windowHandle()) return;
        const QSize outer = size().grownBy(frame);
        const QRect available = screen->availableGeometry();
        const QPoint topLeft(available.left() + (available.width() - outer.width()) / 2,
                             available.top() + (available.height() - outer.height()) / 2);
        setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), size()));
    };
    centre(FrameOf(*this));
    frameWatch_ = std::make_unique<zuzhra::FrameWatch>(
        [this, centre, centredWith = QMargins()](bool lastLook) mutable {
            const QMargins frame = FrameOf(*this);
            if (!frame.isNull() && frame != centredWith) {
                centredWith = frame;
                centre(frame);
            }
            return lastLook;
        });
    frameWatch_->Start();
    Button1->setFocus();  // the first control in the keyboard's order
}

// The start-up waits until the panel has been painted, so that an error box
// of the start-up stands in front of a panel the game master can see; the
// players' window is made only then.
void TfControl::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, this, [this] {
        emit FirstPainted();
        FormShow();
    });
}

void TfControl::FormShow() {
    if (remote_) return;  // a station's game is the console's
    console_.StartUp();
    RefreshNames();
}

void TfControl::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

bool TfControl::FormClose() {
    return remote_ || console_.Close();
}

bool TfControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillContextMenu(menu);
    menu.exec(event->globalPos());
}

void TfControl::FillContextMenu(QMenu& menu) {
    if (remote_) {
        // What the console would take back is asked of it, and asked here.
        QAction* undo = menu.addAction(QStringLiteral("Vrátit poslední změnu hry (Ctrl+Z)"));
        undo->setEnabled(Button2->isEnabled());
        connect(undo, &QAction::triggered, this, &TfControl::TakeBack);
        return;
    }
    QAction* undo = menu.addAction(console_.CanUndo()
                                       ? FromCp1250(texts::UndoMenuItem(console_.UndoDescription()))
                                       : QStringLiteral("Není co vrátit"));
    undo->setEnabled(console_.CanUndo());
    connect(undo, &QAction::triggered, this, &TfControl::TakeBack);
    // Offered only while there is something to stop.
    if (state.PeriodEnd != 0.0)
        connect(menu.addAction(QStringLiteral("Zastavit odpočet")), &QAction::triggered, this,
                [this] { console_.StopCountdown(); });
    if (state.HackTime != 0.0)
        connect(menu.addAction(QStringLiteral("Zrušit hack")), &QAction::triggered, this,
                [this] { console_.CallOffHack(); });
    QAction* overview = menu.addAction(QStringLiteral("Přehled"));
    overview->setShortcut(QKeySequence(Qt::Key_F2));
    connect(overview, &QAction::triggered, this, &TfControl::ShowOverview);
    QAction* projector = menu.addAction(QStringLiteral("Vizualizace na projektor"));
    // Only where there is a screen besides the panel's to put it on.
    projector->setEnabled(fVis && QGuiApplication::screens().size() > 1);
    connect(projector, &QAction::triggered, this, &TfControl::VisToProjector);
    QAction* results = menu.addAction(QStringLiteral("Výsledky"));
    results->setCheckable(true);
    results->setChecked(ResultsShown());
    connect(results, &QAction::triggered, this, &TfControl::ToggleResults);
    connect(menu.addAction(QStringLiteral("Uložit výsledky")), &QAction::triggered, this,
            &TfControl::SaveResults);
    menu.addSeparator();
    boardWeb_->FillMenu(menu, this, fVis);
    Stations().FillMenu(menu, this, boardWeb_->Server());
    FillRoomMenu(menu);
}

// What the game master tells the room through the players' window.
void TfControl::FillRoomMenu(QMenu& menu) {
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Zpráva pro hráče…")), &QAction::triggered, this,
            &TfControl::AskForMessage);
    QAction* hide = menu.addAction(QStringLiteral("Skrýt zprávu"));
    hide->setEnabled(!console_.Message().empty());
    connect(hide, &QAction::triggered, this, [this] { console_.HideMessage(); });
    QAction* blank = menu.addAction(QStringLiteral("Zatemnit projektor"));
    blank->setCheckable(true);
    blank->setChecked(console_.Blanked());
    blank->setShortcut(kBlankKey);
    connect(blank, &QAction::triggered, this, [this] { console_.ToggleBlank(); });
    QAction* sound = menu.addAction(QStringLiteral("Zvuk"));
    sound->setCheckable(true);
    sound->setChecked(console_.SoundOn());
    connect(sound, &QAction::triggered, this, [this] { console_.ToggleSound(); });
}

void TfControl::AskForMessage() {
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(
        this, QStringLiteral("Zpráva pro hráče"),
        QStringLiteral("Text, který se ukáže velkým písmem na obrazovce hráčů:"),
        FromCp1250(console_.Message()), &ok);
    if (!ok || text.trimmed().isEmpty()) return;
    // The message is shown as typed; characters without a code become '?'.
    console_.ShowMessage(ToCp1250(text));
}

void TfControl::ToggleResults() {
    console_.ToggleResults();
}

void TfControl::SaveResults() {
    const Results results = console_.GameResults();
    const QByteArray png = ResultsPng(results), pdf = ResultsPdf(results);
    console_.SaveResults(png.toStdString(), pdf.toStdString(),
                         ToCp1250(QDir::toNativeSeparators(QDir::currentPath())));
}

TfControl::~TfControl() = default;

void TfControl::ShowOverview() {
    if (!overview_) {
        overview_ = std::make_unique<TfOverview>(console_);
        // The panel's frame is the one the overview will get; where no place
        // was kept, it opens where it stands clear of the panel.
        if (!overviewPlace_.empty())
            overview_->SetPlace(QString::fromStdString(overviewPlace_), zuzhra::FrameOf(*this));
        connect(overview_.get(), &TfOverview::ServiceChosen, this,
                [this](const QString& name, bool cancel) {
                    QLineEdit* field = cancel ? Edit20 : Edit19;
                    field->setText(name);
                    activateWindow();
                    raise();
                    field->setFocus(Qt::OtherFocusReason);
                });
        // The panel's own field that had the keyboard gets it back.
        connect(overview_.get(), &TfOverview::KeyboardBack, this, [this] {
            activateWindow();
            raise();
        });
    }
    const bool hidden = !overview_->isVisible() || overview_->isMinimized();
    if (!hidden && overview_->isActiveWindow()) {
        // F2 from the overview puts it away, with its tab, filter and place,
        // until the next F2: on a screen too small for both windows side by
        // side, one key shows and hides it.
        overview_->hide();
        activateWindow();
        return;
    }
    if (hidden) OpenOverviewClear();
    if (overview_->isMinimized())
        overview_->setWindowState(overview_->windowState() & ~Qt::WindowMinimized);
    overview_->show();
    overview_->raise();
    overview_->activateWindow();
}

zuzhra::MinuteFields TfControl::TypedMinutes() const {
    return {ToCp1250(Edit17->text()), ToCp1250(Edit18->text())};
}

void TfControl::SetTypedMinutes(const zuzhra::MinuteFields& fields) {
    Edit17->setText(FromCp1250(fields.countdown));
    Edit18->setText(FromCp1250(fields.hack));
}

void TfControl::OpenOverviewClear() {
    const QMargins panelFrame = FrameOf(*this);
    // A new overview is framed as the panel is, until the window manager tells.
    QMargins frame = FrameOf(*overview_);
    if (frame.isNull()) frame = panelFrame;
    // Where it stood before it was hidden, or where the last run left it; a
    // new one has no place of its own yet.
    const QRect wanted = overview_->testAttribute(Qt::WA_Moved)
                             ? overview_->geometry().marginsAdded(frame)
                             : QRect();
    const QRect panel = OuterOf(*this);
    const OverviewPlaces places = ArrangeOverview(panel, wanted, screen()->availableGeometry());
    if (places.panel != panel) {
        // The panel has made room: no more centring it on the screen.
        if (frameWatch_) frameWatch_->Stop();
        setGeometry(
            QRect(places.panel.topLeft() + QPoint(panelFrame.left(), panelFrame.top()), size()));
    }
    if (places.overview != wanted) overview_->OpenAt(places.overview, frame);
}

std::string TfControl::OverviewPlace() const {
    return overview_ ? overview_->Place().toStdString() : overviewPlace_;
}

void TfControl::PlaceOverview(const std::string& place) {
    overviewPlace_ = place;
    if (overview_) overview_->SetPlace(QString::fromStdString(place), zuzhra::FrameOf(*this));
}

// Several rows may come of one action (a period's end and the hack in it):
// the overview is filled once, when the action is over.
void TfControl::JournalChanged() {
    boardWeb_->Changed();
    if (!overview_ || !overview_->isVisible() || overviewRefreshWaits_) return;
    overviewRefreshWaits_ = true;
    QTimer::singleShot(0, this, [this] {
        overviewRefreshWaits_ = false;
        if (overview_) overview_->Refresh();
    });
}

void TfControl::VisToProjector() {
    if (!fVis) return;
    fVis->ToProjector();
    Button1Click();
}

// ---------------------------------------------------------------- handlers

FieldValue TfControl::Text(const QLineEdit* edit) {
    return ReadField(edit->text());
}

// Each button's fields, in the order its command's Field enum counts them.
std::vector<QWidget*> TfControl::FieldsOf(PanelButton button) const {
    // Only an unselected category is wrong; the keyboard then lands where Tab would.
    QWidget* category = RadioGroup1Items->checkedButton();
    if (!category) category = RadioGroup1Items->button(0);
    switch (button) {
        case PanelButton::Register:
            return {Edit1, Edit2};
        case PanelButton::Found:
            return {Edit3, category, Edit21, Edit5, Edit6,  Edit4,
                    Edit7, Edit8,    Edit22, Edit9, Edit10, Edit23};
        case PanelButton::Send:
            return {Edit11, Edit12, Edit13};
        case PanelButton::Sell:
            return {Edit14, Edit15, Edit16};
        case PanelButton::Countdown:
            return {Edit17};
        case PanelButton::Hack:
            return {Edit18};
        case PanelButton::Protect:
            return {Edit19};
        case PanelButton::Cancel:
            return {Edit20};
        case PanelButton::Buy:
            return {Edit24, Edit25};
        default:
            return {};
    }
}

PanelCommand TfControl::ReadCommand(PanelButton button) const {
    PanelCommand command{button, {}};
    for (QWidget* field : FieldsOf(button)) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(field))
            command.fields.push_back(Text(edit));
        else  // the founding's category: its number, none when nothing is selected
            command.fields.push_back(RadioGroup1Items->checkedId() >= 0
                                         ? std::to_string(RadioGroup1Items->checkedId() + 1)
                                         : std::string());
    }
    return command;
}

// After a command's box: the field it found wrong takes the keyboard, its
// text selected, so the game master types the correction straight over it.
void TfControl::GoToWrongField(PanelButton button, std::optional<int> wrong) {
    const std::vector<QWidget*> fields = FieldsOf(button);
    if (!wrong || *wrong < 0 || *wrong >= static_cast<int>(fields.size())) return;
    QWidget* field = fields[static_cast<size_t>(*wrong)];
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

void TfControl::Press(PanelButton button) {
    const PanelCommand command = ReadCommand(button);
    if (remote_) {
        // The console answers later, with the boxes to show here.
        remote_->Send(command);
        return;
    }
    const std::optional<int> wrong = console_.Run(command);
    RefreshNames();
    GoToWrongField(button, wrong);
}

void TfControl::TakeBack() {
    if (remote_) {
        remote_->AskUndo();
        return;
    }
    console_.Undo();
    RefreshNames();
}

// After every action that can found or cancel a service; the timer's tick
// catches whatever else changed the game (a start-up, a take-back from
// elsewhere), and one that changed no name costs a comparison.
void TfControl::RefreshNames() {
    const std::vector<std::string> names = ServiceNames(state);
    for (NameCompleter* completer : nameCompleters_) completer->SetNames(names);
}

void TfControl::Button1Click() {
    Press(PanelButton::ShowPlayers);
}
void TfControl::Button2Click() {
    Press(PanelButton::Register);
}
void TfControl::Button3Click() {
    Press(PanelButton::Found);
}
void TfControl::Button4Click() {
    Press(PanelButton::Send);
}
void TfControl::Button5Click() {
    Press(PanelButton::Sell);
}
void TfControl::Button6Click() {
    Press(PanelButton::NextPeriod);
}
void TfControl::Button7Click() {
    Press(PanelButton::Countdown);
}
void TfControl::Button8Click() {
    Press(PanelButton::Hack);
}
void TfControl::Button9Click() {
    Press(PanelButton::Protect);
}
void TfControl::Button10Click() {
    Press(PanelButton::Backup);
}
void TfControl::Button11Click() {
    Press(PanelButton::Cancel);
}
void TfControl::Button12Click() {
    Press(PanelButton::Buy);
}

void TfControl::Timer1Timer() {
    if (remote_) return;  // the console's clock runs the game
    console_.Tick(Text(Edit17).bytes);
    boardWeb_->Changed();
    RefreshNames();
    SetDueTick();
}

// The next moment a clock falls due, if it comes before the timer's next
// second; a few milliseconds after it, so that the tick finds it due.
void TfControl::SetDueTick() {
    const double now = platform_.Now();
    double due = 0.0;
    for (const double moment : {state.PeriodEnd, state.HackTime})
        if (moment > now && (due == 0.0 || moment < due)) due = moment;
    const double ms = (due - now) * 86400000.0;
    if (due == 0.0 || ms >= Timer1->interval()) return;
    dueTick_->start(static_cast<int>(ms) + 5);
}

std::optional<int> TfControl::DueTickIn() const {
    if (!dueTick_->isActive()) return std::nullopt;
    return dueTick_->remainingTime();
}

void TfControl::ShowNotice(const std::string& text) {
    ToVis(&TfVis::ShowNotice, text);
}

void TfControl::PlaySignal(zuzhra::Signal signal) {
    sound_.Play(signal);
}

void TfControl::ShowMessage(const std::string& text) {
    ToVis(&TfVis::SetMessage, text);
    boardWeb_->Changed();
}

void TfControl::SetBlank(bool blank) {
    ToVis(&TfVis::SetBlank, blank);
    boardWeb_->Changed();
}

// ---------------------------------------------------------------- the two windows

void TfControl::AttachVis(TfVis* vis) {
    fVis = vis;
    if (fVis) fVis->SetPanel(this);
}

// Every call for the players' window goes to it once it has been made; the
// panel's tree list and caption are the panel's own.
template <typename... Params, typename... Args>
void TfControl::ToVis(void (TfVis::*call)(Params...), Args&&... args) {
    if (fVis) (fVis->*call)(std::forward<Args>(args)...);
}

bool TfControl::PlayersWindowShown() const {
    return fVis && fVis->isVisible();
}

void TfControl::ShowPlayersWindow() {
    ToVis(&TfVis::ShowInFront);
}

std::string TfControl::PlayersWindowPlace() const {
    return fVis ? fVis->Place().toStdString() : std::string();
}

void TfControl::PlacePlayersWindow(const std::string& place) {
    ToVis(&TfVis::SetPlace, QString::fromStdString(place));
}

void TfControl::SetYieldChart(const LineList& yieldTable) {
    ToVis(&TfVis::SetYieldChart, yieldTable);
}

void TfControl::ShowBoard(const Board& board) {
    ToVis(&TfVis::ShowBoard, board);
    boardWeb_->BoardShown(board);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(board.treeLines.size()));
    for (const std::string& line : board.treeLines) lines << FromCp1250(line);
    // Refilled only when it changed, so the list the game master is reading
    // does not jump back to its top every second.
    const QString treeList = lines.join(QLatin1Char('\n'));
    if (Memo1->toPlainText() != treeList) Memo1->setPlainText(treeList);
}

void TfControl::InsertLogLine(const std::string& line) {
    ToVis(&TfVis::InsertLogLine, line);
    boardWeb_->Changed();
}

void TfControl::SetLog(const std::vector<std::string>& newestFirst) {
    ToVis(&TfVis::SetLog, newestFirst);
    boardWeb_->Changed();
}

void TfControl::StrikeLogLine(size_t newestFirst) {
    ToVis(&TfVis::StrikeLogLine, newestFirst);
    boardWeb_->Changed();
}

bool TfControl::ResultsShown() const {
    return fVis && fVis->ResultsShown();
}

void TfControl::ShowResults(const Results& results) {
    ToVis(&TfVis::ShowResults, results);
}

void TfControl::HideResults() {
    ToVis(&TfVis::HideResults);
}

// ---------------------------------------------------------------- a station's panel

zuzhra::net::StationHub& TfControl::Stations() {
    if (!stations_) stations_ = std::make_unique<zuzhra::net::StationHub>(console_, platform_);
    return *stations_;
}

void TfControl::BecomeStation(RemoteConsole* remote) {
    remote_ = remote;
    StationLinked(false, QStringLiteral("ZUZhra – stanice: připojuji se ke konzoli…"));
}

void TfControl::StationAnswered(PanelButton button, const StationAnswer& answer) {
    for (const StationBox& box : answer.boxes) platform_.ShowBox(box.kind, box.text);
    GoToWrongField(button, answer.wrongField);
}

void TfControl::StationUndoOffer(const std::optional<UndoOffer>& offer) {
    if (!offer) {
        platform_.ShowBox(BoxKind::Message, ToCp1250(QStringLiteral("Není co vrátit.")));
        return;
    }
    if (platform_.Ask(offer->question)) remote_->Undo(offer->step);
}

void TfControl::StationGame(const std::string& stateFile) {
    GameState game;
    try {
        LoadStateFile(game, stateFile);
    } catch (const std::exception&) {
        return;  // the console sends only what it saved; the next one will do
    }
    ClearOutOfRange(game);
    CopyFileMembers(state, game);
    const zuzhra::Board board = zuzhra::Evaluate(state, platform_.Now(), false);
    QStringList lines;
    for (const std::string& line : board.treeLines) lines << FromCp1250(line);
    const QString treeList = lines.join(QLatin1Char('\n'));
    if (Memo1->toPlainText() != treeList) Memo1->setPlainText(treeList);
    RefreshNames();
}

// Cut off, the buttons wait and the fields keep what was typed, to be sent
// once the link is back.
void TfControl::StationLinked(bool linked, const QString& caption) {
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6, Button7,
                                Button8, Button9, Button10, Button11, Button12})
        button->setEnabled(linked);
    if (windowTitle() != caption) setWindowTitle(caption);
}

void TfControl::SetCaption(const std::string& caption) {
    if (remote_) return;  // a station's caption tells of its link
    const QString text = FromCp1250(caption);
    if (windowTitle() != text) setWindowTitle(text);
}
