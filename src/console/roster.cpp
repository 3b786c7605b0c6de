/*
 * Derives the overview's rows for players and services from the state alone. Both functions
 * compute the weights once, then walk players or slots in ascending order and scan the trees and
 * founder columns for each, which is what keeps the tree lists sorted. Nothing is kept between
 * calls, so a changed game needs new rows.
 */
#include "console/roster.h"

#include <array>

#include "board/results.h"

namespace zuzhra {

std::vector<PlayerRow> PlayerRows(const GameState& state) {
    const Weights weights = AllWeights(state);
    // Indexed by player number, so element 0 stays unused.
    std::array<int, kPlayers + 1> rank{};
    for (const Results::Place& place : Ranking(state)) rank[place.player] = place.rank;
    std::vector<PlayerRow> rows;
    for (int p = 1; p <= kPlayers; ++p) {
        if (!InGame(state, p)) continue;
        PlayerRow row;
        row.player = p;
        row.money = state.Money[p];
        row.rank = rank[p];
        row.spare = weights.spare[p];
        for (int t = 1; t <= kTrees; ++t)
            if (state.TreeOwner[t] == p) row.trees.push_back(t);
        for (int s = 1; s <= kSlots; ++s) {
            // Founder entries left in a slot without a name are passed over.
            if (state.ServiceName[s].empty()) continue;
            // A player in two columns is listed once for each, as in "Posta 40 %, Posta 20 %"; the
            // shares are not added up.
            for (int f = 1; f <= kFounderRows; ++f)
                if (state.ServiceFounder[s][f] == p)
                    row.founded += (row.founded.empty() ? "" : ", ") + state.ServiceName[s] + ' ' +
                                   std::to_string(state.ServiceShare[s][f]) + " %";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ServiceRow> ServiceRows(const GameState& state) {
    const Weights weights = AllWeights(state);
    std::vector<ServiceRow> rows;
    for (int s = 1; s <= kSlots; ++s) {
        if (state.ServiceName[s].empty()) continue;
        ServiceRow row;
        row.slot = s;
        row.name = state.ServiceName[s];
        row.category = state.ServiceType[s];
        row.multiplier = state.ServiceMultiplier[s];
        row.weight = weights.service[s];
        row.state = state.ServiceState[s];
        for (int t = 1; t <= kTrees; ++t)
            if (state.TreeService[t] == s) row.trees.push_back(t);
        for (int f = 1; f <= kFounderRows; ++f) {
            const int founder = state.ServiceFounder[s][f];
            // Skips a column that names no player before PlayerLetter is called. The comma depends
            // on the text so far, so a skipped first column leaves no stray one.
            if (founder < 1 || founder > kPlayers) continue;
            row.founders += (row.founders.empty() ? "" : ", ") +
                            std::string(1, PlayerLetter(founder)) + ' ' +
                            std::to_string(state.ServiceShare[s][f]) + " %";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zuzhra
