#include "game/moments.h"

#include <chrono>

namespace zuzhra {
namespace {

// Day 0 is 30 December 1899, 25569 days before 1 January 1970.
constexpr long long kDaysBeforeUnixEpoch = 25569;
constexpr long long kSecondsPerDay = 86400;

double MomentOf(long long days, long long seconds) {
    return static_cast<double>(days) + static_cast<double>(seconds) / kSecondsPerDay;
}

}  // namespace

DateTime DateTimeOf(double moment) {
    if (!std::isfinite(moment) || moment < 0 || moment >= kShowableMomentsEnd) moment = 0;
    const double wholeDays = std::floor(moment);
    const auto days = static_cast<long long>(wholeDays);
    // The fraction of a day is rarely exact in binary: the second shown is the
    // last one whose own moment, as MomentOf makes it, is not after this one.
    long long seconds = static_cast<long long>(std::floor((moment - wholeDays) * kSecondsPerDay));
    if (seconds > kSecondsPerDay - 1) seconds = kSecondsPerDay - 1;
    if (seconds > 0 && MomentOf(days, seconds) > moment) --seconds;
    if (seconds < kSecondsPerDay - 1 && MomentOf(days, seconds + 1) <= moment) ++seconds;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{days - kDaysBeforeUnixEpoch}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

double MomentOf(const DateTime& when) {
    const std::chrono::sys_days date{std::chrono::year{when.year} /
                                     static_cast<unsigned>(when.month) /
                                     static_cast<unsigned>(when.day)};
    return MomentOf(date.time_since_epoch().count() + kDaysBeforeUnixEpoch,
                    when.hour * 3600LL + when.minute * 60LL + when.second);
}

}  // namespace zuzhra
