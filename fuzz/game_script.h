#pragma once

// A game master at the console, played from fuzz bytes into the running game
// itself (console/console.h) on an in-memory world, with every step's effect
// checked against what the step may touch.
//
// The script is lines (LF) of fields (TAB); the first byte of a line names the
// operation, the fields after it are the texts of its edit fields:
//   R letter address            register a tree (Button2Click)
//   B letter price              buy a tree (Button12Click)
//   S seller buyer tree         sell a tree (Button5Click)
//   M sender receiver amount    send money (Button4Click)
//   F name category multiplier  found a service (Button3Click); the category
//     letter1 share1 trees1 ... is the first byte of its field mod kCategories + 1
//   P name / C name             protect / cancel; a timer tick runs in the box
//   E                           Spustit vizualizaci (a pass, the window shown)
//   V                           the players close their window (or it comes back)
//   H minutes / T minutes       arm the hack / start the countdown (Edit17)
//   N                           next period (Button6Click)
//   W minutes                   the clock moves on, then a timer tick
//   I line / Y line             append a line to IpList / YieldTable
//   U                           Uložit zálohu (Button10Click)
//   X fault                     the world turns hostile, by the first byte of
//     its field mod 12: the disk fills, frees, or keeps 64 bytes free for
//     every 12 of that byte's value; or writes to zuzhra.dat, zuzhra.dat.bad, zuzhra.dat.new,
//     curtrees.txt or backup.dat start or stop failing; or a file named
//     historie comes or goes, the history folder or the game folder turns
//     read-only or back; or the run record's countdown and hack become
//     moments no console writes (no number, infinite, years away), sealed
//     whole; the faults a script begins with are there before the program starts
//   Z thing                     something that is not a file takes the place
//     of a name the game keeps, or goes again, by the first byte of its field:
//     the name is that byte mod 10 of the state file, its copy of a damaged
//     one, the game saved beside it, the backup, the tree list, the run record,
//     the journal, the two input lists and the history folder; what comes is,
//     by the byte / 10, a pipe or a folder; what the name held is gone with it
//   K answer                    the game master closes the panel, answering a
//     question with Yes when the first byte of the field is odd; when the
//     panel closes, the program is started again on the same folder (the
//     first three of an input only)
// Unknown operations are ignored.
//
// After every step, whatever the world did: the operator's zuzhra.dat is
// never replaced by a game that did not come from it (a damaged one is kept as
// zuzhra.dat.bad first), and the game in memory is on disk in the file the
// caption names, unless the caption says it cannot be saved.

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console/console_texts.h"
#include "console/history.h"
#include "fuzz_check.h"
#include "game/conversions.h"
#include "game/moments.h"
#include "game/state_file.h"
#include "game_checks.h"
#include "memory_world.h"

