#include "console/history.h"

#include <utility>

#include "console/screen_text.h"
#include "game/state_file.h"

namespace zuzhra {

GameState WithoutLists(const GameState& state) {
    GameState copy;
    CopyFileMembers(copy, state);
    copy.PeriodEnd = state.PeriodEnd;
    copy.HackTime = state.HackTime;
    return copy;
}

uint64_t UndoHistory::Record(GameState before, std::string description, Clock putBack,
                             std::string station) {
    before.IpList.clear();
    before.YieldTable.clear();
    // The description is shown in the panel's menu and in a box.
    steps_.push_back({std::move(before),
                      FitForScreen(description),
                      putBack,
                      ++recorded_,
                      {},
                      std::move(station)});
    if (steps_.size() > kDepth) steps_.pop_front();
    return recorded_;
}

void UndoHistory::AddLogLine(uint64_t step, uint64_t line) {
    // The step is one of the newest: only a tick's can come after it.
    for (auto kept = steps_.rbegin(); kept != steps_.rend(); ++kept)
        if (kept->number == step) {
            kept->logLines.push_back(line);
            return;
        }
}

void UndoHistory::Undo(GameState& state) {
    const Clock putBack = steps_.back().putBack;
    GameState restored = std::move(steps_.back().before);
    steps_.pop_back();
    restored.IpList = std::move(state.IpList);
    restored.YieldTable = std::move(state.YieldTable);
    // A countdown or hack put back in the past would strike at the next tick.
    if (putBack != Clock::Countdown) restored.PeriodEnd = state.PeriodEnd;
    if (putBack != Clock::Hack) restored.HackTime = state.HackTime;
    state = std::move(restored);
}

}  // namespace zuzhra
