#pragma once

#include <cstdint>
#include <string>

#include "game/line_list.h"

namespace zuzhra {

// Number of the first line equal to `address`, letters compared without
// regard to case, nothing trimmed; -1 when there is none.
int FindAddress(const LineList& ipList, const std::string& address);

// The yield of `category` (1..kCategories) in `period` from the TAB-separated yield
// table; 0 for a missing line, a missing field or a field that is no integer.
int32_t GetYield(const LineList& yieldTable, int period, int category);

}  // namespace zuzhra
