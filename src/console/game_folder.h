#pragma once

// The game folder as the running game keeps it: which files it holds and
// under what names, how later copies are numbered, what this run may write
// and where its work goes, what was last written, and what the panel's
// caption has to say about it. The game's flow (the start-up order, the
// commands, the clock, undo) is the console's; this is its bookkeeping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/results.h"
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
inline constexpr char kRunFileName[] = "zuzhra.run";
// The game master's journal, a spreadsheet of every action, appended to.
inline constexpr char kJournalFileName[] = "denik.csv";
// A journal that could not be read whole, kept as it was; later ones are
// numbered from 2.
inline constexpr char kJournalBadCopyFileName[] = "denik.csv.bad";
// Rows of the journal a close could not write to it, for the next start to append.
inline constexpr char kJournalBesideFileName[] = "denik-neulozeno.csv";
// The copies of the game kept before each end of a period and each hack.
inline constexpr char kHistoryFolderName[] = "historie";
// Held by the console that plays the game in this folder.
inline constexpr char kLockFileName[] = "zuzhra.lock";
// Every player's money at the end of each period, for the results' chart.
inline constexpr char kPeriodMoneyFileName[] = "obdobi.csv";
// The record as it was when it could not be read whole; numbered from 2.
inline constexpr char kPeriodMoneyBadCopyFileName[] = "obdobi.csv.bad";
// The record a close could not write, for the next start to take in.
inline constexpr char kPeriodMoneyBesideFileName[] = "obdobi-neulozeno.csv";
// What "Uložit výsledky" writes: the figures, and the screen as a picture and
// as a printable page.
inline constexpr char kResultsCsvFileName[] = "vysledky.csv";
inline constexpr char kResultsPngFileName[] = "vysledky.png";
inline constexpr char kResultsPdfFileName[] = "vysledky.pdf";

// How the game names the copies it keeps of one file: the first under the
// file's own name, each later one with its number from 2 before the
// extension ("zuzhra.dat.bad2", "historie/obdobi-006-…-2.dat").
struct CopyNames {
    std::string stem;
    std::string separator;  // between the stem and the number
    std::string extension;  // after the number

    std::string Numbered(int number) const;
    // Whether `name` is one of these copies, the first or a numbered one.
    bool Names(std::string_view name) const;
};

// A file the console writes in the game folder itself.
struct WrittenFile {
    const char* name;
    bool numbered;  // later copies numbered, as CopyNames says
};
inline constexpr WrittenFile kWrittenFiles[] = {
    {kStateFileName, false},
    {kBadCopyFileName, true},
    {kNewStateFileName, true},
    {kBackupFileName, false},
    {kTreeListFileName, false},
    {kRunFileName, false},
    {kJournalFileName, false},
    {kJournalBadCopyFileName, true},
    {kJournalBesideFileName, false},
    {kPeriodMoneyFileName, false},
    {kPeriodMoneyBadCopyFileName, true},
    {kPeriodMoneyBesideFileName, false},
    {kResultsCsvFileName, false},
    {kResultsPngFileName, false},
    {kResultsPdfFileName, false},
};

// The first of `names` that no file has: a copy kept, or a game saved beside
// zuzhra.dat, at an earlier start may be the only one of its kind the
// operator still wants, so none is ever written over. Only a file counts as
// taken; a folder in the way makes the write fail.
std::string FreeCopyName(Platform& platform, const CopyNames& names);

// A save killed between writing its temporary file and renaming it over the
// old one leaves "<name>.XXXXXX" (six ASCII letters) behind: whether a name
// in the game folder is one of those, of a file the console writes. The
// platform lists the folder and removes what this says.
bool IsSaveLeftover(std::string_view name);

// A name for a copy of the game in the history folder: the period and the
// moment (days since 30 December 1899), e.g. "historie/obdobi-006-2026-12-22-071530.dat".
std::string HistoryFileName(int period, double now);

// What the folder has to tell the game master about a file it keeps
// writing: a box, shown once the event at hand is over.
struct Notice {
    BoxKind kind;
    std::string text;  // Windows-1250
};