namespace zuzhra::fuzz {

using Fields = std::vector<std::string>;

inline std::vector<Fields> ParseScript(std::string_view bytes) {
    std::vector<Fields> script;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        Fields fields;
        for (;;) {
            const size_t tab = line.find('\t');
            fields.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        script.push_back(std::move(fields));
    }
    return script;
}

// The run record made to hold moments no console writes, sealed whole.
inline void NonsenseMoments(testing::MemoryPlatform& world, unsigned byte) {
    const auto file = world.files.find(kRunFileName);
    if (file == world.files.end()) return;
    std::optional<RunRecord> record = ParseRunFile(file->second);
    if (!record) return;
    const double kNonsense[] = {
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e308,
        world.now + kFarthestMomentDays + 1.0,    world.now - kFarthestMomentDays - 1.0};
    constexpr unsigned kKinds = sizeof kNonsense / sizeof kNonsense[0];
    const unsigned which = byte / 12;
    // Either clock or both, the other left as the console wrote it.
    if (which % 3 != 1) record->hackTime = kNonsense[which % kKinds];
    if (which % 3 != 0) record->periodEnd = kNonsense[(which / 3) % kKinds];
    file->second = RunFileText(*record);
}

inline void Toggle(std::set<std::string>& names, const std::string& name) {
    if (!names.erase(name)) names.insert(name);
}

// The world turning hostile (the X operation).
inline void Fault(testing::MemoryPlatform& world, const std::string& field) {
    static const char* const kNames[] = {kStateFileName, kBadCopyFileName, kNewStateFileName,
                                         kTreeListFileName, kBackupFileName};
    const unsigned byte = field.empty() ? 0u : static_cast<unsigned char>(field[0]);
    switch (byte % 12) {
        case 0:
            world.diskSize = world.UsedBytes();
            break;
        case 1:
            world.diskSize.reset();
            break;
        case 2:
            world.diskSize = world.UsedBytes() + 64 * (byte / 12);
            break;
        case 8:
            if (!world.files.erase(kHistoryFolderName)) world.files[kHistoryFolderName] = "x";
            break;
        case 9:
            Toggle(world.readOnlyFolders, kHistoryFolderName);
            break;
        case 10:
            Toggle(world.readOnlyFolders, ".");
            break;
        case 11:
            NonsenseMoments(world, byte);
            break;
        default:
            Toggle(world.failingWrites, kNames[(byte % 12) - 3]);
            break;
    }
}

// Something that is not a file under a name the game keeps (the Z operation).
// Returns the name.
inline std::string NotAFile(testing::MemoryPlatform& world, const std::string& field) {
    static const char* const kKept[] = {
        kStateFileName, kBadCopyFileName, kNewStateFileName, kBackupFileName, kTreeListFileName,
        kRunFileName,   kJournalFileName, kIpListFileName,   kYieldFileName,  kHistoryFolderName};
    constexpr unsigned kNames = sizeof kKept / sizeof kKept[0];
    const unsigned byte = field.empty() ? 0u : static_cast<unsigned char>(field[0]);
    const std::string name = kKept[byte % kNames];
    std::set<std::string>& kind = (byte / kNames) % 2 == 0 ? world.special : world.folders;
    if (kind.erase(name)) return name;  // taken away: nothing stands under the name
    world.files.erase(name);
    world.special.erase(name);
    world.folders.erase(name);
    kind.insert(name);
    return name;
}

// Faults at the head of a script are in the world before the program starts;
// the rest of the script is played.
inline std::vector<Fields> FaultsBeforeTheStart(testing::MemoryPlatform& world,
                                                std::vector<Fields> script) {
    size_t faults = 0;
    while (faults < script.size() && !script[faults].empty() && script[faults][0] == "X") {
        Fault(world, script[faults].size() > 1 ? script[faults][1] : std::string());
        ++faults;
    }
    script.erase(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(faults));
    return script;
}

// Which members a step may change; everything else must stay as it was.
enum Touches : unsigned {
    kNothing = 0,
    kOwners = 1,
    kMoney = 2,
    kTreeServices = 4,
    kSlotsAll = 8,  // name, category, multiplier, state, founders, shares
    kSlotStates = 16,
    kSlotNames = 32,  // name and category
    kHack = 64,
    kClock = 128,  // Period and PeriodEnd
    // What a timer tick may do: passes, the hack and the end of a period.
    kTick = kMoney | kSlotStates | kHack | kClock,
};

// Equal in every member but the input lists.
inline bool SameWithoutLists(const GameState& a, const GameState& b) {
    return SameFileMembers(a, b) && a.PeriodEnd == b.PeriodEnd && a.HackTime == b.HackTime;
}

// `before` is a snapshot without the input lists (WithoutLists), which no
// step but I and Y touches; copying the address list at every step would cost
// more than the step. Each group of members the step may not touch is
// compared as it is, rather than in a masked copy of the whole record.
inline void CheckFrame(const GameState& before, const GameState& after, unsigned touches) {
    if (!(touches & kOwners)) FUZZ_CHECK(after.TreeOwner == before.TreeOwner);
    if (!(touches & kMoney)) FUZZ_CHECK(after.Money == before.Money);
    if (!(touches & kTreeServices)) FUZZ_CHECK(after.TreeService == before.TreeService);
    if (!(touches & (kSlotsAll | kSlotNames))) {
        FUZZ_CHECK(after.ServiceName == before.ServiceName);
        FUZZ_CHECK(after.ServiceType == before.ServiceType);
    }
    if (!(touches & kSlotsAll)) {
        FUZZ_CHECK(after.ServiceMultiplier == before.ServiceMultiplier);
        FUZZ_CHECK(after.ServiceFounder == before.ServiceFounder);
        FUZZ_CHECK(after.ServiceShare == before.ServiceShare);
    }
    if (!(touches & (kSlotsAll | kSlotStates)))
        FUZZ_CHECK(after.ServiceState == before.ServiceState);
    if (!(touches & kHack)) FUZZ_CHECK(after.HackTime == before.HackTime);
    if (!(touches & kClock)) {
        FUZZ_CHECK(after.Period == before.Period);
        FUZZ_CHECK(after.PeriodEnd == before.PeriodEnd);
    }
    // No command and no pass makes an owned tree free again.
    for (int t = 1; t <= kTrees; ++t)
        if (before.TreeOwner[t] != 0) FUZZ_CHECK(after.TreeOwner[t] != 0);
}

// The state file text of a game, made again only when a member the file holds
// has changed since the last one: most steps leave the game as it was, and the
// text takes longer to make than to compare the members.
class FileText {
  public:
    const std::string& Of(const GameState& state) {
        if (!of_ || !SameFileMembers(*of_, state)) {
            text_ = StateFileText(state);
            of_ = WithoutLists(state);
        }
        return text_;
    }

