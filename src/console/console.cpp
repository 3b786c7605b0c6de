#include "console/console.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "board/evaluate.h"
#include "console/console_texts.h"
#include "console/effect.h"
#include "console/screen_text.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/line_list.h"
#include "game/moments.h"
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

// The lines of the log struck through, as the run record keeps them.
std::vector<size_t> StruckIndexes(const std::vector<bool>& struck) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < struck.size(); ++i)
        if (struck[i]) indexes.push_back(i);
    return indexes;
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
      folder_(platform),
      log_{std::string(texts::kGameStarted)},
      caption_(Caption()) {
    journal_.Hold();
}

// ---------------------------------------------------------------- start-up and close

void Console::StartUp() {
    if (startedUp_) return;
    startedUp_ = true;
    Handle([this] { FormShow(); });
    // Only now is it known whether this run may replace the record.
    Tell(folder_.SettlePeriodMoney(periodMoney_));
    // The journal is the game master's, whatever became of the game: it is
    // read and written on even when the start-up stopped early.
    const std::string unread = journal_.ReadBack();
    AppendOwedRows();
    // Rows that wait from the start are told in its box, not again at the
    // first row; the caption says it from now on.
    if (journal_.WriteFailing()) {
        journalFailing_ = true;
        UpdateCaption();
    }
    display_.JournalChanged();
    if (!unread.empty()) platform_.ShowBox(BoxKind::Message, FitForBox(unread));
}

// An input list that cannot be read ends the sequence where it stands: no
// reset and no load, so nothing of this run may replace a stored game.
void Console::FormShow() {
    state_.IpList = InputListLines(folder_.ReadInputList(kIpListFileName));
    state_.YieldTable = InputListLines(folder_.ReadInputList(kYieldFileName));
    display_.SetYieldChart(state_.YieldTable);
    ResetGame(state_);
    folder_.GameReset();
    // Whatever game loads, only its ended periods are shown of the record.
    periodMoney_ = folder_.ReadPeriodMoney();
    try {
        if (folder_.HasStateFile()) LoadGame();
    } catch (...) {
        // A game that does not load still has its folder's window place.
        RestoreRunRecord();
        throw;
    }
    RestoreRunRecord();
}

// The window's place is the folder's, whatever game it holds; the log and
// the clocks belong to the one game that was saved with them.
void Console::RestoreRunRecord() {
    const std::optional<RunRecord> record = folder_.ReadRunRecord();
    if (!record) return;
    if (!record->playersWindowPlace.empty())
        display_.PlacePlayersWindow(record->playersWindowPlace);
    if (!record->overviewPlace.empty()) display_.PlaceOverview(record->overviewPlace);
    // The fields are the game master's, as the windows' places are.
    if (!record->countdownMinutes.empty() || !record->hackMinutes.empty())
        display_.SetTypedMinutes({record->countdownMinutes, record->hackMinutes});
    if (!folder_.BelongsToLoadedGame(*record)) return;
    // A countdown or hack that fell due meanwhile strikes at the first tick,
    // as it would have had the program run on. A moment that is no number or
    // lies more than a year away is no game's but a damaged record's: neither
    // clock is armed from it.
    const double now = platform_.Now();
    if (IsPlausibleMoment(record->periodEnd, now) && IsPlausibleMoment(record->hackTime, now)) {
        state_.PeriodEnd = record->periodEnd;
        state_.HackTime = record->hackTime;
        periodMinutes_ = record->periodMinutes;
    }
    soundOn_ = record->sound;
    if (!record->message.empty()) ShowMessageText(record->message);
    if (record->blank) SetBlank(true);
    log_ = FitLogForScreen(record->log);
    logStruck_.assign(log_.size(), false);
    display_.SetLog(log_);
    for (const size_t struck : record->struckLog)
        if (struck < log_.size()) {
            logStruck_[struck] = true;
            display_.StrikeLogLine(struck);
        }
    if (record->playersWindowShown) display_.ShowPlayersWindow();
    owedRows_ = record->journalRows;
    folder_.RunRecordApplied(*record, logVersion_);
}

