#pragma once

// The game master's journal: every action of the game in order, what it did
// to the game, every refused command with its reason, and the take-backs. It
// is kept in the game folder as a spreadsheet file that grows by one line per
// action, so that a crash loses at most the line being written.

#include <cstdint>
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
// start, the rows of this run appended to the file one by one.
class Journal {
  public:
    // Newest rows kept in memory when a file holds more; far more than a game has.
    static constexpr size_t kMaxRows = 100000;

    Journal(Platform& platform, std::string fileName);

    // Reads the rows that earlier runs kept. What could not be read is told
    // in the text returned (Windows-1250), and in a note row; empty when all was read.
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
    void Flush();
    // The lines not in the file yet, held or left by a failed append, in order.
    const std::string& Unwritten() const { return pending_; }

    const std::vector<JournalRow>& Rows() const { return rows_; }
    // Goes up with every change of the rows.
    uint64_t Version() const { return version_; }
    // The last append failed; rows wait in memory and go with the next one.
    bool WriteFailing() const { return failing_; }

  private:
    // Keeps the rows a journal file's text holds; what could not be read, as
    // ReadBack tells it.
    std::string KeepRows(const std::string& bytes);
    void Append(const std::string& line);

    Platform& platform_;
    std::string fileName_;
    std::vector<JournalRow> rows_;
    std::vector<size_t> changes_;  // rows of this run that an undo may take back
    int nextNumber_ = 1;
    uint64_t version_ = 0;
    std::string pending_;  // lines not written yet
    bool headerNeeded_ = true;
    bool lineEndNeeded_ = false;  // the file ends in a cut line
    bool failing_ = false;
    bool held_ = false;
};

}  // namespace zuzhra
