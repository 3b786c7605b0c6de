/*
 * Checks two lookups over line lists. FindAddress gives the zero-based position of the first entry
 * that equals an address apart from case, or -1. GetYield takes a zero-based period and a category
 * from 1 to 5 and reads that TAB-separated field of the period's line. The yield tests build their
 * text in memory and split it with InputListLines first, so splitting and field reading are
 * checked together.
 */
#include "game/input_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "game/line_list.h"

namespace zuzhra {
namespace {

TEST(FindAddress, FirstEqualLineIgnoringCaseNothingTrimmed) {
    // The empty entry is a match like another: an empty address finds position 2 instead of
    // counting as not found.
    const LineList ipList = {"10.0.0.1", "10.0.0.2 ", "", "Host.\x8A", "10.0.0.1", "10.0.0.3"};
    const struct {
        std::string address;
        int line;
    } cases[] = {
        {"10.0.0.1", 0},  // the first of two equal lines
        {"10.0.0.3", 5},  {"10.0.0.1 ", -1}, {" 10.0.0.1", -1},
        {"10.0.0.2", -1},  // the entry has a trailing blank
        {"10.0.0.2 ", 1}, {"10.0.0", -1},    {"10.0.0.11", -1},
        {"", 2},          {"host.\x9A", 3},  // š against Š
        {"HOST.\x8A", 3}, {"Host.S", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(FindAddress(ipList, c.address), c.line);
    }
    EXPECT_EQ(FindAddress(LineList{}, "10.0.0.1"), -1);
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// One period per row, with the yields that categories 1..5 must get.
struct YieldRow {
    const char* line;
    std::array<int32_t, 5> yields;
};

// Only a TAB separates fields, so "10 20 30 40 50" is one field that does not convert and gives
// five zeros. Blanks before a number are accepted, blanks after it are not. "$10" is hexadecimal,
// hence 16. The empty row must not come last: with no line end after it, the table would be one
// line short.
const YieldRow kYieldRows[] = {
    {"100\t200\t300\t400\t500", {100, 200, 300, 400, 500}},
    {"1\t2\t3", {1, 2, 3, 0, 0}},
    {"10\t\t30\t40\t50", {10, 0, 30, 40, 50}},
    {"10 20 30 40 50", {0, 0, 0, 0, 0}},
    {"7 \t8\t9", {0, 8, 9, 0, 0}},
    {"  7\t 8\t9", {7, 8, 9, 0, 0}},
    {"1 2\t3", {0, 3, 0, 0, 0}},
    {"1.5\t2,5\t3\tabc\t", {0, 0, 3, 0, 0}},
    {"-50\t-1\t0\t+4\t$10", {-50, -1, 0, 4, 16}},
    {"", {0, 0, 0, 0, 0}},
    {"1\t2\t3\t4\t5\t6\t7", {1, 2, 3, 4, 5}},
    {"\t\t\t\t99", {0, 0, 0, 0, 99}},
    {"2147483648\t-2147483648\t\t", {0, kMin, 0, 0, 0}},
    {"\t", {0, 0, 0, 0, 0}},
};
constexpr int kPeriods = static_cast<int>(std::size(kYieldRows));

TEST(GetYield, FieldsOfEachPeriodWhateverTheLineEnds) {
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        for (const bool endsWithLineEnd : {true, false}) {
            std::string text;
            for (int p = 0; p < kPeriods; ++p) {
                if (p > 0) text += lineEnd;
                text += kYieldRows[p].line;
            }
            if (endsWithLineEnd) text += lineEnd;
            SCOPED_TRACE(testing::PrintToString(lineEnd) + (endsWithLineEnd ? " at the end" : ""));

            const LineList table = InputListLines(text);
            // A line end after the last line adds no period.
            ASSERT_EQ(table.size(), static_cast<size_t>(kPeriods));
            for (int p = 0; p < kPeriods; ++p)
                for (int c = 1; c <= 5; ++c)
                    EXPECT_EQ(GetYield(table, p, c), kYieldRows[p].yields[c - 1])
                        << "period " << p << ", category " << c;
            // A period past the last line yields 0, up to 255, the highest period a game reaches.
            for (const int p : {kPeriods, kPeriods + 1, 255})
                for (int c = 1; c <= 5; ++c) EXPECT_EQ(GetYield(table, p, c), 0) << p;
        }
    }
}

TEST(GetYield, FiftyOneLinesGivePeriodsZeroToFifty) {
    std::string text;
    for (int p = 0; p <= 50; ++p) {
        // The value names its place: period 0, category 1 holds 101 and period 50, category 5
        // holds 5105, so a swapped period or category shows.
        for (int c = 1; c <= 5; ++c)
            text += std::to_string(100 * (p + 1) + c) + (c < 5 ? "\t" : "\r\n");
    }
    const LineList table = InputListLines(text);
    ASSERT_EQ(table.size(), 51u);
    for (int p = 0; p <= 50; ++p)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(GetYield(table, p, c), 100 * (p + 1) + c);
    for (int p = 51; p <= 255; ++p)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(GetYield(table, p, c), 0);
    EXPECT_EQ(GetYield(LineList{}, 0, 1), 0);
}

}  // namespace
}  // namespace zuzhra
