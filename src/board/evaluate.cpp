#include "board/evaluate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "board/results.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/moments.h"
#include "game/texts.h"
#include "game/wrap_around.h"

namespace zuzhra {

namespace {

// Characters 1..71 and 73..143 of a scoreboard row; the 72nd is the
// trailing space of the twelfth entry and is never shown.
constexpr size_t kSliceLength = 71;
constexpr size_t kSecondSliceStart = 72;

// The widest numbers a pass writes: a 64-bit payout, a minus sign included.
constexpr size_t kNumberWidth = 20;

void AppendNumber(std::string& text, int64_t number) {
    char digits[kNumberWidth];
    text.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

// Spaces in front while the number is shorter than `width`; a longer one stays whole.
void AppendRightAligned(std::string& text, int64_t number, size_t width) {
    char digits[kNumberWidth];
    const size_t length =
        static_cast<size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits);
    if (length < width) text.append(width - length, ' ');
    text.append(digits, length);
}

std::string Slice(std::string_view row, size_t start) {
    if (start >= row.size()) return {};
    return std::string(row.substr(start, kSliceLength));
}

// Remaining time in extended precision, the minute held as an extended
// constant. Under a minute the whole seconds are shown, truncated (59.9 s
// reads 59 seconds); from a minute on, the whole minutes left rounded up, so
// that a countdown of 5 minutes reads 5 until only 4 are left, and 90 s 2.
std::string Countdown(double deadline, double now, std::string_view tail) {
    constexpr long double kMinute = 1.0L / 1440.0L;
    const long double r = static_cast<long double>(deadline) - static_cast<long double>(now);
    std::string text(texts::kCountdownStart);
    const auto append = [&text](int64_t count, const std::string_view(&unit)[3]) {
        AppendNumber(text, count);
        text += texts::CzechPlural(count, unit[0], unit[1], unit[2]);
    };
    if (r < kMinute) {
        append(static_cast<int64_t>(r * 24 * 60 * 60), texts::kSeconds);
        return text += tail;
    }
    // The deadline is a double, a microsecond's rounding away from the typed
    // minutes: a countdown just started must not read one minute more.
    constexpr long double kRounding = 1e-6L;
    // The operator may type any number of minutes; beyond what 64 bits hold
    // the count stops growing instead of turning into garbage.
    constexpr long double kMostMinutes = static_cast<long double>(INT64_MAX);
    const long double minutes = std::min(std::ceil(r * 24 * 60 - kRounding), kMostMinutes);
    append(minutes >= kMostMinutes ? INT64_MAX : static_cast<int64_t>(minutes), texts::kMinutes);
    return text += tail;
}

// The status line and its colour. Returns whether this pass is the one in
// which the hack takes place; an armed hack hides the period countdown.
bool SetStatus(const GameState& state, double now, Board& board) {
    board.status.clear();
    if (state.HackTime != 0.0) {
        board.statusColour = StatusColour::Red;
        if (!IsDue(state.HackTime, now)) {
            board.status = Countdown(state.HackTime, now, texts::kHackTail);
            board.countdownEnd = state.HackTime;
            return false;
        }
        return true;
    }
    if (state.PeriodEnd != 0.0) {
        board.statusColour = StatusColour::Yellow;
        board.status = IsDue(state.PeriodEnd, now)
                           ? std::string(texts::kPeriodOver)
                           : Countdown(state.PeriodEnd, now, texts::kPeriodTail);
        // As the countdown itself tells the last minute: when it counts seconds.
        const long double left =
            static_cast<long double>(state.PeriodEnd) - static_cast<long double>(now);
        board.lastMinute = !IsDue(state.PeriodEnd, now) && left < 1.0L / 1440.0L;
        if (!IsDue(state.PeriodEnd, now)) board.countdownEnd = state.PeriodEnd;
        return false;
    }
    board.statusColour = StatusColour::White;
    return false;
}

// The category of the slot a tree works for; row 0 when the slot number or
// the category is out of range, which only a damaged state file brings.
const CategoryRow& CategoryOfSlot(const GameState& state, int slot) {
    const int category = slot >= 1 && slot <= kSlots ? state.ServiceType[slot] : 0;
    return kCategoryRows[category <= kCategories ? category : 0];
}

// The trees of each player 1..26 in ascending order, as a chain: first[p] is
// the player's lowest tree and next[t] the one after tree t, 0 ending it.
struct TreesByOwner {
    std::array<uint8_t, kPlayers + 1> first{};
    std::array<uint8_t, kTrees + 1> next{};
    size_t count = 0;  // trees in all the chains
};

TreesByOwner GroupTreesByOwner(const GameState& state) {
    TreesByOwner groups;
    // From the last tree down, so that each chain comes out in ascending order.
    for (int t = kTrees; t >= 1; --t) {
        const int owner = state.TreeOwner[t];
        if (owner < 1 || owner > kPlayers) continue;
        groups.next[t] = groups.first[owner];
        groups.first[owner] = static_cast<uint8_t>(t);
        ++groups.count;
    }
    return groups;
}

// The letter each value of TreeService shows on a tree line: none for 0,
// '?' for a slot or category out of range.
std::array<char, 256> TreeLetters(const GameState& state) {
    std::array<char, 256> letters;
    letters.fill(kCategoryRows[0].letter);
    letters[0] = '\0';
    for (int s = 1; s <= kSlots; ++s) letters[s] = CategoryOfSlot(state, s).letter;
    return letters;
}

// The players the scoreboard and the tree list show: those with money before
// this pass's payouts. The players after one without money move one column to
// the left.
using Shown = std::array<bool, kPlayers + 1>;

// A player's letter and spare trees, and under them his money: the same
// columns in either scoreboard.
void AppendPlayer(std::string& letters, std::string& money, const GameState& state,
                  const Weights& weights, int p) {
    letters += PlayerLetter(p);
    AppendRightAligned(letters, weights.spare[p], 4);
    const MoneyField field = ScoreboardMoney(state.Money[p]);
    money.append(field.data(), field.size());
}

void FillScoreboardByLetter(const GameState& state, const Weights& weights, Board& board) {
    for (int row = 1; row <= kScoreboardLabels; ++row) board.scoreboardByLetter[row].clear();
    for (int p = 1; p <= kPlayers; ++p) {
        const bool second = p > kPlayersByLetterRow;
        std::string& letters = board.scoreboardByLetter[second ? 3 : 2];
        std::string& money = board.scoreboardByLetter[second ? 4 : 1];
        if (!letters.empty()) {
            letters += ' ';
            money += ' ';
        }
        if (state.Money[p] <= 0) {
            letters.append(5, ' ');
            money.append(5, ' ');
            continue;
        }
        AppendPlayer(letters, money, state, weights, p);
    }
}

Shown FillScoreboard(const GameState& state, const Weights& weights, Board& board) {
    Shown shown{};
    // Six characters a player in either row, so that each money field stands
    // under its letter and spare trees.
    std::string letters, money;
    for (int p = 1; p <= kPlayers; ++p) {
        if (state.Money[p] <= 0) continue;
        shown[p] = true;
        AppendPlayer(letters, money, state, weights, p);
        letters += ' ';
        money += ' ';
    }
    board.scoreboard[1] = Slice(money, 0);
    board.scoreboard[2] = Slice(letters, 0);
    board.scoreboard[3] = Slice(letters, kSecondSliceStart);
    board.scoreboard[4] = Slice(money, kSecondSliceStart);
    FillScoreboardByLetter(state, weights, board);
    return shown;
}

void FillTreeList(const GameState& state, const Shown& shown, Board& board) {
    const TreesByOwner groups = GroupTreesByOwner(state);
    const std::array<char, 256> treeLetters = TreeLetters(state);
    board.treeLines.reserve(groups.count);
    for (int p = 1; p <= kPlayers; ++p) {
        if (!shown[p]) continue;
        const char letter = PlayerLetter(p);
        for (int t = groups.first[p]; t != 0; t = groups.next[t]) {
            // "A 123 M", seven characters whose places are fixed; a tree without a
            // service ends with the blank before the letter.
            std::string& line = board.treeLines.emplace_back(1, letter);
            line += ' ';
            AppendRightAligned(line, t, 3);
            line += ' ';
            if (const char category = treeLetters[state.TreeService[t]]; category != '\0')
                line += category;
        }
    }
}

// The founder's share of the yield, exact: Y * bestW * share < 2^55, so the
// product fits in 64 bits and integer division truncates toward zero as a
// negative yield needs. The caller guarantees weight > 0: the paid service is
// not hacked and so is part of it.
int64_t Payout(int32_t yield, int32_t weight, int32_t serviceWeight, int share) {
    return static_cast<int64_t>(yield) * serviceWeight * share /
           (static_cast<int64_t>(weight) * 100);
}

// The services of the category that the list shows, heaviest first and of
// equal weights the lowest slot first; a service of weight 0 is never listed.
// Hacked services are ranked among the others by their own weight.
std::vector<int> RankServices(const GameState& state, int category, const Weights& weights) {
    std::vector<int> ranked;
    for (int s = 1; s <= kSlots; ++s)
        if (state.ServiceType[s] == category && weights.service[s] > 0) ranked.push_back(s);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&weights](int a, int b) { return weights.service[a] > weights.service[b]; });
    return ranked;
}

