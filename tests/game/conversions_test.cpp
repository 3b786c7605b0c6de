/*
 * Checks the conversions from text to whole and floating point numbers with tables of texts, one
 * set accepted and one refused for each kind. An accepted text is compared with its value; a
 * refused one must produce an error message that quotes it unchanged. For whole numbers each text
 * goes through both the throwing and the non-throwing function, which have to agree. Single tests
 * at the end cover a zero byte inside the text and reading back what std::to_string writes.
 */
#include "game/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "error_text.h"

namespace zuzhra {
namespace {

using testing_support::ConversionErrorText;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A text and the value it must give.
struct IntCase {
    std::string text;
    int32_t value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntCase. A failure then shows the text and value instead of raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> " << c.value;
}

// Adds nothing to the base class; it ties the parameter type to a suite name that the tables below
// can fill.
class StrToIntAccepts : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, GivesTheValue) {
    const IntCase& c = GetParam();
    EXPECT_EQ(StrToInt(c.text), c.value);
    int32_t value = 0;
    EXPECT_TRUE(TryStrToInt(c.text, value));
    EXPECT_EQ(value, c.value);
}

// Leading spaces, one sign and leading zeros are accepted. The lowest value has no positive
// counterpart in 32 bits, so a reader that builds the positive number first and negates it
// afterwards needs a wider type.
INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntAccepts,
                         testing::Values(IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"+7", 7},
                                         IntCase{"-7", -7}, IntCase{"-0", 0}, IntCase{"007", 7},
                                         IntCase{"   12", 12}, IntCase{" -3", -3},
                                         IntCase{"2147483647", kMax}, IntCase{"-2147483648", kMin},
                                         IntCase{"+2147483647", kMax}));

// The prefix may be $, x or 0x, with letters in either case: 0XaB is 10 * 16 + 11 = 171.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, StrToIntAccepts,
    testing::Values(IntCase{"$10", 16}, IntCase{"x1f", 31}, IntCase{"X1F", 31}, IntCase{"0x1F", 31},
                    IntCase{"0XaB", 171}, IntCase{"  $ff", 255}, IntCase{"$0", 0},
                    IntCase{"0x7FFFFFFF", kMax},
                    // Hexadecimal names the 32-bit pattern, so the top half is negative.
                    IntCase{"0x80000000", kMin}, IntCase{"$FFFFFFFF", -1},
                    IntCase{"$fffffffe", -2}));

class StrToIntRejects : public testing::TestWithParam<std::string> {};

// The quotes in the message enclose the whole text, spaces included, so three spaces must come
// back as three spaces.
TEST_P(StrToIntRejects, ThrowsWithTheTextUnchanged) {
    const std::string& text = GetParam();
    EXPECT_EQ(ConversionErrorText([&] { StrToInt(text); }),
              "'" + text + "' is not a valid integer value");
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(text, value));
}

// Spaces are skipped only in front: "12 " and "- 1" are refused, and so is a tab on either side.
// The last text has bytes above 7F, which must reach the message unaltered.
INSTANTIATE_TEST_SUITE_P(Malformed, StrToIntRejects,
                         testing::Values("", " ", "   ", "+", "-", "--1", "+-1", "1-", "12 ", "1 2",
                                         "- 1", "\t5", "5\t", "1.5", "1,5", "1e3", "12a", "a12",
                                         "abc", "\x8Apatn\xFD vstup!"));

// The first two lie one past either limit. The 23 digits would overflow a 64-bit total as well,
// and $100000000 is the first value that needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntRejects,
                         testing::Values("2147483648", "-2147483649", "99999999999",
                                         "-99999999999999999999999", "$100000000", "0xFFFFFFFFF"));

// A prefix needs at least one digit after it and takes no sign, neither before it nor behind it.
INSTANTIATE_TEST_SUITE_P(BadHexadecimal, StrToIntRejects,
                         testing::Values("$", "x", "X", "0x", "0X", "$G", "0x1g", "$ 1", "$1 ",
                                         "0x-1", "-$10", "-0x10", "+$10", "$$1", "0$1", "1x2"));

// The decimal separator in the text may be a comma or a point.
struct FloatCase {
    std::string text;
    double value;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> " << c.value;
}

class StrToFloatAccepts : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatAccepts, GivesTheValue) {
    EXPECT_DOUBLE_EQ(StrToFloat(GetParam().text), GetParam().value);
}

// Unlike whole numbers, these may have spaces behind them too. Digits may be missing on one side
// of the separator: -.5E1 is -0.5 * 10 = -5.
INSTANTIATE_TEST_SUITE_P(Numbers, StrToFloatAccepts,
                         testing::Values(FloatCase{"0", 0.0}, FloatCase{"15", 15.0},
                                         FloatCase{"1,5", 1.5}, FloatCase{"0.5", 0.5},
                                         FloatCase{".5", 0.5}, FloatCase{",25", 0.25},
                                         FloatCase{"5.", 5.0}, FloatCase{"-3", -3.0},
                                         FloatCase{"+2,5", 2.5}, FloatCase{"  2.5  ", 2.5},
                                         FloatCase{"1e3", 1000.0}, FloatCase{"1E-2", 0.01},
                                         FloatCase{"2,5e+1", 25.0}, FloatCase{"-.5E1", -5.0},
                                         FloatCase{"0001.2500", 1.25}));

class StrToFloatRejects : public testing::TestWithParam<std::string> {};

TEST_P(StrToFloatRejects, ThrowsWithTheTextUnchanged) {
    const std::string& text = GetParam();
    EXPECT_EQ(ConversionErrorText([&] { StrToFloat(text); }),
              "'" + text + "' is not a valid floating point value");
}

// One separator at most, and at least one digit in both the number and its exponent. The C
// library's strtod would read inf, nan, infinity and 0x10, so handing the text straight to it
// would not be enough.
INSTANTIATE_TEST_SUITE_P(Malformed, StrToFloatRejects,
                         testing::Values("", "   ", "abc", ".", ",", "-", "+", "1.2.3", "1,5,",
                                         "1.,5", "1 5", "1e", "1e+", "e5", "1e5.5", "1,5e", "1e 5",
                                         "inf", "-inf", "nan", "infinity", "0x10", "--1", "5 min"));

// A value too big for a double is no number of minutes either.
INSTANTIATE_TEST_SUITE_P(Infinite, StrToFloatRejects, testing::Values("1e999", "-1e999"));

// what() cannot carry a zero byte, so these only check that the text is refused.
TEST(Conversions, ZeroByteIsNoEndOfTheNumber) {
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "1", a valid number.
    const std::string text("1\0", 2);
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(text, value));
    EXPECT_THROW(StrToInt(text), ConversionError);
    EXPECT_THROW(StrToFloat(text), ConversionError);
}

// Each value is read twice, from std::to_string and from the text written out here, so the
// expected spelling does not depend on the library alone.
TEST(Conversions, StrToIntReadsBackWhatToStringWrites) {
    const struct {
        // Wide enough for both 32-bit limits; std::to_string then takes its 64-bit form, which
        // writes the same digits.
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-5, "-5"},
                 {1000, "1000"},
                 {kMax, "2147483647"},
                 {kMin, "-2147483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(std::to_string(c.value)), c.value);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

}  // namespace
}  // namespace zuzhra
