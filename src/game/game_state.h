#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/line_list.h"

namespace zuzhra {

inline constexpr int kTrees = 255;
inline constexpr int kPlayers = 26;
inline constexpr int kSlots = 100;
inline constexpr int kCategories = 5;
inline constexpr int kFounderColumns = 6;
// Only the first three founder columns are ever written by a command.
inline constexpr int kFounderRows = 3;

// What every player has when a new game starts.
inline constexpr int32_t kStartMoney = 1000;

inline constexpr uint8_t kStateNormal = 0;
inline constexpr uint8_t kStateProtected = 1;
inline constexpr uint8_t kStateHacked = 2;

// Every array is one element longer than the game needs and element 0 stays
// unused, so that tree 1, player 1 ('A') and slot 1 are index 1 as the game
// master says them.
struct GameState {
    std::array<uint8_t, kTrees + 1> TreeOwner{};
    std::array<uint8_t, kTrees + 1> TreeService{};
    std::array<int32_t, kPlayers + 1> Money{};
    std::array<std::string, kSlots + 1> ServiceName{};
    std::array<uint8_t, kSlots + 1> ServiceType{};
    std::array<uint8_t, kSlots + 1> ServiceMultiplier{};
    std::array<uint8_t, kSlots + 1> ServiceState{};
    std::array<std::array<uint8_t, kFounderColumns + 1>, kSlots + 1> ServiceFounder{};
    std::array<std::array<uint8_t, kFounderColumns + 1>, kSlots + 1> ServiceShare{};
    LineList IpList;
    LineList YieldTable;
    double PeriodEnd = 0.0;  // days since 30 Dec 1899, local time; 0 = no countdown
    double HackTime = 0.0;   // same scale; 0 = no hack armed
    uint8_t Period = 0;

    bool operator==(const GameState&) const = default;
};

// Start values of a new game. Founders and shares are left as they are.
void ResetGame(GameState& state);

// Player index of a capital letter 'A'..'Z' (1..26), 0 for anything else.
constexpr int PlayerIndex(char letter) {
    return (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : 0;
}
// The letter of a player index 1..26; '?' outside that range.
constexpr char PlayerLetter(int player) {
    return (player >= 1 && player <= kPlayers) ? static_cast<char>('A' + player - 1) : '?';
}

// After period 255 comes 0 again.
void AdvancePeriod(GameState& state);

// What the game derives from the tree table, counted in one scan of the trees
// and one of the slots. Trees that name a slot outside 1..kSlots count
// nowhere; they come only from a damaged state file.
struct Weights {
    std::array<int32_t, kSlots + 1> trees{};    // trees working for the slot, whoever owns them
    std::array<int32_t, kSlots + 1> service{};  // the slot's trees times its multiplier
    // The services of the category that are not hacked; [0] sums the free slots.
    std::array<int32_t, kCategories + 1> category{};
    std::array<int32_t, kPlayers + 1> spare{};  // trees of the player that serve no service

    // Trees of `owner` (any byte, so a founder a damaged file brought is
    // counted too) that work for `slot` 1..kSlots.
    int OwnedTrees(int owner, int slot) const {
        if (slot < 1 || slot > kSlots) return 0;
        int count = 0;
        for (int t = firstTree[slot]; t != 0; t = nextTree[t]) count += ownerOf[t] == owner;
        return count;
    }

    // The trees of each slot as a chain: firstTree[s], then nextTree[t] after
    // tree t until 0; ownerOf[t] is the tree's owner.
    std::array<uint8_t, kSlots + 1> firstTree{};
    std::array<uint8_t, kTrees + 1> nextTree{};
    std::array<uint8_t, kTrees + 1> ownerOf{};
};
Weights AllWeights(const GameState& state);

// Trees of the player that serve no service, in ascending order; none for a
// player the game does not have.
std::vector<int> SpareTrees(const GameState& state, int player);

// Highest slot whose non-empty name equals `name` byte for byte; 0 if none.
int FindService(const GameState& state, const std::string& name);

// Every name FindService can find, once, in the order a list to choose from
// shows them: as a search compares them (FoldForSearch), then byte for byte.
std::vector<std::string> ServiceNames(const GameState& state);

}  // namespace zuzhra
