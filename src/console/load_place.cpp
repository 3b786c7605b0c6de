#include "console/load_place.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "console/console_texts.h"
#include "game/conversions.h"
#include "game/game_state.h"
#include "game/state_file.h"

namespace zuzhra {
namespace {

// The members the state file holds, in groups. The order of the lines is the
// reader's and the writer's alone: everything here asks the writer which line
// a member is on, so that the layout keeps its one home in the game library.
enum Group {
    kPeriodGroup,
    kOwners,
    kTreeServices,
    kMoney,
    kNames,
    kTypes,
    kStates,
    kMultipliers,
    kFounders,
    kShares,
    kGroups
};

int Members(int group) {
    switch (group) {
        case kPeriodGroup:
            return 1;
        case kOwners:
        case kTreeServices:
            return kTrees;
        case kMoney:
            return kPlayers;
        case kFounders:
        case kShares:
            return kSlots * kFounderColumns;
        default:
            return kSlots;
    }
}

// Sets every member of every group to a value that one number of each member
// gives: `Of(group, m)`, written by the writer as the line's text.
template <typename Of>
void SetAll(GameState& s, Of of) {
    for (int g = 0; g < kGroups; ++g)
        for (int m = 0; m < Members(g); ++m) {
            const int value = of(g, m);  // 1..255
            const auto byte = static_cast<uint8_t>(value);
            const int slot = m / kFounderColumns + 1, column = m % kFounderColumns + 1;
            switch (g) {
                case kPeriodGroup:
                    s.Period = byte;
                    break;
                case kOwners:
                    s.TreeOwner[m + 1] = byte;
                    break;
                case kTreeServices:
                    s.TreeService[m + 1] = byte;
                    break;
                case kMoney:
                    s.Money[m + 1] = value;
                    break;
                case kNames:
                    s.ServiceName[m + 1] = std::to_string(value);
                    break;
                case kTypes:
                    s.ServiceType[m + 1] = byte;
                    break;
                case kStates:
                    s.ServiceState[m + 1] = byte;
                    break;
                case kMultipliers:
                    s.ServiceMultiplier[m + 1] = byte;
                    break;
                case kFounders:
                    s.ServiceFounder[slot][column] = byte;
                    break;
                case kShares:
                    s.ServiceShare[slot][column] = byte;
                    break;
            }
        }
}

std::string Describe(int group, int m) {
    const int slot = m / kFounderColumns + 1, column = m % kFounderColumns + 1;
    switch (group) {
        case kPeriodGroup:
            return std::string(texts::kHoldsPeriod);
        case kOwners:
            return texts::HoldsOwner(m + 1);
        case kTreeServices:
            return texts::HoldsTreeService(m + 1);
        case kMoney:
            return texts::HoldsMoney(static_cast<char>('A' + m));
        case kNames:
            return texts::HoldsName(m + 1);
        case kTypes:
            return texts::HoldsType(m + 1);
        case kStates:
            return texts::HoldsState(m + 1);
        case kMultipliers:
            return texts::HoldsMultiplier(m + 1);
        case kFounders:
            return texts::HoldsFounder(slot, column);
        default:
            return texts::HoldsShare(slot, column);
    }
}

// Line `line` (from 1) of the state file the writer makes of `s`; empty past
// its end.
std::string LineOf(const GameState& s, int line) {
    const std::string text = StateFileText(s);
    size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find("\r\n", start);
        if (start == std::string::npos) return {};
        start += 2;
    }
    return text.substr(start, text.find("\r\n", start) - start);
}

// The lines before `end`, counted as the reader counts them: a name may hold
// a lone line feed, which ends no line.
int LineNumberAt(const std::string& text, std::string::const_iterator end) {
    int line = 1;
    const std::string_view before(text.data(), static_cast<size_t>(end - text.begin()));
    for (size_t at = before.find("\r\n"); at != std::string_view::npos;
         at = before.find("\r\n", at + 2))
        ++line;
    return line;
}

bool Loads(GameState& s, std::string_view bytes) {
    try {
        LoadStateFile(s, bytes);
    } catch (const ConversionError&) {
        return false;
    }
    return true;
}

// Two loads of the same bytes over two states that differ in every member
// agree on every line the file gave; the first line on which they differ is
// the one that stopped them. 0 when the bytes load to the end.
int StoppingLine(std::string_view bytes) {
    GameState a, b;
    SetAll(a, [](int, int) { return 1; });
    SetAll(b, [](int, int) { return 2; });
    if (Loads(a, bytes)) return 0;
    Loads(b, bytes);
    const std::string textA = StateFileText(a), textB = StateFileText(b);
    const auto differs = std::mismatch(textA.begin(), textA.end(), textB.begin(), textB.end());
    if (differs.first == textA.end()) return 0;
    return LineNumberAt(textA, differs.first);
}

// The member on the line, asked of the writer: in three states whose members
// spell out their group and their number, the line reads each in turn.
std::string WhatTheLineHolds(int line) {
    // 0 for a line that holds no number of these states, which no line
    // should; then the line is told by its number alone.
    const auto on = [line](auto of) {
        GameState s;
        SetAll(s, of);
        const std::string text = LineOf(s, line);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : 0;
    };
    const int group = on([](int g, int) { return g + 1; }) - 1;
    const int low = on([](int, int m) { return m % 250 + 1; }) - 1;
    const int high = on([](int, int m) { return m / 250 + 1; }) - 1;
    if (group < 0 || group >= kGroups || low < 0 || high < 0) return {};
    const int member = high * 250 + low;
    if (member >= Members(group)) return {};
    return Describe(group, member);
}

}  // namespace

std::optional<LoadPlace> WhereTheLoadStops(std::string_view bytes, bool emptyLine) {
    const int line = StoppingLine(bytes);
    if (line == 0) return std::nullopt;
    LoadPlace place;
    place.line = line;
    place.holds = WhatTheLineHolds(line);
    // A file that ended before the line stops there no more once more lines
    // follow it. (A byte 1A before the line ends the file all the same; such a
    // file is reported by its line only.)
    if (emptyLine) {
        std::string longer(bytes);
        // An unfinished last line is ended first: the lines that follow must
        // not lengthen it, or a ten-digit number would overflow and stop the
        // load before the end it actually reached.
        const bool lineEnded = longer.empty() || longer.back() == '\r' ||
                               (longer.size() >= 2 && longer.ends_with("\r\n"));
        if (!lineEnded) longer += '\r';
        for (int i = 0; i < kStateFileLines; ++i) longer += "0\r";
        const int longerLine = StoppingLine(longer);
        place.fileEnded = longerLine == 0 || longerLine > line;
    }
    return place;
}

}  // namespace zuzhra
