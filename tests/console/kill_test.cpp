// A crash or a power cut can come at any moment of a game: while a box waits
// for the game master, between two files of one action, in the middle of a
// journal row. Whatever the moment, the game that starts again must find in
// its journal exactly the actions its saved game holds: none it lacks, and
// none missing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console_fixture.h"
#include "game/state_file.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::Box;
using testing::kMinute;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

// What a restart has to agree on: the saved game, its running clocks and the
// journal's rows of what was done (refusals and notes claim no change).
struct Kept {
    std::string game;
    double periodEnd = 0;
    double hackTime = 0;
    std::vector<std::string> rows;

    bool operator==(const Kept&) const = default;
};

Kept KeptBy(const Console& console) {
    Kept kept{
        StateFileText(console.State()), console.State().PeriodEnd, console.State().HackTime, {}};
    for (const JournalRow& row : console.GameJournal().Rows()) {
        if (row.kind != JournalRow::Kind::Action && row.kind != JournalRow::Kind::Undo) continue;
        kept.rows.push_back((row.kind == JournalRow::Kind::Undo ? "undo " : "") + row.action +
                            " -> " + row.effect);
    }
    return kept;
}

// The world as a crash at one moment leaves it.
struct Moment {
    std::string when;
    std::map<std::string, std::string> files;
    double now;
    // While a box or a question waits for the game master, the game as it
    // stands then: what a box says is done must outlast a crash.
    std::optional<Kept> standing;
};

Reply Transfer(GameState& s, const char* from, const char* to, const char* amount) {
    return SendMoney(s, FieldValue(from), FieldValue(to), FieldValue(amount));
}

class KillAtEveryStep : public testing::ConsoleFixture {
  protected:
    void SetUp() override {
        world.onWritten = [this](const MemoryPlatform::Written& written) {
            Snapshot("after writing " + written.name);
            // A kill inside the append leaves the row cut.
            if (written.appended && written.bytes.size() > 1) {
                Moment cut{action_ + ": inside the append to " + written.name, world.files,
                           world.now, std::nullopt};
                std::string& file = cut.files[written.name];
                file.resize(file.size() - written.bytes.size() / 2);
                moments_.push_back(std::move(cut));
            }
        };
        world.onBox = [this](const Box&) {
            ++boxes_;
            Snapshot("box open", KeptBy(*console));
            if (inBox_) std::exchange(inBox_, nullptr)();
        };
        world.onQuestion = [this](const std::string&) {
            ++questions_;
            Snapshot("question open", KeptBy(*console));
        };
        WriteInputLists();
        Start();
        Reached();
    }

    // One action of the game master (or of the timer), then what it left for
    // later, as the event loop runs it.
    void Act(const std::string& what, const std::function<void()>& action) {
        action_ = what;
        action();
        world.RunLater();
        Snapshot("done", KeptBy(*console));
        Reached();
    }
    void Command(const std::string& what, const std::function<Reply(GameState&)>& command) {
        Act(what, [&] { console->RunCommand(command, what); });
    }
    // The game as it stands is one the journal and the saves must be able to
    // show after a crash.
    void Reached() { reached_.push_back(KeptBy(*console)); }
    void Snapshot(const std::string& where, std::optional<Kept> standing = std::nullopt) {
        moments_.push_back({action_ + ": " + where, world.files, world.now, std::move(standing)});
    }

    // The program started again on what the crash left.
    static Kept Restarted(const Moment& moment) {
        MemoryPlatform after;
        after.files = moment.files;
        after.now = moment.now;
        RecordingDisplay display;
        Console console(after, display);
        console.StartUp();
        return KeptBy(console);
    }

    std::string Described(const Kept& kept) const {
        std::ostringstream text;
        text << "period end " << kept.periodEnd << ", hack " << kept.hackTime << ", rows:";
        for (const std::string& row : kept.rows) text << "\n    " << row;
        for (size_t k = 0; k < reached_.size(); ++k)
            if (reached_[k].game == kept.game)
                text << "\n  the saved game is the one reached after step " << k
                     << ", whose journal has " << reached_[k].rows.size() << " rows";
        return text.str();
    }

    std::string action_ = "start-up";
    std::function<void()> inBox_;  // runs inside the next box, as a timer tick would
    std::vector<Moment> moments_;
    std::vector<Kept> reached_;
    int boxes_ = 0;
    int questions_ = 0;
};