// A crash after the game was saved and before the journal took the rows of
// what changed it left them in the record: they go to the journal now, the
// ones it does not have yet, as if the crash had not come between.
void Console::AppendOwedRows() {
    if (owedRows_.empty()) return;
    const JournalReading owed = ReadJournal(JournalHeader() + owedRows_);
    for (const JournalRow& row : owed.rows) {
        const std::vector<JournalRow>& kept = journal_.Rows();
        const bool there = std::any_of(kept.rbegin(), kept.rend(), [&row](const JournalRow& k) {
            return k.number == row.number && k.kind == row.kind && k.time == row.time &&
                   k.action == row.action && k.effect == row.effect;
        });
        if (!there) journal_.Add(row, false);
    }
    owedRows_.clear();
    AutosaveIfChanged();
}

void Console::LoadGame() {
    const std::string name = kStateFileName;
    const std::string bytes = folder_.ReadStateFile();
    std::string failure;
    bool damaged = false;
    try {
        LoadStateFile(state_, bytes);
        folder_.Loaded(bytes, state_);
    } catch (const StateFileError& error) {
        failure = error.what();
        const LoadStop& stop = error.Stop();
        failure += '\n' + (stop.fileEnded
                               ? texts::FileEndsEarly(name, stop.line, stop.holds, kStateFileLines)
                               : texts::LoadStoppedAt(name, stop.line, stop.holds));
        damaged = true;
    }
    const int cleared = ClearOutOfRange(state_);
    // What the operator's file held is kept as it was before anything of this
    // run can replace it, whether it stopped early or held nonsense.
    if (!damaged && cleared == 0) return;
    folder_.KeepDamaged(bytes);

    std::string report;
    auto addLine = [&report](const std::string& line) {
        if (!report.empty()) report += '\n';
        report += line;
    };
    if (!failure.empty()) addLine(failure);
    addLine(folder_.KeepBadCopy() ? texts::BadCopyKept(name, folder_.BadCopyName())
                                  : texts::BadCopyNotWritten(name, folder_.BadCopyName()));
    if (cleared > 0) addLine(texts::EntriesCleared(name, cleared));
    if (!failure.empty()) throw ConversionError(report);
    platform_.ShowBox(BoxKind::Message, FitForBox(report));
}

bool Console::Close() {
    return SaveGameAtClose() && KeepWaitingRecords();
}

bool Console::SaveGameAtClose() {
    folder_.KeepBadCopy();
    // A run that never loaded its game must not replace the stored one; its
    // caption has said all along that it saves nothing.
    const char* const target = folder_.SaveFileName();
    const bool beside = target && target != std::string_view(kStateFileName);
    try {
        if (!folder_.Save(state_)) return true;
        journal_.Flush();  // the rows that waited for the game to be saved
    } catch (const std::exception& error) {
        UpdateCaption();
        if (!beside) {
            platform_.ShowBox(BoxKind::Error, FitForBox(error.what()));
            return false;
        }
        return platform_.Ask(
            FitForBox(texts::NothingSavedAsk(kStateFileName, target, error.what())));
    }
    UpdateCaption();
    if (beside)
        platform_.ShowBox(BoxKind::Message, FitForBox(texts::SavedBeside(kStateFileName, target)));
    return true;
}

