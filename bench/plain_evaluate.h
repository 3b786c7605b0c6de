#pragma once

// The evaluation pass written the plain way, step by step as the game's rules
// describe it: every weight is a scan of the trees, every selection a scan of
// the slots for the heaviest service not listed yet, every text joined from
// pieces. It is the yardstick the benchmark measures the real pass against
// and the oracle the tests compare it with, so it shares nothing with the
// real pass but the texts, the wrap of money and the short form of money on
// the scoreboard (one rule, which both must show alike).

#include <cmath>
#include <cstdint>
#include <string>

#include "board/evaluate.h"
#include "board/results.h"
#include "game/input_lists.h"
#include "game/texts.h"
#include "game/wrap_around.h"

namespace zuzhra::plain {

inline std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::string Slice(const std::string& row, size_t start) {
    return start >= row.size() ? std::string() : row.substr(start, 71);
}

// "1 SEKUNDU", "3 SEKUNDY", "5 SEKUND"; minutes likewise.
inline std::string Counted(int64_t n, const std::string_view (&forms)[3]) {
    const std::string_view form = n == 1 ? forms[0] : n >= 2 && n <= 4 ? forms[1] : forms[2];
    return std::to_string(n) + std::string(form);
}

inline std::string Countdown(double deadline, double now, std::string_view tail) {
    const long double r = static_cast<long double>(deadline) - static_cast<long double>(now);
    if (r < 1.0L / 1440.0L)
        return std::string(texts::kCountdownStart) +
               Counted(static_cast<int64_t>(r * 24 * 60 * 60), texts::kSeconds) + std::string(tail);
    // Rounded up, but a start's rounding in the deadline's last bits adds no minute.
    const long double m = std::ceil(r * 24 * 60 - 1e-6L);
    const int64_t shown =
        m >= static_cast<long double>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(m);
    return std::string(texts::kCountdownStart) + Counted(shown, texts::kMinutes) +
           std::string(tail);
}

inline int32_t ScannedWeight(const GameState& state, int slot) {
    int32_t trees = 0;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeService[t] == slot) ++trees;
    return trees * state.ServiceMultiplier[slot];
}

inline char CategoryLetter(const GameState& state, int slot) {
    if (slot > kSlots || state.ServiceType[slot] > kCategories) return '?';
    return kCategoryRows[state.ServiceType[slot]].letter;
}

