#pragma once

// The game master's journal: every action of the game in order, what it did
// to the game, every refused command with its reason, and the take-backs. It
// is kept in the game folder as a spreadsheet file that grows by one line per
// action, so that a crash loses at most the line being written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/journal_csv.h"
#include "console/platform.h"
#include "game/game_state.h"

namespace zuzhra {

// The rows that hold `query`: a player's letter, a tree's number, or a part of
// a service's name or of what the row says (letter case and accents do not
// count); an empty query holds every row. Indexes into `rows`, oldest first.
std::vector<size_t> FilterJournal(const std::vector<JournalRow>& rows, const std::string& query);

// The journal of a game folder: the rows of earlier runs read back at the
// start, the rows of this run appended to the file one by one. A row goes to
// the file whole or waits, in order, with the rows after it, until the file
// takes it; nothing of this run is written over a file that did not read
// whole before that file is kept as it was.
class Journal {
  public:
    // Newest rows kept in memory when a file holds more; far more than a game has.
    static constexpr size_t kMaxRows = 100000;

    // `badCopyName` is where a file that cannot be read whole is kept (numbered
    // from 2 when taken), `besideName` where a close leaves the rows it could
    // not write; by default "<file>.bad" and "<stem>-neulozeno<extension>".
    Journal(Platform& platform, std::string fileName, std::string badCopyName = {},
            std::string besideName = {});

    // Reads the rows that earlier runs kept, and those a close saved beside
    // the file, which are appended to it now. What could not be read and
    // what became of the file is told in the text returned (Windows-1250),
    // and in a note row; empty when all was well.
    std::string ReadBack();

    // Adds a row of this run, numbered and appended to the file. A row that
    // `changed` the game is the one a later AddUndo takes back.
    void Add(JournalRow row, bool changed);
    // Marks the newest row of this run that changed the game and is not
    // taken back yet, and adds `row` as its take-back.
    void AddUndo(JournalRow row);
    // From here on the rows wait in memory, numbered and shown, until Flush
    // appends them: the console writes a row only once the game it tells of
    // is saved.
    void Hold() { held_ = true; }
    // Writes the rows that wait, if the file takes them now.
    void Flush();
    // The lines not in the file yet, held or left by a failed append, in order.
    const std::string& Unwritten() const { return pending_; }

    const std::vector<JournalRow>& Rows() const { return rows_; }
    // Goes up with every change of the rows.
    uint64_t Version() const { return version_; }
    // The last write failed; rows wait in memory and go with the next one.
    bool WriteFailing() const { return failing_; }
    // Rows of this run not in the file yet, and why the last write failed.
    size_t WaitingRows() const { return waitingRows_; }
    const std::string& WriteError() const { return writeError_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& BesideName() const { return besideName_; }
    // Writes the rows that wait beside the file, for the next start to
    // append; throws FileError. They wait no more.
    void SaveWaitingBeside();

  private:
    // The rows a journal file's bytes hold; sets aside a file that did not
    // read whole and writes again one another program saved. What to tell.
    std::string KeepRows(const std::string& bytes);
    std::string SetUnreadableAside(const std::string& error);
    // Takes in the rows a close saved beside the file; what to tell.
    std::string TakeInBeside();
    // Does what must be done to the file before a row may go after it: its
    // copy or its new name, then its text written again. False while it cannot.
    bool Settle();
    void Append(const std::string& line);

    Platform& platform_;
    std::string fileName_;
    std::string badCopyName_;
    std::string besideName_;
    std::vector<JournalRow> rows_;
    std::vector<size_t> changes_;  // rows of this run that an undo may take back
    int nextNumber_ = 1;
    uint64_t version_ = 0;
    std::string pending_;  // whole lines not written yet, oldest first
    size_t waitingRows_ = 0;
    bool headerNeeded_ = true;
    bool failing_ = false;
    std::string writeError_;
    // A file that did not read whole, to keep before anything replaces it:
    // its bytes to copy, or none when the file itself is to be renamed.
    struct SetAside {
        std::optional<std::string> bytes;
        std::string copyName;
    };
    std::optional<SetAside> setAside_;
    std::optional<std::string>
        rewrite_;               // the text the file is to hold before any row goes after it
    bool besideTaken_ = false;  // the rows saved beside are taken in, the file to go
    bool held_ = false;
};

}  // namespace zuzhra
