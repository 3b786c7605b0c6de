/*
 * Starts a game, steps its period and derives figures from the tables of trees and services.
 * Nothing is cached: each query scans the state afresh, so a result describes the state only as it
 * was at the call. Loops start at 1 because element 0 is unused, which leaves 0 free to mean a
 * spare tree or a failed search.
 */
#include "game/game_state.h"

#include <algorithm>
#include <utility>

#include "game/cp1250.h"
#include "game/wrap_around.h"

namespace zuzhra {

// The address list and the yield table are also kept, so a new game goes on with the ones already
// loaded.
void ResetGame(GameState& state) {
    for (int t = 1; t <= kTrees; ++t) state.TreeOwner[t] = 0;
    for (int t = 1; t <= kTrees; ++t) state.TreeService[t] = 0;
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] = kStartMoney;
    for (int s = 1; s <= kSlots; ++s) state.ServiceName[s].clear();
    for (int s = 1; s <= kSlots; ++s) state.ServiceType[s] = 0;
    for (int s = 1; s <= kSlots; ++s) state.ServiceState[s] = 0;
    for (int s = 1; s <= kSlots; ++s) state.ServiceMultiplier[s] = 0;
    state.Period = 0;
    state.PeriodEnd = 0.0;
    state.HackTime = 0.0;
}

void AdvancePeriod(GameState& state) {
    state.Period = ToByte(state.Period + 1);
}

namespace {

bool IsPlayer(int player) {
    return player >= 1 && player <= kPlayers;
}

bool IsSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

// The caller keeps `tree` within 1..kTrees. A tree naming a slot outside the table, say 200, is
// not spare either.
bool IsSpare(const GameState& state, int tree) {
    return state.TreeService[tree] == 0;
}

}  // namespace

Weights AllWeights(const GameState& state) {
    Weights w;
    w.ownerOf = state.TreeOwner;
    // Each tree is put at the front of its slot's chain, so going downwards leaves the chains
    // ascending: with trees 3 and 7 in slot 2, firstTree[2] ends as 3, nextTree[3] as 7 and
    // nextTree[7] as 0.
    for (int t = kTrees; t >= 1; --t) {
        const int owner = state.TreeOwner[t];
        const int slot = state.TreeService[t];
        if (IsSpare(state, t) && IsPlayer(owner)) ++w.spare[owner];
        if (!IsSlot(slot)) continue;
        ++w.trees[slot];
        w.nextTree[t] = w.firstTree[slot];
        w.firstTree[slot] = static_cast<uint8_t>(t);
    }
    for (int s = 1; s <= kSlots; ++s) {
        w.service[s] = w.trees[s] * state.ServiceMultiplier[s];
        const int category = state.ServiceType[s];
        // The category is an unsigned byte, so only its upper bound needs a check before it is
        // used as an index.
        if (category <= kCategories && state.ServiceState[s] != kStateHacked)
            w.category[category] += w.service[s];
    }
    return w;
}

std::vector<int> SpareTrees(const GameState& state, int player) {
    std::vector<int> trees;
    if (!IsPlayer(player)) return trees;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == player && IsSpare(state, t)) trees.push_back(t);
    return trees;
}

int FindService(const GameState& state, const std::string& name) {
    // Free slots have empty names, so an empty search would otherwise match one of them.
    if (name.empty()) return 0;
    for (int s = kSlots; s >= 1; --s)
        if (state.ServiceName[s] == name) return s;
    return 0;
}

std::vector<std::string> ServiceNames(const GameState& state) {
    std::vector<std::pair<std::string, std::string>> keyed;  // folded, name
    for (int s = 1; s <= kSlots; ++s)
        if (!state.ServiceName[s].empty())
            keyed.emplace_back(FoldForSearch(state.ServiceName[s]), state.ServiceName[s]);
    std::sort(keyed.begin(), keyed.end());
    // Equal names have equal keys and are neighbours after the sort, which unique relies on; names
    // that differ only in their bytes both stay.
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& [key, name] : keyed) names.push_back(std::move(name));
    return names;
}

}  // namespace zuzhra
