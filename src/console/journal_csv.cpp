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
    u8"Číslo"_cp1250,  u8"Čas"_cp1250,   u8"Období"_cp1250, u8"Druh"_cp1250,   u8"Akce"_cp1250,
    u8"Účinek"_cp1250, u8"Hráči"_cp1250, u8"Stromy"_cp1250, u8"Služby"_cp1250, u8"Vrací"_cp1250};
constexpr size_t kFields = std::size(kHeaderFields);

// A spreadsheet takes a cell that begins with one of these for a formula,
// and a service may be named "=HYPERTEXTOVÝ.ODKAZ(…)": such a field gets an
// apostrophe ahead, which the reading takes off again.
bool LooksLikeFormula(std::string_view field) {
    return !field.empty() && std::string_view("=+-@'").find(field[0]) != std::string_view::npos;
}

std::string Field(std::string field) {
    // A line of the file is one row: a line end inside a field would split it.
    std::replace(field.begin(), field.end(), '\r', ' ');
    std::replace(field.begin(), field.end(), '\n', ' ');
    if (LooksLikeFormula(field)) field.insert(field.begin(), '\'');
    if (field.find_first_of(";\"") == std::string::npos) return field;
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

std::optional<double> ParseTime(std::string_view text) {
    // "d.m.yyyy hh:mm:ss"
    int parts[6];
    const char separators[] = {'.', '.', ' ', ':', ':'};
    const long long limits[6][2] = {{1, 31}, {1, 12}, {1, 9999}, {0, 23}, {0, 59}, {0, 59}};
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t end = i < 5 ? text.find(separators[i], at) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::optional<long long> value =
            Number(text.substr(at, end - at), limits[i][0], limits[i][1]);
        if (!value) return std::nullopt;
        parts[i] = static_cast<int>(*value);
        at = end + 1;
    }
    // A day past the end of its month (31.4.) is the next month's first.
    return MomentOf({parts[2], parts[1], parts[0], parts[3], parts[4], parts[5]});
}

std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ';') {
            if (fields.size() == kFields) return std::nullopt;
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    for (std::string& field : fields)
        if (field.size() > 1 && field[0] == '\'' &&
            LooksLikeFormula(std::string_view(field).substr(1)))
            field.erase(0, 1);
    return fields;
}

std::optional<JournalRow> ParseRow(std::string_view line) {
    const std::optional<std::vector<std::string>> fields = SplitFields(line);
    if (!fields || fields->size() != kFields) return std::nullopt;
    const std::vector<std::string>& f = *fields;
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
    return row;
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
                                         row.undoes > 0 ? std::to_string(row.undoes) : ""};
    std::string line;
    for (size_t i = 0; i < kFields; ++i) line += (i > 0 ? ";" : "") + Field(fields[i]);
    return line + "\r\n";
}

JournalReading ReadJournal(const std::string& bytes) {
    JournalReading reading;
    std::string text;
    const auto starts = [&bytes](std::string_view mark) {
        return bytes.compare(0, mark.size(), mark) == 0;
    };
    if (starts("\xEF\xBB\xBF")) {
        reading.recoded = true;
        const std::optional<std::u16string> wide = DecodeUtf8(std::string_view(bytes).substr(3));
        text = wide ? EncodeCp1250(*wide) : bytes.substr(3);
    } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        reading.recoded = true;
        text = EncodeCp1250(DecodeUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xFE'));
    } else if (const std::optional<std::u16string> wide = DecodeUtf8(bytes)) {
        reading.recoded = true;
        text = EncodeCp1250(*wide);
    } else {
        text = bytes;
    }

    std::map<int, size_t> lastWithNumber;
    const std::string header = JournalHeader();
    const std::string_view headerLine = std::string_view(header).substr(0, header.size() - 2);
    bool first = true;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            // What a crash cut off while it was being written.
            reading.cutLast = true;
            break;
        }
        std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool isFirst = std::exchange(first, false);
        if (line.empty() || (isFirst && line == headerLine)) continue;
        std::optional<JournalRow> row = ParseRow(line);
        if (!row) {
            ++reading.badLines;
            continue;
        }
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
