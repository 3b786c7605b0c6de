// What an action did to the game, as the box of a command states it: its
// amounts keep their thousands together when the box wraps the line.

#include "console/effect.h"

#include <gtest/gtest.h>

#include "czech_text.h"
#include "game_builder.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;

TEST(Effect, SummaryForTheBoxStatesTheNumbersAsTheyAreNow) {
    GameState before = GameBuilder().Money('C', 1800).Money('F', 900).Trees('A', {4, 5});
    GameState after = before;
    after.Money[PlayerIndex('C')] = 1600;
    after.Money[PlayerIndex('F')] = 1100;
    EXPECT_EQ(EffectSummary(EffectOf(before, after), after), Cz(u8"C má 1\u00A0600, F 1\u00A0100"));

    // A fee is the drop in a player's money: C goes from 1800 to 1700, so it paid 100.
    after = before;
    after.ServiceName[3] = "Chatik";
    after.ServiceType[3] = 3;
    after.ServiceMultiplier[3] = 2;
    after.ServiceFounder[3][1] = PlayerIndex('A');
    after.ServiceShare[3][1] = 60;
    after.ServiceFounder[3][2] = PlayerIndex('C');
    after.ServiceShare[3][2] = 40;
    after.TreeService[4] = after.TreeService[5] = 3;
    after.Money[PlayerIndex('A')] = 800;
    after.Money[PlayerIndex('C')] = 1700;
    EXPECT_EQ(EffectSummary(EffectOf(before, after), after),
              Cz(u8"Chat ×2, A 60 % (stromy 4, 5), C 40 %; poplatky: A 200, C 100; A má "
                 u8"800, C 1\u00A0700"));

    // The later state no longer has the name, so "Chatik" must come from the effect.
    GameState cancelled = after;
    cancelled.ServiceName[3].clear();
    cancelled.ServiceType[3] = 0;
    cancelled.TreeService[4] = cancelled.TreeService[5] = 0;
    EXPECT_EQ(EffectSummary(EffectOf(after, cancelled), cancelled),
              Cz(u8"Chatik je zrušena, stromy 4, 5 jsou volné"));
    // Equal states give an empty text.
    EXPECT_EQ(EffectSummary(EffectOf(after, after), after), "");
}

}  // namespace
}  // namespace zuzhra
