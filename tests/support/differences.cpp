#include "differences.h"

#include <sstream>

namespace zuzhra::testing {
namespace {

std::string Shown(const std::string& text) {
    return '"' + text + '"';
}
std::string Shown(uint8_t value) {
    return std::to_string(value);
}
std::string Shown(int32_t value) {
    return std::to_string(value);
}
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

template <typename T, size_t N>
void CompareArray(std::string& out, const char* name, const std::array<T, N>& expected,
                  const std::array<T, N>& actual) {
    for (size_t i = 0; i < N; ++i)
        Compare(out, std::string(name) + '[' + std::to_string(i) + ']', expected[i], actual[i]);
}

template <typename T, size_t N, size_t M>
void CompareTable(std::string& out, const char* name,
                  const std::array<std::array<T, M>, N>& expected,
                  const std::array<std::array<T, M>, N>& actual) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < M; ++j)
            Compare(out,
                    std::string(name) + '[' + std::to_string(i) + "][" + std::to_string(j) + ']',
                    expected[i][j], actual[i][j]);
}

void CompareLines(std::string& out, const char* name, const LineList& expected,
                  const LineList& actual) {
    Compare(out, std::string(name) + ".size()", static_cast<int32_t>(expected.size()),
            static_cast<int32_t>(actual.size()));
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        Compare(out, std::string(name) + '[' + std::to_string(i) + ']', expected[i], actual[i]);
}

}  // namespace

std::string Difference(const GameState& e, const GameState& a) {
    std::string out;
    CompareArray(out, "TreeOwner", e.TreeOwner, a.TreeOwner);
    CompareArray(out, "TreeService", e.TreeService, a.TreeService);
    CompareArray(out, "Money", e.Money, a.Money);
    CompareArray(out, "ServiceName", e.ServiceName, a.ServiceName);
    CompareArray(out, "ServiceType", e.ServiceType, a.ServiceType);
    CompareArray(out, "ServiceMultiplier", e.ServiceMultiplier, a.ServiceMultiplier);
    CompareArray(out, "ServiceState", e.ServiceState, a.ServiceState);
    CompareTable(out, "ServiceFounder", e.ServiceFounder, a.ServiceFounder);
    CompareTable(out, "ServiceShare", e.ServiceShare, a.ServiceShare);
    CompareLines(out, "IpList", e.IpList, a.IpList);
    CompareLines(out, "YieldTable", e.YieldTable, a.YieldTable);
    Compare(out, "PeriodEnd", e.PeriodEnd, a.PeriodEnd);
    Compare(out, "HackTime", e.HackTime, a.HackTime);
    Compare(out, "Period", e.Period, a.Period);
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
        if (lineE != lineA || (e == std::string_view::npos) != (a == std::string_view::npos))
            return "line " + std::to_string(number) + ": expected " + shown(lineE) + ", got " +
                   shown(lineA);
        if (e == std::string_view::npos) return {};
        expected.remove_prefix(e + 1);
        actual.remove_prefix(a + 1);
    }
}

}  // namespace zuzhra::testing
