#pragma once

// What an action did to the game, found by comparing the game before and
// after it. One comparison serves the journal's row and the command's box.

#include <cstdint>
#include <string>
#include <vector>

#include "commands/entered.h"
#include "console/journal_csv.h"
#include "game/game_state.h"

namespace zuzhra {

struct Effect {
    struct Money {
        int player;
        int32_t before, after;
    };
    struct Tree {
        int tree;
        int ownerBefore, ownerAfter;
        int serviceBefore, serviceAfter;
    };
    struct Service {
        int slot;
        std::string nameBefore, name;  // a cancelled service keeps its name in nameBefore
        int typeBefore, type;
        int stateBefore, state;
    };
    std::vector<Money> money;
    std::vector<Tree> trees;
    std::vector<Service> services;  // slots whose name, category or state changed

    bool Empty() const { return money.empty() && trees.empty() && services.empty(); }
};

Effect EffectOf(const GameState& before, const GameState& after);

// The effect as the journal states it, every number before and after:
// "C 1 800 -> 1 600, F 900 -> 1 100; strom 7: C -> F". Windows-1250.
std::string EffectText(const Effect& effect, const GameState& after);
// The effect as the box of a command adds it after the command's log line
// (which names the service), the numbers as they are now: "C má 1 600,
// F 1 100"; a founding with its category, founders, shares, trees and fees.
// The amounts keep their thousands together (a no-break space), so that a
// box that wraps its line never leaves "C 1" above "180". Windows-1250;
// empty for no effect.
std::string EffectSummary(const Effect& effect, const GameState& after);

// The players, trees and services an effect touched, into the row.
void FillTouched(JournalRow& row, const Effect& effect, const GameState& after);
// The players, trees and services a refused command was entered for, into its row.
void FillEntered(JournalRow& row, const Entered& entered);

}  // namespace zuzhra
