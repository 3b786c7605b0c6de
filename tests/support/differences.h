#pragma once

// Readable differences, so a failed comparison says where it failed.

#include <string>
#include <string_view>

#include "game/game_state.h"

namespace zuzhra::testing {

// Every member and index where the two differ, one per line
// ("Money[3]: 1000 / 900"); empty when they are equal.
std::string Difference(const GameState& expected, const GameState& actual);

// The first line (from 1) where two texts differ, with both lines; empty when
// they are equal. Lines end at LF; a CR before it is shown as \r.
std::string FirstDifferentLine(std::string_view expected, std::string_view actual);

}  // namespace zuzhra::testing
