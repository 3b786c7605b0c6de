/*
 * Checks the JSON page PlayerJson builds for one player out of the game state, an optional board
 * and the journal. GameBuilder sets up a small game, Evaluate turns it into a board, and the page
 * is compared as text, so the order of the keys and the escaping count too. The board must be
 * evaluated after the last change to the state, since the page takes the payouts from the board
 * and the rest of a service from the state. A null board stands for a game with no pass yet:
 * payouts are then null.
 */
#include "console/player_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/evaluate.h"
#include "game_builder.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;

// The half is noon, and a binary fraction holds it exactly, so the printed time cannot slip by a
// second.
constexpr double kNow = 46000.5;  // 9.12.2025 12:00:00

// The players are a string of letters, one for each player the row names: "CA" belongs to the
// pages of both C and A.
JournalRow Row(int number, std::string players, std::string action, bool undone = false,
               JournalRow::Kind kind = JournalRow::Kind::Action) {
    JournalRow row;
    row.number = number;
    row.time = kNow;
    row.period = 1;
    row.kind = kind;
    row.action = std::move(action);
    row.effect = "x";
    row.players = std::move(players);
    row.undone = undone;
    return row;
}

// A player's page whole: his trees with what they work for, the services he
// founded with his part, and only the rows that name him, newest first.
TEST(PlayerJson, MoneyPlaceTreesServicesAndHisRows) {
    // Tree 3 is A's but works for B's Chat, so it shows among his trees while Chat stays out of
    // his services; tree 9 works for nobody and is the one counted as free. Periods count from
    // zero, so period 1 pays by the second yield row: Posta is alone in its category and takes all
    // 900, and A's 60 % of it is 540.
    GameState state = GameBuilder()
                          .Trees('A', {1, 2, 3, 9})
                          .Trees('B', {4, 5})
                          .Service(7, "Po\"sta", 1, 2, {{'A', 60}, {'B', 40}}, {1, 2, 4})
                          .Service(8, "Chat", 3, 1, {{'B', 100}}, {3, 5})
                          .Money('A', 1500)
                          .Money('B', 2000)
                          .Period(1)
                          .Yields({"100\t100\t100\t100\t100", "900\t0\t0\t0\t0"});
    // Protection must change only the state shown, not the payout.
    state.ServiceState[7] = kStateProtected;
    const Board board = Evaluate(state, kNow, false);
    // Row 2 names only B and must be missing; the taken-back and the refused row stay. The texts
    // are in CP1250, and the page must give them in UTF-8.
    const std::vector<JournalRow> journal = {
        Row(1, "AB", "Posl\xE1n\xED pen\xECz"),
        Row(2, "B", "Prodej"),
        Row(3, "A", "N\xE1kup", true),
        Row(4, "CA", "Odm\xEDtnuto", false, JournalRow::Kind::Refused),
    };

    EXPECT_EQ(
        PlayerJson(1, state, &board, journal),
        "{\"typ\":\"hrac\",\"verze\":1,\"hrac\":\"A\",\"vHre\":true,\"obdobi\":1,"
        "\"penize\":1500,\"poradi\":2,\"volne\":1,"
        "\"stromy\":[{\"cislo\":1,\"sluzba\":\"Po\\\"sta\",\"kategorie\":\"E-mail\"},"
        "{\"cislo\":2,\"sluzba\":\"Po\\\"sta\",\"kategorie\":\"E-mail\"},"
        "{\"cislo\":3,\"sluzba\":\"Chat\",\"kategorie\":\"Chat\"},"
        "{\"cislo\":9,\"sluzba\":\"\",\"kategorie\":\"\"}],"
        "\"sluzby\":[{\"nazev\":\"Po\\\"sta\",\"kategorie\":\"E-mail\",\"nasobitel\":2,"
        "\"stromu\":3,\"podil\":60,\"jehoStromu\":2,\"stav\":\"chranena\",\"vynos\":540}],"
        "\"denik\":[{\"cislo\":4,\"cas\":\"9.12.2025 12:00:00\",\"obdobi\":1,"
        "\"druh\":\"odmitnuto\",\"akce\":\"Odm\xC3\xADtnuto\",\"ucinek\":\"x\","
        "\"vraceno\":false},"
        "{\"cislo\":3,\"cas\":\"9.12.2025 12:00:00\",\"obdobi\":1,\"druh\":\"akce\","
        "\"akce\":\"N\xC3\xA1kup\",\"ucinek\":\"x\",\"vraceno\":true},"
        "{\"cislo\":1,\"cas\":\"9.12.2025 12:00:00\",\"obdobi\":1,\"druh\":\"akce\","
        "\"akce\":\"Posl\xC3\xA1n\xC3\xAD pen\xC4\x9Bz\",\"ucinek\":\"x\",\"vraceno\":false}],"
        "\"denikCelkem\":3}");
}

