#include "game/game_state.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "weights.h"

namespace zuzhra {
namespace {

using testing::CategoryWeight;
using testing::ServiceWeight;
using testing::SpareTreeCount;

// Every member set to something a reset must change (or must keep).
GameState FilledState() {
    GameState g;
    for (int t = 1; t <= kTrees; ++t) {
        g.TreeOwner[t] = static_cast<uint8_t>(1 + t % 26);
        g.TreeService[t] = static_cast<uint8_t>(1 + t % 100);
    }
    for (int p = 1; p <= kPlayers; ++p) g.Money[p] = -7 * p;
    for (int s = 1; s <= kSlots; ++s) {
        g.ServiceName[s] = "service " + std::to_string(s);
        g.ServiceType[s] = static_cast<uint8_t>(1 + s % 5);
        g.ServiceMultiplier[s] = static_cast<uint8_t>(s);
        g.ServiceState[s] = static_cast<uint8_t>(1 + s % 2);
        for (int j = 1; j <= kFounderColumns; ++j) {
            g.ServiceFounder[s][j] = static_cast<uint8_t>(j + s);
            g.ServiceShare[s][j] = static_cast<uint8_t>(10 * j + s);
        }
    }
    g.IpList = {"10.0.0.1", "10.0.0.2"};
    g.YieldTable = {"1\t2\t3\t4\t5"};
    g.PeriodEnd = 45000.25;
    g.HackTime = 45000.5;
    g.Period = 17;
    return g;
}

TEST(ResetGame, StartValuesOfANewGameKeepingFoundersSharesAndLists) {
    const GameState before = FilledState();
    GameState s = before;
    ResetGame(s);
    for (int t = 1; t <= kTrees; ++t) {
        EXPECT_EQ(s.TreeOwner[t], 0) << t;
        EXPECT_EQ(s.TreeService[t], 0) << t;
    }
    for (int p = 1; p <= kPlayers; ++p) EXPECT_EQ(s.Money[p], 1000) << p;
    for (int slot = 1; slot <= kSlots; ++slot) {
        EXPECT_EQ(s.ServiceName[slot], "") << slot;
        EXPECT_EQ(s.ServiceType[slot], 0) << slot;
        EXPECT_EQ(s.ServiceMultiplier[slot], 0) << slot;
        EXPECT_EQ(s.ServiceState[slot], 0) << slot;
    }
    EXPECT_EQ(s.Period, 0);
    EXPECT_EQ(s.PeriodEnd, 0.0);
    EXPECT_EQ(s.HackTime, 0.0);
    EXPECT_EQ(s.ServiceFounder, before.ServiceFounder);
    EXPECT_EQ(s.ServiceShare, before.ServiceShare);
    EXPECT_EQ(s.IpList, before.IpList);
    EXPECT_EQ(s.YieldTable, before.YieldTable);
}

TEST(PlayerIndex, CapitalLettersOnly) {
    const struct {
        char letter;
        int player;
    } cases[] = {{'A', 1}, {'B', 2}, {'Z', 26}, {'a', 0},  {'z', 0},    {'@', 0},
                 {'[', 0}, {'0', 0}, {' ', 0},  {'\0', 0}, {'\xC1', 0}, {'\x8A', 0}};
    for (const auto& c : cases) EXPECT_EQ(PlayerIndex(c.letter), c.player) << int{c.letter};
}

TEST(PlayerLetter, InverseOfPlayerIndexAndQuestionMarkOutside) {
    for (int p = 1; p <= kPlayers; ++p) {
        EXPECT_EQ(PlayerLetter(p), static_cast<char>('A' + p - 1));
        EXPECT_EQ(PlayerIndex(PlayerLetter(p)), p);
    }
    for (const int p : {0, 27, -1, 255}) EXPECT_EQ(PlayerLetter(p), '?') << p;
}

// A small game: trees of several players, some working for services.
class GameStateQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGame(s);
        const int a = 1, b = 2, z = 26;
        Own(200, a);
        Own(3, a);
        Own(50, a);
        Own(7, a, 1);
        Own(4, b, 1);
        Own(1, z);
        Own(255, z);
        // Slot 1, E-mail, multiplier 3: trees 4 and 7 above and two free ones.
        Found(1, "Mail", 1, 3);
        s.TreeService[10] = 1;
        s.TreeService[11] = 1;
    }
    void Own(int tree, int player, int slot = 0) {
        s.TreeOwner[tree] = static_cast<uint8_t>(player);
        s.TreeService[tree] = static_cast<uint8_t>(slot);
    }
    void Found(int slot, const std::string& name, int category, int multiplier,
               uint8_t state = kStateNormal) {
        s.ServiceName[slot] = name;
        s.ServiceType[slot] = static_cast<uint8_t>(category);
        s.ServiceMultiplier[slot] = static_cast<uint8_t>(multiplier);
        s.ServiceState[slot] = state;
    }
    void Assign(int slot, int firstTree, int count) {
        for (int t = firstTree; t < firstTree + count; ++t)
            s.TreeService[t] = static_cast<uint8_t>(slot);
    }

