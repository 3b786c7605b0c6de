#pragma once

// The two windows as the running game sees them.

#include <cstddef>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "board/results.h"
#include "game/line_list.h"

namespace zuzhra {

// The countdown's and the hack's minute fields as the game master typed them
// (Windows-1250).
struct MinuteFields {
    std::string countdown;
    std::string hack;
    bool operator==(const MinuteFields&) const = default;
};

// The room's two signals.
enum class Signal { PeriodEnd, Hack };

class Display {
  public:
    virtual ~Display() = default;

    virtual bool PlayersWindowShown() const = 0;
    // Shows the players' window in front.
    virtual void ShowPlayersWindow() = 0;
    // Where the players' window stands (position, size, border), as one line
    // of text the window reads back; empty while it has not been shown.
    virtual std::string PlayersWindowPlace() const = 0;
    // Puts the window where PlayersWindowPlace said, before it is shown; a
    // place that no longer fits a screen is left to the window to correct.
    virtual void PlacePlayersWindow(const std::string& place) = 0;
    virtual void SetYieldChart(const LineList& yieldTable) = 0;
    // Everything a pass computed: the players' window and the panel's tree
    // list. The hack's log lines come separately, through InsertLogLine.
    virtual void ShowBoard(const Board& board) = 0;
    // A line on top of the event log.
    virtual void InsertLogLine(const std::string& line) = 0;
    // The whole event log, newest first (after a restart).
    virtual void SetLog(const std::vector<std::string>& newestFirst) = 0;
    // The log's line `newestFirst` lines below the top struck through: its
    // action was taken back.
    virtual void StrikeLogLine(size_t /*newestFirst*/) {}
    // The panel's caption, in Windows-1250.
    virtual void SetCaption(const std::string& caption) = 0;
    // Where the game master's overview stands, as one line of text the window
    // reads back; empty while it has not been opened. Placed before it opens.
    virtual std::string OverviewPlace() const { return {}; }
    virtual void PlaceOverview(const std::string& /*place*/) {}
    // The journal has a new row, and the game may have changed with it.
    virtual void JournalChanged() {}
    // The players' window shows the results in place of the game, or the game again.
    virtual bool ResultsShown() const { return false; }
    virtual void ShowResults(const Results& /*results*/) {}
    virtual void HideResults() {}
    // The minute fields as they stand, and put back as a run left them.
    virtual MinuteFields TypedMinutes() const { return {}; }
    virtual void SetTypedMinutes(const MinuteFields& /*fields*/) {}
    // For the room: a notice over the lists for a few seconds ("KONEC OBDOBÍ
    // 9"), a signal to hear, the game master's message over the lists until
    // it is hidden (empty: none), and the players' window dark but for the
    // countdown. Texts in Windows-1250.
    virtual void ShowNotice(const std::string& /*text*/) {}
    virtual void PlaySignal(Signal /*signal*/) {}
    virtual void ShowMessage(const std::string& /*text*/) {}
    virtual void SetBlank(bool /*blank*/) {}
};

}  // namespace zuzhra
