#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/entered.h"
#include "commands/field_value.h"
#include "commands/reply.h"
#include "console/display.h"
#include "console/game_folder.h"
#include "console/history.h"
#include "console/journal.h"
#include "console/panel_command.h"
#include "console/platform.h"
#include "game/game_state.h"

namespace zuzhra {

// A box's text as it is shown: a quoted text and every line cut to what a box
// on a screen can hold, ending in "…".
std::string FitForBox(const std::string& text);

// A box a station's command would have opened: it opens on that station.
struct StationBox {
    BoxKind kind;
    std::string text;  // Windows-1250, fitted for a box
    bool operator==(const StationBox&) const = default;
};
// What a station's command did, as the station shows it.
struct StationAnswer {
    std::vector<StationBox> boxes;
    std::optional<int> wrongField;  // the field to correct, as on the panel
};
// Who sent a command: the station's name, which the journal keeps, and the
// id the station gave the command, unique over the game.
struct StationOrigin {
    std::string station;
    std::string command;
};
// What a take-back asked on a station would take back.
struct UndoOffer {
    uint64_t step;
    std::string question;  // Windows-1250, fitted for a box
};

// The running game: the one GameState and everything that happens to it
// between the operator's entries and the files. The panel reads its fields
// and calls one of the operations below; each runs as a handler does: an
// error ends it in the error box, and the game is autosaved before any box
// and after it.
class Console {
  public:
    Console(Platform& platform, Display& display);

    GameState& State() { return state_; }
    const GameState& State() const { return state_; }

    // The start-up sequence, once: the input lists, the reset, the saved game.
    void StartUp();
    // The save at close. False when the panel has to stay open: the save failed,
    // or nothing could be saved and the game master chose not to lose the game.
    bool Close();

    // An operator command over the fields it has read: its box, then its
    // change that waits for the box, then its event-log line. Returns the
    // command's field that its rejection or conversion error named, if any.
    // `what` names the command in the journal when it is refused, and the
    // journal's row keeps the players, trees and names `entered` holds.
    std::optional<int> RunCommand(const std::function<Reply(GameState&)>& command,
                                  const std::string& what = {}, const Entered& entered = {});
    // A press of a panel button: its command, or the operation below it.
    // Returns the field to correct, if any.
    std::optional<int> Run(const PanelCommand& command);
    // A station's press, carried out as the panel's is, its rows in the
    // journal under the station's name; the boxes are handed back for the
    // station to show, and the console goes on at once: a change that waits
    // for its box is made as soon as the box is handed over. A command
    // repeated under the same id changes nothing again and gets its first
    // answer.
    StationAnswer RunForStation(const PanelCommand& command, const StationOrigin& origin);
    // A take-back from a station: the question names the change and who made
    // it, and the yes takes back that step only if it is still the newest.
    std::optional<UndoOffer> UndoOfferNow() const;
    StationAnswer UndoForStation(uint64_t step, const StationOrigin& origin);
    // An operation or its box is under way: a station's command waits.
    bool Busy() const { return handling_ > 0 || (laterBox_ && laterBox_->open); }
    // StartCountdown is false when nothing started (the minutes did not
    // convert, or were not above 0), and the game master has been told.
    void ShowPlayersWindow();                        // Spustit vizualizaci
    void NextPeriod();                               // Další období
    bool StartCountdown(const FieldValue& minutes);  // Odpočet: Spustit
    void ArmHack(const FieldValue& minutes);         // Hacknout
    void SaveBackup();                               // Uložit zálohu
    // The panel's menu: each stops its clock when it runs, says so in the
    // event log, and can be taken back, which puts the clock back.
    void StopCountdown();  // Zastavit odpočet
    void CallOffHack();    // Zrušit hack
    // The one-second timer; `countdownMinutes` starts the next countdown
    // when this tick ends a period. The field is read at every tick, not
    // entered for a command: a character in it without a code is its '?',
    // which fails the conversion when a period ends.
    void Tick(const std::string& countdownMinutes);
    // Takes back the newest action of this run that changed the game, once
    // the game master has said yes to the question that names it.
    void Undo();
    bool CanUndo() const { return !history_.Empty(); }
    // What Undo would take back, in Windows-1250; empty when nothing.
    std::string UndoDescription() const;

    // The ranking and every player's money over the ended periods, as the
    // game stands now.
    Results GameResults() const;
    // The room: "Zpráva pro hráče…" shows a text large on the players' window
    // until "Skrýt zprávu"; "Zatemnit projektor" darkens it but for the
    // countdown, or lights it again; "Zvuk" turns the room's signals on or
    // off. All kept with the game across a restart; the first two in the journal.
    void ShowMessage(const std::string& text);
    void HideMessage();
    void ToggleBlank();
    void ToggleSound();
    const std::string& Message() const { return message_; }
    // The players' event log as their window shows it, newest first, and
    // beside it the lines struck through as taken back.
    const std::vector<std::string>& Log() const { return log_; }
    const std::vector<bool>& LogStruck() const { return logStruck_; }
    bool Blanked() const { return blank_; }
    bool SoundOn() const { return soundOn_; }

    // Výsledky: the players' window shows the results, or the game again.
    void ToggleResults();
    // Uložit výsledky: the figures as a spreadsheet beside the results screen
    // as a picture and as a printable page (their bytes made by the window),
    // all in the game folder, named to the game master as `folder`.
    void SaveResults(const std::string& png, const std::string& pdf, const std::string& folder);

    // The game folder's files as this run keeps them.
    const GameFolder& Folder() const { return folder_; }
    // The panel's caption as it should read now, in Windows-1250.
    std::string Caption() const;
    // Every action of the game, of this run and of the runs before it.
    const Journal& GameJournal() const { return journal_; }

