#pragma once

// The weights the game derives, one at a time, for tests that look at a
// single slot, category or player; the game itself takes them all at once
// from AllWeights. Each is 0 for a slot, category or player the game does
// not have.

#include <cstdint>

#include "game/game_state.h"

namespace zuzhra::testing {

inline int SpareTreeCount(const GameState& state, int player) {
    return player >= 1 && player <= kPlayers ? AllWeights(state).spare[player] : 0;
}

// Number of trees of the slot times its multiplier.
inline int32_t ServiceWeight(const GameState& state, int slot) {
    return slot >= 1 && slot <= kSlots ? AllWeights(state).service[slot] : 0;
}

// Sum of the weights of the category's services that are not hacked.
inline int32_t CategoryWeight(const GameState& state, int category) {
    return category >= 0 && category <= kCategories ? AllWeights(state).category[category] : 0;
}

}  // namespace zuzhra::testing
