#pragma once

// The game's moments (the countdown's end and the hack's, in days since
// 30 December 1899, 0 meaning none) and the one rule of when one has come,
// which the pass and the console both follow.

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

}  // namespace zuzhra