// "Posta (1x5)", with a leading '*' when protected.
void AddServiceLine(std::vector<std::string>& list, const GameState& state, const Weights& weights,
                    int slot) {
    std::string& line = list.emplace_back();
    if (state.ServiceState[slot] == kStateProtected) line += '*';
    line += state.ServiceName[slot];
    line += " (";
    AppendNumber(line, state.ServiceMultiplier[slot]);
    line += 'x';
    AppendNumber(line, weights.trees[slot]);
    line += ')';
}

std::string FoundersLine(GameState& state, const Weights& weights, int slot, int32_t yield,
                         int32_t weight, bool payout, std::vector<FounderPayout>& payouts) {
    std::string line;
    for (int j = 1; j <= kFounderRows; ++j) {
        const int founder = state.ServiceFounder[slot][j];
        if (founder == 0) continue;
        const int64_t amount =
            Payout(yield, weight, weights.service[slot], state.ServiceShare[slot][j]);
        // A founder outside A..Z comes only from a damaged state file: shown,
        // never credited, so nothing is written outside Money.
        if (payout && founder <= kPlayers)
            state.Money[founder] = WrapAdd(state.Money[founder], amount);
        const int trees = weights.OwnedTrees(founder, slot);
        payouts.push_back({slot, founder, trees, amount});
        line += ' ';
        AppendNumber(line, trees);
        line += PlayerLetter(founder);
        line += '=';
        AppendNumber(line, amount);
    }
    return line;
}