class GameFolder {
  public:
    explicit GameFolder(Platform& platform) : platform_(platform) {}

    // ------------------------------------------------ start-up
    // An input list, whole; the caption names it while this run saves nothing
    // because the start-up stopped at it.
    std::string ReadInputList(const char* name);
    // The start-up has reset the game: from here on this run may save.
    void GameReset();
    // Something stands under the state file's name: a file, or a pipe or a
    // device (no game to load, but not "no file" either: it is told, never
    // replaced).
    bool HasStateFile();
    // The state file's bytes. A file that cannot be read is still the
    // operator's game: nothing of this run may replace it.
    std::string ReadStateFile();
    // The state file's bytes loaded into `state`, which now stands written.
    void Loaded(const std::string& bytes, const GameState& state);
    // The state file's bytes did not load as they are: they are kept exactly
    // before anything of this run may replace the file.
    void KeepDamaged(std::string bytes);
    // Writes the damaged file's copy, if one is still owed; false when it
    // cannot be written (tried again at every save).
    bool KeepBadCopy();
    // Where the exact copy of a damaged state file goes (or went).
    const std::string& BadCopyName() const { return badCopyName_; }

    // ------------------------------------------------ what this run may write
    // Whether this run may write the state file: not after a start-up that
    // stopped before the reset, nor after a read that failed, nor while a
    // damaged file has no copy yet.
    bool MayWriteStateFile() const;
    // Where the saves go: the state file, the file beside it, or nothing
    // (nullptr) after a start-up that stopped before the reset.
    const char* SaveFileName() const;
    // Where the game goes while the state file may not be replaced.
    const std::string& BesideFileName() const { return besideName_; }

    // ------------------------------------------------ writing the game
    // Writes the game where the saves go; throws FileError. False when there
    // is nowhere to save.
    bool Save(const GameState& state);
    // Saves the game when it differs from what was last written where the
    // saves go; a failure is only remembered, for the caption. Into the state
    // file, the game goes with its run `record` (its log `log` of version
    // `logVersion`), written just before it and followed by the record of
    // the game the file still holds: whichever of the two a crash leaves in
    // the state file finds its own record, and the journal rows it tells of.
    // True when the saves' file holds this game now, or there is nowhere to
    // save; false while it cannot be saved.
    bool Autosave(const GameState& state, RunRecord record, const std::vector<std::string>& log,
                  uint64_t logVersion);
    void SaveBackup(const GameState& state);
    bool AutosaveFailing() const { return autosaveFailing_; }
    // A copy of the game in the history folder, numbered after the first when
    // one of the same second is there. A second net beside the autosave: its
    // failure must not stop the period or the hack, so it is told (once, when
    // the copies start failing, and again when one is written after that)
    // and the next end of a period tries again.
    std::optional<Notice> KeepHistoryCopy(const GameState& state, double now);
    // Writes the tree list when it differs from the one last written or the
    // file is gone. Throws the FileError when the writes start failing and is
    // silent while they go on failing; tells when it is written again.
    std::optional<Notice> WriteTreeList(const std::string& text);
    bool TreeListFailing() const { return treeListFailing_; }

    // ------------------------------------------------ the periods' money
    // The record of the ended periods, with what a close saved beside it
    // taken in; empty when there is none. A record that cannot be read whole
    // is set aside (its exact copy, or the file itself when it cannot be
    // read at all) before anything may replace it.
    std::vector<PeriodMoney> ReadPeriodMoney();
    // Once the start-up knows whether this run may write the game: sets a
    // damaged record aside, writes again what it read, and tells it once.
    std::optional<Notice> SettlePeriodMoney(const std::vector<PeriodMoney>& rows);
    // Writes the record whole, only where this run may write the game and
    // never over a damaged record not yet set aside; a failure is told as
    // the history copies' are and never stops the period.
    std::optional<Notice> WritePeriodMoney(const std::vector<PeriodMoney>& rows);
    // The record of this run is not in the file: its last write failed.
    bool PeriodMoneyWaiting() const { return periodMoneyFailing_; }
    const std::string& PeriodMoneyError() const { return periodMoneyError_; }
    // Writes the record beside the game for the next start; throws FileError.
    void SavePeriodMoneyBeside(const std::vector<PeriodMoney>& rows);

