#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"

namespace zuzhra {

inline constexpr int kStateFileLines = 2137;

// The whole state file: 2137 lines, each ending in CR LF.
std::string StateFileText(const GameState& state);

// Reads the state file's bytes into the members in file order, over what they
// hold. A line ends at CR (an LF right after it belongs to the line end), an
// LF alone is an ordinary character, byte 1A ends the file, and reading past
// the end gives empty lines. Throws ConversionError at the first number line
// that does not convert; every member before it keeps its loaded value.
void LoadStateFile(GameState& state, std::string_view bytes);

// Whether the two hold the same game as far as the state file goes: every
// member but the input lists and the two moments, which the file does not hold.
bool SameFileMembers(const GameState& a, const GameState& b);

// Clears to 0 every entry a damaged file can bring outside the ranges the
// game relies on (players 0..26 in owners and founder columns 1..3, slots
// 0..100, categories 0..kCategories, states 0..2). Returns how many were cleared.
int ClearOutOfRange(GameState& state);

}  // namespace zuzhra
