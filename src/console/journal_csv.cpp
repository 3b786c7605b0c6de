#include "console/journal_csv.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "game/cp1250.h"
#include "game/moments.h"

namespace zuzhra {
namespace {

constexpr std::string_view kKindNames[] = {u8"akce"_cp1250, u8"odmítnuto"_cp1250,
                                           u8"vrácení"_cp1250, u8"poznámka"_cp1250};
constexpr std::string_view kHeaderFields[] = {
    u8"Číslo"_cp1250,  u8"Čas"_cp1250,    u8"Období"_cp1250,  u8"Druh"_cp1250,
    u8"Akce"_cp1250,   u8"Účinek"_cp1250, u8"Hráči"_cp1250,   u8"Stromy"_cp1250,
    u8"Služby"_cp1250, u8"Vrací"_cp1250,  u8"Stanice"_cp1250, u8"Příkaz"_cp1250};
constexpr size_t kFields = std::size(kHeaderFields);
// Journals written before a second station could join have no columns of who
// entered a row; they are read, and written again with them.
constexpr size_t kFieldsWithoutStations = kFields - 2;

// A spreadsheet takes a cell that begins with one of "=+-@" for a formula,
// and a service may be named "=HYPERTEXTOVÝ.ODKAZ(…)": such a field gets an
// apostrophe ahead, which the reading takes off again.
constexpr std::string_view kFormulaLeads = "=+-@";

// The reading takes off an apostrophe only ahead of a formula's first
// character or of another apostrophe; any other field that begins with one
// (a refusal quoting what was typed, "'12a' is not …") is no formula and is
// written as it is, with its one apostrophe.
bool HasGuard(std::string_view field) {
    return field.size() > 1 && field[0] == '\'' &&
           (field[1] == '\'' || kFormulaLeads.find(field[1]) != std::string_view::npos);
}

// A field that begins as the guard itself does needs one too, or the reading
// would take off its own apostrophe.
bool TakesGuard(std::string_view field) {
    return !field.empty() &&
           (kFormulaLeads.find(field[0]) != std::string_view::npos || HasGuard(field));
}

std::string Field(std::string field) {
    if (TakesGuard(field)) field.insert(field.begin(), '\'');
    // A line end inside a field stays there, quoted as a spreadsheet writes it.
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::optional<long long> Number(std::string_view text, long long low, long long high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A moment as the journal writes it, "4.1.2027 08:08:00", and as a
// spreadsheet saves it again: "04.01.2027 08:08", "04.01.27 08:08" (Czech),
// "01/04/27 08:08 AM", "01/04/2027 08:08:00" (American, the month first),
// "2027-01-04 08:08:00". Seconds left out are 0.
// Reads a moment as the journal writes it or as a spreadsheet saved it again,
// piece by piece from the front.
struct TimeReader {
    std::string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    void SkipSpaces() {
        while (!AtEnd() && text[at] == ' ') ++at;
    }
    // Up to `most` digits; how many there were in `digits`.
    std::optional<int> Number(size_t most, size_t& digits) {
        const size_t from = at;
        int value = 0;
        while (!AtEnd() && at - from < most && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        digits = at - from;
        if (digits == 0) return std::nullopt;
        return value;
    }
    // "4.1.2027", "04.01.27", "01/04/27" (month first), "2027-01-04".
    bool Date(DateTime& when) {
        int date[3];
        size_t digits[3];
        char separator = 0;
        SkipSpaces();
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (AtEnd()) return false;
                if (i == 1 && std::string_view("./-").find(text[at]) != std::string_view::npos)
                    separator = text[at];
                if (text[at] != separator) return false;
                ++at;
                if (separator == '.') SkipSpaces();  // "4. 1. 2027"
            }
            const std::optional<int> value = Number(4, digits[i]);
            if (!value) return false;
            date[i] = *value;
        }
        if (separator == '-') {
            if (digits[0] != 4 || digits[1] > 2 || digits[2] > 2) return false;
            when.year = date[0];
            when.month = date[1];
            when.day = date[2];
        } else {
            if (digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4)) return false;
            when.year = digits[2] == 2 ? 2000 + date[2] : date[2];
            when.day = separator == '.' ? date[0] : date[1];
            when.month = separator == '.' ? date[1] : date[0];
        }
        if (separator == '-' && !AtEnd() && text[at] == 'T') {
            ++at;
            return true;
        }
        if (AtEnd() || text[at] != ' ') return false;
        SkipSpaces();
        return true;
    }
    bool HalfOfDay(char letter) const {
        if (text.size() - at < 2) return false;
        const char first = static_cast<char>(text[at] & ~0x20), second = text[at + 1];
        return first == letter && (second == 'M' || second == 'm');
    }
    // "8:08", "08:08:00", "08:08 AM"; the rest of the text.
    bool Clock(DateTime& when) {
        int clock[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (AtEnd() || text[at] != ':') {
                    if (i == 2) break;  // no seconds
                    return false;
                }
                ++at;
            }
            size_t count = 0;
            const std::optional<int> value = Number(2, count);
            if (!value || (i > 0 && count != 2)) return false;
            clock[i] = *value;
        }
        SkipSpaces();
        if (HalfOfDay('A') || HalfOfDay('P')) {
            if (clock[0] < 1 || clock[0] > 12) return false;
            clock[0] = clock[0] % 12 + (HalfOfDay('P') ? 12 : 0);
            at += 2;
            SkipSpaces();
        }
        when.hour = clock[0];
        when.minute = clock[1];
        when.second = clock[2];
        return AtEnd();
    }
};

std::optional<double> ParseTime(std::string_view text) {
    TimeReader reader{text};
    DateTime when;
    if (!reader.Date(when) || !reader.Clock(when)) return std::nullopt;
    if (when.day < 1 || when.day > 31 || when.month < 1 || when.month > 12 || when.year < 1 ||
        when.year > 9999 || when.hour > 23 || when.minute > 59 || when.second > 59)
        return std::nullopt;
    // A day past the end of its month (31.4.) is the next month's first.
    return MomentOf(when);
}

// One row of the file as a spreadsheet reads it: fields between separators, a
// field in quotes holding separators, doubled quotes and line ends.
struct Record {
    std::vector<std::string> fields;
    size_t end = 0;           // where the next one begins
    bool ended = false;       // a line end closed it
    bool spansLines = false;  // a quoted field holds a line end
};

// No name holds more line ends than this; an open quote that runs further is
// a line of no journal, and the reading of it stops there rather than run on
// to the end of the file for every such line.
constexpr int kMostLineEndsInARow = 64;

Record ReadRecord(std::string_view text, size_t at, char separator) {
    Record record;
    record.fields.emplace_back();
    bool quoted = false, fieldQuoted = false;
    int lineEnds = 0;
    size_t i = at;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = record.fields.back();
        if (quoted) {
            if (c != '"') {
                field += c;
                if (c == '\n') {
                    record.spansLines = true;
                    if (++lineEnds > kMostLineEndsInARow) break;
                }
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += text[++i];
            } else {
                quoted = false;
            }
        } else if (c == '"' && field.empty() && !fieldQuoted) {
            quoted = fieldQuoted = true;
        } else if (c == separator) {
            record.fields.emplace_back();
            fieldQuoted = false;
        } else if (c == '\n') {
            record.ended = true;
            ++i;
            break;
        } else if (c != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
            field += c;
        }
    }
    record.end = i;
    for (std::string& field : record.fields)
        if (HasGuard(field)) field.erase(0, 1);
    return record;
}