  private:
    std::optional<GameState> of_;
    std::string text_;
};

// The players' window as the fuzzer sees it: every board a pass shows is
// checked for what any board must hold.
class CheckedDisplay : public testing::RecordingDisplay {
  public:
    void ShowBoard(const Board& board) override {
        for (int c = 1; c <= kCategories; ++c) FUZZ_CHECK(board.lists[c].size() >= 2);
        FUZZ_CHECK(board.treeLines.size() <= static_cast<size_t>(kTrees));
        hackLines += board.hackLog.size();
        RecordingDisplay::ShowBoard(board);
    }
    size_t hackLines = 0;
};

class GameMaster {
  public:
    // `consistent`: the game comes from a reset, so every invariant of the
    // record holds and must go on holding.
    GameMaster(testing::MemoryPlatform& world, bool consistent)
        : world_(world), consistent_(consistent) {
        StartProgram();
    }

    GameState& State() { return console_->State(); }
    const std::string& Caption() const { return display_.caption; }

    void Run(const std::vector<Fields>& script) {
        for (const Fields& fields : script) {
            if (!Step(fields)) continue;
            world_.RunLater();  // the event loop, back from the step's handler
            if (consistent_)
                CheckConsistent(State());
            else
                CheckRanges(State());
            CheckTheGameIsSafe();
        }
    }

    // The state file text of the game in memory.
    const std::string& Text() { return text_.Of(State()); }

    // The caption names the file that holds the game in memory, or says that
    // it cannot be saved; nullptr then.
    // A file the world took from under the console (Z) that it has not
    // written since: it finds out at its next save, which the caption then
    // tells; until then it cannot know.
    bool TakenUnnoticed(const std::string& name) const {
        const auto taken = takenAway_.find(name);
        if (taken == takenAway_.end()) return false;
        const auto writes = world_.writes.find(name);
        return (writes == world_.writes.end() ? 0 : writes->second) == taken->second;
    }

    const char* FileTheCaptionNames() const {
        std::string caption = display_.caption;
        const std::string panel(texts::kPanelCaption);
        // The files beside the game (the tree list, the history copies, the
        // journal) are told after what the caption says of the game itself.
        const std::string besideTheGame[] = {
            texts::CannotWriteWarning(kJournalFileName),
            texts::CannotWriteWarning(std::string(kHistoryFolderName) + "/"),
            texts::CannotWriteWarning(kTreeListFileName)};
        for (const std::string& warning : besideTheGame)
            if (caption.size() >= warning.size() &&
                caption.compare(caption.size() - warning.size(), warning.size(), warning) == 0)
                caption.resize(caption.size() - warning.size());
        if (caption == panel) return kStateFileName;
        const std::string& beside = console_->Folder().BesideFileName();
        if (caption == panel + texts::SavedBesideWarning(kStateFileName, beside))
            return beside.c_str();
        const std::string nothing = texts::SavesNothingWarning("");
        const std::string savesNothing = panel + nothing.substr(0, nothing.size() - 1);
        FUZZ_CHECK(caption == panel + std::string(texts::kCannotSaveWarning) ||
                   caption == panel + texts::CannotSaveBesideWarning(kStateFileName, beside) ||
                   caption.rfind(savesNothing, 0) == 0);
        return nullptr;
    }

