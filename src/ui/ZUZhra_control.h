#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "commands/reply.h"
#include "console/console.h"
#include "console/display.h"
#include "game/game_state.h"
#include "ui/qt_platform.h"
#include "ui/sound.h"
#include "ui/window_place.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TfOverview;
class TfVis;
namespace zuzhra {
class BoardWeb;
class NameCompleter;
namespace net {
class StationHub;
}
}  // namespace zuzhra

// The console a station's panel enters into, on another computer: the
// presses go there, and the answers come back to the panel's methods for them.
class RemoteConsole {
  public:
    virtual ~RemoteConsole() = default;
    virtual void Send(const zuzhra::PanelCommand& command) = 0;
    // Asks what Ctrl+Z would take back; the question comes back to be asked.
    virtual void AskUndo() = 0;
    // The game master said yes to taking back step `step`.
    virtual void Undo(uint64_t step) = 0;
};

// The game master's control panel: the main window. It builds its controls
// from its tables, and every handler reads its fields and hands them to the
// running game, which owns the GameState and decides everything else.
class TfControl : public QWidget, private zuzhra::Display {
    Q_OBJECT
  private:
    // Before `state` below, which refers into the game.
    zuzhra::QtPlatform& platform_;
    zuzhra::Console console_;

  public:
    // The platform outlives the panel; tests hand it one that answers the
    // boxes and sets the clock.
    explicit TfControl(zuzhra::QtPlatform& platform, QWidget* parent = nullptr);
    ~TfControl() override;

    // The visualization window is created after the panel.
    void AttachVis(TfVis* vis);

    zuzhra::Console& Game() { return console_; }
    // The board in a browser ("Tabule v prohlížeči").
    zuzhra::BoardWeb& WebBoard() { return *boardWeb_; }
    // The second stations of this console, made at the first "Přidat stanici…".
    zuzhra::net::StationHub& Stations();
    zuzhra::GameState& state;
    TfVis* fVis = nullptr;

    // Controls, named and numbered as on the panel the game master knows.
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr;
    QLineEdit *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr,
              *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr,
              *Edit25 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;
    QLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr,
           *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label21 = nullptr,
           *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
           *Label26 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr,
              *GroupBox4 = nullptr, *GroupBox5 = nullptr, *GroupBox6 = nullptr,
              *GroupBox7 = nullptr, *GroupBox8 = nullptr, *GroupBox9 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The start-up sequence; runs once, when the panel is first shown.
    void FormShow();
    // The save at close. Returns false when the panel has to stay open.
    bool FormClose();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Timer1Timer();
    // The context menu's "Vizualizace na projektor": the players' window full
    // screen on the largest screen the panel is not on, and the visualization on.
    void VisToProjector();
    // "Výsledky": the players' window shows the results, or the game again.
    void ToggleResults();
    // "Uložit výsledky": the figures, the picture and the printable page in the game folder.
    void SaveResults();
    // "Přehled" and F2: the game master's overview, made the first time, in
    // front with the keyboard; F2 from the overview hides it again.
    void ShowOverview();
    TfOverview* Overview() const { return overview_.get(); }

    bool AutosaveFailing() const { return console_.Folder().AutosaveFailing(); }
    // The panel's own menu (a right click on its background): taking back
    // the newest change, and stopping the countdown or the hack while they run.
    void FillContextMenu(QMenu& menu);
    void FillRoomMenu(QMenu& menu);
    // "Zpráva pro hráče…": asks for the text and shows it.
    void AskForMessage();

    // This panel is a station of a console on another computer: its presses
    // go to `remote`, it keeps no game of its own and shows no players' window.
    void BecomeStation(RemoteConsole* remote);
    // What the console sends back to a station: a press's boxes, shown here
    // and the wrong field taken to; the question of a take-back; the game as
    // it stands now (its state file), for the names and the tree list; and
    // whether the link holds, which the caption says and the buttons follow.
    void StationAnswered(zuzhra::PanelButton button, const zuzhra::StationAnswer& answer);
    void StationUndoOffer(const std::optional<zuzhra::UndoOffer>& offer);
    void StationGame(const std::string& stateFile);
    void StationLinked(bool linked, const QString& caption);

