#pragma once

// A game master at the console, played from fuzz bytes, with every command's
// effect checked against what the command may touch.
//
// The script is lines (LF) of fields (TAB); the first byte of a line names the
// command, the fields after it are the texts of its edit fields:
//   R letter address            register a tree (Button2Click)
//   B letter price              buy a tree (Button12Click)
//   S seller buyer tree         sell a tree (Button5Click)
//   M sender receiver amount    send money (Button4Click)
//   F name category multiplier  found a service (Button3Click); the category
//     letter1 share1 trees1 ... is the first byte of its field mod 6 ('1'..'5')
//   P name / C name             protect / cancel; a timer tick runs in the box
//   E [payout]                  an evaluation pass, paying if the field is set
//   H minutes / T minutes       arm the hack / start the countdown
//   N                           next period (Button6Click)
//   W minutes                   the clock moves on, then a timer tick
//   I line / Y line             append a line to IpList / YieldTable
// Unknown commands are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "fuzz_check.h"
#include "game/conversions.h"
#include "game_checks.h"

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
};

inline void CheckFrame(const GameState& before, const GameState& after, unsigned touches) {
    GameState masked = after;
    if (touches & kOwners) masked.TreeOwner = before.TreeOwner;
    if (touches & kMoney) masked.Money = before.Money;
    if (touches & kTreeServices) masked.TreeService = before.TreeService;
    if (touches & (kSlotsAll | kSlotNames)) {
        masked.ServiceName = before.ServiceName;
        masked.ServiceType = before.ServiceType;
    }
    if (touches & kSlotsAll) {
        masked.ServiceMultiplier = before.ServiceMultiplier;
        masked.ServiceFounder = before.ServiceFounder;
        masked.ServiceShare = before.ServiceShare;
    }
    if (touches & (kSlotsAll | kSlotStates)) masked.ServiceState = before.ServiceState;
    if (touches & kHack) masked.HackTime = before.HackTime;
    if (touches & kClock) {
        masked.Period = before.Period;
        masked.PeriodEnd = before.PeriodEnd;
    }
    FUZZ_CHECK(masked == before);
    // No command and no pass makes an owned tree free again.
    for (int t = 1; t <= kTrees; ++t)
        if (before.TreeOwner[t] != 0) FUZZ_CHECK(after.TreeOwner[t] != 0);
}

class Console {
  public:
    // `consistent`: the state came from a reset game, so every invariant of
    // the record holds and must go on holding.
    Console(GameState& state, bool consistent) : state_(state), consistent_(consistent) {}

    void Run(const std::vector<Fields>& script) {
        for (const Fields& fields : script) {
            Step(fields);
            if (consistent_)
                CheckConsistent(state_);
            else
                CheckRanges(state_);
        }
    }

  private:
    const std::string& Field(const Fields& fields, size_t i) const {
        static const std::string empty;
        return i < fields.size() ? fields[i] : empty;
    }

    // A command that converts a number throws before its first change.
    template <typename Command>
    void Checked(unsigned touches, Command command) {
        const GameState before = state_;
        try {
            const Reply reply = command();
            FUZZ_CHECK(reply.afterBox.kind == DeferredChange::Kind::None);
            FUZZ_CHECK(!reply.message.empty());
            // A rejection has no log line and changes nothing.
            if (reply.logLine.empty()) FUZZ_CHECK(state_ == before);
        } catch (const ConversionError&) {
            FUZZ_CHECK(state_ == before);
        }
        CheckFrame(before, state_, touches);
    }

    // Protection and cancellation change nothing until the box is closed;
    // the timer ticks while it is open.
    void Deferred(const Reply& reply) {
        if (reply.afterBox.kind == DeferredChange::Kind::None) {
            FUZZ_CHECK(reply.logLine.empty());
            return;
        }
        FUZZ_CHECK(!reply.logLine.empty());
        const int slot = reply.afterBox.slot;
        FUZZ_CHECK(slot >= 1 && slot <= kSlots);
        Tick();
        const GameState before = state_;
        ApplyAfterBox(state_, reply.afterBox);
        if (reply.afterBox.kind == DeferredChange::Kind::Protect) {
            CheckFrame(before, state_, kSlotStates);
            FUZZ_CHECK(state_.ServiceState[slot] == kStateProtected);
        } else {
            CheckFrame(before, state_, kSlotNames | kSlotStates | kTreeServices);
            FUZZ_CHECK(state_.ServiceName[slot].empty() && state_.ServiceType[slot] == 0);
            for (int t = 1; t <= kTrees; ++t) FUZZ_CHECK(state_.TreeService[t] != slot);
        }
    }

