#pragma once

// The journal's file: a spreadsheet text that a crash can cut only in its
// last row, read back whatever code page, separator, quotes and date a
// spreadsheet saved it with.

#include <string>
#include <vector>

#include "game/cp1250.h"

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
    std::string station;   // the station that entered it; empty for the console's own
    std::string command;   // the id a station gave the command, so that a repeat is known
};

// A moment as the journal writes it, "25.12.2026 14:05:09" (local time).
std::string JournalTimeText(double time);

// The file's text: a header line, then one line per row, CR LF, ';' between
// fields and quotes around a field that holds one, a quote or a line end.
std::string JournalHeader();
std::string JournalLine(const JournalRow& row);
// The header and every row: a journal file as the journal writes it.
std::string JournalText(const std::vector<JournalRow>& rows);

// What a journal file's text gives back: the rows that could be read (take-
// backs marked), what could not be read, and how the text differs from the
// journal's own form.
struct JournalReading {
    std::vector<JournalRow> rows;
    int badLines = 0;       // lines that are no row of a journal
    bool cutLast = false;   // the last row ends without its line end
    int highestNumber = 0;  // the highest number a line begins with, read or not
    DecodedText::Encoding encoding = DecodedText::Encoding::Cp1250;
    bool mixedEncodings = false;  // lines in UTF-8 and in Windows-1250
    int lostCharacters = 0;       // characters with no Windows-1250 byte
    char separator = ';';
    // Every line reads, but not as the journal writes it (quotes, a date of
    // another form, other line ends, no header): worth writing again.
    bool otherForm = false;
    // Written before stations could join: the header and rows lack the last
    // two columns, which the journal adds when it writes the file again.
    bool withoutStations = false;

    // Everything read, and nothing but the rows: the file as the journal
    // wrote it, or as a spreadsheet saved it again with every row.
    bool Whole() const { return badLines == 0 && !cutLast && lostCharacters == 0; }
    // Byte for byte what the journal itself writes.
    bool OwnForm() const {
        return encoding == DecodedText::Encoding::Cp1250 && separator == ';' && !otherForm;
    }
};
JournalReading ReadJournal(const std::string& bytes);

}  // namespace zuzhra
