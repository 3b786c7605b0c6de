#include "game/input_lists.h"

#include "game/conversions.h"
#include "game/cp1250.h"
#include "game/game_state.h"

namespace zuzhra {
namespace {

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

int FindAddress(const LineList& ipList, const std::string& address) {
    for (size_t i = 0; i < ipList.size(); ++i)
        if (EqualIgnoringCase(ipList[i], address)) return static_cast<int>(i);
    return -1;
}

int32_t GetYield(const LineList& yieldTable, int period, int category) {
    if (period < 0 || static_cast<size_t>(period) >= yieldTable.size()) return 0;
    if (category < 1 || category > kCategories) return 0;
    // The appended TAB makes the last field end like every other one.
    std::string rest = yieldTable[static_cast<size_t>(period)] + '\t';
    for (int skip = 1; skip < category; ++skip) {
        const size_t tab = rest.find('\t');
        if (tab == std::string::npos) break;
        rest.erase(0, tab + 1);
    }
    const size_t tab = rest.find('\t');
    const std::string field = tab == std::string::npos ? std::string() : rest.substr(0, tab);
    int32_t value = 0;
    return TryStrToInt(field, value) ? value : 0;
}

}  // namespace zuzhra