    GameState s;
};

TEST_F(GameStateQueries, SpareTreesAreTheUnassignedTreesInAscendingOrder) {
    const struct {
        int player;
        std::vector<int> trees;
    } cases[] = {
        {1, {3, 50, 200}},  // tree 7 works for a service
        {2, {}},            // his only tree works for a service
        {3, {}},            // owns nothing
        {26, {1, 255}},     // the first and the last tree
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        EXPECT_EQ(SpareTrees(s, c.player), c.trees);
        EXPECT_EQ(SpareTreeCount(s, c.player), static_cast<int>(c.trees.size()));
    }
}

TEST_F(GameStateQueries, ServiceWeightIsTreesTimesMultiplierWhoeverOwnsThem) {
    EXPECT_EQ(ServiceWeight(s, 1), 4 * 3);
    // Selling a tree of the service does not change its weight.
    s.TreeOwner[4] = 1;
    EXPECT_EQ(ServiceWeight(s, 1), 4 * 3);

    Found(2, "Zero", 2, 0);
    Assign(2, 20, 5);
    Found(3, "Empty", 2, 200);
    Found(4, "Hacked", 2, 2, kStateHacked);
    Assign(4, 30, 3);
    // The last slot with many trees: the sum must not wrap at 8 bits.
    Found(100, "Big", 3, 255);
    Assign(100, 100, 100);
    const struct {
        int slot;
        int32_t weight;
    } cases[] = {{2, 0}, {3, 0}, {4, 6}, {100, 25500}, {5, 0}};
    for (const auto& c : cases) EXPECT_EQ(ServiceWeight(s, c.slot), c.weight) << c.slot;
}

TEST_F(GameStateQueries, CategoryWeightLeavesOutHackedServicesOnly) {
    Found(5, "Protected", 1, 2, kStateProtected);
    Assign(5, 20, 2);
    Found(6, "Hacked", 1, 6, kStateHacked);
    Assign(6, 30, 1);
    Found(100, "Last", 1, 1);
    Assign(100, 40, 1);
    // Category 2: every service hacked.
    Found(7, "H1", 2, 1, kStateHacked);
    Assign(7, 51, 3);
    // Category 3: services without trees.
    Found(8, "Bare", 3, 9);
    // A free slot with trees and a multiplier belongs to no category.
    s.ServiceMultiplier[9] = 5;
    Assign(9, 60, 4);

    const int32_t expected[] = {12 + 4 + 1, 0, 0, 0, 0};
    for (int c = 1; c <= kCategories; ++c) EXPECT_EQ(CategoryWeight(s, c), expected[c - 1]) << c;
    // The hacked service keeps its own weight.
    EXPECT_EQ(ServiceWeight(s, 6), 6);
}

TEST_F(GameStateQueries, AllWeightsCountsEveryServiceFounderAndSpareTree) {
    Found(5, "Protected", 1, 2, kStateProtected);
    Assign(5, 20, 2);
    Found(6, "Hacked", 1, 6, kStateHacked);
    Assign(6, 30, 1);
    s.TreeOwner[30] = 2;
    s.TreeOwner[20] = 40;     // an owner only a damaged file brings
    s.TreeService[60] = 200;  // a slot that does not exist
    s.TreeOwner[60] = 1;

    const Weights w = AllWeights(s);
    EXPECT_EQ(w.trees[1], 4);
    EXPECT_EQ(w.service[1], 12);
    EXPECT_EQ(w.service[5], 4);
    EXPECT_EQ(w.service[6], 6);
    EXPECT_EQ(w.category[1], 12 + 4) << "the hacked service does not count";
    // Player 1 owns trees 3, 50 and 200 spare and 7 in slot 1; tree 60 names no slot.
    EXPECT_EQ(w.spare[1], 3);
    EXPECT_EQ(w.OwnedTrees(1, 1), 1);
    EXPECT_EQ(w.OwnedTrees(2, 1), 1);
    EXPECT_EQ(w.OwnedTrees(0, 1), 2) << "trees 10 and 11 have no owner";
    EXPECT_EQ(w.OwnedTrees(40, 5), 1);
    EXPECT_EQ(w.OwnedTrees(2, 6), 1);
    for (const int slot : {0, 101, 200}) EXPECT_EQ(w.OwnedTrees(1, slot), 0) << slot;
}