// One category list: ranking, the hack and the founders' payouts.
void EvaluateCategory(GameState& state, int category, bool hackPass, bool payout,
                      const Weights& weights, Board& board) {
    const int32_t yield = GetYield(state.YieldTable, state.Period, category);
    int32_t weight = weights.category[category];
    const std::vector<int> ranked =
        weight > 0 ? RankServices(state, category, weights) : std::vector<int>();

    std::vector<std::string>& list = board.lists[category];
    std::string& header = list.emplace_back(kCategoryRows[category].header);
    AppendNumber(header, yield);
    list.emplace_back(" ");
    bool hackedHere = false;
    for (const int slot : ranked) {
        AddServiceLine(list, state, weights, slot);
        uint8_t& serviceState = state.ServiceState[slot];
        // Services ranked below the hacked one share the lowered weight.
        if (hackPass && !hackedHere && serviceState == kStateNormal) {
            hackedHere = true;
            serviceState = kStateHacked;
            std::string log = state.ServiceName[slot];
            log += texts::kHackedLog;
            board.hackLog.push_back(std::move(log));
            weight -= weights.service[slot];
        }
        if (serviceState == kStateHacked)
            list.emplace_back(texts::kHackedLine);
        else
            list.push_back(
                FoundersLine(state, weights, slot, yield, weight, payout, board.payouts));
    }
}

}  // namespace

Board Evaluate(GameState& state, double now, bool payout) {
    Board board;
    board.period = state.Period;
    const bool hackPass = SetStatus(state, now, board);
    const Weights weights = AllWeights(state);
    const Shown shown = FillScoreboard(state, weights, board);
    for (int p = 1; p <= kPlayers; ++p) board.inGame[p] = InGame(state, p);
    for (int c = 1; c <= kCategories; ++c)
        EvaluateCategory(state, c, hackPass, payout, weights, board);
    FillTreeList(state, shown, board);
    // Disarmed even when every service was protected: the hack was due and
    // has had its moment.
    if (hackPass) state.HackTime = 0.0;
    return board;
}

MoneyField ScoreboardMoney(int32_t money) {
    static constexpr char kUnits[] = {'k', 'M', 'G'};
    // Shown whole, the number has all five columns, a minus sign among them;
    // with a unit after it, four.
    int32_t shown = money;
    int unit = -1;
    while (unit < 0 ? shown > 99999 || shown < -9999 : shown > 9999 || shown < -999) {
        shown /= 1000;
        ++unit;
    }
    std::string text;
    AppendRightAligned(text, shown, unit < 0 ? kMoneyColumns : kMoneyColumns - 1);
    if (unit >= 0) text += kUnits[unit];
    MoneyField field;
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

ScoreboardColumn ScoreboardColumnOf(const Board& board, int player) {
    if (player < 1 || player > kPlayers) return {};
    // Each player's five columns and the blank before the next, as
    // FillScoreboardByLetter lays them.
    constexpr size_t kPitch = kMoneyColumns + 1;
    const bool second = player > kPlayersByLetterRow;
    const size_t start = static_cast<size_t>((player - 1) % kPlayersByLetterRow) * kPitch;
    const auto field = [start](const std::string& row) {
        std::string_view text = start < row.size()
                                    ? std::string_view(row).substr(start, kMoneyColumns)
                                    : std::string_view();
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return std::string(text);
    };
    const std::string letters = field(board.scoreboardByLetter[second ? 3 : 2]);
    if (letters.empty()) return {};
    std::string spare = letters.substr(1);
    spare.erase(0, spare.find_first_not_of(' '));
    return {letters.substr(0, 1), spare, field(board.scoreboardByLetter[second ? 4 : 1])};
}

std::string TreeListFileText(const Board& board) {
    std::string text;
    for (const std::string& line : board.treeLines) text += line + "\r\n";
    return text;
}

}  // namespace zuzhra