// Rows of the journal and the periods' money that could not be written are
// the game master's as much as the game is: the close asks before they go,
// as it does before an unsaved game goes, and can leave them beside the game
// for the next start to take in.
bool Console::KeepWaitingRecords() {
    std::string refused;  // why saving them beside failed, for the next question
    for (;;) {
        journal_.Flush();
        if (folder_.PeriodMoneyWaiting()) folder_.WritePeriodMoney(periodMoney_);
        const size_t rows = journal_.WaitingRows();
        const bool money = folder_.PeriodMoneyWaiting();
        if (rows == 0 && !money) return true;
        std::string waiting, besides;
        if (rows > 0) {
            waiting = texts::JournalWaiting(kJournalFileName, rows, journal_.WriteError());
            besides = kJournalBesideFileName;
        }
        if (money) {
            waiting += (waiting.empty() ? "" : "\n") +
                       texts::PeriodMoneyWaiting(kPeriodMoneyFileName, folder_.PeriodMoneyError());
            besides += (besides.empty() ? "" : ", ") + std::string(kPeriodMoneyBesideFileName);
        }
        const size_t choice = platform_.Choose(
            FitForBox(std::exchange(refused, {}) + texts::RecordsWaitingAsk(waiting, besides)),
            {std::string(texts::kTryAgain), std::string(texts::kSaveBeside),
             std::string(texts::kCloseAnyway)});
        if (choice == 0) continue;
        if (choice != 1) return true;
        try {
            if (rows > 0) journal_.SaveWaitingBeside();
            if (money) folder_.SavePeriodMoneyBeside(periodMoney_);
        } catch (const FileError& error) {
            refused = texts::RecordsNotSavedBeside(error.what());
            continue;
        }
        platform_.ShowBox(BoxKind::Message, FitForBox(texts::RecordsSavedBeside(besides)));
        return true;
    }
}

void Console::SaveBackup() {
    Handle([this] { folder_.SaveBackup(state_); });
}

// ---------------------------------------------------------------- handler frame

void Console::Handle(const std::function<void()>& step) {
    ++handling_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{handling_};
    try {
        step();
    } catch (const std::exception& error) {
        // What the step did before it failed is saved before its box, as a
        // command's change is.
        AutosaveIfChanged();
        Box(BoxKind::Error, FitForBox(error.what()));
    }
    AutosaveIfChanged();
}

void Console::Box(BoxKind kind, const std::string& text) {
    if (from_.boxes)
        from_.boxes->push_back({kind, text});
    else
        platform_.ShowBox(kind, text);
}

// Whatever a crash leaves, the journal holds no row of a change the saved
// game lacks, and none is missing. The rows of this handler's actions wait
// in the journal's memory; the game goes to disk with its record written
// just ahead of it, and the record holds those rows; only then does the
// journal take them, and the record lets go of them. A crash between two of
// these writes leaves the rows in the record of the game the state file
// holds, and the next start appends them (AppendOwedRows).
//
// While the game cannot be saved the rows wait with it, shown in the
// overview but not in the file, and the caption says the game is not saved:
// they are written after the first save that succeeds. A game that is never
// saved takes its rows with it, so that the journal never tells of a change
// that no saved game has. A run with nowhere to save writes them at once:
// the journal is the game master's whatever became of the game.
void Console::AutosaveIfChanged() {
    // Made once for the save and the comparison: it is made at every tick.
    const RunRecord now = RunRecordNow();
    const bool saved = folder_.Autosave(state_, now, log_, logVersion_);
    UpdateCaption();
    if (!saved) return;
    // A change that only the record keeps (a clock, the log) is written with
    // the rows that tell of it; rows that claim nothing saved (a refusal)
    // need no record.
    if (folder_.RunRecordDiffers(now, logVersion_)) folder_.SaveRunRecord(now, log_, logVersion_);
    if (journal_.Unwritten().empty()) return;
    journal_.Flush();
    JournalWritten();
    SaveRunRecord();
}

RunRecord Console::RunRecordNow() const {
    const MinuteFields typed = display_.TypedMinutes();
    return {0,
            state_.PeriodEnd,
            state_.HackTime,
            display_.PlayersWindowShown(),
            display_.PlayersWindowPlace(),
            {},
            display_.OverviewPlace(),
            owedRows_ + journal_.Unwritten(),
            typed.countdown,
            typed.hack,
            periodMinutes_,
            message_,
            blank_,
            soundOn_,
            StruckIndexes(logStruck_)};
}

void Console::SaveRunRecord() {
    folder_.SaveRunRecord(RunRecordNow(), log_, logVersion_);
}

