/*
 * Turns two unequal games or texts into a message saying where they part, and gives an empty
 * string when they are equal. A game is flattened into named, printed entries that are compared by
 * position, then the line lists and the two times are compared directly, and whole-object equality
 * has the last word. Texts are instead walked line by line up to the first mismatch.
 */
#include "differences.h"

#include <sstream>
#include <utility>
#include <vector>

#include "game/file_members.h"

namespace zuzhra::testing {
namespace {

std::string Shown(const std::string& text) {
    return '"' + text + '"';
}
// to_string widens the byte to int, so 65 prints as 65 and not as the letter A.
std::string Shown(uint8_t value) {
    return std::to_string(value);
}
std::string Shown(int32_t value) {
    return std::to_string(value);
}
// Seventeen significant digits keep any two different finite doubles apart in print; the default
// six would show 1000000.5 and 1000001 alike.
std::string Shown(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

template <typename T>
void Compare(std::string& out, const std::string& name, const T& expected, const T& actual) {
    if (!(expected == actual)) out += name + ": " + Shown(expected) + " / " + Shown(actual) + '\n';
}

// Every line of the state file as the name of its entry ("Money[3]",
// "ServiceFounder[2][1]", "Period") and the entry shown.
std::vector<std::pair<std::string, std::string>> FileEntries(const GameState& state) {
    std::vector<std::pair<std::string, std::string>> entries;
    ForEachFileEntry(state,
                     [&entries](const auto& entry, const auto& member, int index, int column) {
                         // Index and column count from 1, so a 0 means the entry has no such
                         // subscript and none is added.
                         std::string name = member.name;
                         if (index > 0) name += '[' + std::to_string(index) + ']';
                         if (column > 0) name += '[' + std::to_string(column) + ']';
                         entries.emplace_back(std::move(name), Shown(entry));
                     });
    return entries;
}

void CompareLines(std::string& out, const char* name, const LineList& expected,
                  const LineList& actual) {
    // Lines past the shorter list are reported only through this size entry, since the loop below
    // stops at the common length.
    Compare(out, std::string(name) + ".size()", static_cast<int32_t>(expected.size()),
            static_cast<int32_t>(actual.size()));
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        Compare(out, std::string(name) + '[' + std::to_string(i) + ']', expected[i], actual[i]);
}

}  // namespace

std::string Difference(const GameState& e, const GameState& a) {
    std::string out;
    // Both lists come from the same walk over the members, so equal positions carry the same name.
    const auto expected = FileEntries(e), actual = FileEntries(a);
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].second != actual[i].second)
            out += expected[i].first + ": " + expected[i].second + " / " + actual[i].second + '\n';
    CompareLines(out, "IpList", e.IpList, a.IpList);
    CompareLines(out, "YieldTable", e.YieldTable, a.YieldTable);
    Compare(out, "PeriodEnd", e.PeriodEnd, a.PeriodEnd);
    Compare(out, "HackTime", e.HackTime, a.HackTime);
    // Element 0 of each array has no line in the file and no use in the game.
    if (out.empty() && !(e == a)) out += "an element 0 differs\n";
    return out;
}

std::string FirstDifferentLine(std::string_view expected, std::string_view actual) {
    auto shown = [](std::string_view line) {
        std::string text(line);
        if (!text.empty() && text.back() == '\r') text.replace(text.size() - 1, 1, "\\r");
        return '"' + text + '"';
    };
    for (size_t number = 1;; ++number) {
        const size_t e = expected.find('\n');
        const size_t a = actual.find('\n');
        const std::string_view lineE = expected.substr(0, e);
        const std::string_view lineA = actual.substr(0, a);
        // The second test catches a missing final LF: "a\n" and "a" have equal first lines, yet
        // only one goes on.
        if (lineE != lineA || (e == std::string_view::npos) != (a == std::string_view::npos))
            return "line " + std::to_string(number) + ": expected " + shown(lineE) + ", got " +
                   shown(lineA);
        // Past the check above, both texts have an LF or neither has, so testing one is enough and
        // e + 1 and a + 1 cannot wrap around.
        if (e == std::string_view::npos) return {};
        expected.remove_prefix(e + 1);
        actual.remove_prefix(a + 1);
    }
}

}  // namespace zuzhra::testing
