/*
 * Turns a game state into rows ready to display, one for a player and one for a service, without
 * changing the state. Both row builders call AllWeights once and then scan the state's tables,
 * whose entries count from 1. The small helpers turn single figures into Windows-1250 text.
 */
#include "console/roster.h"

#include <algorithm>

#include "game/cp1250.h"
#include "game/texts.h"

namespace zuzhra {

std::string TreeList(const std::vector<int>& trees) {
    std::string text;
    for (const int tree : trees) text += (text.empty() ? "" : ", ") + std::to_string(tree);
    return text;
}

// The range check also guards the table lookup, so a category such as 0 or 9 comes back as its
// digits.
std::string CategoryText(int category) {
    if (category >= 1 && category <= kCategories) return std::string(kCategoryRows[category].name);
    return std::to_string(category);
}

std::string ServiceStateText(int state) {
    switch (state) {
        case kStateNormal:
            return {};
        case kStateProtected:
            return std::string(u8"chráněná"_cp1250);
        case kStateHacked:
            return std::string(u8"hacknutá"_cp1250);
    }
    return std::to_string(state);
}

std::vector<PlayerRow> PlayerRows(const GameState& state) {
    // A freshly reset game supplies each player's starting money, against which the test below
    // decides who is left out.
    GameState fresh;
    ResetGame(fresh);
    const Weights weights = AllWeights(state);
    std::vector<PlayerRow> rows;
    for (int p = 1; p <= kPlayers; ++p) {
        PlayerRow row;
        row.player = p;
        row.money = state.Money[p];
        row.spare = weights.spare[p];
        for (int t = 1; t <= kTrees; ++t)
            if (state.TreeOwner[t] == p) row.trees.push_back(t);
        for (int s = 1; s <= kSlots; ++s) {
            // A slot without a name is no service, so founder entries still standing in it count
            // for nobody.
            if (state.ServiceName[s].empty()) continue;
            for (int f = 1; f <= kFounderRows; ++f)
                if (state.ServiceFounder[s][f] == p)
                    row.founded += (row.founded.empty() ? "" : ", ") + state.ServiceName[s] + ' ' +
                                   std::to_string(state.ServiceShare[s][f]) + " %";
        }
        if (row.trees.empty() && row.founded.empty() && row.money == fresh.Money[p]) continue;
        rows.push_back(std::move(row));
    }
    // Ranking waits until the rows are complete and compares listed players only: money of 500,
    // 300, 300 and 100 gives ranks 1, 2, 2 and 4.
    for (PlayerRow& row : rows)
        row.rank = 1 + static_cast<int>(std::count_if(
                           rows.begin(), rows.end(),
                           [&row](const PlayerRow& other) { return other.money > row.money; }));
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
            // An entry such as 0 names no player and is passed over before PlayerLetter is asked
            // for a letter.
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