uint64_t Console::InsertLog(const std::string& whole) {
    const std::string line = FitForScreen(whole);
    if (log_.size() >= kLogLinesKept) {
        log_.pop_back();
        logStruck_.pop_back();
    }
    log_.insert(log_.begin(), line);
    logStruck_.insert(logStruck_.begin(), false);
    ++logVersion_;
    display_.InsertLogLine(line);
    return logLines_++;
}

void Console::InsertActionLog(uint64_t step, const std::string& line) {
    history_.AddLogLine(step, InsertLog(line));
}

// Lines of this run stand on top in the order they came, so a line's number
// says how far down it is now; one gone off the bottom is not there to strike.
void Console::StrikeLog(uint64_t line) {
    const uint64_t below = logLines_ - 1 - line;
    if (below >= log_.size() || logStruck_[below]) return;
    logStruck_[below] = true;
    ++logVersion_;
    display_.StrikeLogLine(below);
}

std::string Console::Caption() const {
    std::string caption = std::string(texts::kPanelCaption) + folder_.CaptionWarnings();
    // The game master sees from the panel what the room sees instead of the game.
    if (blank_) caption += texts::kBlankCaption;
    if (!message_.empty()) caption += texts::kMessageCaption;
    if (journalFailing_) caption += texts::CannotWriteWarning(kJournalFileName);
    return caption;
}

void Console::UpdateCaption() {
    std::string caption = Caption();
    if (caption == caption_) return;
    caption_ = std::move(caption);
    display_.SetCaption(caption_);
}

// ---------------------------------------------------------------- commands

std::optional<int> Console::RunCommand(const std::function<Reply(GameState&)>& command,
                                       const std::string& what, const Entered& entered) {
    std::optional<int> wrongField;
    entering_ = entered;
    Handle([&] {
        try {
            RunCommandStep(command, what, wrongField);
        } catch (const std::exception& error) {
            JournalizeRefusal(what, error.what());
            throw;
        }
    });
    entering_ = {};
    return wrongField;
}

void Console::RunCommandStep(const std::function<Reply(GameState&)>& command,
                             const std::string& what, std::optional<int>& wrongField) {
    GameState before = WithoutLists(state_);
    std::optional<Reply> reply;
    try {
        reply = command(state_);
    } catch (const FieldConversionError& error) {
        // A number that did not convert or a character without a code:
        // that field is the one to correct.
        wrongField = error.field;
        throw;
    }
    wrongField = reply->wrongField;
    if (reply->logLine.empty()) JournalizeRefusal(what, reply->message);
    const bool deferred = reply->afterBox.kind != DeferredChange::Kind::None;
    // The box says what was done, numbers and all, so that a field left
    // over from the entry before is seen at once.
    const auto BoxText = [this](const Reply& done, const GameState& before) {
        if (done.logLine.empty()) return done.message;
        GameState after = WithoutLists(state_);
        ApplyAfterBox(after, done.afterBox);
        const std::string summary = EffectSummary(EffectOf(before, after), after);
        return done.message + '\n' + done.logLine + (summary.empty() ? "" : "; " + summary);
    };
    const std::string shown = BoxText(*reply, before);
    // Recorded when the change is made, so that what a tick inside the box
    // does comes after it in the history and the journal, as it came in the
    // game.
    uint64_t step = 0;
    if (!reply->logLine.empty() && !deferred)
        step = RecordAction(std::move(before), reply->logLine);
    // Saved before the box, with its row: the box can wait for minutes, and
    // what it says is done must survive a crash meanwhile. A change that
    // waits for the box is saved after it, with its row.
    AutosaveIfChanged();
    Box(BoxKind::Message, FitForBox(shown));
    if (deferred) before = WithoutLists(state_);
    ApplyAfterBox(state_, reply->afterBox);
    if (deferred) step = RecordAction(std::move(before), reply->logLine);
    if (!reply->logLine.empty()) InsertActionLog(step, reply->logLine);
}

// ---------------------------------------------------------------- evaluation and clock

