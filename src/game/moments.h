#pragma once

// The game's moments (the countdown's end and the hack's, in days since
// 30 December 1899, 0 meaning none), the one rule of when one has come, which
// the pass and the console both follow, and the one way a moment is shown as
// a date and a time of day.

#include <cmath>

namespace zuzhra {

inline constexpr double kDaysPerMinute = 1.0 / 1440.0;
// No countdown or hack of a game lies further away than this; a moment
// beyond it is no game's, but a damaged record's or a slip of the keyboard.
inline constexpr double kFarthestMomentDays = 366.0;
inline constexpr double kMostMinutes = kFarthestMomentDays * 1440.0;

// An armed moment has come once `now` has reached it. A moment that is no
// number never comes: it is refused before it can be armed.
constexpr bool IsDue(double moment, double now) {
    return moment != 0.0 && now >= moment;
}

// None, or a number no further from `now` than a game's moment can lie.
inline bool IsPlausibleMoment(double moment, double now) {
    return moment == 0.0 ||
           (std::isfinite(moment) && std::fabs(moment - now) <= kFarthestMomentDays);
}

// A calendar date and a time of day to the second, local time.
struct DateTime {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    int hour = 0, minute = 0, second = 0;

    bool operator==(const DateTime&) const = default;
};

// Moments a date can show run from day 0 to the end of 31 December 9999,
// this moment itself no longer one of them.
inline constexpr double kShowableMomentsEnd = 2958466.0;

// The date and the whole second a moment falls in, never a second past it:
// 23:59:59.6 is 23:59:59 of its own day, as a clock shows it. A moment no
// date can show (a clock gone wrong, a number that is none) is day 0.
DateTime DateTimeOf(double moment);
// The moment a date and time stand for; a day past the end of its month
// (31 April) is a day of the next month. DateTimeOf gives the same date back.
double MomentOf(const DateTime& when);

}  // namespace zuzhra
