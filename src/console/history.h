#pragma once

// What the game master can take back: the game as it was before each action
// of this run that changed it, newest last.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace zuzhra {

class UndoHistory {
  public:
    // Far more than a game master takes back in one go, and small in memory.
    static constexpr size_t kDepth = 200;

    // Which running clock taking an action back puts back as it was before
    // it. As a rule neither: a countdown or hack put back in the past would
    // strike at the next tick. Stopping one is the exception, taken back by
    // putting it back to the moment it had.
    enum class Clock { None, Countdown, Hack };

    // The game before an action (its lists are not kept), and what the
    // action did (Windows-1250). Returns the step's number, by which its
    // lines in the players' event log are told to it later: a tick inside
    // the action's box can record a step of its own before the action's
    // line goes on top of the log.
    // `station` names the station that made it; empty for the console.
    uint64_t Record(GameState before, std::string description, Clock putBack = Clock::None,
                    std::string station = {});
    // The event log's line of number `line` tells what step `step` did; a
    // step no longer kept takes nothing.
    void AddLogLine(uint64_t step, uint64_t line);
    bool Empty() const { return steps_.empty(); }
    // What the next Undo takes back, and the numbers of its log lines.
    const std::string& Newest() const { return steps_.back().description; }
    const std::string& NewestStation() const { return steps_.back().station; }
    uint64_t NewestNumber() const { return steps_.back().number; }
    const std::vector<uint64_t>& NewestLogLines() const { return steps_.back().logLines; }
    // Puts back every member the state file holds, as it was before the
    // newest action; the input lists stay as they are, and so do the running
    // clocks but the one the action stopped.
    void Undo(GameState& state);

  private:
    struct Step {
        GameState before;
        std::string description;
        Clock putBack;
        uint64_t number;
        std::vector<uint64_t> logLines;
        std::string station;
    };
    std::deque<Step> steps_;
    uint64_t recorded_ = 0;
};

// The game without its input lists, which no action changes: a snapshot
// that costs a few kilobytes instead of the whole address list.
GameState WithoutLists(const GameState& state);

}  // namespace zuzhra