  signals:
    // Once, after the panel's first paint and before the start-up: the
    // moment to make the players' window (AttachVis).
    void FirstPainted();

  public:
    // What the running game shows on the two windows.
    bool PlayersWindowShown() const override;
    void ShowPlayersWindow() override;
    std::string PlayersWindowPlace() const override;
    void PlacePlayersWindow(const std::string& place) override;
    void SetYieldChart(const zuzhra::LineList& yieldTable) override;
    void ShowBoard(const zuzhra::Board& board) override;
    void InsertLogLine(const std::string& line) override;
    void SetLog(const std::vector<std::string>& newestFirst) override;
    void StrikeLogLine(size_t newestFirst) override;
    void SetCaption(const std::string& caption) override;
    void JournalChanged() override;
    std::string OverviewPlace() const override;
    void PlaceOverview(const std::string& place) override;
    bool ResultsShown() const override;
    void ShowResults(const zuzhra::Results& results) override;
    void HideResults() override;
    zuzhra::MinuteFields TypedMinutes() const override;
    void ShowNotice(const std::string& text) override;
    void PlaySignal(zuzhra::Signal signal) override;
    void ShowMessage(const std::string& text) override;
    void SetBlank(bool blank) override;
    // The room's sounds go to `player` (tests listen there, and play nothing).
    void SetSoundPlayer(zuzhra::SoundOut::Player player) {
        sound_ = zuzhra::SoundOut(std::move(player));
    }
    // In how many milliseconds the tick of its own comes; none when not set.
    std::optional<int> DueTickIn() const;
    // "Zatemnit projektor", from anywhere in the program.
    static constexpr QKeyCombination kBlankKey{Qt::CTRL, Qt::Key_B};
    void SetTypedMinutes(const zuzhra::MinuteFields& fields) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void SetTabOrder();
    static zuzhra::FieldValue Text(const QLineEdit* edit);
    // A button's fields in the order its command counts them, what they hold
    // now, and the one a refusal named taken to.
    std::vector<QWidget*> FieldsOf(zuzhra::PanelButton button) const;
    zuzhra::PanelCommand ReadCommand(zuzhra::PanelButton button) const;
    void GoToWrongField(zuzhra::PanelButton button, std::optional<int> wrong);
    // A button pressed: its command runs on the console, here or over the network.
    void Press(zuzhra::PanelButton button);
    // Before the hidden overview is shown: where it opens, clear of the panel
    // (ArrangeOverview), the panel moved where it makes room.
    void OpenOverviewClear();
    // Takes back the game's newest change, after the game master's yes.
    void TakeBack();
    RemoteConsole* remote_ = nullptr;  // the console, when this panel is a station
    // The names the protect and cancel fields offer, as the game has them now.
    void RefreshNames();

    // A call on the players' window, or nothing before it has been made.
    template <typename... Params, typename... Args>
    void ToVis(void (TfVis::*call)(Params...), Args&&... args);

    std::unique_ptr<zuzhra::BoardWeb> boardWeb_;
    std::unique_ptr<zuzhra::net::StationHub> stations_;
    std::unique_ptr<zuzhra::FrameWatch> frameWatch_;
    std::unique_ptr<TfOverview> overview_;
    QTimer* dueTick_ = nullptr;
    zuzhra::SoundOut sound_;
    void SetDueTick();
    bool overviewRefreshWaits_ = false;
    std::string overviewPlace_;                           // kept for the overview until it is made
    std::vector<zuzhra::NameCompleter*> nameCompleters_;  // owned by their fields
    bool shown_ = false;
    bool painted_ = false;
};
