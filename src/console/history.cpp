#include "console/history.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/state_file.h"

namespace zuzhra {

GameState WithoutLists(const GameState& state) {
    GameState copy;
    CopyFileMembers(copy, state);
    copy.PeriodEnd = state.PeriodEnd;
    copy.HackTime = state.HackTime;
    return copy;
}

void UndoHistory::Record(GameState before, std::string description) {
    before.IpList.clear();
    before.YieldTable.clear();
    steps_.push_back({std::move(before), std::move(description)});
    if (steps_.size() > kDepth) steps_.pop_front();
}

void UndoHistory::Undo(GameState& state) {
    GameState restored = std::move(steps_.back().before);
    steps_.pop_back();
    restored.IpList = std::move(state.IpList);
    restored.YieldTable = std::move(state.YieldTable);
    // A countdown or hack put back in the past would strike at the next tick.
    restored.PeriodEnd = state.PeriodEnd;
    restored.HackTime = state.HackTime;
    state = std::move(restored);
}

std::string HistoryFileName(int period, double now) {
    // Days since 30 December 1899 to a civil date (proleptic Gregorian).
    const double wholeDays = std::floor(now);
    long long z = static_cast<long long>(wholeDays) - 25569 + 719468;  // 1 Jan 1970 is day 25569
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // To the nearest second: the fraction of a day is rarely exact in binary.
    const long long seconds = std::min(std::llround((now - wholeDays) * 86400.0), 86399LL);
    char name[160];
    std::snprintf(name, sizeof name,
                  "historie/obdobi-%03d-%04lld-%02lld-%02lld-%02lld%02lld%02lld.dat", period, year,
                  month, day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    return name;
}

}  // namespace zuzhra
