#include "console/console.h"

#include <exception>
#include <optional>
#include <vector>

#include "board/evaluate.h"
#include "console/console_texts.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/line_list.h"
#include "game/state_file.h"

namespace zuzhra {
namespace {

// The services a pass has just hacked, in the order of the categories.
std::vector<std::string> HackedNames(const GameState& before, const GameState& after) {
    std::vector<std::string> names;
    for (int c = 1; c <= kCategories; ++c)
        for (int s = 1; s <= kSlots; ++s)
            if (after.ServiceType[s] == c && after.ServiceState[s] == kStateHacked &&
                before.ServiceState[s] != kStateHacked)
                names.push_back(after.ServiceName[s]);
    return names;
}

}  // namespace

// A conversion error quotes the whole text that failed, and in a damaged file
// that can be a megabyte on one line: a box sized by it takes minutes to lay
// out and stands taller than any screen. The quote keeps its first few dozen
// characters, and so does any other line too long for a box; the line ends
// stay as they were.
std::string FitForBox(const std::string& text) {
    constexpr size_t kQuote = 40, kLine = 200, kLines = 30;
    std::string fitted;
    size_t lines = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (++lines > kLines) {
            fitted += texts::kEllipsis;
            break;
        }
        const size_t closing = line.rfind("' is not a valid ");
        if (!line.empty() && line[0] == '\'' && closing != std::string::npos &&
            closing > kQuote + 1)
            line =
                line.substr(0, kQuote + 1) + std::string(texts::kEllipsis) + line.substr(closing);
        if (line.size() > kLine) line = line.substr(0, kLine) + std::string(texts::kEllipsis);
        fitted += line;
        if (end == text.size()) break;
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        fitted.append(text, end, next - end);
        start = next;
    }
    return fitted;
}

Console::Console(Platform& platform, Display& display)
    : platform_(platform),
      display_(display),
      log_{std::string(texts::kGameStarted)},
      caption_(Caption()) {}

// ---------------------------------------------------------------- start-up and close

void Console::StartUp() {
    if (startedUp_) return;
    startedUp_ = true;
    Run([this] { FormShow(); });
}

// An input list that cannot be read ends the sequence where it stands: no
// reset and no load, so nothing of this run may replace a stored game.
void Console::FormShow() {
    stoppedAt_ = kIpListFileName;
    state_.IpList = SplitLines(platform_.ReadFile(kIpListFileName));
    stoppedAt_ = kYieldFileName;
    state_.YieldTable = SplitLines(platform_.ReadFile(kYieldFileName));
    stoppedAt_.clear();
    display_.SetYieldChart(state_.YieldTable);
    ResetGame(state_);
    resetDone_ = true;
    // A pipe or a device under the name is no game to load, but it is not
    // "no file" either: its read fails and it is told, never replaced.
    try {
        if (platform_.FileExists(kStateFileName) || platform_.IsSpecial(kStateFileName))
            LoadGame(kStateFileName);
    } catch (...) {
        // A game that does not load still has its folder's window place.
        RestoreRun();
        throw;
    }
    RestoreRun();
}

// The window's place is the folder's, whatever game it holds; the log and
// the clocks belong to the one game that was saved with them.
void Console::RestoreRun() {
    if (!platform_.FileExists(kRunFileName)) return;
    std::optional<RunRecord> record;
    try {
        record = ParseRunFile(platform_.ReadFile(kRunFileName));
    } catch (const FileError&) {
        // Only the log and the clocks are lost; the game itself is loaded.
    }
    if (!record) return;
    if (!record->playersWindowPlace.empty())
        display_.PlacePlayersWindow(record->playersWindowPlace);
    if (!cleanLoad_ || record->game != *cleanLoad_) return;
    // A countdown or hack that fell due meanwhile strikes at the first tick,
    // as it would have had the program run on.
    state_.PeriodEnd = record->periodEnd;
    state_.HackTime = record->hackTime;
    log_ = record->log;
    display_.SetLog(log_);
    if (record->playersWindowShown) display_.ShowPlayersWindow();
    lastRun_ = {record->game,     record->periodEnd,
                record->hackTime, record->playersWindowShown,
                logVersion_,      record->playersWindowPlace};
}