TEST_F(KillAtEveryStep, TheJournalHoldsExactlyWhatTheSavedGameHolds) {
    Act("players' window", [&] { console->ShowPlayersWindow(); });
    Command("registration A", [](GameState& s) { return RegisterTree(s, "A", "10.0.0.1"); });
    Command("registration B", [](GameState& s) { return RegisterTree(s, "B", "10.0.0.2"); });
    Command("purchase", [](GameState& s) { return BuyTree(s, "C", "100"); });
    Command("founding", [](GameState& s) {
        FoundingForm form;
        form.name = "Posta";
        form.category = 1;
        form.multiplier = "2";
        form.rows[0] = {"A", "100", "1"};
        return FoundService(s, form);
    });
    Command("transfer", [](GameState& s) { return Transfer(s, "B", "C", "2"); });
    Command("refused transfer", [](GameState& s) { return Transfer(s, "b", "C", "2"); });
    Command("transfer not a number", [](GameState& s) { return Transfer(s, "B", "C", "x"); });
    Command("protection", [](GameState& s) { return ProtectService(s, "Posta"); });
    Command("sale", [](GameState& s) { return SellTree(s, "B", "C", "2"); });
    Act("end of period", [&] { console->NextPeriod(); });
    Act("countdown", [&] { console->StartCountdown(FieldValue("1")); });
    Act("hack armed", [&] { console->ArmHack(FieldValue("1")); });
    Act("countdown stopped", [&] { console->StopCountdown(); });
    Act("stop taken back", [&] { console->Undo(); });
    Act("countdown not above 0", [&] { console->StartCountdown(FieldValue("0")); });
    // The timer finds both clocks run out: the hack strikes (Posta is
    // protected), the period ends and the next countdown starts.
    Act("tick", [&] {
        world.now += 2 * kMinute;
        console->Tick("1");
    });
    // The timer ends a period while a transfer's box waits: the transfer and
    // the end are each a game the journal and the saves can show.
    Act("transfer with a tick in its box", [&] {
        inBox_ = [&] {
            Reached();
            world.now += 2 * kMinute;
            console->Tick("30");
            Reached();
        };
        console->RunCommand([](GameState& s) { return Transfer(s, "C", "A", "7"); }, "transfer");
    });
    Act("end taken back", [&] { console->Undo(); });
    Command("cancellation", [](GameState& s) { return CancelService(s, "Posta"); });
    Act("cancellation taken back", [&] { console->Undo(); });
    Act("last period", [&] { console->NextPeriod(); });

    ASSERT_GE(boxes_, 10);
    ASSERT_GE(questions_, 3);
    ASSERT_GT(moments_.size(), 100u);
    int inconsistent = 0, lost = 0;
    for (const Moment& moment : moments_) {
        const Kept kept = Restarted(moment);
        if (moment.standing && kept != *moment.standing && ++lost <= 5)
            ADD_FAILURE() << "killed at " << moment.when
                          << ", the restart lacks what the game had then: " << Described(kept)
                          << "\n  instead of " << Described(*moment.standing);
        bool found = false;
        for (const Kept& reached : reached_) found = found || reached == kept;
        if (found) continue;
        if (++inconsistent <= 5)
            ADD_FAILURE() << "killed at " << moment.when
                          << ", the restart finds a saved game and a journal that no moment of "
                             "the game had: "
                          << Described(kept);
    }
    EXPECT_EQ(inconsistent, 0) << "of " << moments_.size() << " moments";
    EXPECT_EQ(lost, 0) << "of " << moments_.size() << " moments";
    // The game did go somewhere: every action's row is in the journal at the end.
    EXPECT_EQ(Restarted(moments_.back()), reached_.back());
    EXPECT_GE(reached_.back().rows.size(), 15u);
}

// While the game cannot be saved, the rows of its changes wait with it: shown
// to the game master, kept from the file, and written, in the order they
// came, once a save gets through, at a tick or at the close.
struct WaitCase {
    const char* what;
    std::function<void(Console&)> saved;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.what;
}

class RowsOfAnUnsavedGame : public testing::ConsoleFixture,
                            public ::testing::WithParamInterface<WaitCase> {
  protected:
    // The journal's rows in the file, as a start reads them.
    std::vector<std::string> FileRows() const {
        std::vector<std::string> actions;
        const auto file = world.files.find(kJournalFileName);
        if (file == world.files.end()) return actions;
        for (const JournalRow& row : ReadJournal(file->second).rows) actions.push_back(row.action);
        return actions;
    }
};

TEST_P(RowsOfAnUnsavedGame, WaitForTheSave) {
    WriteInputLists();
    Start();
    world.failingWrites.insert(kStateFileName);
    console->RunCommand([](GameState& s) { return Transfer(s, "A", "B", "5"); }, "transfer");
    console->RunCommand([](GameState& s) { return Transfer(s, "a", "B", "5"); }, "transfer");
    console->Tick("30");
    ASSERT_TRUE(console->Folder().AutosaveFailing());
    const std::vector<std::string> shown = {"A poslal B 5", "transfer"};
    std::vector<std::string> inMemory;
    for (const JournalRow& row : console->GameJournal().Rows()) inMemory.push_back(row.action);
    EXPECT_EQ(inMemory, shown);
    EXPECT_EQ(FileRows(), std::vector<std::string>{});
    // A crash now loses the transfer, and the journal does not claim it.
    {
        MemoryPlatform after;
        after.files = world.files;
        RecordingDisplay display;
        Console restarted(after, display);
        restarted.StartUp();
        EXPECT_EQ(restarted.State().Money[1], 1000);
        EXPECT_TRUE(restarted.GameJournal().Rows().empty());
    }
    world.failingWrites.clear();
    GetParam().saved(*console);
    GameState saved;
    LoadStateFile(saved, world.files.at(kStateFileName));
    EXPECT_EQ(saved.Money[1], 995);
    EXPECT_EQ(FileRows(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RowsOfAnUnsavedGame,
    ::testing::Values(WaitCase{"at_the_next_tick", [](Console& c) { c.Tick("30"); }},
                      WaitCase{"at_the_close", [](Console& c) { EXPECT_TRUE(c.Close()); }}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zuzhra
