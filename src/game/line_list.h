#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuzhra {

// The lines of a whole text file, numbered from 0, as Windows-1250 bytes.
using LineList = std::vector<std::string>;

// Lines end at CR LF, LF or CR; a zero byte ends the text; a line end at the
// very end adds no empty line; nothing is trimmed.
LineList SplitLines(std::string_view text);

}  // namespace zuzhra
