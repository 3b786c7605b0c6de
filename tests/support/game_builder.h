#pragma once

// A played game in a few lines:
//   GameState s = GameBuilder().Trees('A', {1, 2}).Service(100, "Posta", 1, 1, {{'A', 100}}, {1});

#include <initializer_list>
#include <string>
#include <utility>

#include "game/game_state.h"

namespace zuzhra::testing {

struct Founder {
    char letter;
    int share;
};

class GameBuilder {
  public:
    // A reset game: every player 1000, period 0, no lists.
    GameBuilder();

    GameBuilder& Trees(char owner, std::initializer_list<int> trees);
    // A service in `slot` running on `trees` (which keep their owners).
    GameBuilder& Service(int slot, std::string name, int category, int multiplier,
                         std::initializer_list<Founder> founders, std::initializer_list<int> trees);
    GameBuilder& Money(char player, int32_t money);
    GameBuilder& Period(int period);
    GameBuilder& IpList(LineList lines);
    GameBuilder& Yields(LineList lines);

    GameState Build() const { return state_; }
    operator GameState() const { return state_; }

  private:
    GameState state_;
};

}  // namespace zuzhra::testing
