#include "console/console.h"

#include <exception>

#include "board/evaluate.h"
#include "console/console_texts.h"
#include "console/load_place.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/line_list.h"
#include "game/state_file.h"

namespace zuzhra {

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
            line = line.substr(0, kQuote + 1) + texts::kEllipsis + line.substr(closing);
        if (line.size() > kLine) line = line.substr(0, kLine) + texts::kEllipsis;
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
    : platform_(platform), display_(display), caption_(Caption()) {}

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
    if (platform_.FileExists(kStateFileName) || platform_.IsSpecial(kStateFileName))
        LoadGame(kStateFileName);
}

void Console::LoadGame(const std::string& name) {
    std::string bytes;
    try {
        bytes = platform_.ReadFile(name);
    } catch (const FileError&) {
        // The game in the file is still the operator's: nothing of this run
        // may replace it.
        stateUnreadable_ = true;
        throw;
    }
    std::string failure;
    try {
        LoadStateFile(state_, bytes);
        lastWritten_ = bytes;
    } catch (const ConversionError& error) {
        failure = error.what();
        if (const std::optional<LoadPlace> place =
                WhereTheLoadStops(bytes, failure.rfind("'' ", 0) == 0))
            failure +=
                '\n' + (place->fileEnded
                            ? texts::FileEndsEarly(name, place->line, place->holds, kStateFileLines)
                            : texts::LoadStoppedAt(name, place->line, place->holds));
        pendingBadCopy_ = bytes;
    }
    const int cleared = ClearOutOfRange(state_);
    // What the operator's file held is kept as it was before anything of this
    // run can replace it, whether it stopped early or held nonsense.
    if (cleared > 0) pendingBadCopy_ = bytes;
    if (pendingBadCopy_) badCopyName_ = FreeBadCopyName();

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
    if (report.empty()) return;
    if (!failure.empty()) throw ConversionError(report);
    platform_.ShowBox(BoxKind::Message, FitForBox(report));
}

// A copy kept at an earlier start may be the only one of a game the operator
// still wants: each damaged start keeps its own, numbered after the first.
// Only a file counts as taken; a folder in the way makes the copy fail.
std::string Console::FreeBadCopyName() {
    std::string name = kBadCopyFileName;
    for (int number = 2; platform_.FileExists(name); ++number)
        name = kBadCopyFileName + std::to_string(number);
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
    return MayWriteStateFile() ? kStateFileName : kNewStateFileName;
}

std::optional<std::string>& Console::LastWritten(const std::string& name) {
    return name == kStateFileName ? lastWritten_ : lastWrittenBeside_;
}

void Console::SaveGame(const std::string& name) {
    const std::string text = StateFileText(state_);
    platform_.WriteFile(name, text);
    if (name == kStateFileName || name == kNewStateFileName) LastWritten(name) = text;
}

bool Console::Close() {
    KeepBadCopy();
    // A run that never loaded its game must not replace the stored one; its
    // caption has said all along that it saves nothing.
    const char* const target = SaveFileName();
    if (!target) return true;
    if (target == kStateFileName) {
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
    const std::string text = StateFileText(state_);
    std::optional<std::string>& written = LastWritten(target);
    if (written && *written == text) {
        UpdateCaption();
        return;
    }
    try {
        platform_.WriteFile(target, text);
        written = text;
        autosaveFailing_ = false;
    } catch (const std::exception&) {
        // A box here would come back every second; the caption says it instead.
        autosaveFailing_ = true;
    }
    UpdateCaption();
}

std::string Console::Caption() const {
    std::string caption(texts::kPanelCaption);
    const char* const target = SaveFileName();
    if (startedUp_ && !target) caption += texts::SavesNothingWarning(stoppedAt_);
    if (target == kNewStateFileName)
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

void Console::RunCommand(const std::function<Reply(GameState&)>& command) {
    Run([&] {
        const Reply reply = command(state_);
        platform_.ShowBox(BoxKind::Message, FitForBox(reply.message));
        ApplyAfterBox(state_, reply.afterBox);
        if (!reply.logLine.empty()) display_.InsertLogLine(reply.logLine);
    });
}

// ---------------------------------------------------------------- evaluation and clock

void Console::Evaluate(bool payout) {
    const Board board = zuzhra::Evaluate(state_, platform_.Now(), payout);
    display_.ShowBoard(board);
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
    try {
        Evaluate(true);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
    state_.Period = static_cast<uint8_t>(state_.Period + 1);
    state_.PeriodEnd = 0.0;
    try {
        Evaluate(false);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
}

void Console::NextPeriod() {
    Run([this] {
        std::exception_ptr error;
        EndPeriod(error);
        if (error) std::rethrow_exception(error);
    });
}

double Console::MomentAfter(const std::string& minutes) {
    return platform_.Now() + StrToFloat(minutes) * (1.0 / 1440.0);
}

void Console::StartCountdown(const std::string& minutes) {
    Run([&] { state_.PeriodEnd = MomentAfter(minutes); });
}

void Console::ArmHack(const std::string& minutes) {
    Run([&] { state_.HackTime = MomentAfter(minutes); });
}

void Console::Tick(const std::string& countdownMinutes) {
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
            state_.PeriodEnd = MomentAfter(countdownMinutes);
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
