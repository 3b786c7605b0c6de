// The texts made of figures: money with its thousands apart, the tree lists,
// the categories' and the states' names.

#include "game/texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "czech_text.h"

namespace zuzhra {
namespace {

struct MoneyCase {
    long long value;
    const char* text;
};

void PrintTo(const MoneyCase& c, std::ostream* out) {
    *out << c.value;
}

class GroupedMoney : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(GroupedMoney, HasItsThousandsApart) {
    EXPECT_EQ(GroupedNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Figures, GroupedMoney,
                         ::testing::Values(MoneyCase{0, "0"}, MoneyCase{7, "7"},
                                           MoneyCase{999, "999"}, MoneyCase{1000, "1 000"},
                                           MoneyCase{-999, "-999"}, MoneyCase{-1000, "-1 000"},
                                           MoneyCase{123456, "123 456"},
                                           MoneyCase{-1234567, "-1 234 567"},
                                           MoneyCase{2147483647LL, "2 147 483 647"},
                                           MoneyCase{-2147483648LL, "-2 147 483 648"},
                                           // The difference of two sums of money goes further.
                                           MoneyCase{LLONG_MIN, "-9 223 372 036 854 775 808"}));

TEST(GroupedNumber, TheResultsScreenPutsThemApartByANoBreakSpace) {
    EXPECT_EQ(GroupedNumber(-1234567, kNoBreakSpace),
              "-1\xA0"
              "234\xA0"
              "567");
    EXPECT_EQ(GroupedNumber(800, kNoBreakSpace), "800");
}

TEST(Texts, CategoriesStatesAndTreesReadAsTheGameMasterSaysThem) {
    EXPECT_EQ(CategoryText(1), "E-mail");
    EXPECT_EQ(CategoryText(5), Cz(u8"Sociální síť"));
    // A category no slot should hold still shows what it is.
    EXPECT_EQ(CategoryText(0), "0");
    EXPECT_EQ(CategoryText(9), "9");
    EXPECT_EQ(ServiceStateText(kStateNormal), "");
    EXPECT_EQ(ServiceStateText(kStateProtected), Cz(u8"chráněná"));
    EXPECT_EQ(ServiceStateText(kStateHacked), Cz(u8"hacknutá"));
    EXPECT_EQ(ServiceStateText(7), "7");
    EXPECT_EQ(TreeList({}), "");
    EXPECT_EQ(TreeList({7}), "7");
    EXPECT_EQ(TreeList({3, 5, 255}), "3, 5, 255");
}

}  // namespace
}  // namespace zuzhra
