// The sample vynosy.txt that a new game folder is made from: a game master
// plays his first game on it, and copies its form for his own.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "game/conversions.h"
#include "game/game_state.h"
#include "game/input_lists.h"
#include "game/line_list.h"

namespace zuzhra {
namespace {

constexpr int kPeriods = 50;

std::string SampleText() {
    std::ifstream file(ZUZHRA_EXAMPLES_DIR "/vynosy.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Periods 0 to 50, each line five positive whole numbers between TABs and
// ended by CR LF, so that Notepad on the game's PC shows one period a line.
TEST(SampleYields, OneLineOfFiveYieldsForEachPeriodOfAFiftyPeriodGame) {
    const std::string text = SampleText();
    const LineList lines = InputListLines(text);
    ASSERT_EQ(lines.size(), size_t{kPeriods + 1});
    std::string crlfText;
    for (int period = 0; period <= kPeriods; ++period) {
        SCOPED_TRACE(testing::Message() << "period " << period);
        const std::string& line = lines[static_cast<size_t>(period)];
        crlfText += line + "\r\n";
        std::string rest = line + '\t';
        for (int c = 1; c <= kCategories; ++c) {
            const size_t tab = rest.find('\t');
            ASSERT_NE(tab, std::string::npos) << "category " << c;
            int32_t field = 0;
            EXPECT_TRUE(TryStrToInt(rest.substr(0, tab), field)) << "category " << c;
            EXPECT_GT(field, 0) << "category " << c;
            rest.erase(0, tab + 1);
        }
        EXPECT_EQ(rest, "") << "more than five fields";
    }
    EXPECT_TRUE(text == crlfText) << "a line not ended by CR LF";
}

// A camp game's money: even a player who had a whole category to himself in
// every period, and started with his 1000, ends within the scoreboard's five
// digits, where the amount is shown whole.
TEST(SampleYields, NoCategoryPaysSixFiguresInAGame) {
    const LineList lines = InputListLines(SampleText());
    ASSERT_EQ(lines.size(), size_t{kPeriods + 1});
    for (int c = 1; c <= kCategories; ++c) {
        int64_t total = 1000;
        for (int period = 0; period <= kPeriods; ++period) total += GetYield(lines, period, c);
        EXPECT_LE(total, 99999) << "category " << c;
    }
}

}  // namespace
}  // namespace zuzhra
