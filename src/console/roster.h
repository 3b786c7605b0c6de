#pragma once

// What the game master's overview lists: every player in the game and every
// service, with the figures that the game derives for them. Built from the
// GameState alone, so that the window only shows what is decided here.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace zuzhra {

struct PlayerRow {
    int player = 0;  // 1..26
    int32_t money = 0;
    int rank = 0;            // 1 for the richest; players with equal money share a rank
    std::vector<int> trees;  // every tree the player owns, ascending
    int spare = 0;           // of those, the ones that serve no service
    std::string founded;     // "Posta 60 %, Chat1 100 %" (Windows-1250)
    bool operator==(const PlayerRow&) const = default;
};

struct ServiceRow {
    int slot = 0;
    std::string name;
    int category = 0;
    int multiplier = 0;
    std::vector<int> trees;  // every tree that works for it, ascending
    int32_t weight = 0;
    int state = kStateNormal;
    std::string founders;  // "A 60 %, B 40 %"
    bool operator==(const ServiceRow&) const = default;
};

// The players in the game (InGame), A to Z, each with his place in the Ranking.
std::vector<PlayerRow> PlayerRows(const GameState& state);
// Every service (a slot with a name, as the game looks services up), by slot.
std::vector<ServiceRow> ServiceRows(const GameState& state);

}  // namespace zuzhra
