/*
 * Fills one GameState for a test by writing straight into its tables, with none of the values
 * checked. Each setter returns the builder itself, so calls chain and a later one overwrites what
 * an earlier one put in the same place. Build and the conversion hand out copies, so the builder
 * can go on changing afterwards.
 */
#include "game_builder.h"

namespace zuzhra::testing {

GameBuilder::GameBuilder() {
    ResetGame(state_);
}

GameBuilder& GameBuilder::Trees(char owner, std::initializer_list<int> trees) {
    for (int t : trees) state_.TreeOwner[t] = static_cast<uint8_t>(PlayerIndex(owner));
    return *this;
}

GameBuilder& GameBuilder::Service(int slot, std::string name, int category, int multiplier,
                                  std::initializer_list<Founder> founders,
                                  std::initializer_list<int> trees) {
    state_.ServiceName[slot] = std::move(name);
    state_.ServiceType[slot] = static_cast<uint8_t>(category);
    state_.ServiceMultiplier[slot] = static_cast<uint8_t>(multiplier);
    // Founder rows count from 1: with {{'A', 60}, {'B', 40}}, A takes row 1 and B row 2. Row 0 is
    // not written.
    int row = 1;
    for (const Founder& founder : founders) {
        state_.ServiceFounder[slot][row] = static_cast<uint8_t>(PlayerIndex(founder.letter));
        state_.ServiceShare[slot][row] = static_cast<uint8_t>(founder.share);
        ++row;
    }
    for (int t : trees) state_.TreeService[t] = static_cast<uint8_t>(slot);
    return *this;
}

GameBuilder& GameBuilder::Money(char player, int32_t money) {
    state_.Money[PlayerIndex(player)] = money;
    return *this;
}

GameBuilder& GameBuilder::Period(int period) {
    state_.Period = static_cast<uint8_t>(period);
    return *this;
}

GameBuilder& GameBuilder::IpList(LineList lines) {
    state_.IpList = std::move(lines);
    return *this;
}

GameBuilder& GameBuilder::Yields(LineList lines) {
    state_.YieldTable = std::move(lines);
    return *this;
}

}  // namespace zuzhra::testing
