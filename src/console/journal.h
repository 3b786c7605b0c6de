#pragma once

// The game master's journal: every action of the game in order, what it did
// to the game, every refused command with its reason, and the take-backs. It
// is kept in the game folder as a spreadsheet file that grows by one line per
// action, so that a crash loses at most the line being written.

#include <cstdint>
#include <string>
#include <vector>

#include "console/platform.h"
#include "game/game_state.h"

namespace zuzhra {

// What an action did to the game, found by comparing the game before and
// after it. One comparison serves the journal and the command's box.
struct Effect {
    struct Money {
        int player;
        int32_t before, after;
    };
    struct Tree {
        int tree;
        int ownerBefore, ownerAfter;
        int serviceBefore, serviceAfter;
    };
    struct Service {
        int slot;
        std::string nameBefore, name;  // a cancelled service keeps its name in nameBefore
        int typeBefore, type;
        int stateBefore, state;
    };
    std::vector<Money> money;
    std::vector<Tree> trees;
    std::vector<Service> services;  // slots whose name, category or state changed

    bool Empty() const { return money.empty() && trees.empty() && services.empty(); }
};

Effect EffectOf(const GameState& before, const GameState& after);

// The effect as the journal states it, every number before and after:
// "C 1 800 -> 1 600, F 900 -> 1 100; strom 7: C -> F". Windows-1250.
std::string EffectText(const Effect& effect, const GameState& after);
// The effect as the box of a command adds it after the command's log line
// (which names the service), the numbers as they are now: "C má 1 600,
// F 1 100"; a founding with its category, founders, shares, trees and fees.
// Windows-1250; empty for no effect.
std::string EffectSummary(const Effect& effect, const GameState& after);

// A whole number with its thousands apart, as the game master reads money: "1 800".
std::string GroupedNumber(long long value);

struct JournalRow {
    enum class Kind { Action, Refused, Undo, Note };
    int number = 0;   // counted from 1 over the whole journal file
    double time = 0;  // days since 30 December 1899
    int period = 0;
    Kind kind = Kind::Action;
    std::string action;    // what was done, or the command that was refused
    std::string effect;    // what it did, or why it was refused
    std::string players;   // letters of the players it touched, "CF"
    std::string trees;     // numbers of the trees it touched, "3 7"
    std::string services;  // names of the services it touched, " | " between them
    int undoes = 0;        // an undo row: the number of the row it takes back
    bool undone = false;   // taken back by a later undo row
};

// The players, trees and services an effect touched, into the row.
void FillTouched(JournalRow& row, const Effect& effect, const GameState& after);

// A moment as the journal writes it, "25.12.2026 14:05:09" (local time).
std::string JournalTimeText(double time);

// The file's text: a header line, then one line per row, CR LF, ';' between
// fields and quotes around a field that holds one.
std::string JournalHeader();
std::string JournalLine(const JournalRow& row);

// What a journal file's text gives back: the rows that could be read (take-
// backs marked) and what could not be read.
struct JournalReading {
    std::vector<JournalRow> rows;
    int badLines = 0;      // lines that are no row of a journal
    bool cutLast = false;  // the last line ends without its line end
    bool recoded = false;  // the text was UTF-8 and is read as such
};
JournalReading ReadJournal(const std::string& bytes);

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

    const std::vector<JournalRow>& Rows() const { return rows_; }
    // Goes up with every change of the rows.
    uint64_t Version() const { return version_; }
    // The last append failed; rows wait in memory and go with the next one.
    bool WriteFailing() const { return failing_; }

  private:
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
};

}  // namespace zuzhra