// The one scan against the definitions counted tree by tree, on tables that
// also hold owners, slots, categories and states a damaged file brings.
TEST(AllWeights, MatchesTheDefinitionsOnAnyTable) {
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 50; ++round) {
        GameState g;
        for (int t = 1; t <= kTrees; ++t) {
            g.TreeOwner[t] = next() % 30;
            // Every other round the trees crowd into a few slots.
            g.TreeService[t] = round % 2 ? next() : next() % 8;
        }
        for (int slot = 1; slot <= kSlots; ++slot) {
            g.ServiceType[slot] = next() % 8;
            g.ServiceMultiplier[slot] = next();
            g.ServiceState[slot] = next() % 4;
        }
        const Weights w = AllWeights(g);
        std::array<int32_t, kCategories + 1> category{};
        for (int slot = 1; slot <= kSlots; ++slot) {
            int trees = 0;
            for (int t = 1; t <= kTrees; ++t) trees += g.TreeService[t] == slot;
            EXPECT_EQ(w.trees[slot], trees) << slot;
            EXPECT_EQ(w.service[slot], trees * g.ServiceMultiplier[slot]) << slot;
            if (g.ServiceType[slot] <= kCategories && g.ServiceState[slot] != kStateHacked)
                category[g.ServiceType[slot]] += trees * g.ServiceMultiplier[slot];
            for (int owner = 0; owner < 30; ++owner) {
                int owned = 0;
                for (int t = 1; t <= kTrees; ++t)
                    owned += g.TreeService[t] == slot && g.TreeOwner[t] == owner;
                EXPECT_EQ(w.OwnedTrees(owner, slot), owned) << owner << " in " << slot;
            }
        }
        EXPECT_EQ(w.category, category);
        for (int p = 1; p <= kPlayers; ++p) {
            const std::vector<int> spare = SpareTrees(g, p);
            EXPECT_EQ(static_cast<size_t>(w.spare[p]), spare.size()) << p;
            for (const int t : spare) EXPECT_TRUE(g.TreeOwner[t] == p && g.TreeService[t] == 0);
        }
        if (HasFailure()) return;
    }
}

TEST(SingleQueries, NothingOutsideTheGamesNumbers) {
    GameState g;
    g.TreeOwner[1] = 40;
    g.TreeService[2] = 200;
    EXPECT_EQ(ServiceWeight(g, 0), 0);
    EXPECT_EQ(ServiceWeight(g, 200), 0);
    EXPECT_EQ(CategoryWeight(g, kCategories + 1), 0);
    EXPECT_EQ(SpareTreeCount(g, 40), 0);
    EXPECT_TRUE(SpareTrees(g, 40).empty());
    EXPECT_TRUE(SpareTrees(g, 0).empty());
}

TEST(AdvancePeriod, AfterTheLastPeriodComesPhaseOne) {
    GameState g;
    g.Period = 254;
    AdvancePeriod(g);
    EXPECT_EQ(g.Period, 255);
    AdvancePeriod(g);
    EXPECT_EQ(g.Period, 0);
}

TEST_F(GameStateQueries, FindServiceComparesWholeNamesFromTheHighestSlot) {
    Found(5, "Mail", 2, 1);
    Found(100, "Chat X", 3, 1);
    Found(8, "\x8A\xED\xF8ka", 4, 1);
    s.ServiceName[9] = "Orphan";  // a name without a category is still a name
    const struct {
        std::string name;
        int slot;
    } cases[] = {
        {"Mail", 5},           {"mail", 0},   {"MAIL", 0},     {"Mail ", 0},
        {" Mail", 0},          {"Mai", 0},    {"Chat X", 100}, {"\x8A\xED\xF8ka", 8},
        {"\x9A\xED\xF8ka", 0}, {"Orphan", 9}, {"", 0},         {"Nothing", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindService(s, c.name), c.slot);
    }
}

// What the game master chooses from: each name FindService finds, once, in
// the order a search compares them, capitals and diacritics aside.
TEST_F(GameStateQueries, ServiceNamesListsWhatCanBeFound) {
    Found(5, "mail", 2, 1);
    Found(100, "Chat X", 3, 1);
    Found(8, "\x8A\xED\xF8ka", 4, 1);  // Šířka
    Found(7, "Mail", 1, 1);
    Found(6, "Mail", 1, 1);  // the same name twice is listed once
    s.ServiceName[9] = "Orphan";
    EXPECT_EQ(ServiceNames(s),
              (std::vector<std::string>{"Chat X", "Mail", "mail", "Orphan", "\x8A\xED\xF8ka"}));
    for (const std::string& name : ServiceNames(s)) EXPECT_NE(FindService(s, name), 0) << name;
}

}  // namespace
}  // namespace zuzhra