void Console::Evaluate(bool payout) {
    const double now = platform_.Now();
    const bool hackDue = !endingPeriod_ && IsDue(state_.HackTime, now);
    std::optional<GameState> before;
    uint64_t hack = 0;
    if (hackDue) {
        KeepHistoryCopy();
        before = WithoutLists(state_);
    }
    Board board = zuzhra::Evaluate(state_, now, payout);
    FitBoardForScreen(board);
    if (before && !board.hackLog.empty()) {
        const std::string what = texts::HackDone(HackedNames(*before, state_));
        hack = RecordAction(std::move(*before), what);
        Announce(std::string(texts::kHackNotice), Signal::Hack);
    }
    display_.ShowBoard(board);
    if (display_.ResultsShown()) display_.ShowResults(GameResults());
    for (const std::string& line : board.hackLog) {
        // A hack due as a period ends is the end's, and taken back with it.
        if (endingPeriod_)
            periodEndLines_.push_back(InsertLog(line));
        else
            InsertActionLog(hack, line);
    }
    WriteTreeList(TreeListFileText(board));
}

// A write that fails at every pass is reported when it starts and when it
// ends, and the caption tells it in between.
void Console::WriteTreeList(const std::string& text) {
    std::optional<Notice> notice;
    try {
        notice = folder_.WriteTreeList(text);
    } catch (const FileError&) {
        UpdateCaption();
        throw;
    }
    Tell(notice);
}

// A box here could open in the middle of the end of a period; it waits.
void Console::Tell(const std::optional<Notice>& notice) {
    if (!notice) return;
    UpdateCaption();
    ShowLater(notice->kind, notice->text);
}

void Console::ShowPlayersWindow() {
    Handle([this] {
        display_.ShowPlayersWindow();
        Evaluate(false);
    });
}

