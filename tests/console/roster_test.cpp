// The overview's figures against games worked through by hand.

#include "console/roster.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "czech_text.h"
#include "game/texts.h"
#include "game_builder.h"

namespace zuzhra {

// A failed comparison tells the figures, not the bytes.
void PrintTo(const PlayerRow& row, std::ostream* out) {
    *out << PlayerLetter(row.player) << ' ' << row.money << " #" << row.rank << " ["
         << TreeList(row.trees) << "] spare " << row.spare << " (" << row.founded << ")";
}
void PrintTo(const ServiceRow& row, std::ostream* out) {
    *out << row.slot << ' ' << row.name << " cat " << row.category << " x" << row.multiplier << " ["
         << TreeList(row.trees) << "] weight " << row.weight << " state " << row.state << " ("
         << row.founders << ")";
}

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;

// A game worked through by hand: A's trees 1, 2, 9 (1 works for Posta, 2 for
// Hledej), B's tree 3 (Posta), D's trees 4, 5, 6 (4 and 5 for Kecy). C's money
// moved, E founded Hledej without a tree, F has nothing and H founded a
// service that was cancelled since (its slot has no name, its founders stay).
GameState PlayedGame() {
    GameState state = testing::GameBuilder()
                          .Trees('A', {1, 2, 9})
                          .Trees('B', {3})
                          .Trees('D', {4, 5, 6})
                          .Service(4, "Posta", 1, 2, {{'A', 60}, {'B', 40}}, {1, 3})
                          .Service(10, "Kecy", 3, 3, {{'D', 100}}, {4, 5})
                          .Service(20, "Hledej", 2, 1, {{'E', 50}, {'A', 50}}, {2})
                          .Service(30, "Stara", 4, 1, {{'H', 100}}, {})
                          .Money('B', 1500)
                          .Money('C', 1500)
                          .Money('D', 700);
    state.ServiceName[30].clear();
    state.ServiceType[30] = 0;
    state.ServiceState[10] = kStateProtected;
    state.ServiceState[20] = kStateHacked;
    return state;
}

TEST(Roster, PlayersOfAPlayedGameWithTheirFiguresAndSharedPlaces) {
    // B and C share the first place, A and E the third; D is fifth.
    const std::vector<PlayerRow> expected = {
        {A, 1000, 3, {1, 2, 9}, 1, "Posta 60 %, Hledej 50 %"},
        {B, 1500, 1, {3}, 0, "Posta 40 %"},
        {C, 1500, 1, {}, 0, ""},
        {D, 700, 5, {4, 5, 6}, 1, "Kecy 100 %"},
        {E, 1000, 3, {}, 0, "Hledej 50 %"},
    };
    EXPECT_EQ(PlayerRows(PlayedGame()), expected);
}

TEST(Roster, ServicesOfAPlayedGameWithTheirTreesAndWeights) {
    const std::vector<ServiceRow> expected = {
        {4, "Posta", 1, 2, {1, 3}, 4, kStateNormal, "A 60 %, B 40 %"},
        {10, "Kecy", 3, 3, {4, 5}, 6, kStateProtected, "D 100 %"},
        {20, "Hledej", 2, 1, {2}, 1, kStateHacked, "E 50 %, A 50 %"},
    };
    EXPECT_EQ(ServiceRows(PlayedGame()), expected);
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