bool IsHeader(const std::vector<std::string>& fields) {
    if (fields.size() != kFields && fields.size() != kFieldsWithoutStations) return false;
    return std::equal(fields.begin(), fields.end(), std::begin(kHeaderFields));
}

bool IsEmptyLine(std::string_view raw) {
    return raw.find_first_not_of("\r\n") == std::string_view::npos;
}

std::optional<JournalRow> ParseRow(const std::vector<std::string>& f) {
    if (f.size() != kFields && f.size() != kFieldsWithoutStations) return std::nullopt;
    JournalRow row;
    const std::optional<long long> number = Number(f[0], 1, 999999999);
    const std::optional<double> time = ParseTime(f[1]);
    const std::optional<long long> period = Number(f[2], 0, 255);
    if (!number || !time || !period) return std::nullopt;
    const auto kind = std::find(std::begin(kKindNames), std::end(kKindNames), f[3]);
    if (kind == std::end(kKindNames)) return std::nullopt;
    row.number = static_cast<int>(*number);
    row.time = *time;
    row.period = static_cast<int>(*period);
    row.kind = static_cast<JournalRow::Kind>(kind - std::begin(kKindNames));
    row.action = f[4];
    row.effect = f[5];
    row.players = f[6];
    row.trees = f[7];
    row.services = f[8];
    if (!f[9].empty()) {
        const std::optional<long long> undoes = Number(f[9], 1, 999999999);
        if (!undoes) return std::nullopt;
        row.undoes = static_cast<int>(*undoes);
    }
    if (f.size() == kFields) {
        row.station = f[10];
        row.command = f[11];
    }
    return row;
}

// What stands between the fields: the one that makes the first line the
// header, else the one under which the first line is a row; ';' when none
// does. The header's names hold none of the three, so no two of them agree.
char SeparatorOf(std::string_view text) {
    constexpr char kSeparators[] = {';', ',', '\t'};
    size_t first = 0;
    while (first < text.size() && (text[first] == '\r' || text[first] == '\n')) ++first;
    for (const char separator : kSeparators)
        if (IsHeader(ReadRecord(text, first, separator).fields)) return separator;
    for (const char separator : kSeparators)
        if (ParseRow(ReadRecord(text, first, separator).fields)) return separator;
    return ';';
}

