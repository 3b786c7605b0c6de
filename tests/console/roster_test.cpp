// The overview's figures against the game they come from, on random games.

#include "console/roster.h"

#include <gtest/gtest.h>

#include <random>

#include "czech_text.h"
#include "game_builder.h"

namespace zuzhra {
namespace {

// A game as play leaves it: trees owned, services founded on them by their
// owners, money moved, some services protected or hacked.
GameState RandomGame(std::mt19937& random) {
    // Each player starts with the 1000 of a new game, which the test below expects of anyone left
    // out of the rows.
    GameState state;
    ResetGame(state);
    const int players = 1 + static_cast<int>(random() % kPlayers);
    // Players above this number are never drawn as owners or founders, so many games have someone
    // for the rows to leave out.
    for (int t = 1; t <= kTrees; ++t)
        if (random() % 3 != 0) state.TreeOwner[t] = static_cast<uint8_t>(1 + random() % players);
    const int services = static_cast<int>(random() % 20);
    for (int n = 0; n < services; ++n) {
        // The same slot may be drawn twice. The later pass overwrites the name, type, multiplier
        // and state, but trees already given to the slot stay, and so do founder rows beyond the
        // new count: 3 founders followed by 1 leaves rows 2 and 3 as they were.
        const int slot = 1 + static_cast<int>(random() % kSlots);
        // A name made from the slot number differs between slots, so looking a service up by its
        // name can lead back to one slot only.
        state.ServiceName[slot] = "S" + std::to_string(slot);
        state.ServiceType[slot] = static_cast<uint8_t>(1 + random() % kCategories);
        state.ServiceMultiplier[slot] = static_cast<uint8_t>(1 + random() % 5);
        state.ServiceState[slot] = static_cast<uint8_t>(random() % 3);
        const int founders = 1 + static_cast<int>(random() % kFounderRows);
        for (int f = 1; f <= founders; ++f) {
            state.ServiceFounder[slot][f] = static_cast<uint8_t>(1 + random() % players);
            // Whole-number division, so shares need not add up to 100: three founders get 33 each,
            // 99 together.
            state.ServiceShare[slot][f] = static_cast<uint8_t>(100 / founders);
        }
        // A tree joins only if it is owned and still free, with a chance of one in eight. No tree
        // works for two services, and a service may be left with none.
        for (int t = 1; t <= kTrees; ++t)
            if (state.TreeOwner[t] != 0 && state.TreeService[t] == 0 && random() % 8 == 0)
                state.TreeService[t] = static_cast<uint8_t>(slot);
    }
    // About half of the players in play get an amount from -500 to 4499. The cast comes before the
    // subtraction because the generator's numbers are unsigned and would wrap below zero.
    for (int p = 1; p <= players; ++p)
        if (random() % 2) state.Money[p] = static_cast<int32_t>(random() % 5000) - 500;
    return state;
}

// Works out each figure again with plain loops over the state and compares it with the row, then
// looks the other way, from the state to the rows, for players and services that have none.
TEST(Roster, FiguresAgreeWithTheGameOnRandomGames) {
    // A fixed seed gives the same 300 games on every run, so a failing game can be found again by
    // its traced number.
    std::mt19937 random(7);
    for (int game = 0; game < 300; ++game) {
        SCOPED_TRACE(game);
        const GameState state = RandomGame(random);
        const std::vector<PlayerRow> players = PlayerRows(state);
        // Players are numbered from 1, so index 0 stays unused. The whole list is filled before
        // any rank is checked, because a rank counts only the players listed.
        std::vector<bool> listed(kPlayers + 1, false);
        for (const PlayerRow& row : players) listed[row.player] = true;
        for (const PlayerRow& row : players) {
            EXPECT_EQ(row.money, state.Money[row.player]);
            EXPECT_EQ(row.spare, static_cast<int>(SpareTrees(state, row.player).size()));
            int owned = 0, richer = 0;
            for (int t = 1; t <= kTrees; ++t) owned += state.TreeOwner[t] == row.player;
            EXPECT_EQ(static_cast<int>(row.trees.size()), owned);
            EXPECT_TRUE(std::is_sorted(row.trees.begin(), row.trees.end()));
            for (const int t : row.trees) EXPECT_EQ(state.TreeOwner[t], row.player);
            // Ranked among the players in the game.
            for (int p = 1; p <= kPlayers; ++p) richer += listed[p] && state.Money[p] > row.money;
            // Only strictly richer players push a rank down, so equal money shares a place and the
            // next one is skipped: 1500, 1500, 1000 rank 1, 1, 3.
            EXPECT_EQ(row.rank, richer + 1);
        }
        // A player left out is one no one would look for: no tree, no
        // service, the money of a new game.
        for (int p = 1; p <= kPlayers; ++p) {
            if (listed[p]) continue;
            EXPECT_EQ(state.Money[p], 1000);
            for (int t = 1; t <= kTrees; ++t) EXPECT_NE(state.TreeOwner[t], p);
            // A slot with an empty name holds no service, so founders written there do not count.
            for (int s = 1; s <= kSlots; ++s)
                for (int f = 1; !state.ServiceName[s].empty() && f <= kFounderRows; ++f)
                    EXPECT_NE(state.ServiceFounder[s][f], p) << state.ServiceName[s];
        }
        int services = 0;
        for (const ServiceRow& row : ServiceRows(state)) {
            ++services;
            EXPECT_EQ(row.name, state.ServiceName[row.slot]);
            EXPECT_EQ(FindService(state, row.name), row.slot);
            int working = 0;
            for (int t = 1; t <= kTrees; ++t) working += state.TreeService[t] == row.slot;
            EXPECT_EQ(static_cast<int>(row.trees.size()), working);
            EXPECT_EQ(row.weight, static_cast<int32_t>(row.trees.size()) * row.multiplier);
            EXPECT_EQ(row.state, state.ServiceState[row.slot]);
            EXPECT_EQ(row.category, state.ServiceType[row.slot]);
        }
        // The loop above sees only the rows it was given; comparing their number with the named
        // slots is what notices a service without a row.
        int named = 0;
        for (int s = 1; s <= kSlots; ++s) named += !state.ServiceName[s].empty();
        EXPECT_EQ(services, named);
    }
}

// One small game with its figures worked out by hand, which also fixes the wording of the texts
// that the random games do not check.
TEST(Roster, RowsReadAsTheGameMasterSaysThem) {
    GameState state = testing::GameBuilder()
                          .Trees('A', {1, 2, 9})
                          .Trees('B', {3})
                          .Service(4, "Posta", 1, 2, {{'A', 60}, {'B', 40}}, {1, 3})
                          .Money('B', 1500)
                          .Money('C', 1500);
    state.ServiceState[4] = kStateProtected;
    const std::vector<PlayerRow> players = PlayerRows(state);
    ASSERT_EQ(players.size(), 3u);  // A, B, and C whose money moved
    // A still has the 1000 of a new game, while B and C have 1500 each and share the first place.
    EXPECT_EQ(players[0].rank, 3);
    EXPECT_EQ(players[1].rank, 1);
    EXPECT_EQ(players[2].rank, 1);
    EXPECT_EQ(TreeList(players[0].trees), "1, 2, 9");
    // Tree 1 works for Posta, which leaves 2 and 9 of A's three trees.
    EXPECT_EQ(players[0].spare, 2);
    EXPECT_EQ(players[0].founded, "Posta 60 %");
    EXPECT_EQ(players[1].founded, "Posta 40 %");
    const std::vector<ServiceRow> services = ServiceRows(state);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].founders, "A 60 %, B 40 %");
    // Two trees, 1 and 3, times the multiplier 2.
    EXPECT_EQ(services[0].weight, 4);
    EXPECT_EQ(CategoryText(services[0].category), "E-mail");
    EXPECT_EQ(ServiceStateText(services[0].state), Cz(u8"chráněná"));
    EXPECT_EQ(ServiceStateText(kStateNormal), "");
}

// A founder is looked for by his share, though he has no tree and his money
// never moved.
TEST(Roster, AFounderWithoutTreesIsListed) {
    const GameState state = testing::GameBuilder().Trees('A', {1}).Service(
        5, "Chat", 3, 1, {{'A', 50}, {'D', 50}}, {1});
    const std::vector<PlayerRow> players = PlayerRows(state);
    ASSERT_EQ(players.size(), 2u);
    // Rows are not indexed by player number: B and C have nothing to show and are skipped, so D,
    // player 4, comes right after A.
    EXPECT_EQ(players[1].player, 4);
    EXPECT_EQ(players[1].founded, "Chat 50 %");
    EXPECT_TRUE(players[1].trees.empty());
}

}  // namespace
}  // namespace zuzhra
