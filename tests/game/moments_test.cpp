// When an armed moment has come, and which moments a game can hold.

#include "game/moments.h"

#include <gtest/gtest.h>

#include <limits>

namespace zuzhra {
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

}  // namespace
}  // namespace zuzhra
