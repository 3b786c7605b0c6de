#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuzhra {

// The lines of a whole text file, numbered from 0, as Windows-1250 bytes.
using LineList = std::vector<std::string>;

// The lines of an input list (the addresses, the yields), as a game master's
// editor may have saved it: lines end at CR LF, LF or CR; a zero byte ends
// the text; a line end at the very end adds no empty line; nothing is
// trimmed. A UTF-8 byte-order mark at the very start, which some editors add
// without a word, is no part of the first line.
LineList InputListLines(std::string_view text);

}  // namespace zuzhra