inline Board Evaluate(GameState& state, double now, bool payout) {
    Board board;
    board.period = state.Period;
    for (int p = 1; p <= kPlayers; ++p) board.inGame[p] = InGame(state, p);

    // Step 1: the status line.
    bool hackPass = false;
    if (state.HackTime != 0.0) {
        board.statusColour = StatusColour::Red;
        if (now < state.HackTime) {
            board.status = Countdown(state.HackTime, now, texts::kHackTail);
            board.countdownEnd = state.HackTime;
        } else
            hackPass = true;
    } else if (state.PeriodEnd != 0.0) {
        board.statusColour = StatusColour::Yellow;
        board.status = now < state.PeriodEnd ? Countdown(state.PeriodEnd, now, texts::kPeriodTail)
                                             : std::string(texts::kPeriodOver);
        board.lastMinute =
            now < state.PeriodEnd && static_cast<long double>(state.PeriodEnd) - now < 1.0L / 1440;
        if (now < state.PeriodEnd) board.countdownEnd = state.PeriodEnd;
    }

    // Step 2: the tree list and the scoreboard.
    std::string letters;
    std::string money;
    for (int p = 1; p <= kPlayers; ++p) {
        if (state.Money[p] <= 0) continue;
        letters += PlayerLetter(p);
        int spare = 0;
        for (int t = 1; t <= kTrees; ++t) {
            if (state.TreeOwner[t] != p) continue;
            if (state.TreeService[t] == 0) ++spare;
            std::string line =
                std::string(1, PlayerLetter(p)) + " " + RightAligned(std::to_string(t), 3) + " ";
            if (state.TreeService[t] != 0) line += CategoryLetter(state, state.TreeService[t]);
            board.treeLines.push_back(line);
        }
        letters += RightAligned(std::to_string(spare), 4) + " ";
        const MoneyField field = ScoreboardMoney(state.Money[p]);
        money += std::string(field.begin(), field.end()) + " ";
    }
    board.scoreboard[1] = Slice(money, 0);
    board.scoreboard[2] = Slice(letters, 0);
    board.scoreboard[3] = Slice(letters, 72);
    board.scoreboard[4] = Slice(money, 72);
    for (int p = 1; p <= kPlayers; ++p) {
        std::string letter(5, ' ');
        std::string cash(5, ' ');
        if (state.Money[p] > 0) {
            int spare = 0;
            for (int t = 1; t <= kTrees; ++t)
                if (state.TreeOwner[t] == p && state.TreeService[t] == 0) ++spare;
            letter = PlayerLetter(p) + RightAligned(std::to_string(spare), 4);
            const MoneyField field = ScoreboardMoney(state.Money[p]);
            cash = std::string(field.begin(), field.end());
        }
        std::string& letters13 = board.scoreboardByLetter[p <= 13 ? 2 : 3];
        std::string& money13 = board.scoreboardByLetter[p <= 13 ? 1 : 4];
        letters13 += (letters13.empty() ? "" : " ") + letter;
        money13 += (money13.empty() ? "" : " ") + cash;
    }

    // Step 3: the category lists, the hack and the payouts.
    for (int c = 1; c <= kCategories; ++c) {
        bool hackedHere = false;
        const int32_t yield = GetYield(state.YieldTable, state.Period, c);
        std::vector<std::string>& list = board.lists[c];
        list.push_back(std::string(kCategoryRows[c].header) + std::to_string(yield));
        list.push_back(" ");
        int32_t weight = 0;
        for (int s = 1; s <= kSlots; ++s)
            if (state.ServiceType[s] == c && state.ServiceState[s] != kStateHacked)
                weight += ScannedWeight(state, s);
        if (weight <= 0) continue;
        bool listed[kSlots + 1] = {};
        for (;;) {
            int best = 0;
            int32_t bestWeight = 0;
            for (int s = 1; s <= kSlots; ++s) {
                if (listed[s] || state.ServiceType[s] != c) continue;
                const int32_t w = ScannedWeight(state, s);
                if (w > bestWeight) {
                    best = s;
                    bestWeight = w;
                }
            }
            if (best == 0) break;
            if (hackPass && !hackedHere && state.ServiceState[best] == kStateNormal) {
                hackedHere = true;
                state.ServiceState[best] = kStateHacked;
                board.hackLog.push_back(state.ServiceName[best] + std::string(texts::kHackedLog));
                weight -= bestWeight;
            }
            const int multiplier = state.ServiceMultiplier[best];
            list.push_back((state.ServiceState[best] == kStateProtected ? "*" : "") +
                           state.ServiceName[best] + " (" + std::to_string(multiplier) + "x" +
                           std::to_string(bestWeight / multiplier) + ")");
            if (state.ServiceState[best] == kStateHacked) {
                list.push_back(std::string(texts::kHackedLine));
            } else {
                std::string line;
                for (int j = 1; j <= kFounderRows; ++j) {
                    const int founder = state.ServiceFounder[best][j];
                    if (founder == 0) continue;
                    int trees = 0;
                    for (int t = 1; t <= kTrees; ++t)
                        if (state.TreeOwner[t] == founder && state.TreeService[t] == best) ++trees;
                    // Exact in 64 bits, as the real pass pays.
                    const int64_t amount = int64_t{yield} * bestWeight *
                                           state.ServiceShare[best][j] / (int64_t{weight} * 100);
                    if (payout && founder <= kPlayers)
                        state.Money[founder] = WrapAdd(state.Money[founder], amount);
                    line += " " + std::to_string(trees) + PlayerLetter(founder) + "=" +
                            std::to_string(amount);
                    board.payouts.push_back({best, founder, trees, amount});
                }
                list.push_back(line);
            }
            listed[best] = true;
        }
    }

    // Step 4: a hack that was due has had its moment.
    if (hackPass) state.HackTime = 0.0;
    return board;
}

}  // namespace zuzhra::plain
