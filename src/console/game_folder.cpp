#include "console/game_folder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "console/console_texts.h"
#include "console/history.h"
#include "game/moments.h"
#include "game/state_file.h"

namespace zuzhra {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A file written at each end of a period: the game goes on when it cannot be
// written, so the failure is told once while it lasts (`failing` remembers
// it), and the first write after it is told too.
std::optional<Notice> WriteTold(Platform& platform, const std::string& name,
                                const std::string& bytes, bool& failing,
                                const std::function<std::string(const std::string&)>& failedText,
                                const std::string& writtenAgainText) {
    try {
        platform.WriteFile(name, bytes);
    } catch (const FileError& error) {
        if (std::exchange(failing, true)) return std::nullopt;
        return Notice{BoxKind::Error, failedText(error.what())};
    }
    if (!std::exchange(failing, false)) return std::nullopt;
    return Notice{BoxKind::Message, writtenAgainText};
}

}  // namespace

// ---------------------------------------------------------------- names

std::string CopyNames::Numbered(int number) const {
    if (number < 2) return stem + extension;
    return stem + separator + std::to_string(number) + extension;
}

// Any digits count as a number, none too: what matters is that the name is
// one this rule could have made, not which copy it is.
bool CopyNames::Names(std::string_view name) const {
    if (name.size() < stem.size() + extension.size() || !name.starts_with(stem) ||
        !name.ends_with(extension))
        return false;
    std::string_view number =
        name.substr(stem.size(), name.size() - stem.size() - extension.size());
    if (number.empty()) return true;
    if (!number.starts_with(separator)) return false;
    number.remove_prefix(separator.size());
    return !number.empty() && std::all_of(number.begin(), number.end(), IsDigit);
}

bool IsSaveLeftover(std::string_view name) {
    // A console killed while it removed a stale lock leaves the guard of that
    // removal, and the guard of that guard.
    const std::string guard = std::string(kLockFileName) + ".rmlock";
    if (name == guard || name == guard + ".rmlock") return true;
    constexpr size_t kTail = 7;  // ".XXXXXX"
    if (name.size() <= kTail || name[name.size() - kTail] != '.' ||
        !std::all_of(name.end() - (kTail - 1), name.end(), IsAsciiLetter))
        return false;
    const std::string_view written = name.substr(0, name.size() - kTail);
    for (const WrittenFile& file : kWrittenFiles) {
        if (file.numbered ? CopyNames{file.name, "", ""}.Names(written) : written == file.name)
            return true;
    }
    return false;
}