// A line of the journal's own form as it was written before the stations'
// columns: the same line without its last two fields, which are then empty.
std::string WithoutStations(const std::string& line) {
    const size_t end = line.size() - 2;  // before CR LF
    const size_t cut = line.rfind(';', line.rfind(';', end - 1) - 1);
    return line.substr(0, cut) + "\r\n";
}

}  // namespace

std::string JournalTimeText(double time) {
    const DateTime when = DateTimeOf(time);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%04d %02d:%02d:%02d", when.day, when.month, when.year,
                  when.hour, when.minute, when.second);
    return text;
}

std::string JournalHeader() {
    std::string line;
    for (size_t i = 0; i < kFields; ++i) line += (i > 0 ? ";" : "") + std::string(kHeaderFields[i]);
    return line + "\r\n";
}

std::string JournalLine(const JournalRow& row) {
    const std::string fields[kFields] = {std::to_string(row.number),
                                         JournalTimeText(row.time),
                                         std::to_string(row.period),
                                         std::string(kKindNames[static_cast<int>(row.kind)]),
                                         row.action,
                                         row.effect,
                                         row.players,
                                         row.trees,
                                         row.services,
                                         row.undoes > 0 ? std::to_string(row.undoes) : "",
                                         row.station,
                                         row.command};
    std::string line;
    for (size_t i = 0; i < kFields; ++i) line += (i > 0 ? ";" : "") + Field(fields[i]);
    return line + "\r\n";
}

std::string JournalText(const std::vector<JournalRow>& rows) {
    std::string text = JournalHeader();
    for (const JournalRow& row : rows) text += JournalLine(row);
    return text;
}

JournalReading ReadJournal(const std::string& bytes) {
    JournalReading reading;
    const DecodedText decoded = DecodeTextFile(bytes);
    reading.encoding = decoded.encoding;
    reading.mixedEncodings = decoded.mixed;
    reading.lostCharacters = decoded.lost;
    const std::string_view text = decoded.text;
    const char separator = reading.separator = SeparatorOf(text);
    // A journal of its own form ends every row with its line end, so a row
    // without one is what a crash cut off, whatever of it still reads; a
    // spreadsheet may leave out the last line end.
    const bool resaved = reading.encoding != DecodedText::Encoding::Cp1250 || separator != ';';
    const std::string header = JournalHeader();
    const auto countNumber = [&reading](const std::vector<std::string>& fields) {
        if (const std::optional<long long> number = Number(fields[0], 1, 999999999))
            reading.highestNumber = std::max(reading.highestNumber, static_cast<int>(*number));
    };

    std::map<int, size_t> lastWithNumber;
    bool headerSeen = false;
    for (size_t at = 0; at < text.size();) {
        Record record = ReadRecord(text, at, separator);
        std::optional<JournalRow> row = ParseRow(record.fields);
        if (record.spansLines && (!row || !record.ended)) {
            // An open quote in a line that is no row must not swallow the
            // rows after it: the line alone is what does not read.
            const size_t lineEnd = text.find('\n', at) + 1;
            countNumber(ReadRecord(text.substr(0, lineEnd), at, separator).fields);
            ++reading.badLines;
            at = lineEnd;
            continue;
        }
        const std::string_view raw = text.substr(at, record.end - at);
        at = record.end;
        if (IsEmptyLine(raw)) continue;
        if (IsHeader(record.fields)) {
            const bool old = record.fields.size() == kFieldsWithoutStations;
            reading.withoutStations = reading.withoutStations || old;
            reading.otherForm =
                reading.otherForm || headerSeen || raw != (old ? WithoutStations(header) : header);
            headerSeen = true;
            continue;
        }
        if (!record.ended && (!row || !resaved)) {
            countNumber(record.fields);
            reading.cutLast = true;
            break;
        }
        if (!row) {
            countNumber(record.fields);
            ++reading.badLines;
            continue;
        }
        const bool old = record.fields.size() == kFieldsWithoutStations;
        reading.withoutStations = reading.withoutStations || old;
        const std::string own = JournalLine(*row);
        reading.otherForm =
            reading.otherForm || !headerSeen || raw != (old ? WithoutStations(own) : own);
        countNumber(record.fields);
        if (row->kind == JournalRow::Kind::Undo) {
            const auto taken = lastWithNumber.find(row->undoes);
            if (taken != lastWithNumber.end()) reading.rows[taken->second].undone = true;
        }
        lastWithNumber[row->number] = reading.rows.size();
        reading.rows.push_back(std::move(*row));
    }
    return reading;
}

}  // namespace zuzhra
