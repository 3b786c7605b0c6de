#pragma once

// The end of the game as the players see it: who has the most money, and how
// every player's money went from one period to the next.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"

namespace zuzhra {

// Every player's money right after the payout of one period.
struct PeriodMoney {
    int period = 0;                             // the period that ended
    std::array<int32_t, kPlayers + 1> money{};  // [1..kPlayers]

    bool operator==(const PeriodMoney&) const = default;
};

// The record of the ended periods as the game folder keeps it: a header and
// one row per period, ";" between fields, CR LF. Windows-1250 (ASCII).
std::string PeriodMoneyText(const std::vector<PeriodMoney>& rows);
// The rows of such a record, in the order of their periods, also as a
// spreadsheet saves it again (UTF-8 or UTF-16, ',' or TAB between the fields,
// numbers in quotes or with spaces between their thousands). A row that does
// not read (a damaged or hand-edited file) is left out and counted: the
// record only feeds the results' chart, never the game.
struct PeriodMoneyReading {
    std::vector<PeriodMoney> rows;
    int badLines = 0;
};
PeriodMoneyReading ReadPeriodMoneyText(std::string_view text);
std::vector<PeriodMoney> ParsePeriodMoney(std::string_view text);

// Keeps `row` as the newest: the rows of its period and of any later one
// belong to a line of the game that was taken back, and go.
void RecordPeriodMoney(std::vector<PeriodMoney>& rows, const PeriodMoney& row);
// Drops the rows of periods that have not ended in a game now in `period`
// (after a take-back of an end of a period, or an older game loaded); true
// when any went.
bool DropUnendedPeriods(std::vector<PeriodMoney>& rows, int period);

// A player (1..26) is in the game once he owns a tree, has founded a service or has
// other money than a new game gives; the other letters are no one yet, and
// neither the overview nor the results list them.
bool InGame(const GameState& state, int player);

struct Results {
    struct Place {
        int rank = 0;  // from 1; players with equal money share it
        int player = 0;
        int32_t money = 0;

        bool operator==(const Place&) const = default;
    };
    // The players in the game, the richest first; equal money in the order
    // of letters.
    std::vector<Place> ranking;
    // The ended periods, oldest first.
    std::vector<PeriodMoney> periods;

    bool operator==(const Results&) const = default;
};

// The players in the game ranked by their money: the richest is first, and
// players with equal money share the best place they can have (1, 2, 2, 4).
std::vector<Results::Place> Ranking(const GameState& state);

// The results of the game as it stands, over the record of its periods.
Results GameResults(const GameState& state, const std::vector<PeriodMoney>& rows);

// The results as a spreadsheet: a header row, then one row per player in the
// order of the ranking with his place, letter, money and his money at the end
// of every period. Windows-1250, ";" between fields, CR LF.
std::string ResultsCsvText(const Results& results);

}  // namespace zuzhra
