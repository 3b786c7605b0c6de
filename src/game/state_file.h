#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/conversions.h"
#include "game/game_state.h"

namespace zuzhra {

inline constexpr int kStateFileLines = 2137;

// The whole state file: 2137 lines, each ending in CR LF.
std::string StateFileText(const GameState& state);

// Where a load of a damaged state file stopped, for the game master who has
// to find the line in the file.
struct LoadStop {
    int line = 0;            // from 1, as the reader counts lines
    std::string holds;       // in Czech, Windows-1250: "peníze hráče C"
    bool fileEnded = false;  // the line lay past the end of the file
};

// The conversion error of the line that stopped a load, with its place.
class StateFileError : public ConversionError {
  public:
    StateFileError(const ConversionError& error, LoadStop stop)
        : ConversionError(error), stop_(std::move(stop)) {}
    const LoadStop& Stop() const { return stop_; }

  private:
    LoadStop stop_;
};

// Reads the state file's bytes into the members in file order, over what they
// hold. A line ends at CR (an LF right after it belongs to the line end), an
// LF alone is an ordinary character, byte 1A ends the file, and reading past
// the end gives empty lines. Throws StateFileError at the first number line
// that does not convert; every member before it keeps its loaded value.
void LoadStateFile(GameState& state, std::string_view bytes);

// Whether the two hold the same game as far as the state file goes: every
// member but the input lists and the two moments, which the file does not hold.
bool SameFileMembers(const GameState& a, const GameState& b);

// Copies every member the state file holds.
void CopyFileMembers(GameState& to, const GameState& from);

// Clears to 0 every entry a damaged file can bring outside the ranges the
// game relies on (players 0..26 in owners and founder columns 1..3, slots
// 0..100, categories 0..kCategories, states 0..2). Returns how many were cleared.
int ClearOutOfRange(GameState& state);

}  // namespace zuzhra