  private:
    // What the program does when it starts: a new console on the folder as it
    // is, its players' window shown.
    void StartProgram() {
        display_ = CheckedDisplay();
        display_.shown = true;  // as after Spustit vizualizaci
        console_.reset();
        const auto file = world_.files.find(kStateFileName);
        operators_.reset();
        if (file != world_.files.end() && !LoadsAsItIs(file->second)) operators_ = file->second;
        console_ = std::make_unique<Console>(world_, display_);
        display_.caption = console_->Caption();  // as the panel sets it when it is made
        console_->StartUp();
        // Whatever the run record held, the clocks are armed only with moments.
        FUZZ_CHECK(IsPlausibleMoment(State().PeriodEnd, world_.now) &&
                   IsPlausibleMoment(State().HackTime, world_.now));
    }

    // Whether the operator's file loads as it is: the console may replace such a
    // file by the game it became; any other only once it is kept as the bad copy.
    static bool LoadsAsItIs(const std::string& bytes) {
        GameState state;
        ResetGame(state);
        try {
            LoadStateFile(state, bytes);
        } catch (const ConversionError&) {
            return false;
        }
        return ClearOutOfRange(state) == 0;
    }

    void CheckTheGameIsSafe() {
        const auto file = world_.files.find(kStateFileName);
        if (operators_ && (file == world_.files.end() || file->second != *operators_)) {
            const auto copy = world_.files.find(console_->Folder().BadCopyName());
            FUZZ_CHECK(copy != world_.files.end() && copy->second == *operators_);
        }
        if (const char* const name = FileTheCaptionNames()) {
            if (TakenUnnoticed(name)) return;
            const auto saved = world_.files.find(name);
            FUZZ_CHECK(saved != world_.files.end() &&
                       (saved->second == text_.Of(State()) || HoldsTheGame(saved->second)));
        }
    }

    // An operator's file may hold the game in other bytes than the writer's
    // (a lone CR ends a line as CR LF does); as long as the game is the one it
    // loads to, nothing needs writing.
    bool HoldsTheGame(const std::string& bytes) const {
        GameState loaded;
        ResetGame(loaded);
        try {
            LoadStateFile(loaded, bytes);
        } catch (const ConversionError&) {
            return false;
        }
        return ClearOutOfRange(loaded) == 0 && SameFileMembers(loaded, console_->State());
    }

    // The close saves the game where the caption said it goes, or keeps the
    // panel open; the next start continues the game that was saved.
    void Close(const std::string& answer) {
        world_.answer = !answer.empty() && (static_cast<unsigned char>(answer[0]) & 1u);
        const char* const target = console_->Folder().SaveFileName();
        const size_t questions = world_.questions.size();
        if (!console_->Close()) {
            FUZZ_CHECK(target != nullptr);
            return;
        }
        const bool asked = world_.questions.size() != questions;
        FUZZ_CHECK(!asked || world_.answer);
        const std::string closed = text_.Of(State());
        // The close keeps a damaged file's copy first if it can, and then saves
        // to zuzhra.dat itself.
        const auto holds = [&](const char* name) {
            const auto file = world_.files.find(name);
            return file != world_.files.end() && file->second == closed;
        };
        if (target && !asked)
            FUZZ_CHECK(holds(kStateFileName) || holds(console_->Folder().BesideFileName().c_str()));
        world_.RunLater();
        StartProgram();
        // A consistent game's names fit the file, so it comes back whole, unless
        // an input list was taken away: then the start stops before the game.
        if (consistent_ && target == kStateFileName && world_.FileExists(kIpListFileName) &&
            world_.FileExists(kYieldFileName))
            FUZZ_CHECK(text_.Of(State()) == closed);
    }

    const std::string& Field(const Fields& fields, size_t i) const {
        static const std::string empty;
        return i < fields.size() ? fields[i] : empty;
    }

