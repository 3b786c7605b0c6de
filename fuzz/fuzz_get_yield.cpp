// GetYield over any yield table, period and category: never fails, and gives
// the category's TAB-separated field of the period's line when it is an
// integer, 0 otherwise.
//
// Input: two bytes of period (signed, little end first), one byte of category
// (signed), then the bytes of the table file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/line_list.h"

namespace {

// Field k (from 0) of a line: the text between its k-th and (k+1)-th TAB.
std::string Field(const std::string& line, int k) {
    size_t begin = 0;
    for (int i = 0; i < k; ++i) {
        const size_t tab = line.find('\t', begin);
        if (tab == std::string::npos) return {};
        begin = tab + 1;
    }
    return line.substr(begin, line.find('\t', begin) - begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int period = static_cast<int16_t>(static_cast<uint16_t>(data[0] | data[1] << 8));
    const int category = static_cast<int8_t>(data[2]);
    const zuzhra::LineList table =
        zuzhra::InputListLines(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));

    const int32_t yield = zuzhra::GetYield(table, period, category);
    // Periods and categories outside the game need only not crash.
    if (period < 0 || category < 1 || category > 5) return 0;
    int32_t expected = 0;
    if (static_cast<size_t>(period) < table.size() &&
        !zuzhra::TryStrToInt(Field(table[static_cast<size_t>(period)], category - 1), expected))
        expected = 0;
    FUZZ_CHECK(yield == expected);
    return 0;
}
