#pragma once

// What a restart would otherwise lose, kept beside the state file: the event
// log as the players saw it, the countdown, the armed hack, whether the
// players' window was open and where it stood. The state file itself stays
// exactly as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuzhra {

struct RunRecord {
    // Which saved game the record belongs to: the fingerprint of the state
    // file's text, so a record is never applied to another game.
    uint64_t game = 0;
    double periodEnd = 0.0;
    double hackTime = 0.0;
    bool playersWindowShown = false;
    // Where the players' window stood, as the windows write a place (one line
    // of ASCII, kept here without being read); empty when it has not been
    // placed.
    std::string playersWindowPlace;
    std::vector<std::string> log;  // newest first
    // Where the game master's overview stood, in a place line as the players'
    // window's; empty when it has not been opened. A record of an earlier
    // version has no such line, or one in a description of its own.
    std::string overviewPlace;
    // The journal's lines (its file's own text) that tell of this game and
    // are not in the journal yet: a crash before they are appended leaves
    // them here for the next start. A record of an earlier version has none.
    std::string journalRows;
    // The countdown's and the hack's minute fields as the game master typed
    // them (Windows-1250, one line each), and the minutes of the countdown
    // running now (0 when none is known): the next period's length is read
    // from the field, so a field that came back as its default after a
    // restart would change it without a word.
    std::string countdownMinutes;
    std::string hackMinutes;
    double periodMinutes = 0.0;
    // The game master's message on the players' window (empty: none), the
    // window darkened, and the room's sounds on.
    std::string message;
    bool blank = false;
    bool sound = true;
    // The log's lines struck through, as indexes into `log`, in increasing
    // order. A record written before lines were struck has none.
    std::vector<size_t> struckLog;

    bool operator==(const RunRecord&) const = default;
};

uint64_t Fingerprint(std::string_view stateFileText);

std::string RunFileText(const RunRecord& record);
// Nothing when the text is not a whole record: a record is all or nothing.
// A file may hold two records (RunFileText of each, one after the other):
// this is the first.
std::optional<RunRecord> ParseRunFile(std::string_view text);
// Every record of a file, in the order written; nothing when any is not whole.
std::vector<RunRecord> ParseRunRecords(std::string_view text);

}  // namespace zuzhra