    // A command that converts a number throws before its first change, and a
    // rejection has no log line and changes nothing.
    template <typename Command>
    void Checked(unsigned touches, Command command) {
        const GameState before = WithoutLists(State());
        std::optional<Reply> reply;
        const size_t boxes = world_.boxes.size();
        console_->RunCommand([&](GameState& s) {
            reply = command(s);
            return *reply;
        });
        FUZZ_CHECK(world_.boxes.size() == boxes + 1);
        if (!reply) {
            FUZZ_CHECK(world_.boxes.back().kind == BoxKind::Error);
            FUZZ_CHECK(SameWithoutLists(State(), before));
            return;
        }
        FUZZ_CHECK(reply->afterBox.kind == DeferredChange::Kind::None);
        FUZZ_CHECK(!reply->message.empty());
        if (reply->logLine.empty()) FUZZ_CHECK(SameWithoutLists(State(), before));
        CheckFrame(before, State(), touches);
    }

    // Protection and cancellation change nothing until the box is closed;
    // the timer ticks while it is open.
    template <typename Command>
    void Deferred(Command command) {
        const GameState before = WithoutLists(State());
        std::optional<Reply> reply;
        world_.onBox = [this](const testing::Box&) { console_->Tick(countdown_); };
        console_->RunCommand([&](GameState& s) {
            reply = command(s);
            return *reply;
        });
        world_.onBox = nullptr;
        FUZZ_CHECK(reply);
        if (reply->afterBox.kind == DeferredChange::Kind::None) {
            FUZZ_CHECK(reply->logLine.empty());
            CheckFrame(before, State(), kTick);
            return;
        }
        FUZZ_CHECK(!reply->logLine.empty());
        const int slot = reply->afterBox.slot;
        FUZZ_CHECK(slot >= 1 && slot <= kSlots);
        if (reply->afterBox.kind == DeferredChange::Kind::Protect) {
            CheckFrame(before, State(), kTick);
            FUZZ_CHECK(State().ServiceState[slot] == kStateProtected);
        } else {
            CheckFrame(before, State(), kSlotNames | kTreeServices | kTick);
            FUZZ_CHECK(State().ServiceName[slot].empty() && State().ServiceType[slot] == 0);
            for (int t = 1; t <= kTrees; ++t) FUZZ_CHECK(State().TreeService[t] != slot);
        }
    }

    // A step that runs passes: payouts only when a period ends, and the hack
    // turns at most one normal service per category into a hacked one.
    template <typename Operation>
    void Passes(Operation operation) {
        const GameState before = WithoutLists(State());
        const size_t hackLines = display_.hackLines;
        operation();
        const bool periodEnded = State().Period != before.Period;
        CheckFrame(before, State(), periodEnded ? kTick : kTick & ~kMoney);
        std::array<int, kCategories + 1> hacked{};
        for (int s = 1; s <= kSlots; ++s) {
            if (State().ServiceState[s] == before.ServiceState[s]) continue;
            FUZZ_CHECK(before.HackTime != 0.0 && before.ServiceState[s] == kStateNormal &&
                       State().ServiceState[s] == kStateHacked);
            ++hacked[State().ServiceType[s]];
        }
        size_t hackedTotal = 0;
        for (int c = 0; c <= kCategories; ++c) {
            FUZZ_CHECK(hacked[c] <= 1);
            hackedTotal += static_cast<size_t>(hacked[c]);
        }
        FUZZ_CHECK(hacked[0] == 0);
        FUZZ_CHECK(display_.hackLines - hackLines == hackedTotal);
        // A hack that was due has had its moment, and only a due hack is disarmed.
        if (before.HackTime != State().HackTime) FUZZ_CHECK(State().HackTime == 0.0);
    }