  private:
    // The frame of every operation: an error ends the step in the error box,
    // and the game is autosaved before the box and after the step.
    void Handle(const std::function<void()>& step);
    // Every box of an operation opens through here: on the panel, or handed
    // to the station whose command runs.
    void Box(BoxKind kind, const std::string& text);
    void TakeBackNewest();
    std::optional<StationAnswer> AnswerGiven(const std::string& command) const;
    void Remember(const std::string& command, const StationAnswer& answer);
    // While it lives, the rows and boxes are those of a station's command.
    class From {
      public:
        From(Console& console, const StationOrigin& origin, std::vector<StationBox>& boxes);
        ~From();
        From(const From&) = delete;
        From& operator=(const From&) = delete;

      private:
        Console& console_;
        struct Sender {
            std::string station;
            std::string command;
            std::vector<StationBox>* boxes = nullptr;
        } saved_;
        friend class Console;
    };
    void FormShow();
    // The game saved at close; false when the panel has to stay open.
    bool SaveGameAtClose();
    // What of the journal and the periods' money waits, written or kept
    // beside the game, or given up, as the game master chooses.
    bool KeepWaitingRecords();
    void LoadGame();
    void AutosaveIfChanged();
    void UpdateCaption();
    void Evaluate(bool payout);
    void WriteTreeList(const std::string& text);
    void EndPeriod(std::exception_ptr& firstError);
    void StopClock(double GameState::*clock, UndoHistory::Clock which, std::string_view what);
    // The minutes of a countdown or hack field, converted once for both the
    // moment and the check that they are more than none.
    static double Minutes(const FieldValue& minutes);
    double MomentAfter(double minutes);
    // A copy of the game in the history folder, before a period ends or a hack strikes.
    void KeepHistoryCopy();
    // Every player's money at the end of the period just paid, kept in the folder.
    void RecordPeriodMoney(int period);
    // A line on top of the players' event log, kept for a restart too.
    // Returns the line's number in this run, by which it is struck later.
    uint64_t InsertLog(const std::string& line);
    // The log's line of number `line` struck through, if it is still kept.
    void StrikeLog(uint64_t line);
    // The log's line of an action, told to the action's step of the history.
    void InsertActionLog(uint64_t step, const std::string& line);
    // Puts back the log, the countdown, the hack and the players' window of
    // the run that last saved this very game.
    void RestoreRunRecord();
    // A notice over the players' lists, with its signal when sound is on.
    void Announce(const std::string& notice, Signal signal);
    void ShowMessageText(const std::string& text);
    void SetBlank(bool blank);
    void AppendOwedRows();
    RunRecord RunRecordNow() const;
    void SaveRunRecord();
    // What the folder has to tell: the caption now, the box once the event is over.
    void Tell(const std::optional<Notice>& notice);
    void ShowLater(BoxKind kind, const std::string& text);
    void RunCommandStep(const std::function<Reply(GameState&)>& command, const std::string& what,
                        std::optional<int>& wrongField);
    // A step the game master can take back: the game before the action in
    // the history, and the journal's row of what the action did since then,
    // the row that taking the step back marks. Made together, always.
    // Returns the step's number in the history.
    uint64_t RecordAction(GameState before, const std::string& what,
                          UndoHistory::Clock putBack = UndoHistory::Clock::None);
    // The journal's row of an action and of what it did since `before`.
    JournalRow ActionRow(std::string action, const GameState& before) const;
    // The row of an action that leaves nothing to take back (a clock started).
    void Journalize(std::string action, const GameState& before);
    // The row of a refused action, with what was entered for the command that runs.
    void JournalizeRefusal(std::string action, std::string reason);
    void JournalWritten();

    Platform& platform_;
    Display& display_;
    GameFolder folder_;
    GameState state_;
    UndoHistory history_;
    // The ended periods' money, oldest first; rows of periods taken back go.
    std::vector<PeriodMoney> periodMoney_;
    Journal journal_{platform_, kJournalFileName, kJournalBadCopyFileName, kJournalBesideFileName};
    bool journalFailing_ = false;
    // Before the caption, which tells of them. The minutes of the countdown
    // running now, which a roll-over compares with the field's; 0 when not known.
    double periodMinutes_ = 0.0;
    std::string message_;  // the game master's message on the players' window
    bool blank_ = false;
    bool soundOn_ = true;
    Entered entering_;   // what was typed for the command that runs now
    From::Sender from_;  // the station whose command runs now; none for the panel's
    int handling_ = 0;   // operations under way, one inside another's box
    // The answers of this run's last station commands, by the commands' ids.
    static constexpr size_t kAnswersKept = 1000;
    std::deque<std::pair<std::string, StationAnswer>> answers_;
    // Rows a crash kept from the journal, left in the run record of the game
    // loaded; the start-up appends them.
    std::string owedRows_;
    bool endingPeriod_ = false;             // the passes of an end of period are undone with it
    std::vector<uint64_t> periodEndLines_;  // ... and so are the log lines they put
    // Newest first, as the players see it: the lines they can see, fitted.
    std::vector<std::string> log_;
    std::vector<bool> logStruck_ = std::vector<bool>(1);  // beside log_: taken back
    uint64_t logLines_ = 0;  // the lines this run put on top of the log
    uint64_t logVersion_ = 0;
    bool startedUp_ = false;
    struct LaterBox {
        BoxKind kind;
        std::string text;
        bool open;
    };
    std::optional<LaterBox> laterBox_;  // the box that waits for its event to end, or is open
    std::string caption_;
    // Tasks left for later hold it weakly: a console gone meanwhile is not touched.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zuzhra
