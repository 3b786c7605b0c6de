#include "game/game_state.h"

namespace zuzhra {

void ResetGame(GameState& state) {
    for (int t = 1; t <= kTrees; ++t) state.TreeOwner[t] = 0;
    for (int t = 1; t <= kTrees; ++t) state.TreeService[t] = 0;
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] = 1000;
    for (int s = 1; s <= kSlots; ++s) state.ServiceName[s].clear();
    for (int s = 1; s <= kSlots; ++s) state.ServiceType[s] = 0;
    for (int s = 1; s <= kSlots; ++s) state.ServiceState[s] = 0;
    for (int s = 1; s <= kSlots; ++s) state.ServiceMultiplier[s] = 0;
    state.Period = 0;
    state.PeriodEnd = 0.0;
    state.HackTime = 0.0;
}

int PlayerIndex(char letter) {
    return (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : 0;
}

char PlayerLetter(int player) {
    return (player >= 1 && player <= kPlayers) ? static_cast<char>('A' + player - 1) : '?';
}

std::vector<int> SpareTrees(const GameState& state, int player) {
    std::vector<int> trees;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == player && state.TreeService[t] == 0) trees.push_back(t);
    return trees;
}

int SpareTreeCount(const GameState& state, int player) {
    int count = 0;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == player && state.TreeService[t] == 0) ++count;
    return count;
}

int32_t ServiceWeight(const GameState& state, int slot) {
    if (slot < 1 || slot > kSlots) return 0;
    int32_t weight = 0;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeService[t] == slot) weight += state.ServiceMultiplier[slot];
    return weight;
}

int32_t CategoryWeight(const GameState& state, int category) {
    int32_t weight = 0;
    for (int s = 1; s <= kSlots; ++s)
        if (state.ServiceType[s] == category && state.ServiceState[s] != kStateHacked)
            weight += ServiceWeight(state, s);
    return weight;
}

int FindService(const GameState& state, const std::string& name) {
    if (name.empty()) return 0;
    for (int s = kSlots; s >= 1; --s)
        if (state.ServiceName[s] == name) return s;
    return 0;
}

}  // namespace zuzhra
