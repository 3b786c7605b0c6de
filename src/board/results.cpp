#include "board/results.h"

#include <algorithm>
#include <utility>

#include "game/conversions.h"
#include "game/cp1250.h"

namespace zuzhra {
namespace {

constexpr std::string_view kPeriodHeader = u8"Období"_cp1250;
// Named here: clang 14 crashes on such a text in the declaration of a local.
constexpr std::string_view kResultsHeader = u8"Pořadí;Hráč;Peníze"_cp1250;
constexpr std::string_view kAfterPeriod = u8";Po období "_cp1250;

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t end = line.find(';');
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) return fields;
        line.remove_prefix(end + 1);
    }
}

}  // namespace

std::string PeriodMoneyText(const std::vector<PeriodMoney>& rows) {
    std::string text(kPeriodHeader);
    for (int p = 1; p <= kPlayers; ++p) text += std::string(";") + PlayerLetter(p);
    text += "\r\n";
    for (const PeriodMoney& row : rows) {
        text += std::to_string(row.period);
        for (int p = 1; p <= kPlayers; ++p) text += ';' + std::to_string(row.money[p]);
        text += "\r\n";
    }
    return text;
}

std::vector<PeriodMoney> ParsePeriodMoney(std::string_view text) {
    std::vector<PeriodMoney> rows;
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (std::exchange(header, false) || line.empty()) continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() != kPlayers + 1) continue;
        PeriodMoney row;
        bool whole =
            TryStrToInt(std::string(fields[0]), row.period) && row.period >= 0 && row.period <= 255;
        for (int p = 1; whole && p <= kPlayers; ++p)
            whole = TryStrToInt(std::string(fields[p]), row.money[p]);
        if (whole) RecordPeriodMoney(rows, row);
    }
    return rows;
}

void RecordPeriodMoney(std::vector<PeriodMoney>& rows, const PeriodMoney& row) {
    DropUnendedPeriods(rows, row.period);
    rows.push_back(row);
}

bool DropUnendedPeriods(std::vector<PeriodMoney>& rows, int period) {
    const auto unended = [period](const PeriodMoney& row) { return row.period >= period; };
    return std::erase_if(rows, unended) > 0;
}

bool InGame(const GameState& state, int player) {
    if (state.Money[player] != kStartMoney) return true;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == player) return true;
    // A founder of a service is in the game though he gave it no tree.
    for (int s = 1; s <= kSlots; ++s) {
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
    std::stable_sort(
        ranking.begin(), ranking.end(),
        [](const Results::Place& a, const Results::Place& b) { return a.money > b.money; });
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
        for (const PeriodMoney& row : results.periods)
            text += ';' + std::to_string(row.money[place.player]);
        text += "\r\n";
    }
    return text;
}

}  // namespace zuzhra