void Console::LoadGame(const std::string& name) {
    std::string bytes;
    try {
        bytes = platform_.ReadFile(name);
    } catch (const FileError&) {
        // The game in the file is still the operator's: nothing of this run
        // may replace it.
        stateUnreadable_ = true;
        besideName_ = FreeName(kNewStateFileName);
        throw;
    }
    std::string failure;
    try {
        LoadStateFile(state_, bytes);
        Saved(kStateFileName, Fingerprint(bytes));
    } catch (const StateFileError& error) {
        failure = error.what();
        const LoadStop& stop = error.Stop();
        failure += '\n' + (stop.fileEnded
                               ? texts::FileEndsEarly(name, stop.line, stop.holds, kStateFileLines)
                               : texts::LoadStoppedAt(name, stop.line, stop.holds));
        pendingBadCopy_ = bytes;
    }
    const int cleared = ClearOutOfRange(state_);
    // What the operator's file held is kept as it was before anything of this
    // run can replace it, whether it stopped early or held nonsense.
    if (cleared > 0) pendingBadCopy_ = bytes;
    if (pendingBadCopy_) {
        badCopyName_ = FreeName(kBadCopyFileName);
        besideName_ = FreeName(kNewStateFileName);
    }

    std::string report;
    auto addLine = [&report](const std::string& line) {
        if (!report.empty()) report += '\n';
        report += line;
    };
    if (!failure.empty()) addLine(failure);
    if (!failure.empty() || cleared > 0)
        addLine(KeepBadCopy() ? texts::BadCopyKept(name, badCopyName_)
                              : texts::BadCopyNotWritten(name, badCopyName_));
    if (cleared > 0) addLine(texts::EntriesCleared(name, cleared));
    if (report.empty()) {
        cleanLoad_ = Fingerprint(bytes);
        return;
    }
    if (!failure.empty()) throw ConversionError(report);
    platform_.ShowBox(BoxKind::Message, FitForBox(report));
}

// A copy kept, or a game saved beside zuzhra.dat, at an earlier start may be
// the only one of a game the operator still wants: each start keeps its own,
// numbered after the first. Only a file counts as taken; a folder in the way
// makes the write fail.
std::string Console::FreeName(const std::string& first) {
    std::string name = first;
    for (int number = 2; platform_.FileExists(name); ++number)
        name = first + std::to_string(number);
    return name;
}

bool Console::KeepBadCopy() {
    if (!pendingBadCopy_) return true;
    try {
        platform_.WriteFile(badCopyName_, *pendingBadCopy_);
    } catch (const FileError&) {
        return false;
    }
    pendingBadCopy_.reset();
    return true;
}

bool Console::MayWriteStateFile() const {
    return resetDone_ && !stateUnreadable_ && !pendingBadCopy_;
}

// The operator's file is not replaced by a run that could not read it, or
// before its damaged bytes are kept; the run's own work goes beside it then.
const char* Console::SaveFileName() const {
    if (!resetDone_) return nullptr;
    return MayWriteStateFile() ? kStateFileName : besideName_.c_str();
}

std::optional<GameState>& Console::LastWritten(const std::string& name) {
    return name == kStateFileName ? saved_ : savedBeside_;
}

void Console::SaveGame(const std::string& name) {
    const std::string text = StateFileText(state_);
    platform_.WriteFile(name, text);
    if (name == kStateFileName || name == besideName_) Saved(name, Fingerprint(text));
}

void Console::Saved(const std::string& name, uint64_t fingerprint) {
    LastWritten(name) = WithoutLists(state_);
    if (name == kStateFileName) savedGame_ = fingerprint;
}

