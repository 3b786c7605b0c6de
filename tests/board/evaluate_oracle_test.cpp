// The evaluation pass against the plain algorithm of bench/: on played games,
// on states a damaged file brings and on the worst cases, both passes must
// show the same board, byte for byte, and leave the same game behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "game/conversions.h"
#include "game/state_file.h"
#include "plain_evaluate.h"
#include "worst_case.h"

namespace zuzhra {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

// Runs both passes on copies of `state` and compares member by member, so a
// failure names what differs. Returns the board, for counting what was tried.
Board ExpectSamePass(const GameState& state, double now, bool payout) {
    GameState fastState = state;
    GameState plainState = state;
    const Board fast = Evaluate(fastState, now, payout);
    const Board plain = plain::Evaluate(plainState, now, payout);
    EXPECT_EQ(fast.period, plain.period);
    EXPECT_EQ(fast.status, plain.status);
    EXPECT_EQ(fast.statusColour, plain.statusColour);
    EXPECT_EQ(fast.lastMinute, plain.lastMinute);
    EXPECT_EQ(fast.countdownEnd, plain.countdownEnd);
    for (int i = 1; i <= kScoreboardLabels; ++i)
        EXPECT_EQ(fast.scoreboard[i], plain.scoreboard[i]) << "ArtLabel" << i;
    for (int c = 1; c <= kCategories; ++c) EXPECT_EQ(fast.lists[c], plain.lists[c]) << "list " << c;
    EXPECT_EQ(fast.hackLog, plain.hackLog);
    EXPECT_TRUE(fast.payouts == plain.payouts) << "the founders' amounts";
    EXPECT_EQ(fast.treeLines, plain.treeLines);
    EXPECT_TRUE(fast == plain) << "a member the comparisons above do not name";
    EXPECT_EQ(fastState.Money, plainState.Money);
    EXPECT_EQ(fastState.ServiceState, plainState.ServiceState);
    EXPECT_TRUE(fastState == plainState) << "the passes changed the game differently";
    return fast;
}

// What the compared boards held, so that a generator that stops reaching the
// interesting cases fails instead of passing on empty boards.
struct Seen {
    int services = 0;
    int hacks = 0;
    int hackedLines = 0;
    int protectedLines = 0;
    int treeLines = 0;

    void Count(const Board& board) {
        for (int c = 1; c <= kCategories; ++c)
            for (size_t i = 2; i < board.lists[c].size(); i += 2) {
                ++services;
                if (board.lists[c][i].starts_with('*')) ++protectedLines;
                if (board.lists[c][i + 1] == " !!HACKNUTA!!") ++hackedLines;
            }
        hacks += static_cast<int>(board.hackLog.size());
        treeLines += static_cast<int>(board.treeLines.size());
    }
    void ExpectEach(int atLeast) const {
        EXPECT_GE(services, atLeast);
        EXPECT_GE(hacks, atLeast);
        EXPECT_GE(hackedLines, atLeast);
        EXPECT_GE(protectedLines, atLeast);
        EXPECT_GE(treeLines, atLeast);
    }
};

// Names that collide, differ in case or blanks only, are empty or Czech.
const std::vector<std::string> kNames = {"Posta",
                                         "posta",
                                         "Posta ",
                                         "Chat",
                                         "Hledac",
                                         "\x8E\xE1"
                                         "dn\xFD",
                                         "E",
                                         "Bazar <b>",
                                         "",
                                         "Trh",
                                         "Sluzba s dlouhym jmenem, ktere se do radku nevejde cele",
                                         "Kamos",
                                         "Lajk",
                                         "Blog"};

class Random {
  public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    std::string Letter() {
        // Mostly players; now and then '@', a small letter or nothing.
        const int pick = Int(0, 40);
        if (pick < 26) return std::string(1, static_cast<char>('A' + pick));
        const char* const kOthers[] = {"@", "a", "", "Z", "A"};
        return kOthers[pick % 5];
    }
    std::string Number(int low, int high) { return std::to_string(Int(low, high)); }
    const std::string& Name() { return kNames[static_cast<size_t>(Int(0, kNames.size() - 1))]; }
    // A yield line of up to five fields, some of them no number at all.
    std::string YieldLine() {
        std::string line;
        const int fields = Int(0, kCategories);
        for (int c = 1; c <= fields; ++c) {
            if (c > 1) line += '\t';
            line += Chance(10) ? "x" : std::to_string(Int(-100000, 2000000));
        }
        return line;
    }
    // No countdown, one that runs, or one whose moment has come.
    double Moment(double now) {
        const int pick = Int(0, 3);
        if (pick == 0) return 0.0;
        if (pick == 1) return now - Int(0, 600) * kSecond;
        return now + Int(0, 7200) * kSecond + Int(0, 999) / 1000.0 * kSecond;
    }

  private:
    std::mt19937 engine_;
};

// A game played through the commands, the way an operator plays it.
class PlayedGame {
  public:
    explicit PlayedGame(uint32_t seed) : random_(seed) {
        ResetGame(state);
        for (int t = 1; t <= kTrees; ++t) state.IpList.push_back("10.0.0." + std::to_string(t));
        for (int p = 0; p < 12; ++p) state.YieldTable.push_back(random_.YieldLine());
        // Players come with trees, so that services can be founded from the start.
        for (int i = 0; i < 150; ++i) Register();
    }

