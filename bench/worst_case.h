#pragma once

#include <string>

#include "game/conversions.h"
#include "game/game_state.h"

namespace zuzhra {

inline constexpr double kNow = 45000.5;

// The heaviest pass the game can ask for: every tree owned and working for
// one of 100 services of a single category, three founders each, every
// player with money on the scoreboard.
inline GameState WorstCase() {
    GameState state;
    ResetGame(state);
    state.YieldTable = {"600000\t5000\t4000\t3000\t2000"};
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceName[s] = "Sluzba " + std::to_string(s);
        state.ServiceType[s] = 1;
        state.ServiceMultiplier[s] = static_cast<uint8_t>(1 + s % 7);  // ties and distinct weights
        state.ServiceState[s] = s % 10 == 0 ? kStateProtected : kStateNormal;
        for (int j = 1; j <= kFounderRows; ++j) {
            state.ServiceFounder[s][j] = static_cast<uint8_t>(1 + (s + 7 * j) % kPlayers);
            state.ServiceShare[s][j] = static_cast<uint8_t>(j == 1 ? 50 : 25);
        }
    }
    for (int t = 1; t <= kTrees; ++t) {
        state.TreeOwner[t] = static_cast<uint8_t>(1 + t % kPlayers);
        state.TreeService[t] = static_cast<uint8_t>(1 + t % kSlots);
    }
    return state;
}

// The worst case with every figure on screen changed (money, yields, payouts)
// and the period kept, so that a window shown both of them in turn has no
// label or list that can skip its repaint.
inline GameState ChangedWorstCase() {
    GameState state = WorstCase();
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] += 1111;
    state.YieldTable = {"71\t1\t1\t1\t1", "7700000\t1\t1\t1\t1"};
    return state;
}

}  // namespace zuzhra