bool Console::Close() {
    KeepBadCopy();
    // A run that never loaded its game must not replace the stored one; its
    // caption has said all along that it saves nothing.
    const char* const target = SaveFileName();
    if (!target) return true;
    if (target == std::string_view(kStateFileName)) {
        try {
            SaveGame(kStateFileName);
        } catch (const std::exception& error) {
            platform_.ShowBox(BoxKind::Error, FitForBox(error.what()));
            return false;
        }
        autosaveFailing_ = false;
        UpdateCaption();
        return true;
    }
    try {
        SaveGame(target);
    } catch (const std::exception& error) {
        autosaveFailing_ = true;
        UpdateCaption();
        return platform_.Ask(
            FitForBox(texts::NothingSavedAsk(kStateFileName, target, error.what())));
    }
    autosaveFailing_ = false;
    UpdateCaption();
    platform_.ShowBox(BoxKind::Message, texts::SavedBeside(kStateFileName, target));
    return true;
}

void Console::SaveBackup() {
    Run([this] { SaveGame(kBackupFileName); });
}

// ---------------------------------------------------------------- handler frame

void Console::Run(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        platform_.ShowBox(BoxKind::Error, FitForBox(error.what()));
    }
    AutosaveIfChanged();
}

void Console::AutosaveIfChanged() {
    KeepBadCopy();
    const char* const target = SaveFileName();
    if (!target) {
        UpdateCaption();
        return;
    }
    // Compared member by member, not as the file's text: a tick that changed
    // nothing costs next to nothing.
    const std::optional<GameState>& written = LastWritten(target);
    if (!written || !SameFileMembers(*written, state_)) {
        try {
            SaveGame(target);
            autosaveFailing_ = false;
        } catch (const std::exception&) {
            // A box here would come back every second; the caption says it instead.
            autosaveFailing_ = true;
        }
    }
    UpdateCaption();
    SaveRunIfChanged();
}

// Written after the state file, so that a record always names a game that
// is on disk; a crash between the two leaves a record that is not applied.
void Console::SaveRunIfChanged() {
    if (!MayWriteStateFile() || !saved_) return;
    const auto now =
        std::tuple(savedGame_, state_.PeriodEnd, state_.HackTime, display_.PlayersWindowShown(),
                   logVersion_, display_.PlayersWindowPlace());
    if (lastRun_ == now) return;
    const RunRecord record{savedGame_,
                           state_.PeriodEnd,
                           state_.HackTime,
                           display_.PlayersWindowShown(),
                           display_.PlayersWindowPlace(),
                           log_};
    try {
        platform_.WriteFile(kRunFileName, RunFileText(record));
        lastRun_ = now;
    } catch (const FileError&) {
        // Tried again after the next change; the game itself is saved.
    }
}

void Console::InsertLog(const std::string& line) {
    log_.insert(log_.begin(), line);
    ++logVersion_;
    display_.InsertLogLine(line);
}

std::string Console::Caption() const {
    std::string caption(texts::kPanelCaption);
    const char* const target = SaveFileName();
    if (startedUp_ && !target) caption += texts::SavesNothingWarning(stoppedAt_);
    if (target && target != std::string_view(kStateFileName))
        caption += autosaveFailing_ ? texts::CannotSaveBesideWarning(kStateFileName, target)
                                    : texts::SavedBesideWarning(kStateFileName, target);
    else if (autosaveFailing_)
        caption += texts::kCannotSaveWarning;
    if (treeListFailing_) caption += texts::CannotWriteWarning(kTreeListFileName);
    return caption;
}

void Console::UpdateCaption() {
    std::string caption = Caption();
    if (caption == caption_) return;
    caption_ = std::move(caption);
    display_.SetCaption(caption_);
}

// ---------------------------------------------------------------- commands