// What a service pays him is what its line on the board pays him, or
// nothing where the board shows no payout of his.
TEST(PlayerJson, PayoutIsTheBoardsLineOrNone) {
    const auto payout = [](const GameState& game, bool pass, int player = 1) {
        GameState state = game;
        const Board board = Evaluate(state, kNow, false);
        const std::string json = PlayerJson(player, state, pass ? &board : nullptr, {});
        // The payout is the last key of a service, so its value runs from the 8 characters of the
        // key to the closing brace. Only the first service is read, which is enough for games of
        // one service.
        const size_t at = json.find("\"vynos\":");
        return at == std::string::npos ? std::string("no service")
                                       : json.substr(at + 8, json.find('}', at) - at - 8);
    };
    const GameState paying = GameBuilder()
                                 .Trees('A', {1, 2})
                                 .Service(1, "Posta", 1, 1, {{'A', 100}}, {1, 2})
                                 .Yields({"1000\t0\t0\t0\t0"});
    GameState hacked = paying;
    hacked.ServiceState[1] = kStateHacked;
    // A service without trees has no weight, and the list leaves it out.
    const GameState unlisted =
        GameBuilder().Service(1, "Prazdna", 1, 1, {{'A', 100}}, {}).Yields({"1000\t0\t0\t0\t0"});
    // Two columns of one founder, as only a damaged file has them: both pay.
    const GameState twice = GameBuilder()
                                .Trees('A', {1})
                                .Service(1, "Dvakrat", 1, 1, {{'A', 30}, {'A', 70}}, {1})
                                .Yields({"1000\t0\t0\t0\t0"});
    EXPECT_EQ(payout(paying, true), "1000");
    EXPECT_EQ(payout(paying, false), "null");
    EXPECT_EQ(payout(hacked, true), "null");
    EXPECT_EQ(payout(unlisted, true), "null");
    // 30 % and 70 % of 1000 are 300 and 700, and the page must add them up, not stop at the first
    // column.
    EXPECT_EQ(payout(twice, true), "1000");
    // Player 2 founded nothing, so his list of services is empty and the key is not there at all.
    EXPECT_EQ(payout(paying, true, 2), "no service");
}

TEST(PlayerJson, LongJournalGivesHisNewestRowsAndCountsThemAll) {
    std::vector<JournalRow> journal;
    // Every third row names only B, which leaves A 200 of the 300; row 300 is B's, so A's newest
    // is 299.
    for (int n = 1; n <= 300; ++n) journal.push_back(Row(n, n % 3 == 0 ? "B" : "AB", "r"));
    GameState state = GameBuilder().Money('A', 10);
    const std::string json = PlayerJson(1, state, nullptr, journal);
    EXPECT_NE(json.find("\"denikCelkem\":200}"), std::string::npos);
    // 200 of his rows from number 299 down: the page carries his newest rows.
    EXPECT_NE(json.find("\"denik\":[{\"cislo\":299,"), std::string::npos) << json.substr(0, 400);
    // Trees carry the same key, but A has none here, so each match is a journal row. The count
    // holds only while kPlayerPageRows is not above 200.
    size_t rows = 0;
    for (size_t at = json.find("\"cislo\":"); at != std::string::npos;
         at = json.find("\"cislo\":", at + 1))
        ++rows;
    EXPECT_EQ(rows, kPlayerPageRows);
}

// Player 26 is Z, who has no trees, services or rows. He still shows the 1000 he holds, but his
// place is null, not a last place.
TEST(PlayerJson, PlayerNotInTheGameHasNoPlace) {
    GameState state = GameBuilder().Money('A', 1200);
    const std::string json = PlayerJson(26, state, nullptr, {});
    EXPECT_EQ(json,
              "{\"typ\":\"hrac\",\"verze\":1,\"hrac\":\"Z\",\"vHre\":false,\"obdobi\":0,"
              "\"penize\":1000,\"poradi\":null,\"volne\":0,\"stromy\":[],\"sluzby\":[],"
              "\"denik\":[],\"denikCelkem\":0}");
}

}  // namespace
}  // namespace zuzhra