std::string HistoryFileName(int period, double now) {
    const DateTime when = DateTimeOf(now);
    char name[160];
    std::snprintf(name, sizeof name, "%s/obdobi-%03d-%04d-%02d-%02d-%02d%02d%02d.dat",
                  kHistoryFolderName, period, when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    return name;
}

std::string FreeCopyName(Platform& platform, const CopyNames& names) {
    std::string name = names.Numbered(1);
    for (int number = 2; platform.FileExists(name); ++number) name = names.Numbered(number);
    return name;
}

// ---------------------------------------------------------------- start-up

std::string GameFolder::ReadInputList(const char* name) {
    stoppedAt_ = name;
    std::string bytes = platform_.ReadFile(name);
    stoppedAt_.clear();
    return bytes;
}

void GameFolder::GameReset() {
    reset_ = true;
}

bool GameFolder::HasStateFile() {
    return platform_.FileExists(kStateFileName) || platform_.IsSpecial(kStateFileName);
}

std::string GameFolder::ReadStateFile() {
    try {
        return platform_.ReadFile(kStateFileName);
    } catch (const FileError&) {
        stateUnreadable_ = true;
        besideName_ = FreeName({kNewStateFileName, "", ""});
        throw;
    }
}

void GameFolder::Loaded(const std::string& bytes, const GameState& state) {
    writtenState_ = WithoutLists(state);
    writtenGame_ = Fingerprint(bytes);
    loadedGame_ = writtenGame_;
}

void GameFolder::KeepDamaged(std::string bytes) {
    if (!damaged_) {
        badCopyName_ = FreeName({kBadCopyFileName, "", ""});
        besideName_ = FreeName({kNewStateFileName, "", ""});
    }
    damaged_ = true;
    owedBadCopy_ = std::move(bytes);
}

bool GameFolder::KeepBadCopy() {
    if (!owedBadCopy_) return true;
    try {
        platform_.WriteFile(badCopyName_, *owedBadCopy_);
    } catch (const FileError&) {
        return false;
    }
    owedBadCopy_.reset();
    return true;
}

// ---------------------------------------------------------------- what this run may write

bool GameFolder::MayWriteStateFile() const {
    return reset_ && !stateUnreadable_ && !owedBadCopy_;
}

// The operator's file is not replaced by a run that could not read it, or
// before its damaged bytes are kept; the run's own work goes beside it then.
const char* GameFolder::SaveFileName() const {
    if (!reset_) return nullptr;
    return MayWriteStateFile() ? kStateFileName : besideName_.c_str();
}

// ---------------------------------------------------------------- writing the game

std::optional<GameState>& GameFolder::LastWritten(const std::string& name) {
    return name == kStateFileName ? writtenState_ : writtenBeside_;
}

void GameFolder::Write(const std::string& name, const GameState& state, const std::string& text) {
    platform_.WriteFile(name, text);
    if (name != kStateFileName && name != besideName_) return;
    LastWritten(name) = WithoutLists(state);
    if (name != kStateFileName) return;
    writtenGame_ = Fingerprint(text);
    committedRun_.clear();  // a record of the game before is no record of this one
}

void GameFolder::WriteGame(const char* target, const GameState& state, const std::string& text) {
    try {
        Write(target, state, text);
    } catch (const std::exception&) {
        autosaveFailing_ = true;
        throw;
    }
    autosaveFailing_ = false;
}

bool GameFolder::Save(const GameState& state) {
    KeepBadCopy();
    const char* const target = SaveFileName();
    if (!target) return false;
    WriteGame(target, state, StateFileText(state));
    return true;
}

bool GameFolder::Autosave(const GameState& state, RunRecord record,
                          const std::vector<std::string>& log, uint64_t logVersion) {
    KeepBadCopy();
    const char* const target = SaveFileName();
    if (!target) return true;
    // Compared member by member, not as the file's text: a tick that changed
    // nothing costs next to nothing.
    const std::optional<GameState>& written = LastWritten(target);
    const bool unchanged = written && SameFileMembers(*written, state);
    // A game loaded from a read-only folder has nothing to save yet, and the
    // game master must know now, not when the first save fails.
    if (!std::exchange(writableChecked_, true) && unchanged && !platform_.Writable(target))
        autosaveFailing_ = true;
    if (unchanged) return true;
    const std::string text = StateFileText(state);
    // A record that cannot be written does not hold the game back: the game
    // matters more than its log and its clocks.
    std::optional<std::string> ahead;
    if (target == std::string_view(kStateFileName))
        ahead = WriteRecordAhead(record, Fingerprint(text), log);
    try {
        WriteGame(target, state, text);
    } catch (const std::exception&) {
        // A box here would come back every second; the caption says it instead.
        return false;
    }
    if (ahead) {
        committedRun_ = std::move(*ahead);
        record.game = writtenGame_;
        record.log.clear();
        writtenRun_ = std::move(record);
        writtenRunLog_ = logVersion;
    }
    return true;
}

std::optional<std::string> GameFolder::WriteRecordAhead(RunRecord record, uint64_t game,
                                                        const std::vector<std::string>& log) {
    record.game = game;
    record.log = log;
    std::string first = RunFileText(record);
    const std::string text = first + committedRun_;
    if (text == runFileText_) return first;
    try {
        platform_.WriteFile(kRunFileName, text);
    } catch (const FileError&) {
        return std::nullopt;
    }
    runFileText_ = text;
    // The file no longer holds the record last written alone.
    writtenRun_.reset();
    return first;
}

void GameFolder::SaveBackup(const GameState& state) {
    Write(kBackupFileName, state, StateFileText(state));
}

// Every pass ends here, once a second while the players watch. Only a list
// that differs from the one last written, or a file that is gone, reaches the
// disk.
std::optional<Notice> GameFolder::WriteTreeList(const std::string& text) {
    if (!treeListFailing_ && writtenTreeList_ == text && platform_.FileExists(kTreeListFileName))
        return std::nullopt;
    try {
        platform_.WriteFile(kTreeListFileName, text);
    } catch (const FileError&) {
        if (treeListFailing_) return std::nullopt;
        treeListFailing_ = true;
        throw;
    }
    writtenTreeList_ = text;
    if (!std::exchange(treeListFailing_, false)) return std::nullopt;
    return Notice{BoxKind::Message, texts::WrittenAgain(kTreeListFileName)};
}

std::optional<Notice> GameFolder::KeepHistoryCopy(const GameState& state, double now) {
    if (!reset_) return std::nullopt;
    const std::string first = HistoryFileName(state.Period, now);
    const std::string name = FreeName({first.substr(0, first.size() - 4), "-", ".dat"});
    return WriteTold(
        platform_, name, StateFileText(state), historyFailing_,
        [](const std::string& why) { return texts::HistoryCopyFailed(kHistoryFolderName, why); },
        texts::HistoryCopyWrittenAgain(kHistoryFolderName));
}

// ---------------------------------------------------------------- the periods' money

std::vector<PeriodMoney> GameFolder::ReadPeriodMoney() {
    std::vector<PeriodMoney> rows;
    const std::string copyName = FreeName({kPeriodMoneyBadCopyFileName, "", ""});
    if (platform_.FileExists(kPeriodMoneyFileName)) {
        try {
            const std::string bytes = platform_.ReadFile(kPeriodMoneyFileName);
            PeriodMoneyReading reading = ReadPeriodMoneyText(bytes);
            rows = std::move(reading.rows);
            if (reading.badLines > 0) {
                periodMoneyAside_ = SetAside{bytes, copyName};
                periodMoneyRewrite_ = true;
                periodMoneyTold_ =
                    texts::PeriodMoneyDamaged(kPeriodMoneyFileName, reading.badLines, rows.size());
            }
        } catch (const FileError& error) {
            // Too large or not to be read: the file itself goes aside whole.
            periodMoneyAside_ = SetAside{std::nullopt, copyName};
            periodMoneyRewrite_ = true;
            periodMoneyTold_ = texts::PeriodMoneyUnreadable(kPeriodMoneyFileName, error.what());
        }
    }
    // What a close could not write is the newest record of the game; rows
    // it has of periods the file holds too replace theirs.
    if (platform_.FileExists(kPeriodMoneyBesideFileName)) {
        try {
            const PeriodMoneyReading beside =
                ReadPeriodMoneyText(platform_.ReadFile(kPeriodMoneyBesideFileName));
            for (const PeriodMoney& row : beside.rows) RecordPeriodMoney(rows, row);
            periodMoneyBesideTaken_ = beside.badLines == 0;
            periodMoneyRewrite_ = true;
            if (!periodMoneyTold_.empty()) periodMoneyTold_ += "\n\n";
            periodMoneyTold_ +=
                texts::PeriodMoneyBesideTaken(kPeriodMoneyBesideFileName, kPeriodMoneyFileName);
        } catch (const FileError&) {
            // Left where it is for a later start.
        }
    }
    return rows;
}

bool GameFolder::SetPeriodMoneyAside() {
    if (!periodMoneyAside_) return true;
    SetAside& aside = *periodMoneyAside_;
    if (platform_.FileExists(aside.copyName))
        aside.copyName = FreeName({kPeriodMoneyBadCopyFileName, "", ""});
    try {
        if (aside.bytes)
            platform_.WriteFile(aside.copyName, *aside.bytes);
        else
            platform_.RenameFile(kPeriodMoneyFileName, aside.copyName);
    } catch (const FileError& error) {
        periodMoneyError_ = error.what();
        return false;
    }
    periodMoneyAside_.reset();
    return true;
}

std::optional<Notice> GameFolder::SettlePeriodMoney(const std::vector<PeriodMoney>& rows) {
    if (periodMoneyTold_.empty()) return std::nullopt;
    std::string told = std::exchange(periodMoneyTold_, {});
    if (periodMoneyAside_) {
        const std::string copyName = periodMoneyAside_->copyName;
        const bool moved = !periodMoneyAside_->bytes;
        if (!SetPeriodMoneyAside())
            return Notice{BoxKind::Error,
                          told + texts::PeriodMoneyNotSetAside(kPeriodMoneyFileName, copyName,
                                                               periodMoneyError_)};
        told += moved ? texts::PeriodMoneyMovedAside(copyName)
                      : texts::PeriodMoneySetAside(kPeriodMoneyFileName, copyName);
    }
    // A run whose game goes elsewhere leaves the file to the run of the
    // operator's own game; the copy is kept all the same.
    if (periodMoneyRewrite_ && MayWriteStateFile()) {
        try {
            platform_.WriteFile(kPeriodMoneyFileName, PeriodMoneyText(rows));
        } catch (const FileError& error) {
            // What the close saved beside stays there for the next start.
            return Notice{BoxKind::Error,
                          told + texts::NotWrittenYet(kPeriodMoneyFileName, error.what())};
        }
        periodMoneyRewrite_ = false;
        RemovePeriodMoneyBeside();
    }
    return Notice{BoxKind::Message, told};
}

std::optional<Notice> GameFolder::WritePeriodMoney(const std::vector<PeriodMoney>& rows) {
    // A run whose game goes elsewhere must not replace the record of the
    // operator's own game.
    if (!MayWriteStateFile()) return std::nullopt;
    const auto failed = [this]() -> std::optional<Notice> {
        if (std::exchange(periodMoneyFailing_, true)) return std::nullopt;
        return Notice{BoxKind::Error,
                      texts::PeriodMoneyFailed(kPeriodMoneyFileName, periodMoneyError_)};
    };
    // Nor over a damaged record that is not kept yet.
    if (!SetPeriodMoneyAside()) return failed();
    try {
        platform_.WriteFile(kPeriodMoneyFileName, PeriodMoneyText(rows));
    } catch (const FileError& error) {
        periodMoneyError_ = error.what();
        return failed();
    }
    periodMoneyRewrite_ = false;
    RemovePeriodMoneyBeside();
    if (!std::exchange(periodMoneyFailing_, false)) return std::nullopt;
    return Notice{BoxKind::Message, texts::WrittenAgain(kPeriodMoneyFileName)};
}

// The record a close saved beside is in the file now.
void GameFolder::RemovePeriodMoneyBeside() {
    if (!std::exchange(periodMoneyBesideTaken_, false)) return;
    try {
        platform_.RemoveFile(kPeriodMoneyBesideFileName);
    } catch (const FileError&) {
        // Taken in again at the next start, to the same record.
    }
}

void GameFolder::SavePeriodMoneyBeside(const std::vector<PeriodMoney>& rows) {
    platform_.WriteFile(kPeriodMoneyBesideFileName, PeriodMoneyText(rows));
    periodMoneyFailing_ = false;
}

// ---------------------------------------------------------------- the run record

std::optional<RunRecord> GameFolder::ReadRunRecord() {
    if (!platform_.FileExists(kRunFileName)) return std::nullopt;
    std::vector<RunRecord> records;
    try {
        records = ParseRunRecords(platform_.ReadFile(kRunFileName));
    } catch (const FileError&) {
        // Only the log and the clocks are lost; the game itself is loaded.
        return std::nullopt;
    }
    if (records.empty()) return std::nullopt;
    for (RunRecord& record : records)
        if (BelongsToLoadedGame(record)) return std::move(record);
    return std::move(records.front());
}

bool GameFolder::BelongsToLoadedGame(const RunRecord& record) const {
    return loadedGame_ && !damaged_ && record.game == *loadedGame_;
}

void GameFolder::RunRecordApplied(RunRecord record, uint64_t logVersion) {
    // The record a save writes after its own, should it be cut short.
    if (record.game == writtenGame_) committedRun_ = RunFileText(record);
    record.log.clear();
    writtenRun_ = std::move(record);
    writtenRunLog_ = logVersion;
}

bool GameFolder::RunRecordDiffers(RunRecord record, uint64_t logVersion) const {
    if (!MayWriteStateFile() || !writtenState_) return false;
    if (!writtenRun_ || writtenRunLog_ != logVersion) return true;
    record.game = writtenGame_;
    record.log.clear();
    record.journalRows = writtenRun_->journalRows;
    return record != *writtenRun_;
}

void GameFolder::SaveRunRecord(RunRecord record, const std::vector<std::string>& log,
                               uint64_t logVersion) {
    if (!MayWriteStateFile() || !writtenState_) return;
    record.game = writtenGame_;
    record.log.clear();
    if (writtenRun_ == record && writtenRunLog_ == logVersion) return;
    record.log = log;
    std::string text = RunFileText(record);
    try {
        platform_.WriteFile(kRunFileName, text);
    } catch (const FileError&) {
        // Tried again after the next change; the game itself is saved.
        return;
    }
    record.log.clear();
    writtenRun_ = std::move(record);
    writtenRunLog_ = logVersion;
    committedRun_ = text;
    runFileText_ = std::move(text);
}

// ---------------------------------------------------------------- the panel's caption

std::string GameFolder::CaptionWarnings() const {
    std::string warnings;
    const char* const target = SaveFileName();
    if (!target && !stoppedAt_.empty()) warnings += texts::SavesNothingWarning(stoppedAt_);
    if (target && target != std::string_view(kStateFileName))
        warnings += autosaveFailing_ ? texts::CannotSaveBesideWarning(kStateFileName, target)
                                     : texts::SavedBesideWarning(kStateFileName, target);
    else if (autosaveFailing_)
        warnings += texts::kCannotSaveWarning;
    if (treeListFailing_) warnings += texts::CannotWriteWarning(kTreeListFileName);
    if (historyFailing_)
        warnings += texts::CannotWriteWarning(std::string(kHistoryFolderName) + "/");
    return warnings;
}

}  // namespace zuzhra
