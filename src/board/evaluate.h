#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace zuzhra {

enum class StatusColour { White, Yellow, Red };

// ArtLabel1 to ArtLabel4: the money and the letters rows, each cut in two.
inline constexpr int kScoreboardLabels = 4;

// Players in one row of the widescreen scoreboard.
inline constexpr int kPlayersByLetterRow = 13;

// A player's money on the scoreboard: this many characters, then a blank.
inline constexpr size_t kMoneyColumns = 5;
using MoneyField = std::array<char, kMoneyColumns>;

// The money as the scoreboard shows it, right-aligned in its five columns.
// An amount from -9999 to 99999 is shown whole. A wider one would push every
// later column off its separator, so it is shown in thousands ("k"), else in
// millions ("M"), else in thousands of millions ("G"): the first of these
// that fits, truncated toward zero, so that a shortened amount never reads
// as more than a player has. So 99999 stays "99999", 100000 and 100999 are
// "100k", 9999999 is "9999k", 10000000 is "10M", 2147483647 is "2147M".
// The scoreboard shows only players with money, but the rule covers the
// rest of the range alike: -9999 stays whole, -10000 is "-10k", -1000000
// "-1M" and -2147483648 "-2G", the only unit in which that one fits.
MoneyField ScoreboardMoney(int32_t money);

// One amount of a service's founders' line, as the pass reckoned it.
struct FounderPayout {
    int slot = 0;
    int founder = 0;  // 1..26 a player; any other byte comes from a damaged state file
    int trees = 0;    // the founder's own trees that work for the service
    int64_t amount = 0;
    bool operator==(const FounderPayout&) const = default;
};

// Everything one evaluation pass shows, as Windows-1250 (in practice ASCII
// and Czech) texts. Arrays that follow the game's numbering keep index 0
// unused: scoreboard[1] is ArtLabel1, lists[1] is ListBox1 (E-mail).
struct Board {
    // The period the pass ran in; the players' window moves its banner by it.
    int period = 0;
    std::string status;
    StatusColour statusColour = StatusColour::White;
    // The players in the game (a tree, a service, or money other than the
    // start) as the pass found them; the projector's scoreboard shows only
    // them, the design's every player with money.
    std::array<bool, kPlayers + 1> inGame{};
    // The period's countdown is in its last minute. The status bar keeps its
    // colour in the design's layout; the projector's tells the room.
    bool lastMinute = false;
    // The moment the status line counts down to (the hack's or the period's
    // end); 0 when it counts nothing down. A page away from the console
    // counts the seconds on by itself from it.
    double countdownEnd = 0.0;
    std::array<std::string, kScoreboardLabels + 1> scoreboard;
    // The same rows for the widescreen scoreboard: every player in a column
    // of his own by letter, A to M in rows 1 and 2, N to Z in rows 3 and 4;
    // a player without money is a blank column, not filled by the next.
    std::array<std::string, kScoreboardLabels + 1> scoreboardByLetter;
    std::array<std::vector<std::string>, kCategories + 1> lists;
    // Every amount of the founders' lines, in the lists' order: what a
    // player's own page reads his part from.
    std::vector<FounderPayout> payouts;
    // Event-log lines of the hack, in the order they are inserted at the top.
    std::vector<std::string> hackLog;
    // The tree list, one line per tree, without line ends.
    std::vector<std::string> treeLines;

    bool operator==(const Board&) const = default;
};

// A player's column of the widescreen scoreboard (scoreboardByLetter), its
// blanks trimmed: his letter, his spare trees and his money as the rows show
// them. All three are empty for a player the rows leave blank (no money).
struct ScoreboardColumn {
    std::string letter, spare, money;
    bool operator==(const ScoreboardColumn&) const = default;
};
ScoreboardColumn ScoreboardColumnOf(const Board& board, int player);

// One evaluation pass at moment `now` (days since 30 Dec 1899): makes the
// pass's changes to the state (payouts when `payout`, the hack, HackTime)
// and returns what to show.
Board Evaluate(GameState& state, double now, bool payout);

// The text of "curtrees.txt": every tree line followed by CR LF.
std::string TreeListFileText(const Board& board);

}  // namespace zuzhra
