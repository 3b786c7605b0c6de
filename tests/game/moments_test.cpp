// When an armed moment has come, which moments a game can hold, and the date
// and time a moment is shown as.

#include "game/moments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace zuzhra {

void PrintTo(const DateTime& when, std::ostream* out) {
    *out << when.day << '.' << when.month << '.' << when.year << ' ' << when.hour << ':'
         << when.minute << ':' << when.second;
}

namespace {

constexpr double kNow = 46000.5;
// Moments count in days, so one second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IsDue, FromTheMomentItselfOnAndNeverForNone) {
    EXPECT_FALSE(IsDue(kNow + kSecond, kNow));
    EXPECT_TRUE(IsDue(kNow, kNow));
    EXPECT_TRUE(IsDue(kNow - kSecond, kNow));
    EXPECT_FALSE(IsDue(0.0, kNow));
    // NaN and plus infinity are not due, but minus infinity is: it lies before now and is not the
    // 0.0 that means none.
    EXPECT_FALSE(IsDue(kNan, kNow));
    EXPECT_FALSE(IsDue(kInf, kNow));
    EXPECT_TRUE(IsDue(-kInf, kNow));
}

TEST(IsPlausibleMoment, NoneOrANumberWithinAYear) {
    // Zero lies far more than a year before kNow and still passes, because it stands for no
    // moment.
    EXPECT_TRUE(IsPlausibleMoment(0.0, kNow));
    // 366 days is itself allowed on both sides; one second more is refused.
    EXPECT_TRUE(IsPlausibleMoment(kNow + 366.0, kNow));
    EXPECT_TRUE(IsPlausibleMoment(kNow - 366.0, kNow));
    EXPECT_FALSE(IsPlausibleMoment(kNow + 366.0 + kSecond, kNow));
    EXPECT_FALSE(IsPlausibleMoment(kNow - 366.0 - kSecond, kNow));
    EXPECT_FALSE(IsPlausibleMoment(kNan, kNow));
    EXPECT_FALSE(IsPlausibleMoment(kInf, kNow));
    EXPECT_FALSE(IsPlausibleMoment(-kInf, kNow));
    EXPECT_FALSE(IsPlausibleMoment(1e308, kNow));
    EXPECT_EQ(kMostMinutes, 366.0 * 24 * 60);
}

// ---------------------------------------------------------------- date and time

struct DateCase {
    const char* name;
    double moment;
    DateTime when;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.name;
}

class DateTimeOfMoment : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeOfMoment, IsTheDateAndTheWholeSecondItFallsIn) {
    EXPECT_EQ(DateTimeOf(GetParam().moment), GetParam().when);
}

// Worked out by hand: 1 January 1970 is day 25569; a year has 365 days and a
// leap year (every fourth, but not 1900 or 2100) 366; day 46000 is
// 9 December 2025 (20431 days after 1970, 342 after 1 January 2025).
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTimeOfMoment,
    ::testing::Values(
        DateCase{"day0", 0.0, {1899, 12, 30, 0, 0, 0}},
        DateCase{"newYear1900", 2.0, {1900, 1, 1, 0, 0, 0}},
        // 1900 is no leap year: after 28 February comes 1 March.
        DateCase{"lastOfFebruary1900", 60.0, {1900, 2, 28, 0, 0, 0}},
        DateCase{"firstOfMarch1900", 61.0, {1900, 3, 1, 0, 0, 0}},
        DateCase{"unixEpoch", 25569.0, {1970, 1, 1, 0, 0, 0}},
        DateCase{"newYear2000", 36526.0, {2000, 1, 1, 0, 0, 0}},
        DateCase{"leapDayNoon", 45351.5, {2024, 2, 29, 12, 0, 0}},
        DateCase{"firstOfMarch2100", 73110.0, {2100, 3, 1, 0, 0, 0}},
        DateCase{"lastShowableSecond", 2958465.0 + 86399.9 / 86400, {9999, 12, 31, 23, 59, 59}},
        DateCase{"secondsOfTheDay", 46000.5 + 61.0 / 86400, {2025, 12, 9, 12, 1, 1}},
        // Never a second past the moment: the fraction is dropped, not rounded.
        DateCase{"fractionDropped", 46000 + 50709.6 / 86400, {2025, 12, 9, 14, 5, 9}},
        DateCase{"lastSecondOfADay", 46000 + 86399.6 / 86400, {2025, 12, 9, 23, 59, 59}},
        DateCase{"lastSecondBeforeChristmas", 46378 + 86399.6 / 86400, {2026, 12, 22, 23, 59, 59}},
        // 7:15:15 is no exact binary fraction of a day; this is the nearest double.
        DateCase{"inexactWholeSecond", 46378.302256944446, {2026, 12, 22, 7, 15, 15}},
        // The double just before noon is still the morning.
        DateCase{"justBeforeNoon", std::nextafter(46000.5, 0.0), {2025, 12, 9, 11, 59, 59}},
        // No date shows these: day 0, not a year that a reading would refuse.
        DateCase{"beforeDay0", -1.0, {1899, 12, 30, 0, 0, 0}},
        DateCase{"afterTheYear9999", 2958466.0, {1899, 12, 30, 0, 0, 0}},
        DateCase{"huge", 1e300, {1899, 12, 30, 0, 0, 0}},
        DateCase{"notANumber", kNan, {1899, 12, 30, 0, 0, 0}},
        DateCase{"infinity", kInf, {1899, 12, 30, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// What a reading of a written time gives is the moment that time shows, to
// the bit, for every second of a day.
TEST(MomentOf, EveryWholeSecondOfADayReadsBackAsItself) {
    for (int second = 0; second < 86400; ++second) {
        const DateTime when{2025, 12, 9, second / 3600, second / 60 % 60, second % 60};
        const double moment = MomentOf(when);
        ASSERT_EQ(moment, 46000 + second / 86400.0) << second;
        ASSERT_EQ(DateTimeOf(moment), when) << second;
    }
}

TEST(MomentOf, ADayPastTheEndOfItsMonthIsInTheNextMonth) {
    EXPECT_EQ(MomentOf({2025, 4, 31, 0, 0, 0}), MomentOf({2025, 5, 1, 0, 0, 0}));
    EXPECT_EQ(MomentOf({1900, 2, 29, 6, 0, 0}), 61.25);
    EXPECT_EQ(MomentOf({9999, 12, 31, 0, 0, 0}), 2958465.0);
}

}  // namespace
}  // namespace zuzhra
