#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commands/reply.h"
#include "console/display.h"
#include "console/history.h"
#include "console/platform.h"
#include "console/run_file.h"
#include "game/game_state.h"

namespace zuzhra {

inline constexpr char kStateFileName[] = "zuzhra.dat";
// The exact copy of a damaged state file; later ones are numbered from 2.
inline constexpr char kBadCopyFileName[] = "zuzhra.dat.bad";
// Where the work of a run goes that may not replace the operator's zuzhra.dat;
// numbered from 2 when an earlier run's is there.
inline constexpr char kNewStateFileName[] = "zuzhra.dat.new";
inline constexpr char kBackupFileName[] = "backup.dat";
inline constexpr char kTreeListFileName[] = "curtrees.txt";
inline constexpr char kIpListFileName[] = "ipcka.txt";
inline constexpr char kYieldFileName[] = "vynosy.txt";
// Every file the console writes.
inline constexpr const char* kWrittenFileNames[] = {kStateFileName,    kBadCopyFileName,
                                                    kNewStateFileName, kBackupFileName,
                                                    kTreeListFileName, kRunFileName};
// Held by the console that plays the game in this folder.
inline constexpr char kLockFileName[] = "zuzhra.lock";

// A box's text as it is shown: a quoted text and every line cut to what a box
// on a screen can hold, ending in "…".
std::string FitForBox(const std::string& text);

// The running game: the one GameState and everything that happens to it
// between the operator's entries and the files. The panel reads its fields
// and calls one of the operations below; each runs as a handler does: an
// error ends it in the error box, and the game is autosaved after it.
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
    std::optional<int> RunCommand(const std::function<Reply(GameState&)>& command);
    // StartCountdown is false when nothing started (the minutes did not
    // convert, or were not above 0), and the game master has been told.
    void ShowPlayersWindow();                         // Spustit vizualizaci
    void NextPeriod();                                // Další období
    bool StartCountdown(const std::string& minutes);  // Odpočet: Spustit
    void ArmHack(const std::string& minutes);         // Hacknout
    void SaveBackup();                                // Uložit zálohu
    // The one-second timer; `countdownMinutes` starts the next countdown
    // when this tick ends a period.
    void Tick(const std::string& countdownMinutes);
    // Takes back the newest action of this run that changed the game, once
    // the game master has said yes to the question that names it.
    void Undo();
    bool CanUndo() const { return !history_.Empty(); }
    // What Undo would take back, in Windows-1250; empty when nothing.
    std::string UndoDescription() const;

    // Whether this run may write the state file: not after a start-up that
    // stopped before the reset, nor while a damaged file has no copy yet.
    bool MayWriteStateFile() const;
    // Where the autosave writes: the state file, the file beside it, or
    // nothing (nullptr) after a start-up that stopped before the reset.
    const char* SaveFileName() const;
    bool AutosaveFailing() const { return autosaveFailing_; }
    bool TreeListFailing() const { return treeListFailing_; }
    // Where the exact copy of a damaged state file goes (or went).
    const std::string& BadCopyName() const { return badCopyName_; }
    // Where the game goes while the state file may not be replaced.
    const std::string& BesideFileName() const { return besideName_; }
    // The panel's caption as it should read now, in Windows-1250.
    std::string Caption() const;

  private:
    void Run(const std::function<void()>& step);
    void FormShow();
    void LoadGame(const std::string& name);
    bool KeepBadCopy();
    std::string FreeName(const std::string& first);
    void SaveGame(const std::string& name);
    void Saved(const std::string& name, uint64_t fingerprint);
    std::optional<GameState>& LastWritten(const std::string& name);
    void AutosaveIfChanged();
    void UpdateCaption();
    void Evaluate(bool payout);
    void WriteTreeList(const std::string& text);
    void EndPeriod(std::exception_ptr& firstError);
    double MomentAfter(const std::string& minutes);
    // A copy of the game in the history folder, before a period ends or a hack strikes.
    void KeepHistoryCopy();
    // A line on top of the players' event log, kept for a restart too.
    void InsertLog(const std::string& line);
    // Puts back the log, the countdown, the hack and the players' window of
    // the run that last saved this very game.
    void RestoreRun();
    void SaveRunIfChanged();
    void ShowLater(BoxKind kind, const std::string& text);

    Platform& platform_;
    Display& display_;
    GameState state_;
    UndoHistory history_;
    bool endingPeriod_ = false;     // the passes of an end of period are undone with it
    std::vector<std::string> log_;  // newest first, as the players see it
    uint64_t logVersion_ = 0;
    uint64_t savedGame_ = 0;  // fingerprint of the text last written to the state file
    // The fingerprint of a state file that loaded without a fault.
    std::optional<uint64_t> cleanLoad_;
    // What the run file last written holds: game, countdown, hack, window
    // shown, log version, window place.
    std::optional<std::tuple<uint64_t, double, double, bool, uint64_t, std::string>> lastRun_;

    bool startedUp_ = false;
    bool resetDone_ = false;                      // the start-up reached ResetGame
    bool stateUnreadable_ = false;                // the state file exists but could not be read
    std::optional<std::string> pendingBadCopy_;   // bytes of a damaged file not yet copied
    std::string badCopyName_ = kBadCopyFileName;  // where they go
    std::string besideName_ = kNewStateFileName;  // where this run's game goes instead
    std::optional<GameState> saved_;              // the game last written to the state file
    std::optional<GameState> savedBeside_;        // ... and to the file beside it
    std::string stoppedAt_;                       // the input list the start-up could not read
    bool autosaveFailing_ = false;
    std::optional<std::string> treeListWritten_;  // the tree list last written whole
    bool treeListFailing_ = false;
    bool timerBoxOpen_ = false;
    std::string caption_;
    // Tasks left for later hold it weakly: a console gone meanwhile is not touched.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zuzhra