    // ------------------------------------------------ the run record
    // The record in the folder, if it is there and whole: of the two a save
    // leaves for a while, the one of the game loaded.
    std::optional<RunRecord> ReadRunRecord();
    // Whether the record was written with the very game this run loaded
    // cleanly: only then are its log and clocks this game's.
    bool BelongsToLoadedGame(const RunRecord& record) const;
    // The record, with the log of version `logVersion`, stands written as it is.
    void RunRecordApplied(RunRecord record, uint64_t logVersion);
    // Writes the record (its game is filled in here) when anything in it
    // differs from what was last written; `record.log` is not compared, its
    // version `logVersion` is. Only while the state file holds the game as it
    // is (Autosave says so), so that a record names a game that is on disk.
    void SaveRunRecord(RunRecord record, const std::vector<std::string>& log, uint64_t logVersion);
    // Whether SaveRunRecord would write anything but other journal rows.
    bool RunRecordDiffers(RunRecord record, uint64_t logVersion) const;

    // ------------------------------------------------ the panel's caption
    // What the caption adds to the panel's name about the saves and the
    // files (Windows-1250); empty when all is well.
    std::string CaptionWarnings() const;

  private:
    std::string FreeName(const CopyNames& names) { return FreeCopyName(platform_, names); }
    // Sets the damaged record aside if that is still owed; false while it cannot be.
    bool SetPeriodMoneyAside();
    void RemovePeriodMoneyBeside();
    void Write(const std::string& name, const GameState& state, const std::string& text);
    void WriteGame(const char* target, const GameState& state, const std::string& text);
    // The run file ahead of a save of the game `game`: its record, then the
    // record of the game still in the state file. The new record's text, or
    // nothing when the file could not be written.
    std::optional<std::string> WriteRecordAhead(RunRecord record, uint64_t game,
                                                const std::vector<std::string>& log);
    std::optional<GameState>& LastWritten(const std::string& name);

    Platform& platform_;
    std::string stoppedAt_;                       // the input list the start-up could not read
    bool reset_ = false;                          // the start-up reached ResetGame
    bool stateUnreadable_ = false;                // the state file exists but could not be read
    bool damaged_ = false;                        // the state file did not load as it is
    std::optional<std::string> owedBadCopy_;      // its bytes, while not yet copied
    std::string badCopyName_ = kBadCopyFileName;  // where they go
    std::string besideName_ = kNewStateFileName;  // where this run's game goes instead

    std::optional<GameState> writtenState_;   // the game last written to the state file
    std::optional<GameState> writtenBeside_;  // ... and to the file beside it
    uint64_t writtenGame_ = 0;            // fingerprint of the text last written to the state file
    std::optional<uint64_t> loadedGame_;  // fingerprint of the state file as it was loaded
    bool autosaveFailing_ = false;
    bool writableChecked_ = false;  // whether the saves' file was looked at before its first save

    std::optional<std::string> writtenTreeList_;  // the tree list last written whole
    bool treeListFailing_ = false;
    bool historyFailing_ = false;
    bool periodMoneyFailing_ = false;
    std::string periodMoneyError_;  // why it last failed
    // A damaged record to set aside before anything replaces it: its bytes
    // to copy, or none when the file itself is to be renamed.
    struct SetAside {
        std::optional<std::string> bytes;
        std::string copyName;
    };
    std::optional<SetAside> periodMoneyAside_;
    bool periodMoneyRewrite_ = false;      // the file is to be written again at the start
    std::string periodMoneyTold_;          // what the start has to say about it
    bool periodMoneyBesideTaken_ = false;  // the close's record beside it is taken in

    std::optional<RunRecord> writtenRun_;  // the record last written, without its log
    uint64_t writtenRunLog_ = 0;           // ... and the version of the log it held
    std::string committedRun_;  // the text of the record of the game in the state file, if known
    std::string runFileText_;   // the run file as this run last wrote it
};

}  // namespace zuzhra
