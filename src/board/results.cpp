/*
 * Writes and reads the record of every player's money per period, and builds the ranking and the
 * results table from it and the game state. Reading decodes the bytes, finds the separator from
 * the first line that isn't empty, and sends each readable row through RecordPeriodMoney, which
 * keeps the list in strictly rising periods. GameResults joins the ranking with the rows below the
 * game's current period, and ResultsCsvText prints that pair. Nothing is kept between calls.
 */
#include "board/results.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/conversions.h"
#include "game/cp1250.h"

namespace zuzhra {
namespace {

constexpr std::string_view kPeriodHeader = u8"Období"_cp1250;
// Named here: clang 14 crashes on such a text in the declaration of a local.
constexpr std::string_view kResultsHeader = u8"Pořadí;Hráč;Peníze"_cp1250;
constexpr std::string_view kAfterPeriod = u8";Po období "_cp1250;

// The fields of a line between `separator`s; a field in quotes may hold one.
std::vector<std::string> Fields(std::string_view line, char separator) {
    // Starts with one empty field, so n separators outside quotes give n + 1 fields, and a
    // trailing separator gives an empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes stands for one quote character; the extra step of i skips
        // its twin, which would otherwise end the quoting.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A number as a spreadsheet may show it: spaces or no-break spaces between
// its thousands.
bool MoneyOf(std::string field, int32_t& value) {
    std::erase_if(field, [](char c) { return c == ' ' || c == '\xA0'; });
    return !field.empty() && TryStrToInt(field, value);
}

bool IsHeader(const std::vector<std::string>& fields) {
    // The size test comes first because the loop below reads fields up to index kPlayers.
    if (fields.size() != kPlayers + 1 || fields[0] != kPeriodHeader) return false;
    for (int p = 1; p <= kPlayers; ++p)
        if (fields[p] != std::string(1, PlayerLetter(p))) return false;
    return true;
}

std::optional<PeriodMoney> RowOf(const std::vector<std::string>& fields) {
    PeriodMoney row;
    // The count is checked before any field is read.
    if (fields.size() != kPlayers + 1 || !MoneyOf(fields[0], row.period) || row.period < 0 ||
        row.period > 255)
        return std::nullopt;
    // One unreadable amount refuses the whole row, so no row has a player silently left at 0.
    for (int p = 1; p <= kPlayers; ++p)
        if (!MoneyOf(fields[p], row.money[p])) return std::nullopt;
    return row;
}

// What stands between the fields: the one that makes the first line the
// header, or else a row; neither the header nor a number holds any of them.
char SeparatorOf(std::string_view firstLine) {
    constexpr char kSeparators[] = {';', ',', '\t'};
    for (const char separator : kSeparators)
        if (IsHeader(Fields(firstLine, separator))) return separator;
    // Reached when the header is absent. If no separator gives a row either, ';' is used and the
    // first line counts as bad.
    for (const char separator : kSeparators)
        if (RowOf(Fields(firstLine, separator))) return separator;
    return ';';
}

}  // namespace

std::string PeriodMoneyText(const std::vector<PeriodMoney>& rows) {
    std::string text(kPeriodHeader);
    // The string comes first because ';' + a char would add two numbers instead of joining text.
    for (int p = 1; p <= kPlayers; ++p) text += std::string(";") + PlayerLetter(p);
    text += "\r\n";
    for (const PeriodMoney& row : rows) {
        text += std::to_string(row.period);
        for (int p = 1; p <= kPlayers; ++p) text += ';' + std::to_string(row.money[p]);
        text += "\r\n";
    }
    return text;
}

PeriodMoneyReading ReadPeriodMoneyText(std::string_view bytes) {
    PeriodMoneyReading reading;
    const std::string decoded = DecodeTextFile(bytes).text;
    // These are views into `decoded`, which must stay alive and unchanged while they are used.
    std::vector<std::string_view> lines;
    for (std::string_view text = decoded; !text.empty();) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line feed; then the whole rest is taken, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.empty()) return reading;
    const char separator = SeparatorOf(lines[0]);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i], separator);
        // A header is skipped only as the first line; one repeated further down counts as a bad
        // line.
        if (i == 0 && IsHeader(fields)) continue;
        if (const std::optional<PeriodMoney> row = RowOf(fields))
            RecordPeriodMoney(reading.rows, *row);
        else
            ++reading.badLines;
    }
    return reading;
}

std::vector<PeriodMoney> ParsePeriodMoney(std::string_view text) {
    return ReadPeriodMoneyText(text).rows;
}

void RecordPeriodMoney(std::vector<PeriodMoney>& rows, const PeriodMoney& row) {
    // Dropping before appending keeps the periods rising and unique: after 1, 2, 3, a new row for
    // 2 leaves 1, 2.
    DropUnendedPeriods(rows, row.period);
    rows.push_back(row);
}

bool DropUnendedPeriods(std::vector<PeriodMoney>& rows, int period) {
    // The current period itself has not ended, hence >=: in period 3 the rows 1 and 2 stay.
    const auto unended = [period](const PeriodMoney& row) { return row.period >= period; };
    return std::erase_if(rows, unended) > 0;
}

bool InGame(const GameState& state, int player) {
    // Money equal to the starting sum proves nothing, since a player may have come back to it, so
    // trees and foundings are looked at too.
    if (state.Money[player] != kStartMoney) return true;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == player) return true;
    // A founder of a service is in the game though he gave it no tree.
    for (int s = 1; s <= kSlots; ++s) {
        // A cancelled service loses its name but keeps its founders, so without this test they
        // would still count.
        if (state.ServiceName[s].empty()) continue;
        for (int f = 1; f <= kFounderRows; ++f)
            if (state.ServiceFounder[s][f] == player) return true;
    }
    return false;
}

std::vector<Results::Place> Ranking(const GameState& state) {
    std::vector<Results::Place> ranking;
    for (int p = 1; p <= kPlayers; ++p)
        if (InGame(state, p)) ranking.push_back({0, p, state.Money[p]});
    // Players were added in letter order, and the stable sort keeps that order among equal sums.
    std::stable_sort(
        ranking.begin(), ranking.end(),
        [](const Results::Place& a, const Results::Place& b) { return a.money > b.money; });
    // Needs the sorted order: for 90, 70, 70, 40 the third copies rank 2 from its neighbour and
    // the fourth takes its position, 4.
    for (size_t i = 0; i < ranking.size(); ++i)
        ranking[i].rank = i > 0 && ranking[i].money == ranking[i - 1].money
                              ? ranking[i - 1].rank
                              : static_cast<int>(i) + 1;
    return ranking;
}

Results GameResults(const GameState& state, const std::vector<PeriodMoney>& rows) {
    Results results;
    results.ranking = Ranking(state);
    results.periods = rows;
    // Trims the copy only; the caller's rows stay as they were.
    DropUnendedPeriods(results.periods, state.Period);
    return results;
}

std::string ResultsCsvText(const Results& results) {
    std::string text(kResultsHeader);
    for (const PeriodMoney& row : results.periods)
        text += std::string(kAfterPeriod) + std::to_string(row.period);
    text += "\r\n";
    for (const Results::Place& place : results.ranking) {
        text += std::to_string(place.rank) + ';' + PlayerLetter(place.player) + ';' +
                std::to_string(place.money);
        // Walks the same periods in the same order as the header row, so the amounts stand under
        // their headings.
        for (const PeriodMoney& row : results.periods)
            text += ';' + std::to_string(row.money[place.player]);
        text += "\r\n";
    }
    return text;
}

}  // namespace zuzhra