// A tree list that cannot be written must not leave a period half ended: the
// payouts would already be credited and ending it again would pay twice. The
// end is completed and the first error reported afterwards.
void Console::EndPeriod(std::exception_ptr& firstError) {
    KeepHistoryCopy();
    GameState before = WithoutLists(state_);
    endingPeriod_ = true;
    try {
        Evaluate(true);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
    AdvancePeriod(state_);
    state_.PeriodEnd = 0.0;
    RecordPeriodMoney(before.Period);
    try {
        Evaluate(false);
    } catch (const FileError&) {
        if (!firstError) firstError = std::current_exception();
    }
    endingPeriod_ = false;
    // The yield table's last period paid is the end of the game the players
    // came for; the game master can still go back to the board and play on.
    const size_t periods = state_.YieldTable.size();
    const bool lastPaid = periods > 0 && static_cast<size_t>(before.Period) == periods - 1;
    const std::string what = texts::PeriodEnded(before.Period);
    const uint64_t step = RecordAction(std::move(before), what);
    for (const uint64_t line : std::exchange(periodEndLines_, {})) history_.AddLogLine(step, line);
    // Told to the room at once, as what the money now shows.
    InsertActionLog(step, what);
    Announce(texts::PeriodOverNotice(state_.Period - 1), Signal::PeriodEnd);
    if (lastPaid) display_.ShowResults(GameResults());
}

void Console::Announce(const std::string& notice, Signal signal) {
    display_.ShowNotice(notice);
    if (soundOn_) display_.PlaySignal(signal);
}

void Console::RecordPeriodMoney(int period) {
    zuzhra::RecordPeriodMoney(periodMoney_, {period, state_.Money});
    Tell(folder_.WritePeriodMoney(periodMoney_));
}

Results Console::GameResults() const {
    return zuzhra::GameResults(state_, periodMoney_);
}

// ---------------------------------------------------------------- the room

void Console::ShowMessage(const std::string& text) {
    Handle([&] {
        if (text.empty()) return;
        ShowMessageText(text);
        Journalize(texts::MessageShown(text), state_);
    });
}

void Console::HideMessage() {
    Handle([&] {
        if (message_.empty()) return;
        ShowMessageText({});
        Journalize(std::string(texts::kMessageHidden), state_);
    });
}

void Console::ToggleBlank() {
    Handle([&] {
        SetBlank(!blank_);
        Journalize(std::string(blank_ ? texts::kBlanked : texts::kUnblanked), state_);
    });
}

void Console::ToggleSound() {
    Handle([&] { soundOn_ = !soundOn_; });
}

void Console::ShowMessageText(const std::string& text) {
    message_ = text;
    display_.ShowMessage(message_);
    UpdateCaption();
}

void Console::SetBlank(bool blank) {
    blank_ = blank;
    display_.SetBlank(blank_);
    UpdateCaption();
}

void Console::ToggleResults() {
    Handle([this] {
        if (display_.ResultsShown()) {
            display_.HideResults();
            return;
        }
        if (!display_.PlayersWindowShown()) {
            display_.ShowPlayersWindow();
            Evaluate(false);
        }
        display_.ShowResults(GameResults());
    });
}

// The three files are one set: a spreadsheet beside a picture of other
// figures would mislead, so either all three are replaced or none is.
void Console::SaveResults(const std::string& png, const std::string& pdf,
                          const std::string& folder) {
    const Platform::FileSet files = {
        {kResultsCsvFileName, ResultsCsvText(GameResults())},
        {kResultsPngFileName, png},
        {kResultsPdfFileName, pdf},
    };
    try {
        platform_.WriteFileSet(files);
    } catch (const FileError& error) {
        platform_.ShowBox(BoxKind::Error, FitForBox(texts::ResultsNotSaved(error.what())));
        return;
    }
    std::vector<std::string> written;
    for (const auto& file : files) written.push_back(file.first);
    platform_.ShowBox(BoxKind::Message, FitForBox(texts::ResultsSaved(folder, written)));
}

void Console::NextPeriod() {
    Handle([this] {
        std::exception_ptr error;
        EndPeriod(error);
        if (error) std::rethrow_exception(error);
    });
}

double Console::Minutes(const FieldValue& minutes) {
    RequireCodes(minutes);
    const double count = StrToFloat(minutes.bytes);
    // Beyond a year no game waits, and the status line could not show it.
    if (!std::isfinite(count) || std::fabs(count) > kMostMinutes)
        throw ConversionError(texts::TooManyMinutes(minutes.bytes));
    return count;
}

double Console::MomentAfter(double minutes) {
    return platform_.Now() + minutes * kDaysPerMinute;
}

bool Console::StartCountdown(const FieldValue& minutes) {
    bool started = false;
    Handle([&] {
        const std::string what = texts::CountdownStarted(minutes.bytes);
        double count = 0;
        try {
            count = Minutes(minutes);
        } catch (const std::exception& error) {
            JournalizeRefusal(what, error.what());
            throw;
        }
        // Zero or fewer minutes would end a period, and pay it out, at every tick.
        if (count <= 0.0) {
            JournalizeRefusal(what, texts::CountdownNotPositive(minutes.bytes));
            AutosaveIfChanged();
            Box(BoxKind::Message, FitForBox(texts::CountdownNotPositive(minutes.bytes)));
            return;
        }
        state_.PeriodEnd = MomentAfter(count);
        periodMinutes_ = count;
        started = true;
        Journalize(what, state_);
    });
    return started;
}

void Console::ArmHack(const FieldValue& minutes) {
    Handle([&] {
        const std::string what = texts::HackArmed(minutes.bytes);
        try {
            state_.HackTime = MomentAfter(Minutes(minutes));
        } catch (const std::exception& error) {
            JournalizeRefusal(what, error.what());
            throw;
        }
        Journalize(what, state_);
    });
}

void Console::StopCountdown() {
    StopClock(&GameState::PeriodEnd, UndoHistory::Clock::Countdown, texts::kCountdownStopped);
}

void Console::CallOffHack() {
    StopClock(&GameState::HackTime, UndoHistory::Clock::Hack, texts::kHackCalledOff);
}

void Console::StopClock(double GameState::*clock, UndoHistory::Clock which, std::string_view what) {
    Handle([&] {
        if (state_.*clock == 0.0) return;
        GameState before = WithoutLists(state_);
        state_.*clock = 0.0;
        InsertActionLog(RecordAction(std::move(before), std::string(what), which),
                        std::string(what));
    });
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
    if (shown && IsDue(state_.PeriodEnd, platform_.Now())) {
        EndPeriod(error);
        try {
            const double count = Minutes(countdownMinutes);
            if (count <= 0.0) throw std::runtime_error(texts::CountdownStopped(countdownMinutes));
            state_.PeriodEnd = MomentAfter(count);
            // A period of another length than the one just ended is the game
            // master's to see in the journal, whatever changed the field.
            if (count != periodMinutes_)
                Journalize(texts::PeriodLengthChanged(countdownMinutes), state_);
            periodMinutes_ = count;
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
    Handle([this] {
        if (history_.Empty()) return;
        const std::string what = history_.Newest();
        if (!platform_.Ask(FitForBox(texts::UndoQuestion(what, history_.NewestStation())))) return;
        TakeBackNewest();
    });
}

void Console::TakeBackNewest() {
    const std::string what = history_.Newest();
    const GameState before = WithoutLists(state_);
    const std::vector<uint64_t> lines = history_.NewestLogLines();
    history_.Undo(state_);
    // An end of a period taken back takes its row of the record with it.
    // The results screen follows at the next pass, as the board does.
    if (DropUnendedPeriods(periodMoney_, state_.Period))
        Tell(folder_.WritePeriodMoney(periodMoney_));
    journal_.AddUndo(ActionRow(texts::Undone(what), before));
    JournalWritten();
    // The players see the action's own lines struck through, as the
    // journal marks its row; the journal alone tells of the take-back.
    for (const uint64_t line : lines) StrikeLog(line);
}

// ---------------------------------------------------------------- the panel and the stations

std::optional<int> Console::Run(const PanelCommand& command) {
    if (std::optional<GameCommand> game = GameCommandOf(command))
        return RunCommand(game->run, game->what, game->entered);
    const auto Field = [&command](size_t i) {
        return i < command.fields.size() ? command.fields[i] : FieldValue();
    };
    switch (command.button) {
        case PanelButton::ShowPlayers:
            ShowPlayersWindow();
            break;
        case PanelButton::NextPeriod:
            NextPeriod();
            break;
        case PanelButton::Countdown:
            // The field to correct when nothing started.
            if (!StartCountdown(Field(0))) return 0;
            break;
        case PanelButton::Hack:
            ArmHack(Field(0));
            break;
        case PanelButton::Backup:
            SaveBackup();
            break;
        default:
            break;
    }
    return std::nullopt;
}

StationAnswer Console::RunForStation(const PanelCommand& command, const StationOrigin& origin) {
    if (const std::optional<StationAnswer> first = AnswerGiven(origin.command)) return *first;
    StationAnswer answer;
    {
        const From from(*this, origin, answer.boxes);
        answer.wrongField = Run(command);
    }
    Remember(origin.command, answer);
    return answer;
}

std::optional<UndoOffer> Console::UndoOfferNow() const {
    if (history_.Empty()) return std::nullopt;
    return UndoOffer{history_.NewestNumber(), FitForBox(texts::StationUndoQuestion(
                                                  history_.Newest(), history_.NewestStation()))};
}

StationAnswer Console::UndoForStation(uint64_t step, const StationOrigin& origin) {
    if (const std::optional<StationAnswer> first = AnswerGiven(origin.command)) return *first;
    StationAnswer answer;
    {
        const From from(*this, origin, answer.boxes);
        Handle([&] {
            // Between the question on the station and its yes, another change
            // may have come: what was agreed to is no longer the newest.
            if (history_.Empty() || history_.NewestNumber() != step) {
                Box(BoxKind::Message, FitForBox(std::string(texts::kUndoOvertaken)));
                return;
            }
            TakeBackNewest();
        });
    }
    Remember(origin.command, answer);
    return answer;
}

// A repeat of a command whose answer was lost on the way: this run's answer
// again, or, after a restart, a word that the journal holds what it did. A
// command that was only refused did nothing, and runs again.
std::optional<StationAnswer> Console::AnswerGiven(const std::string& command) const {
    if (command.empty()) return std::nullopt;
    for (const auto& [id, answer] : answers_)
        if (id == command) return answer;
    for (const JournalRow& row : journal_.Rows())
        if (row.command == command && row.kind != JournalRow::Kind::Refused)
            return StationAnswer{
                {{BoxKind::Message, FitForBox(texts::AlreadyCarriedOut(row.action))}},
                std::nullopt};
    return std::nullopt;
}

void Console::Remember(const std::string& command, const StationAnswer& answer) {
    if (command.empty()) return;
    if (answers_.size() >= kAnswersKept) answers_.pop_front();
    answers_.emplace_back(command, answer);
}

Console::From::From(Console& console, const StationOrigin& origin, std::vector<StationBox>& boxes)
    : console_(console), saved_(console.from_) {
    console.from_ = {origin.station, origin.command, &boxes};
}

Console::From::~From() {
    console_.from_ = saved_;
}

void Console::KeepHistoryCopy() {
    Tell(folder_.KeepHistoryCopy(state_, platform_.Now()));
}

// ---------------------------------------------------------------- the journal

uint64_t Console::RecordAction(GameState before, const std::string& what,
                               UndoHistory::Clock putBack) {
    journal_.Add(ActionRow(what, before), true);
    JournalWritten();
    return history_.Record(std::move(before), what, putBack, from_.station);
}

JournalRow Console::ActionRow(std::string action, const GameState& before) const {
    JournalRow row;
    row.time = platform_.Now();
    row.period = before.Period;
    row.action = std::move(action);
    const Effect effect = EffectOf(before, state_);
    row.effect = EffectText(effect, state_);
    FillTouched(row, effect, state_);
    row.station = from_.station;
    row.command = from_.command;
    return row;
}

void Console::Journalize(std::string action, const GameState& before) {
    journal_.Add(ActionRow(std::move(action), before), false);
    JournalWritten();
}

void Console::JournalizeRefusal(std::string action, std::string reason) {
    JournalRow row;
    row.time = platform_.Now();
    row.period = state_.Period;
    row.kind = JournalRow::Kind::Refused;
    row.action = action.empty() ? std::string(texts::kRefusedCommand) : std::move(action);
    // A box's text may run over lines and be long; the row is one line,
    // and its numbers are grouped as the journal's other rows group them.
    row.effect = FitForBox(reason);
    for (char& c : row.effect)
        if (c == '\r' || c == '\n' || c == kNoBreakSpace) c = ' ';
    FillEntered(row, entering_);
    row.station = from_.station;
    row.command = from_.command;
    journal_.Add(std::move(row), false);
    JournalWritten();
}

// A journal that cannot be written is told once, when it starts and when it
// ends; the caption says it in between, and the game goes on.
void Console::JournalWritten() {
    display_.JournalChanged();
    if (journal_.WriteFailing() == journalFailing_) return;
    journalFailing_ = journal_.WriteFailing();
    UpdateCaption();
    ShowLater(BoxKind::Message, journalFailing_ ? texts::JournalNotWritten(kJournalFileName)
                                                : texts::WrittenAgain(kJournalFileName));
}

// Ticks go on behind the box; they must not stack a box per second, so one
// waits or is open at a time. What comes while it waits is added to it (a
// full disk can fail two files in one end of a period, each told once);
// what comes while it is open is not shown (the caption still tells what
// lasts).
void Console::ShowLater(BoxKind kind, const std::string& text) {
    if (laterBox_) {
        if (laterBox_->open || laterBox_->text.find(text) != std::string::npos) return;
        laterBox_->text += "\n\n" + text;
        if (kind == BoxKind::Error) laterBox_->kind = kind;
        return;
    }
    laterBox_ = LaterBox{kind, text, false};
    platform_.Later([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        laterBox_->open = true;
        const LaterBox box = *laterBox_;
        platform_.ShowBox(box.kind, FitForBox(box.text));
        if (alive.expired()) return;
        laterBox_.reset();
    });
}

}  // namespace zuzhra