std::optional<int> Console::RunCommand(const std::function<Reply(GameState&)>& command) {
    std::optional<int> wrongField;
    Run([&] {
        GameState before = WithoutLists(state_);
        // The field that did not convert is the one to correct; the error is
        // shown only after the check below, which may have a better one.
        std::optional<Reply> reply;
        std::exception_ptr notConverted;
        try {
            reply = command(state_);
            wrongField = reply->wrongField;
        } catch (const FieldConversionError& error) {
            wrongField = error.field;
            notConverted = std::current_exception();
        } catch (...) {
            platform_.TakeCharacterWithoutCode();  // not to be blamed on the next command
            throw;
        }
        // What the command read is not what was typed: nothing of it may be
        // stored, nor looked up in its place. The field that held the character
        // is the one to correct when it was a number that did not convert.
        if (const std::optional<std::string> character = platform_.TakeCharacterWithoutCode()) {
            before.IpList = std::move(state_.IpList);
            before.YieldTable = std::move(state_.YieldTable);
            state_ = std::move(before);
            if (!notConverted) wrongField.reset();
            throw ConversionError(texts::NoCodeFor(*character));
        }
        if (notConverted) std::rethrow_exception(notConverted);
        const bool deferred = reply->afterBox.kind != DeferredChange::Kind::None;
        // Recorded when the change is made, so that what a tick inside the
        // box does comes after it in the history, as it came in the game.
        if (!reply->logLine.empty() && !deferred)
            history_.Record(std::move(before), reply->logLine);
        platform_.ShowBox(BoxKind::Message, FitForBox(reply->message));
        if (deferred) history_.Record(WithoutLists(state_), reply->logLine);
        ApplyAfterBox(state_, reply->afterBox);
        if (!reply->logLine.empty()) InsertLog(reply->logLine);
    });
    return wrongField;
}

// ---------------------------------------------------------------- evaluation and clock

void Console::Evaluate(bool payout) {
    const double now = platform_.Now();
    const bool hackDue = !endingPeriod_ && state_.HackTime != 0.0 && now >= state_.HackTime;
    std::optional<GameState> before;
    if (hackDue) {
        KeepHistoryCopy();
        before = WithoutLists(state_);
    }
    const Board board = zuzhra::Evaluate(state_, now, payout);
    if (before && !board.hackLog.empty())
        history_.Record(*before, texts::HackDone(HackedNames(*before, state_)));
    display_.ShowBoard(board);
    for (const std::string& line : board.hackLog) InsertLog(line);
    WriteTreeList(TreeListFileText(board));
}

// Every pass ends here, once a second while the players watch. Only a list
// that differs from the one last written, or a file that is gone, reaches the
// disk; a write that fails at every pass is reported when it starts and when
// it ends, and the caption tells it in between.
void Console::WriteTreeList(const std::string& text) {
    if (!treeListFailing_ && treeListWritten_ == text && platform_.FileExists(kTreeListFileName))
        return;
    try {
        platform_.WriteFile(kTreeListFileName, text);
    } catch (const FileError&) {
        if (treeListFailing_) return;
        treeListFailing_ = true;
        UpdateCaption();
        throw;
    }
    treeListWritten_ = text;
    if (!treeListFailing_) return;
    treeListFailing_ = false;
    UpdateCaption();
    // A box here could open in the middle of the end of a period; it waits.
    ShowLater(BoxKind::Message, texts::WrittenAgain(kTreeListFileName));
}

void Console::ShowPlayersWindow() {
    Run([this] {
        display_.ShowPlayersWindow();
        Evaluate(false);
    });
}

