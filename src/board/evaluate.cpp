#include "board/evaluate.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/conversions.h"
#include "game/input_lists.h"

namespace zuzhra {

namespace {

struct CategoryRow {
    const char* header;  // the yield follows it
    char letter;         // shown on the tree lines
};

// Row 0 stands for a slot that holds no category at all (only a damaged
// state file assigns trees to such a slot).
constexpr std::array<CategoryRow, kCategories + 1> kCategoryRows{{
    {"", '?'},
    {"E-MAIL : ", 'M'},
    {"VYHLED\xC1VA\xC8 : ", 'V'},  // VYHLEDÁVAČ
    {"CHAT : ", 'C'},
    {"E-SHOP : ", 'E'},
    {"SOC.S\xCD\x8D : ", 'S'},  // SOC.SÍŤ
}};

// The split literals keep a hex escape from swallowing the letters after it.
constexpr std::string_view kHackSeconds =
    " SEKUND BUDE NEJV\xCCT\x8A\xCD SLU\x8E"
    "BA KA\x8E"
    "D\xC9 KATEGORIE HACKNUTA. CHRA\xD2TE SE!";  // ...NEJVĚTŠÍ SLUŽBA KAŽDÉ...CHRAŇTE SE!
constexpr std::string_view kHackMinutes =
    " MINUT BUDE NEJV\xCCT\x8A\xCD SLU\x8E"
    "BA KA\x8E"
    "D\xC9 KATEGORIE HACKNUTA. CHRA\xD2TE SE!";
constexpr std::string_view kPeriodSeconds =
    " SEKUND BUDE UKON\xC8"
    "ENO OBDOB\xCD";  // ...UKONČENO OBDOBÍ
constexpr std::string_view kPeriodMinutes =
    " MINUT BUDE UKON\xC8"
    "ENO OBDOB\xCD";
constexpr std::string_view kPeriodOver = "OBDOB\xCD SKON\xC8ILO!";  // OBDOBÍ SKONČILO!

constexpr std::string_view kHackedLog = " hacknuta!";
constexpr std::string_view kHackedLine = " !!HACKNUTA!!";

// Characters 1..71 and 73..143 of a scoreboard row; the 72nd is the
// trailing space of the twelfth entry and is never shown.
constexpr size_t kSliceLength = 71;
constexpr size_t kSecondSliceStart = 72;

std::string RightAligned(const std::string& text, size_t width) {
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string Slice(const std::string& row, size_t start) {
    if (start >= row.size()) return {};
    return row.substr(start, kSliceLength);
}

// Remaining time in extended precision, the minute held as an extended
// constant; whole seconds or minutes are truncated, never rounded, so 59.9 s
// reads 59 seconds and 90 s one minute.
std::string Countdown(double deadline, double now, std::string_view secondsText,
                      std::string_view minutesText) {
    constexpr long double kMinute = 1.0L / 1440.0L;
    const long double r = static_cast<long double>(deadline) - static_cast<long double>(now);
    if (r < kMinute)
        return "ZA " + IntToStr(static_cast<int64_t>(r * 24 * 60 * 60)) + std::string(secondsText);
    // The operator may type any number of minutes; beyond what 64 bits hold
    // the count stops growing instead of turning into garbage.
    constexpr long double kMostMinutes = static_cast<long double>(INT64_MAX);
    const long double minutes = std::min(r * 24 * 60, kMostMinutes);
    const int64_t shown = minutes >= kMostMinutes ? INT64_MAX : static_cast<int64_t>(minutes);
    return "ZA " + IntToStr(shown) + std::string(minutesText);
}

// The status line and its colour. Returns whether this pass is the one in
// which the hack takes place; an armed hack hides the period countdown.
bool SetStatus(const GameState& state, double now, Board& board) {
    board.status.clear();
    if (state.HackTime != 0.0) {
        board.statusColour = StatusColour::Red;
        if (now < state.HackTime) {
            board.status = Countdown(state.HackTime, now, kHackSeconds, kHackMinutes);
            return false;
        }
        return true;
    }
    if (state.PeriodEnd != 0.0) {
        board.statusColour = StatusColour::Yellow;
        board.status = now < state.PeriodEnd
                           ? Countdown(state.PeriodEnd, now, kPeriodSeconds, kPeriodMinutes)
                           : std::string(kPeriodOver);
        return false;
    }
    board.statusColour = StatusColour::White;
    return false;
}

// The category of the slot a tree works for; 0 when the slot number or the
// category is out of range, which only a damaged state file brings.
int CategoryOfSlot(const GameState& state, int slot) {
    if (slot < 1 || slot > kSlots) return 0;
    const int category = state.ServiceType[slot];
    return category <= kCategories ? category : 0;
}

// Scoreboard and tree list. Players without money are left out of both, so the players after
// them move one column to the left.
void FillScoreboardAndTrees(const GameState& state, Board& board) {
    std::string letters;
    std::string money;
    for (int p = 1; p <= kPlayers; ++p) {
        if (state.Money[p] <= 0) continue;
        const char letter = PlayerLetter(p);
        letters += letter;
        int spare = 0;
        for (int t = 1; t <= kTrees; ++t) {
            if (state.TreeOwner[t] != p) continue;
            const int slot = state.TreeService[t];
            std::string line = std::string(1, letter) + ' ' + RightAligned(IntToStr(t), 3) + ' ';
            if (slot == 0)
                ++spare;
            else
                line += kCategoryRows[CategoryOfSlot(state, slot)].letter;
            board.treeLines.push_back(std::move(line));
        }
        letters += RightAligned(IntToStr(spare), 4) + ' ';
        money += RightAligned(IntToStr(state.Money[p]), 5) + ' ';
    }
    board.scoreboard[1] = Slice(money, 0);
    board.scoreboard[2] = Slice(letters, 0);
    board.scoreboard[3] = Slice(letters, kSecondSliceStart);
    board.scoreboard[4] = Slice(money, kSecondSliceStart);
}

// Trees per slot and per founder and slot, counted in one scan per pass; a
// service's weight is its count times its multiplier, whoever owns the trees.
struct TreeCounts {
    std::array<int32_t, kSlots + 1> perSlot{};
    std::array<std::array<int16_t, kSlots + 1>, kPlayers + 1> perOwnerSlot{};
};

TreeCounts CountTrees(const GameState& state) {
    TreeCounts counts;
    for (int t = 1; t <= kTrees; ++t) {
        const int slot = state.TreeService[t];
        if (slot < 1 || slot > kSlots) continue;
        ++counts.perSlot[slot];
        const int owner = state.TreeOwner[t];
        if (owner <= kPlayers) ++counts.perOwnerSlot[owner][slot];
    }
    return counts;
}

// A founder outside A..Z (a damaged state file) is counted by a scan of his
// own, since the table holds only real players.
int FounderTrees(const GameState& state, const TreeCounts& counts, int founder, int slot) {
    if (founder <= kPlayers) return counts.perOwnerSlot[founder][slot];
    int count = 0;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeOwner[t] == founder && state.TreeService[t] == slot) ++count;
    return count;
}

// The founder's share of the yield, exact: Y * bestW * share < 2^55, so the
// product fits in 64 bits and integer division truncates toward zero as a
// negative yield needs. The caller guarantees weight > 0: the paid service is
// not hacked and so is part of it.
int64_t Payout(int32_t yield, int32_t weight, int32_t serviceWeight, int share) {
    return static_cast<int64_t>(yield) * serviceWeight * share /
           (static_cast<int64_t>(weight) * 100);
}

// Money is credited the low 32 bits of the payout and wraps like the 32-bit
// register it once was, without signed overflow.
void Credit(int32_t& money, int64_t amount) {
    money = static_cast<int32_t>(static_cast<uint32_t>(money) + static_cast<uint32_t>(amount));
}

struct Selection {
    int slot = 0;
    int32_t weight = 0;
};

// Strictly heavier wins, so of equal weights the lowest slot comes first and
// a service of weight 0 is never listed.
Selection SelectHeaviest(const GameState& state, int category, const TreeCounts& trees,
                         const std::array<bool, kSlots + 1>& listed) {
    Selection best;
    for (int s = 1; s <= kSlots; ++s) {
        if (listed[s] || state.ServiceType[s] != category) continue;
        const int32_t w = trees.perSlot[s] * state.ServiceMultiplier[s];
        if (w > best.weight) best = {s, w};
    }
    return best;
}

std::string FoundersLine(GameState& state, const TreeCounts& trees, int slot, int32_t yield,
                         int32_t weight, int32_t serviceWeight, bool payout) {
    std::string line;
    for (int j = 1; j <= kFounderRows; ++j) {
        const int founder = state.ServiceFounder[slot][j];
        if (founder == 0) continue;
        const int64_t amount = Payout(yield, weight, serviceWeight, state.ServiceShare[slot][j]);
        // A founder outside A..Z comes only from a damaged state file: shown,
        // never credited, so nothing is written outside Money.
        if (payout && founder <= kPlayers) Credit(state.Money[founder], amount);
        line += ' ' + IntToStr(FounderTrees(state, trees, founder, slot)) + PlayerLetter(founder) +
                '=' + IntToStr(amount);
    }
    return line;
}

// One category list: ranking, the hack and the founders' payouts.
void EvaluateCategory(GameState& state, int category, bool hackPass, bool payout,
                      const TreeCounts& trees, Board& board) {
    std::vector<std::string>& list = board.lists[category];
    const int32_t yield = GetYield(state.YieldTable, state.Period, category);
    list.push_back(kCategoryRows[category].header + IntToStr(yield));
    list.push_back(" ");

    int32_t weight = 0;
    for (int s = 1; s <= kSlots; ++s)
        if (state.ServiceType[s] == category && state.ServiceState[s] != kStateHacked)
            weight += trees.perSlot[s] * state.ServiceMultiplier[s];
    if (weight <= 0) return;

    std::array<bool, kSlots + 1> listed{};
    bool hackedHere = false;
    for (;;) {
        const Selection best = SelectHeaviest(state, category, trees, listed);
        if (best.slot == 0) break;
        uint8_t& serviceState = state.ServiceState[best.slot];
        const std::string& name = state.ServiceName[best.slot];

        // Services ranked below the hacked one share the lowered weight.
        if (hackPass && !hackedHere && serviceState == kStateNormal) {
            hackedHere = true;
            serviceState = kStateHacked;
            board.hackLog.push_back(name + std::string(kHackedLog));
            weight -= best.weight;
        }

        const int multiplier = state.ServiceMultiplier[best.slot];
        list.push_back((serviceState == kStateProtected ? "*" : "") + name + " (" +
                       IntToStr(multiplier) + "x" + IntToStr(best.weight / multiplier) + ")");
        if (serviceState == kStateHacked)
            list.push_back(std::string(kHackedLine));
        else
            list.push_back(
                FoundersLine(state, trees, best.slot, yield, weight, best.weight, payout));
        listed[best.slot] = true;
    }
}

}  // namespace

Board Evaluate(GameState& state, double now, bool payout) {
    Board board;
    board.period = state.Period;
    const bool hackPass = SetStatus(state, now, board);
    FillScoreboardAndTrees(state, board);
    const TreeCounts trees = CountTrees(state);
    for (int c = 1; c <= kCategories; ++c)
        EvaluateCategory(state, c, hackPass, payout, trees, board);
    // Disarmed even when every service was protected: the hack was due and
    // has had its moment.
    if (hackPass) state.HackTime = 0.0;
    return board;
}

std::string TreeListFileText(const Board& board) {
    std::string text;
    for (const std::string& line : board.treeLines) text += line + "\r\n";
    return text;
}

}  // namespace zuzhra