    // False for a line that names no operation: it did nothing.
    bool Step(const Fields& f) {
        const std::string& command = Field(f, 0);
        if (command.empty()) return false;
        switch (command[0]) {
            case 'R':
                Checked(kOwners,
                        [&](GameState& s) { return RegisterTree(s, Field(f, 1), Field(f, 2)); });
                break;
            case 'B':
                Checked(kOwners | kMoney,
                        [&](GameState& s) { return BuyTree(s, Field(f, 1), Field(f, 2)); });
                break;
            case 'S':
                Checked(kOwners, [&](GameState& s) {
                    return SellTree(s, Field(f, 1), Field(f, 2), Field(f, 3));
                });
                break;
            case 'M': {
                const uint32_t total = TotalMoney();
                Checked(kMoney, [&](GameState& s) {
                    return SendMoney(s, Field(f, 1), Field(f, 2), Field(f, 3));
                });
                FUZZ_CHECK(TotalMoney() == total);
                break;
            }
            case 'F':
                Checked(kTreeServices | kSlotsAll | kMoney,
                        [&](GameState& s) { return FoundService(s, Form(f)); });
                break;
            case 'P':
                Deferred([&](GameState& s) { return ProtectService(s, Field(f, 1)); });
                break;
            case 'C':
                Deferred([&](GameState& s) { return CancelService(s, Field(f, 1)); });
                break;
            case 'E':
                Passes([&] { console_->ShowPlayersWindow(); });
                break;
            case 'V':
                display_.shown = !display_.shown;
                break;
            case 'H':
                Arm(kHack, [&] { console_->ArmHack(Field(f, 1)); });
                break;
            case 'T':
                countdown_ = Field(f, 1);
                Arm(kClock, [&] { console_->StartCountdown(countdown_); });
                break;
            case 'N':
                Passes([&] { console_->NextPeriod(); });
                break;
            case 'W':
                Wait(Field(f, 1));
                break;
            case 'I':
                State().IpList.push_back(Field(f, 1));
                break;
            case 'Y':
                State().YieldTable.push_back(Field(f, 1));
                break;
            case 'U': {
                const GameState before = State();
                const size_t boxes = world_.boxes.size();
                console_->SaveBackup();
                FUZZ_CHECK(State() == before);
                if (world_.boxes.size() == boxes)
                    FUZZ_CHECK(world_.files.at(kBackupFileName) == text_.Of(State()));
                break;
            }
            case 'X':
                Fault(world_, Field(f, 1));
                break;
            case 'Z': {
                const std::string name = NotAFile(world_, Field(f, 1));
                // The operator's file is gone by the world's doing, not the console's.
                if (name == kStateFileName) operators_.reset();
                takenAway_[name] = world_.writes[name];
                break;
            }
            case 'K':
                // A restart costs a whole start-up; a few per input find what
                // one can break, thousands would only slow the fuzzer down.
                if (closes_++ < 3) Close(Field(f, 1));
                break;
            default:
                return false;
        }
        return true;
    }

    FoundingForm Form(const Fields& f) const {
        FoundingForm form;
        form.name = Field(f, 1);
        const std::string& category = Field(f, 2);
        form.category =
            category.empty() ? 0 : static_cast<unsigned char>(category[0]) % (kCategories + 1);
        form.multiplier = Field(f, 3);
        for (size_t r = 0; r < form.rows.size(); ++r)
            form.rows[r] = {Field(f, 4 + 3 * r), Field(f, 5 + 3 * r), Field(f, 6 + 3 * r)};
        return form;
    }

    // Arming converts its minutes first: a text that does not convert changes nothing.
    template <typename Operation>
    void Arm(unsigned touches, Operation operation) {
        const GameState before = WithoutLists(State());
        const size_t boxes = world_.boxes.size();
        operation();
        if (world_.boxes.size() != boxes) FUZZ_CHECK(SameWithoutLists(State(), before));
        CheckFrame(before, State(), touches);
    }

    // The wall clock only goes forward, and by amounts a game can last.
    void Wait(const std::string& minutes) {
        double step = 0.0;
        try {
            step = StrToFloat(minutes);
        } catch (const ConversionError&) {
            return;
        }
        if (!(step >= 0.0 && step <= 1e7)) return;
        world_.now += step / 1440.0;
        Passes([&] { console_->Tick(countdown_); });
    }

    uint32_t TotalMoney() {
        uint32_t total = 0;
        for (int p = 1; p <= kPlayers; ++p) total += static_cast<uint32_t>(State().Money[p]);
        return total;
    }

    testing::MemoryPlatform& world_;
    CheckedDisplay display_;
    std::unique_ptr<Console> console_;
    // zuzhra.dat as this run found it, when it did not load as it was
    std::optional<std::string> operators_;
    // Names the world took (Z), with the writes they had had by then.
    std::map<std::string, int> takenAway_;
    const bool consistent_;
    int closes_ = 0;
    FileText text_;
    std::string countdown_ = "30";  // Edit17 as the program starts
};

}  // namespace zuzhra::fuzz
