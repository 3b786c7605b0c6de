/*
 * Searches the address list and reads single yields out of the TAB-separated table. Both work on
 * lines already split and report a miss by their return value, so a yield of 0 may also mean that
 * there is none.
 */
#include "game/input_lists.h"

#include <string_view>

#include "game/conversions.h"
#include "game/cp1250.h"
#include "game/game_state.h"

namespace zuzhra {
namespace {

// The sizes are compared first, so b[i] stays in range.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCaseCp1250(static_cast<unsigned char>(a[i])) !=
            FoldCaseCp1250(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// An empty address matches an empty line, if the list has one.
int FindAddress(const LineList& ipList, const std::string& address) {
    for (size_t i = 0; i < ipList.size(); ++i)
        if (EqualIgnoringCase(ipList[i], address)) return static_cast<int>(i);
    return -1;
}

int32_t GetYield(const LineList& yieldTable, int period, int category) {
    if (period < 0 || static_cast<size_t>(period) >= yieldTable.size()) return 0;
    if (category < 1 || category > kCategories) return 0;
    // Fields are separated by TABs; a line with fewer fields has no yield for
    // the later categories.
    std::string_view rest = yieldTable[static_cast<size_t>(period)];
    // Each round drops one field with its TAB: for category 3, "10\t20\t30" shrinks to "20\t30",
    // then to "30".
    for (int skip = 1; skip < category; ++skip) {
        const size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return 0;
        rest.remove_prefix(tab + 1);
    }
    // The last field has no TAB after it; find then gives npos and substr takes the rest.
    const std::string field(rest.substr(0, rest.find('\t')));
    int32_t value = 0;
    return TryStrToInt(field, value) ? value : 0;
}

}  // namespace zuzhra