    void Step() {
        switch (random_.Int(0, 11)) {
            case 0:
            case 1:
                Register();
                break;
            case 2:
                Found();
                break;
            case 3:
                BuyTree(state, random_.Letter(), random_.Number(-50, 400));
                break;
            case 4:
                SellTree(state, random_.Letter(), random_.Letter(), random_.Number(1, kTrees));
                break;
            case 5:
                // Now and then amounts that wrap the money around.
                SendMoney(state, random_.Letter(), random_.Letter(),
                          random_.Chance(10) ? random_.Number(-2147483647, 2147483647)
                                             : random_.Number(-500, 1500));
                break;
            case 6:
            case 7:
                Found();
                break;
            case 8: {
                // Mostly a service that exists; now and then a name nobody has.
                const std::string name =
                    random_.Chance(80) ? state.ServiceName[random_.Int(1, kSlots)] : random_.Name();
                const Reply reply =
                    random_.Chance(60) ? ProtectService(state, name) : CancelService(state, name);
                ApplyAfterBox(state, reply.afterBox);
                break;
            }
            case 9:
                Evaluate(state, now, true);
                AdvancePeriod(state);
                Evaluate(state, now, false);
                break;
            case 10:
                state.HackTime = random_.Moment(now);
                break;
            case 11:
                state.PeriodEnd = random_.Moment(now);
                break;
        }
        now += random_.Int(0, 90) * kSecond;
    }

    GameState state;
    double now = 45000.5;

  private:
    void Register() {
        RegisterTree(state, random_.Letter(), "10.0.0." + random_.Number(1, kTrees));
    }

    // Small multipliers and tree counts make services of equal weight, on
    // which the order of the list depends on the slot alone.
    void Found() {
        FoundingForm form;
        form.name = random_.Name() + (random_.Chance(80) ? random_.Number(0, 40) : "");
        form.category = random_.Int(1, kCategories);
        form.multiplier = random_.Chance(80) ? random_.Number(1, 3) : random_.Number(0, 300);
        for (int r = 0; r < kFounderRows; ++r) {
            FoundingForm::Row& row = form.rows[r];
            row.letter = r == 0 || random_.Chance(50) ? random_.Letter() : "";
            row.share = random_.Number(0, 150);
            row.trees = random_.Number(-1, 3);
        }
        FoundService(state, form);
    }

    Random random_;
};

TEST(EvaluateOracle, PlayedGamesMatchThePlainPass) {
    Seen seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        PlayedGame game(seed);
        for (int step = 0; step < 300; ++step) {
            game.Step();
            if (step % 10 != 0) continue;
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
            seen.Count(ExpectSamePass(game.state, game.now, false));
            seen.Count(ExpectSamePass(game.state, game.now, true));
            if (HasFailure()) return;
        }
    }
    seen.ExpectEach(100);
}

// Every member as a damaged state file can bring it: any byte anywhere.
GameState DamagedState(Random& random, double now) {
    GameState state;
    ResetGame(state);
    auto byte = [&random] { return static_cast<uint8_t>(random.Int(0, 255)); };
    // Mostly small values, so that slots, players and categories also meet.
    auto smallOrAny = [&random, &byte](int limit) {
        return random.Chance(80) ? static_cast<uint8_t>(random.Int(0, limit)) : byte();
    };
    for (int t = 1; t <= kTrees; ++t) {
        state.TreeOwner[t] = smallOrAny(kPlayers + 1);
        state.TreeService[t] = smallOrAny(kSlots + 1);
    }
    for (int p = 1; p <= kPlayers; ++p)
        state.Money[p] =
            random.Chance(10) ? random.Int(INT32_MIN, INT32_MAX) : random.Int(-50, 5000);
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceName[s] = random.Chance(70) ? random.Name() : "";
        state.ServiceType[s] = smallOrAny(kCategories + 1);
        state.ServiceMultiplier[s] = byte();
        state.ServiceState[s] = smallOrAny(3);
        for (int j = 1; j <= kFounderColumns; ++j) {
            state.ServiceFounder[s][j] = smallOrAny(kPlayers + 1);
            state.ServiceShare[s][j] = byte();
        }
    }
    state.Period = byte();
    for (int p = 0; p < 300; ++p) state.YieldTable.push_back(random.YieldLine());
    state.HackTime = random.Moment(now);
    state.PeriodEnd = random.Moment(now);
    return state;
}

TEST(EvaluateOracle, DamagedStatesMatchThePlainPassBeforeAndAfterClearing) {
    const double now = 45000.5;
    Random random(2024);
    Seen seen;
    for (int i = 0; i < 300; ++i) {
        GameState state = DamagedState(random, now);
        SCOPED_TRACE(testing::Message() << "state " << i);
        const bool payout = random.Chance(50);
        seen.Count(ExpectSamePass(state, now, payout));
        ClearOutOfRange(state);
        seen.Count(ExpectSamePass(state, now, payout));
        if (HasFailure()) return;
    }
    seen.ExpectEach(100);
}

TEST(EvaluateOracle, WorstCasesMatchThePlainPass) {
    struct Variant {
        const char* name;
        void (*change)(GameState&);
    };
    const Variant variants[] = {
        {"as built", [](GameState&) {}},
        {"hack due", [](GameState& s) { s.HackTime = kNow; }},
        {"every service protected",
         [](GameState& s) {
             s.HackTime = kNow;
             for (int slot = 1; slot <= kSlots; ++slot) s.ServiceState[slot] = kStateProtected;
         }},
        {"money about to wrap",
         [](GameState& s) {
             for (int p = 1; p <= kPlayers; ++p) s.Money[p] = INT32_MAX - p;
         }},
        {"negative yields", [](GameState& s) { s.YieldTable = {"-600000\t-1\t0\t1\t2147483647"}; }},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        GameState state = WorstCase();
        variant.change(state);
        ExpectSamePass(state, kNow, false);
        ExpectSamePass(state, kNow, true);
    }
}

}  // namespace
}  // namespace zuzhra
