#include "game/line_list.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zuzhra {
namespace {

using namespace std::literals;

TEST(InputListLines, LineEndsEmptyLinesAndTheEndOfText) {
    const struct {
        std::string_view text;
        LineList lines;
    } cases[] = {
        {""sv, {}},
        {"a"sv, {"a"}},
        {"a\r\nb"sv, {"a", "b"}},
        {"a\nb"sv, {"a", "b"}},
        {"a\rb"sv, {"a", "b"}},
        {"1\r\n2\n3\r4"sv, {"1", "2", "3", "4"}},
        // A line end at the very end adds no empty line, whichever kind it is.
        {"a\r\n"sv, {"a"}},
        {"a\n"sv, {"a"}},
        {"a\r"sv, {"a"}},
        {"\n"sv, {""}},
        // Empty lines inside the text are lines of their own.
        {"a\r\n\r\nb"sv, {"a", "", "b"}},
        {"\r\n\r\n"sv, {"", ""}},
        {"a\r\r\nb"sv, {"a", "", "b"}},
        // LF then CR is two line ends, not one.
        {"a\n\rb"sv, {"a", "", "b"}},
        {"\n\r"sv, {"", ""}},
        // Nothing is trimmed, and Windows-1250 bytes and Ctrl-Z are ordinary.
        {" a \t\r\n\tb "sv, {" a \t", "\tb "}},
        {"\x8A\xED\xF8ka\n\xC8R"sv, {"\x8A\xED\xF8ka", "\xC8R"}},
        {"a\x1A\nb"sv, {"a\x1A", "b"}},
        // A zero byte ends the text.
        {"a\0b\nc"sv, {"a"}},
        {"a\nb\0"sv, {"a", "b"}},
        {"a\n\0b"sv, {"a"}},
        {"\0abc"sv, {}},
        // A UTF-8 byte-order mark at the very start is no part of the first
        // line; anywhere else, or cut short, its bytes are ordinary.
        {"\xEF\xBB\xBF"
         "10.0.0.1\r\n10.0.0.2"sv,
         {"10.0.0.1", "10.0.0.2"}},
        {"\xEF\xBB\xBF"sv, {}},
        {"\xEF\xBB\xBF\r\na"sv, {"", "a"}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a"sv,
         {"\xEF\xBB\xBF"
          "a"}},
        {"a\r\n\xEF\xBB\xBF"
         "b"sv,
         {"a",
          "\xEF\xBB\xBF"
          "b"}},
        {"\xEF\xBB"
         "a"sv,
         {"\xEF\xBB"
          "a"}},
        {" \xEF\xBB\xBF"
         "a"sv,
         {" \xEF\xBB\xBF"
          "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(InputListLines(c.text), c.lines);
    }
}

}  // namespace
}  // namespace zuzhra
