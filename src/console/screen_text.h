#pragma once

// How much of a text the windows are given. Laying out a line costs in
// proportion to its length, once a second on the players' window: a service
// name pasted a million characters long held the program for minutes. Every
// line goes to a window cut to what a window can show, and the players' log
// keeps the lines it can show; the state file and the journal keep the whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/evaluate.h"

namespace zuzhra {

// More than the widest list or log line holds on a projector.
inline constexpr size_t kScreenLineBytes = 300;
// The newest lines of the players' log: more than its tallest layout shows.
inline constexpr size_t kLogLinesKept = 300;

// The line whole, or its first kScreenLineBytes bytes and "…".
std::string FitForScreen(std::string_view line);
// The newest kLogLinesKept lines of a log (newest first), each fitted.
std::vector<std::string> FitLogForScreen(const std::vector<std::string>& newestFirst);
// Every line of the category lists fitted; the rest is short by its making.
void FitBoardForScreen(Board& board);

}  // namespace zuzhra