// A tree list that cannot be written must not leave a period half ended: the
// payouts would already be credited and ending it again would pay twice. The
// end is completed and the first error reported afterwards.
void Console::EndPeriod(std::exception_ptr& firstError) {
    KeepHistoryCopy();
    history_.Record(WithoutLists(state_), texts::PeriodEnded(state_.Period));
    endingPeriod_ = true;
    try {
        Evaluate(true);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
    AdvancePeriod(state_);
    state_.PeriodEnd = 0.0;
    try {
        Evaluate(false);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
    endingPeriod_ = false;
}

void Console::NextPeriod() {
    Run([this] {
        std::exception_ptr error;
        EndPeriod(error);
        if (error) std::rethrow_exception(error);
    });
}

double Console::MomentAfter(const std::string& minutes) {
    if (const std::optional<std::string> character = platform_.TakeCharacterWithoutCode())
        throw ConversionError(texts::NoCodeFor(*character));
    return platform_.Now() + StrToFloat(minutes) * (1.0 / 1440.0);
}

namespace {
// Zero or fewer minutes would end a period, and pay it out, at every tick.
// Only for a text that MomentAfter has converted.
bool PositiveMinutes(const std::string& minutes) {
    return StrToFloat(minutes) > 0.0;
}
}  // namespace

bool Console::StartCountdown(const std::string& minutes) {
    bool started = false;
    Run([&] {
        const double end = MomentAfter(minutes);
        if (!PositiveMinutes(minutes)) {
            platform_.ShowBox(BoxKind::Message, FitForBox(texts::CountdownNotPositive(minutes)));
            return;
        }
        state_.PeriodEnd = end;
        started = true;
    });
    return started;
}

void Console::ArmHack(const std::string& minutes) {
    Run([&] { state_.HackTime = MomentAfter(minutes); });
}

void Console::Tick(const std::string& countdownMinutes) {
    // The minutes field is read for every tick; a character it holds that has
    // no code is no entry of a command (its '?' fails the conversion instead).
    platform_.TakeCharacterWithoutCode();
    std::exception_ptr error;
    const bool shown = display_.PlayersWindowShown();
    if (shown) {
        try {
            Evaluate(false);
        } catch (const std::exception&) {
            error = std::current_exception();
        }
    }
    if (shown && state_.PeriodEnd != 0.0 && platform_.Now() >= state_.PeriodEnd) {
        EndPeriod(error);
        try {
            const double end = MomentAfter(countdownMinutes);
            if (!PositiveMinutes(countdownMinutes))
                throw std::runtime_error(texts::CountdownStopped(countdownMinutes));
            state_.PeriodEnd = end;
        } catch (const std::exception&) {
            // A bad countdown field stops the rolling periods; it is the error
            // the game master has to see, so it goes before a file error.
            error = std::current_exception();
        }
    }
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ShowLater(BoxKind::Error, e.what());
        }
    }
    AutosaveIfChanged();
}

// ---------------------------------------------------------------- undo and the history folder

std::string Console::UndoDescription() const {
    return history_.Empty() ? std::string() : history_.Newest();
}

void Console::Undo() {
    Run([this] {
        if (history_.Empty()) return;
        const std::string what = history_.Newest();
        if (!platform_.Ask(texts::UndoQuestion(what))) return;
        history_.Undo(state_);
        InsertLog(texts::Undone(what));
    });
}

// The history is a second net beside the autosave: a disk too full for the
// copy must not stop the period or the hack, so its failure is let go.
void Console::KeepHistoryCopy() {
    if (!resetDone_) return;
    const std::string base = HistoryFileName(state_.Period, platform_.Now());
    std::string name = base;
    for (int n = 2; platform_.FileExists(name); ++n)
        name = base.substr(0, base.size() - 4) + '-' + std::to_string(n) + ".dat";
    try {
        platform_.WriteFile(name, StateFileText(state_));
    } catch (const FileError&) {
    }
}

// Ticks go on behind the box; they must not stack a box per second, so one
// waits or is open at a time and what happens meanwhile is not shown (the
// caption still tells what lasts).
void Console::ShowLater(BoxKind kind, const std::string& text) {
    if (timerBoxOpen_) return;
    timerBoxOpen_ = true;
    platform_.Later([this, alive = std::weak_ptr<int>(alive_), kind, text] {
        if (alive.expired()) return;
        platform_.ShowBox(kind, FitForBox(text));
        if (alive.expired()) return;
        timerBoxOpen_ = false;
    });
}

}  // namespace zuzhra