    void Pass(bool payout) {
        const GameState before = state_;
        const Board board = Evaluate(state_, now_, payout);
        (void)TreeListFileText(board);
        CheckFrame(before, state_, (payout ? kMoney : kNothing) | kSlotStates | kHack);
        const bool hackPass = before.HackTime != 0.0 && now_ >= before.HackTime;
        FUZZ_CHECK(state_.HackTime == (hackPass ? 0.0 : before.HackTime));
        // The hack turns at most one normal service per category into a hacked one.
        std::array<int, kCategories + 1> hacked{};
        for (int s = 1; s <= kSlots; ++s) {
            if (state_.ServiceState[s] == before.ServiceState[s]) continue;
            FUZZ_CHECK(hackPass && before.ServiceState[s] == kStateNormal &&
                       state_.ServiceState[s] == kStateHacked);
            ++hacked[state_.ServiceType[s]];
        }
        int hackedTotal = 0;
        for (int c = 0; c <= kCategories; ++c) {
            FUZZ_CHECK(hacked[c] <= 1);
            hackedTotal += hacked[c];
        }
        FUZZ_CHECK(hacked[0] == 0);
        FUZZ_CHECK(board.hackLog.size() == static_cast<size_t>(hackedTotal));
        for (int c = 1; c <= kCategories; ++c) FUZZ_CHECK(board.lists[c].size() >= 2);
        FUZZ_CHECK(board.treeLines.size() <= static_cast<size_t>(kTrees));
    }

    // Button6Click.
    void NextPeriod() {
        Pass(true);
        ++state_.Period;
        state_.PeriodEnd = 0.0;
        Pass(false);
    }

    // Button7Click / Button8Click: a text that does not convert changes nothing.
    void Arm(double& moment, const std::string& minutes) {
        moment = now_ + StrToFloat(minutes) / 1440.0;
    }

    // Timer1Timer with the visualization shown.
    void Tick() {
        Pass(false);
        if (state_.PeriodEnd != 0.0 && now_ >= state_.PeriodEnd) {
            NextPeriod();
            try {
                Arm(state_.PeriodEnd, countdown_);
            } catch (const ConversionError&) {
                // The period has ended all the same; no new countdown runs.
            }
        }
    }

    void Step(const Fields& f) {
        const std::string& command = Field(f, 0);
        if (command.empty()) return;
        switch (command[0]) {
            case 'R':
                Checked(kOwners, [&] { return RegisterTree(state_, Field(f, 1), Field(f, 2)); });
                break;
            case 'B':
                Checked(kOwners | kMoney,
                        [&] { return BuyTree(state_, Field(f, 1), Field(f, 2)); });
                break;
            case 'S':
                Checked(kOwners,
                        [&] { return SellTree(state_, Field(f, 1), Field(f, 2), Field(f, 3)); });
                break;
            case 'M': {
                const uint32_t total = TotalMoney();
                Checked(kMoney,
                        [&] { return SendMoney(state_, Field(f, 1), Field(f, 2), Field(f, 3)); });
                FUZZ_CHECK(TotalMoney() == total);
                break;
            }
            case 'F':
                Checked(kTreeServices | kSlotsAll | kMoney, [&] { return Found(f); });
                break;
            case 'P':
                Deferred(ProtectService(state_, Field(f, 1)));
                break;
            case 'C':
                Deferred(CancelService(state_, Field(f, 1)));
                break;
            case 'E':
                Pass(!Field(f, 1).empty());
                break;
            case 'H':
                ArmChecked(state_.HackTime, Field(f, 1));
                break;
            case 'T':
                countdown_ = Field(f, 1);
                ArmChecked(state_.PeriodEnd, countdown_);
                break;
            case 'N':
                NextPeriod();
                break;
            case 'W':
                Wait(Field(f, 1));
                break;
            case 'I':
                state_.IpList.push_back(Field(f, 1));
                break;
            case 'Y':
                state_.YieldTable.push_back(Field(f, 1));
                break;
            default:
                break;
        }
    }

    Reply Found(const Fields& f) {
        FoundingForm form;
        form.name = Field(f, 1);
        const std::string& category = Field(f, 2);
        form.category = category.empty() ? 0 : static_cast<unsigned char>(category[0]) % 6;
        form.multiplier = Field(f, 3);
        for (size_t r = 0; r < form.rows.size(); ++r)
            form.rows[r] = {Field(f, 4 + 3 * r), Field(f, 5 + 3 * r), Field(f, 6 + 3 * r)};
        return FoundService(state_, form);
    }

    void ArmChecked(double& moment, const std::string& minutes) {
        const GameState before = state_;
        try {
            Arm(moment, minutes);
        } catch (const ConversionError&) {
            FUZZ_CHECK(state_ == before);
        }
        CheckFrame(before, state_, kHack | kClock);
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
        now_ += step / 1440.0;
        Tick();
    }

    uint32_t TotalMoney() const {
        uint32_t total = 0;
        for (int p = 1; p <= kPlayers; ++p) total += static_cast<uint32_t>(state_.Money[p]);
        return total;
    }

    GameState& state_;
    const bool consistent_;
    double now_ = 46000.5;          // a day in 2025, at noon
    std::string countdown_ = "30";  // Edit17 as the program starts
};

}  // namespace zuzhra::fuzz
