#pragma once

// The journal's file: a spreadsheet text that a crash can cut only in its
// last line, read back whatever code page an editor saved it in.

#include <string>
#include <vector>

namespace zuzhra {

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

}  // namespace zuzhra
