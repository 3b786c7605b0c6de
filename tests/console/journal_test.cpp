// The game master's journal: a row for every kind of action and its take-back
// mark, what the effect says, the file across a restart and a crash, the
// filter, and journal files that are damaged or cannot be written.

#include "console/journal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console_fixture.h"
#include "czech_text.h"
#include "game_builder.h"
#include "journal_files.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;
using testing::kMinute;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

// Each test gets a world of its own and drives the console through Start() and Play(). Start() can
// be called again on the same world to act as the next run.
class JournalTest : public testing::ConsoleFixture {
  protected:
    JournalTest() { WriteInputLists(); }
    // A: trees 1, 2, B: tree 5, service "Posta" (E-mail) on tree 1; C: 1 800, F: 900.
    void Play() {
        // The qualified name is needed, because this Play() hides the one of the base class that
        // takes a position. Trees 3 and 4 stay without an owner, which the registering and buying
        // cases rely on.
        ConsoleFixture::Play(GameBuilder()
                                 .Trees('A', {1, 2})
                                 .Trees('B', {5})
                                 .Service(7, "Posta", 1, 1, {{'A', 100}}, {1})
                                 .Money('C', 1800)
                                 .Money('F', 900));
    }
    // A reference into the running console's journal, not a copy. Rows appended later may move the
    // elements, and another Start() brings another journal, so a test that compares across either
    // must copy first.
    const std::vector<JournalRow>& Rows() const { return console->GameJournal().Rows(); }
    const JournalRow& Last() const { return Rows().back(); }
    // Throws when the journal has not been written yet, so a missing file fails the test and does
    // not pass as an empty one.
    std::string File() const { return world.files.at(kJournalFileName); }
};

// ---------------------------------------------------------------- a row of every kind

struct ActionCase {
    const char* name;
    // Performs the action on a started console with the position from Play(). Only the last row it
    // leaves is checked, so it may take preparatory steps that leave rows of their own.
    std::function<void(Console&, MemoryPlatform&)> act;
    std::u8string action;
    std::u8string effect;
    std::string players;
    std::string trees;
    // False where taking back must leave the row unmarked.
    bool undoable;
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already brings gtest's Test class with it, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class JournalRowOfAction : public JournalTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(JournalRowOfAction, StatesWhatWasDoneAndIsMarkedWhenTakenBack) {
    const ActionCase& c = GetParam();
    Start();
    Play();
    display.shown = true;  // the hack strikes in a pass of the players' window
    c.act(*console, world);
    ASSERT_FALSE(Rows().empty());
    // A copy, because Undo() below appends a row and could leave a reference dangling.
    const JournalRow row = Last();
    EXPECT_EQ(row.kind, JournalRow::Kind::Action);
    EXPECT_EQ(row.action, Cz(c.action));
    EXPECT_EQ(row.effect, Cz(c.effect));
    EXPECT_EQ(row.players, c.players);
    EXPECT_EQ(row.trees, c.trees);
    // Holds for the end of a period too: its row belongs to the period that ended, not to the one
    // that begins.
    EXPECT_EQ(row.period, 0);
    EXPECT_FALSE(row.undone);
    // Appended as it happened: the file's last line is the row.
    EXPECT_TRUE(File().ends_with(JournalLine(row)));

    // Called for every case. For one that cannot be taken back, the check is that the row stays
    // unmarked.
    console->Undo();
    if (!c.undoable) {
        // Rows are numbered from 1 and this short journal has dropped none, so row n sits at index
        // n - 1. That would not hold in a journal longer than Journal::kMaxRows.
        EXPECT_FALSE(Rows()[row.number - 1].undone);
        return;
    }
    const JournalRow& undo = Last();
    EXPECT_EQ(undo.kind, JournalRow::Kind::Undo);
    EXPECT_EQ(undo.undoes, row.number);
    EXPECT_EQ(undo.action, Cz(u8"Vráceno: ") + Cz(c.action));
    EXPECT_TRUE(Rows()[row.number - 1].undone);
    // The mark survives in the file: the take-back row names the row.
    const JournalReading read = ReadJournal(File());
    // The sizes must agree before the row is looked up by its index in what was read back.
    ASSERT_EQ(read.rows.size(), Rows().size());
    EXPECT_TRUE(read.rows[row.number - 1].undone);
    EXPECT_EQ(read.badLines, 0);
    EXPECT_FALSE(read.cutLast);
}

// Each effect follows from the position in Play(): C sends 200 of its 1 800 and F rises from 900
// to 1 100. Players without a change are left out, so the end of the period names A alone.
// Starting a countdown or arming a hack cannot be taken back, but stopping or calling off one can.
INSTANTIATE_TEST_SUITE_P(
    Actions, JournalRowOfAction,
    ::testing::Values(
        ActionCase{"Send",
                   [](Console& c, MemoryPlatform&) {
                       c.RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "200"); });
                   },
                   u8"C poslal F 200", u8"C 1 800 -> 1 600, F 900 -> 1 100", "CF", "", true},
        ActionCase{"Register",
                   [](Console& c, MemoryPlatform&) {
                       // The address ending in 3 is recorded as tree 3, both in the text and in
                       // the trees column.
                       c.RunCommand([](GameState& s) { return RegisterTree(s, "C", "10.0.0.3"); });
                   },
                   u8"C zaregistroval strom 3", u8"strom 3: nikdo -> C", "C", "3", true},
        ActionCase{"Buy",
                   [](Console& c, MemoryPlatform&) {
                       // The buyer names a price but no tree. F pays 100 and receives tree 3,
                       // which nobody owned.
                       c.RunCommand([](GameState& s) { return BuyTree(s, "F", "100"); });
                   },
                   u8"F koupil strom 3", u8"F 900 -> 800; strom 3: nikdo -> F", "F", "3", true},
        ActionCase{"Sell",
                   [](Console& c, MemoryPlatform&) {
                       c.RunCommand([](GameState& s) { return SellTree(s, "A", "C", "2"); });
                   },
                   u8"A prodal C strom 2", u8"strom 2: A -> C", "AC", "2", true},
        ActionCase{"Found",
                   [](Console& c, MemoryPlatform&) {
                       // The founding asks B for a 100 % share with one tree; B owns only tree 5,
                       // so that one is used. The fee of 100 takes B from 1 000 to 900, and
                       // category 2 appears in the effect by its name.
                       c.RunCommand([](GameState& s) {
                           FoundingForm form;
                           form.name = "Hledac";
                           form.category = 2;
                           form.multiplier = "3";
                           form.rows[0] = {"B", "100", "1"};
                           return FoundService(s, form);
                       });
                   },
                   u8"Hledac založen", u8"Hledac: Vyhledávač ×3, B 100 % (strom 5); B 1 000 -> 900",
                   "B", "5", true},
        ActionCase{"Protect",
                   [](Console& c, MemoryPlatform&) {
                       c.RunCommand([](GameState& s) { return ProtectService(s, "Posta"); });
                   },
                   u8"Posta ochráněn", u8"Posta: běžná -> chráněná", "", "", true},
        ActionCase{"Cancel",
                   [](Console& c, MemoryPlatform&) {
                       c.RunCommand([](GameState& s) { return CancelService(s, "Posta"); });
                   },
                   u8"Posta zrušen", u8"Posta zrušena", "A", "1", true},
        ActionCase{"PeriodEnd", [](Console& c, MemoryPlatform&) { c.NextPeriod(); },
                   u8"Konec období 0", u8"A 1 000 -> 2 000", "A", "", true},
        ActionCase{"Hack",
                   [](Console& c, MemoryPlatform& w) {
                       // Armed with zero minutes, the hack is due at once but strikes in the tick,
                       // one second later. Posta is the only service in the position, so the row's
                       // text is known in advance.
                       c.ArmHack("0");
                       w.now += kMinute / 60;
                       c.Tick("5");
                   },
                   u8"Hack: Posta", u8"Posta: běžná -> hacknutá", "", "", true},
        ActionCase{"Countdown", [](Console& c, MemoryPlatform&) { c.StartCountdown("5"); },
                   u8"Odpočet 5 min", u8"", "", "", false},
        ActionCase{"HackArmed", [](Console& c, MemoryPlatform&) { c.ArmHack("3"); },
                   u8"Hack za 3 min", u8"", "", "", false},
        ActionCase{"CountdownStopped",
                   [](Console& c, MemoryPlatform&) {
                       // Leaves two rows. The last one, the stopping, is the one checked, and it
                       // is what Undo() takes back.
                       c.StartCountdown("5");
                       c.StopCountdown();
                   },
                   u8"Odpočet zastaven", u8"", "", "", true},
        ActionCase{"HackCalledOff",
                   [](Console& c, MemoryPlatform&) {
                       // As with the countdown, the arming leaves the first row and the calling
                       // off the second, which is the one taken back.
                       c.ArmHack("5");
                       c.CallOffHack();
                   },
                   u8"Hack zrušen", u8"", "", "", true}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, RefusedCommandsAreRowsWithTheirReason) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "f", "5"); },
                        Cz(u8"Poslat peníze"));
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "12a"); });
    console->StartCountdown("x");
    console->RunCommand([](GameState& s) { return SellTree(s, "A", "C", "1000000"); });
    ASSERT_EQ(Rows().size(), 4u);
    for (const JournalRow& row : Rows()) EXPECT_EQ(row.kind, JournalRow::Kind::Refused);
    // The box's two lines are one in the row.
    EXPECT_EQ(world.boxes[0].text,
              Cz(u8"Špatný vstup!\nPole „Komu“ začíná znakem „f“, ne velkým písmenem A až Z."));
    EXPECT_EQ(Rows()[0].action, Cz(u8"Poslat peníze"));
    EXPECT_EQ(Rows()[0].effect,
              Cz(u8"Špatný vstup! Pole „Komu“ začíná znakem „f“, ne velkým písmenem A až Z."));
    EXPECT_EQ(Rows()[1].action, Cz(u8"Příkaz"));
    EXPECT_EQ(Rows()[1].effect, "'12a' is not a valid integer value");
    EXPECT_EQ(Rows()[2].action, Cz(u8"Odpočet x min"));
    EXPECT_EQ(Rows()[2].effect, "'x' is not a valid floating point value");
    // The box keeps a number's thousands together; the row groups them as
    // every other row of the journal does, by an ordinary space.
    EXPECT_EQ(world.boxes[3].text,
              Cz(u8"Špatný vstup!\nPole „Číslo stromu“: strom 1\u00A0000\u00A0000 není, stromy "
                 u8"mají čísla 1 až 255."));
    EXPECT_EQ(Rows()[3].effect, Cz(u8"Špatný vstup! Pole „Číslo stromu“: strom 1 000 000 není, "
                                   u8"stromy mají čísla 1 až 255."));
    // Nothing was changed, so there is nothing to take back.
    EXPECT_FALSE(console->CanUndo());
}

// A refused command changes nothing, so its row keeps what was entered for
// it: the players of the letter fields that hold one, the trees of the tree
// fields that name one, the names typed. The search finds a refusal as it
// finds an action, whether the command answered or its number did not convert.
TEST_F(JournalTest, RefusedRowsKeepWhatWasEnteredForTheSearch) {
    struct Case {
        const char* what;
        std::function<Reply(GameState&)> command;
        Entered entered;
        std::string players, trees, services;
        std::vector<std::string> finding, missing;  // searches that find the row, and not
    };
    FoundingForm shop;  // no category chosen
    shop.name = Cz(u8"Obchůdek");
    shop.multiplier = "2";
    shop.rows[0] = {"A", "100", "1"};
    shop.rows[1] = {"@", "", ""};
    const Case cases[] = {
        {"a transfer from B to Q without its amount",
         [](GameState& s) { return SendMoney(s, "B", "Q", ""); },
         {.players = {"B", "Q"}},
         "BQ",
         "",
         "",
         {"B", "q"},
         {"C"}},
        {"a transfer whose amount does not convert",
         [](GameState& s) { return SendMoney(s, "Q", "B", "x"); },
         {.players = {"Q", "B"}},
         "BQ",
         "",
         "",
         {"B", "Q"},
         {"F"}},
        {"a transfer to no player's letter",
         [](GameState& s) { return SendMoney(s, "C", "f", "5"); },
         {.players = {"C", "f"}},
         "C",
         "",
         "",
         {"C"},
         {"F"}},
        {"a founding named Obchůdek",
         [&shop](GameState& s) { return FoundService(s, shop); },
         {.players = {"A", "@", ""}, .names = {Cz(u8"Obchůdek")}},
         "A",
         "",
         Cz(u8"Obchůdek"),
         {"obchud", Cz(u8"OBCHŮD"), "A"},
         {"B", "obchod"}},
        {"a sale of tree 7 that C does not own",
         [](GameState& s) { return SellTree(s, "C", "F", "7"); },
         {.players = {"C", "F"}, .trees = {"7"}},
         "CF",
         "7",
         "",
         {"7", "F"},
         {"17", "70"}},
        {"a registration of a taken tree",
         [](GameState& s) { return RegisterTree(s, "C", "10.0.0.1"); },
         {.players = {"C"}, .addresses = {"10.0.0.1"}},
         "C",
         "1",
         "",
         {"1", "C"},
         {"10"}},
        {"a cancellation of an unknown service",
         [](GameState& s) { return CancelService(s, Cz(u8"Hledač")); },
         {.names = {Cz(u8"Hledač")}},
         "",
         "",
         Cz(u8"Hledač"),
         {"hledac"},
         {"posta"}},
    };
    Start();
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Rows().size();
        console->RunCommand(c.command, "Test", c.entered);
        ASSERT_EQ(Rows().size(), before + 1);
        const JournalRow& row = Last();
        EXPECT_EQ(row.kind, JournalRow::Kind::Refused);
        EXPECT_EQ(row.players, c.players);
        EXPECT_EQ(row.trees, c.trees);
        EXPECT_EQ(row.services, c.services);
        EXPECT_TRUE(File().ends_with(JournalLine(row)));
        const std::vector<JournalRow> only = {row};
        for (const std::string& query : c.finding)
            EXPECT_EQ(FilterJournal(only, query).size(), 1u) << query;
        for (const std::string& query : c.missing)
            EXPECT_TRUE(FilterJournal(only, query).empty()) << query;
    }
    // What was entered is the command's own: a refusal that follows keeps none of it.
    console->StartCountdown("x");
    EXPECT_EQ(Last().players, "");
    EXPECT_EQ(Last().services, "");
    // And the rows are read back with it.
    const JournalReading read = ReadJournal(File());
    ASSERT_EQ(read.rows.size(), Rows().size());
    EXPECT_EQ(read.rows[3].services, Cz(u8"Obchůdek"));
    EXPECT_EQ(read.rows[4].trees, "7");
}

// Two take-backs mark the two newest actions, newest first; an action in
// between that changed nothing (a refusal) is not marked.
TEST_F(JournalTest, TakeBacksMarkTheActionsInTurn) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "x"); });
    console->Undo();
    console->Undo();
    // Three commands and two take-backs. The refusal has number 3, so the take-backs are rows 4
    // and 5 and point to rows 2 and 1.
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_TRUE(Rows()[0].undone);
    EXPECT_TRUE(Rows()[1].undone);
    EXPECT_FALSE(Rows()[2].undone);
    EXPECT_EQ(Rows()[3].undoes, 2);
    EXPECT_EQ(Rows()[4].undoes, 1);
    // After sending 1 and 2, C has 1 797 and F 903. The first take-back returns only the 2, hence
    // 1 799 and 901.
    EXPECT_EQ(Rows()[3].effect, Cz(u8"C 1 797 -> 1 799, F 903 -> 901"));
}

TEST_F(JournalTest, SurvivesARestartWithItsMarks) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "200"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "F", "C", "50"); });
    console->Undo();
    ASSERT_TRUE(console->Close());
    // Copied here, because the next Start() replaces the journal these rows belong to.
    const std::vector<JournalRow> before = Rows();
    // Emptied so that the check after the restart sees only boxes of the new run.
    world.boxes.clear();

    Start();
    EXPECT_TRUE(world.boxes.empty());
    // Two sends and the take-back of the second, which marks row 2.
    ASSERT_EQ(Rows().size(), 3u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Rows()[i].action, before[i].action);
        EXPECT_EQ(Rows()[i].undone, before[i].undone);
    }
    // The new run numbers on, writes no second header, and takes back only
    // what it did itself.
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    // Numbering continues after the three rows that were read.
    EXPECT_EQ(Last().number, 4);
    console->Undo();
    console->Undo();  // the earlier run's send is not this run's to take back
    EXPECT_TRUE(Rows()[3].undone);
    EXPECT_FALSE(Rows()[0].undone);
    const JournalReading read = ReadJournal(File());
    EXPECT_EQ(read.badLines, 0);
    EXPECT_EQ(read.rows.size(), Rows().size());
    // The search starts at position 1 to pass over the header at the very beginning; any other
    // would be a second one.
    EXPECT_EQ(File().find(JournalHeader(), 1), std::string::npos);
}

// The overview's place is the folder's, kept in the run record beside the
// players' window's.
TEST_F(JournalTest, OverviewPlaceIsKeptForTheNextRun) {
    Start();
    Play();
    display.overviewPlace = "AdnQywADAAAAAAAA";
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    ASSERT_TRUE(console->Close());
    // Cleared so that the value found after the restart can only have come from the saved record.
    display.overviewPlace.clear();
    Start();
    EXPECT_EQ(display.overviewPlace, "AdnQywADAAAAAAAA");
    // A record written before the overview had a place still reads.
    std::optional<RunRecord> record = ParseRunFile(world.files.at(kRunFileName));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->overviewPlace, "AdnQywADAAAAAAAA");
    EXPECT_EQ(record->log.size(), 2u);
}

// A crash in the middle of a row: told once, the rows before it kept, the
// file as it was kept beside it and written again without the cut row, and
// the cut row's number not given again.
TEST_F(JournalTest, RowCutByAKillIsCutOffTheFileAndToldOnce) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "200"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "F", "C", "50"); });
    std::string& file = world.files[kJournalFileName];
    file.resize(file.size() - 7);
    const std::string cut = file;
    world.boxes.clear();

    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(Cz(u8"useknutý")), std::string::npos);
    EXPECT_NE(world.boxes[0].text.find(kJournalBadCopyFileName), std::string::npos);
    EXPECT_EQ(world.files.at(kJournalBadCopyFileName), cut);
    ASSERT_EQ(Rows().size(), 2u);  // the first send and the note
    EXPECT_EQ(Rows()[0].action, "C poslal F 200");
    EXPECT_EQ(Rows()[1].kind, JournalRow::Kind::Note);
    EXPECT_EQ(File(), JournalHeader() + JournalLine(Rows()[0]));
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "F", "1"); });
    const JournalReading read = ReadJournal(File());
    EXPECT_TRUE(read.Whole());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].action, "A poslal F 1");
    EXPECT_EQ(read.rows[1].number, 3);  // the cut row was the second

    ASSERT_TRUE(console->Close());
    world.boxes.clear();
    Start();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(world.files.count(std::string(kJournalBadCopyFileName) + "2"), 0u);
}

// ---------------------------------------------------------------- bad journal files

struct BadFile {
    const char* name;
    std::function<void(MemoryPlatform&)> make;
    bool toldAtStart;  // a box at the start says what could not be read
    bool writable;     // this run's rows reach the file
    size_t rowsKept;   // rows of the earlier run read back
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

// A sound journal of two rows which differ only in their number. Their action is unlike the sends
// made in the test, so old and new rows can be told apart.
std::string TwoRows() {
    JournalRow row;
    row.time = 46000.5;
    row.action = "A poslal B 1";
    std::string text = JournalHeader();
    row.number = 1;
    text += JournalLine(row);
    row.number = 2;
    text += JournalLine(row);
    return text;
}

class BadJournalFile : public JournalTest, public ::testing::WithParamInterface<BadFile> {};

// The damage is done before Start(), so the console meets it on opening. Five commands then
// follow, each with a tick and the postponed work, which gives a failing journal five chances to
// complain again.
TEST_P(BadJournalFile, GameStartsAndRunsAndNoBoxRepeats) {
    const BadFile& c = GetParam();
    c.make(world);
    Start();
    EXPECT_EQ(world.boxes.size(), c.toldAtStart ? 1u : 0u);
    world.boxes.clear();
    Play();
    display.shown = true;
    for (int i = 0; i < 5; ++i) {
        console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "10"); });
        world.now += 1.0 / 86400;
        console->Tick("5");
        world.RunLater();
    }
    // Five command boxes, and at most one about the journal.
    const size_t journalBoxes = world.boxes.size() - 5;
    EXPECT_EQ(journalBoxes, c.writable ? 0u : 1u);
    // Five sends of 10 on top of the 900 from Play(), so no command was lost to the journal's
    // trouble.
    EXPECT_EQ(console->State().Money[PlayerIndex('F')], 950);
    // The caption names the journal file exactly when it cannot be written.
    EXPECT_EQ(display.caption.find("denik.csv") != std::string::npos, !c.writable);
    // The game itself is saved whatever became of the journal.
    EXPECT_EQ(world.files.count("zuzhra.dat"), 1u);
    size_t kept = 0, written = 0;
    for (const JournalRow& row : Rows()) {
        // Notes about the journal itself belong to neither count.
        if (row.kind == JournalRow::Kind::Note) continue;
        (row.action == "C poslal F 10" ? written : kept) += 1;
    }
    EXPECT_EQ(kept, c.rowsKept);
    // The rows are kept in memory even when the file refuses them.
    EXPECT_EQ(written, 5u);
    if (c.writable) {
        // Read from the file again, since the overview alone would not prove that the rows were
        // written.
        const JournalReading read = ReadJournal(File());
        size_t inFile = 0;
        for (const JournalRow& row : read.rows) inFile += row.action == "C poslal F 10";
        EXPECT_EQ(inFile, 5u);
    }
}

// Reading and writing fail independently: the read-only file still gives its two rows and no box
// at the start, while the unreadable one gives none but takes the new rows.
INSTANTIATE_TEST_SUITE_P(
    Files, BadJournalFile,
    ::testing::Values(
        BadFile{"Cut",
                [](MemoryPlatform& w) {
                    w.files[kJournalFileName] = TwoRows();
                    // Three bytes are the line end and the last separator, so the second row lacks
                    // a field and only the first is kept.
                    w.files[kJournalFileName].resize(w.files[kJournalFileName].size() - 3);
                },
                true, true, 1},
        BadFile{"Binary",
                [](MemoryPlatform& w) {
                    std::string bytes;
                    std::mt19937 random(3);
                    // Bytes from a fixed seed, so it is the same garbage in every run and no row
                    // comes out of it.
                    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(random());
                    w.files[kJournalFileName] = bytes;
                },
                true, true, 0},
        BadFile{"ForeignEncoding",
                [](MemoryPlatform& w) {
                    // Saved again from a spreadsheet as UTF-8 with its mark.
                    w.files[kJournalFileName] =
                        "\xEF\xBB\xBF"
                        "1;9.12.2025 12:00:00;0;akce;A poslal B 1;;AB;;;\r\n"
                        "2;9.12.2025 12:00:00;0;akce;Po\xC5\xA1"
                        "ta zalo\xC5\xBE"
                        "en;;A;;;\r\n";
                },
                true, true, 2},
        BadFile{"MixedIntoRows",
                [](MemoryPlatform& w) {
                    // One bad line in the middle does not end the reading. The second half repeats
                    // the header and the numbers 1 and 2, and its rows are still kept.
                    w.files[kJournalFileName] = TwoRows() + "garbage;;\r\n" + TwoRows();
                },
                true, true, 4},
        BadFile{"Folder", [](MemoryPlatform& w) { w.folders.insert(kJournalFileName); }, false,
                false, 0},
        BadFile{"Fifo", [](MemoryPlatform& w) { w.special.insert(kJournalFileName); }, true, false,
                0},
        BadFile{"Unreadable",
                [](MemoryPlatform& w) {
                    w.files[kJournalFileName] = TwoRows();
                    w.unreadable.insert(kJournalFileName);
                },
                true, true, 0},
        BadFile{"ReadOnly",
                [](MemoryPlatform& w) {
                    w.files[kJournalFileName] = TwoRows();
                    w.failingWrites.insert(kJournalFileName);
                },
                false, false, 2}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, RecodedJournalIsWrittenAgainInItsOwnCodePage) {
    // UTF-8 with its byte order mark and without a header line.
    world.files[kJournalFileName] =
        "\xEF\xBB\xBF"
        "1;9.12.2025 12:00:00;0;akce;Po\xC5\xA1"
        "ta zalo\xC5\xBE"
        "en;;A;;;\r\n";
    Start();
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0].action, Cz(u8"Pošta založen"));
    // Compared as a whole: the mark is gone, the header is added, and the row is in the journal's
    // own encoding, with no other line.
    EXPECT_EQ(File(), JournalHeader() + JournalLine(Rows()[0]));
}

// The overview keeps only the newest rows of a long journal; the file keeps
// every row, even when it came in another code page.
TEST_F(JournalTest, RecodedJournalLongerThanTheOverviewKeepsEveryRowInTheFile) {
    std::string text = "\xEF\xBB\xBF";
    // One row more than the overview holds, each with a letter that has to be recoded. Writing the
    // file back from the shortened overview would lose row 1.
    for (size_t i = 1; i <= Journal::kMaxRows + 1; ++i)
        text += std::to_string(i) + ";9.12.2025 12:00:00;0;akce;Po\xC5\xA1ta;;A;;;\r\n";
    world.files[kJournalFileName] = text;
    Start();
    EXPECT_EQ(ReadJournal(File()).rows.size(), Journal::kMaxRows + 1);
    // The oldest row is the one that was dropped from the overview.
    EXPECT_EQ(Rows().front().number, 2);
}

// A journal the game master deletes during the game starts again as a journal
// of its own, its header first, with no line end left over from a file that
// ended in a cut line.
TEST_F(JournalTest, JournalDeletedDuringTheGameStartsAgainWithItsHeader) {
    struct Case {
        bool cut;            // the earlier runs' file ends in a line a crash cut
        bool writtenBefore;  // this run wrote a row before the file went
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "cut " << c.cut << ", written before " << c.writtenBefore);
        std::string earlier = TwoRows();
        if (c.cut) earlier.resize(earlier.size() - 3);
        world.files[kJournalFileName] = earlier;
        Start();
        Play();
        if (c.writtenBefore)
            console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "10"); });
        world.files.erase(kJournalFileName);
        console->RunCommand([](GameState& s) { return SendMoney(s, "F", "C", "3"); });
        EXPECT_EQ(File(), JournalHeader() + JournalLine(Last()));
    }
}

TEST_F(JournalTest, RowsThatWaitedAreWrittenOnceTheFileTakesThemAgain) {
    Start();
    Play();
    world.failingWrites.insert(kJournalFileName);
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    // Lets the postponed box about the failed writing appear while writing still fails.
    world.RunLater();
    world.failingWrites.clear();
    // Nobody asks for the waiting rows to be written; the next command carries them along, so the
    // file ends with all three.
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "3"); });
    world.RunLater();
    EXPECT_EQ(ReadJournal(File()).rows.size(), 3u);
    EXPECT_EQ(display.caption.find("denik.csv"), std::string::npos);
    // Told when it failed and when it worked again, once each.
    size_t told = 0;
    for (const std::string& text : world.BoxTexts())
        told += text.find("denik.csv") != std::string::npos;
    EXPECT_EQ(told, 2u);
}

// ---------------------------------------------------------------- damaged or saved again

// A journal that does not read whole is kept as it was, numbered beside the
// file, and the file is written again with what did read; one another program
// saved with every row is written again in the journal's own form. Either way
// it is told once, what the box says is what was done, and the next start
// finds a journal of its own with nothing to tell.
struct JournalFileCase {
    const char* name;
    std::function<void(MemoryPlatform&)> make;  // puts denik.csv and what stands beside it
    size_t rowsRead;                            // rows of the earlier runs read back
    int nextNumber;                             // the number of this run's first row
    const char* copy;                           // where the file as it was is kept, if it is
    bool converted;                             // the box says it was converted back
};
void PrintTo(const JournalFileCase& c, std::ostream* out) {
    *out << c.name;
}

class JournalFileKept : public JournalTest, public ::testing::WithParamInterface<JournalFileCase> {
  protected:
    std::set<std::string> Copies() const {
        std::set<std::string> copies;
        for (const auto& [name, bytes] : world.files)
            if (name.starts_with(kJournalBadCopyFileName)) copies.insert(name);
        return copies;
    }
};

TEST_P(JournalFileKept, ToldOnceAndNothingOfItLost) {
    const JournalFileCase& c = GetParam();
    c.make(world);
    const std::string original = world.files.at(kJournalFileName);
    const std::map<std::string, std::string> before = world.files;
    Start();
    world.RunLater();
    ASSERT_EQ(world.boxes.size(), 1u);
    const std::string& told = world.boxes[0].text;
    EXPECT_NE(told.find(kJournalFileName), std::string::npos) << told;
    if (c.rowsRead > 0) {
        EXPECT_NE(told.find(std::to_string(c.rowsRead)), std::string::npos) << told;
    }
    EXPECT_EQ(told.find(Cz(u8"převeden")) != std::string::npos, c.converted) << told;
    // Every line whole, none cut to what a box holds.
    EXPECT_EQ(told.find(Cz(u8"…")), std::string::npos) << told;
    if (c.copy) {
        EXPECT_NE(told.find(c.copy), std::string::npos) << told;
        EXPECT_EQ(world.files.at(c.copy), original);
    }
    // No copy but that one, and every earlier copy as it was.
    std::set<std::string> copies;
    for (const auto& [name, bytes] : before)
        if (name.starts_with(kJournalBadCopyFileName)) {
            copies.insert(name);
            EXPECT_EQ(world.files.at(name), bytes) << name;
        }
    if (c.copy) copies.insert(c.copy);
    EXPECT_EQ(Copies(), copies);

    std::vector<JournalRow> read;
    for (const JournalRow& row : Rows())
        if (row.kind != JournalRow::Kind::Note) read.push_back(row);
    EXPECT_EQ(read.size(), c.rowsRead);
    // The file holds what was read, in the journal's own form, and no more;
    // one set aside whole is made again by the first row.
    if (c.rowsRead > 0 || world.files.count(kJournalFileName)) {
        EXPECT_EQ(File(), JournalText(read));
    }

    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    EXPECT_EQ(Last().number, c.nextNumber);
    read.push_back(Last());
    EXPECT_EQ(File(), JournalText(read));

    ASSERT_TRUE(console->Close());
    world.boxes.clear();
    Start();
    world.RunLater();
    EXPECT_TRUE(world.BoxTexts().empty()) << world.BoxTexts().front();
    EXPECT_EQ(Copies(), copies);
    EXPECT_EQ(Rows().size(), read.size());
}

std::string WithLine(std::string journal, const std::string& line, const char* before) {
    return journal.insert(journal.find(before) + 2, line);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JournalFileKept,
    ::testing::Values(
        JournalFileCase{"CutLastRow",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] =
                                testing::OwnJournal() + "5;14.1.2027 18:14:00;1;akce;C pos";
                        },
                        4, 6, kJournalBadCopyFileName, false},
        JournalFileCase{"JunkLine",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] =
                                WithLine(testing::OwnJournal(), "garbage;;\r\n", "\r\n3;");
                        },
                        4, 5, kJournalBadCopyFileName, false},
        JournalFileCase{"OnlyJunk",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = "\x01\x02 no journal\r\nnor this\r\n";
                        },
                        0, 1, kJournalBadCopyFileName, false},
        // Row numbers go on from the highest, even one of a line that does not read.
        JournalFileCase{"NumberOfALineThatDoesNotRead",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::OwnJournal() + "1000000;x\r\n";
                        },
                        4, 1000001, kJournalBadCopyFileName, false},
        // A copy kept at an earlier start is its own: this one is the next.
        JournalFileCase{"EarlierCopyThere",
                        [](MemoryPlatform& w) {
                            w.files[kJournalBadCopyFileName] = "an earlier start's copy";
                            w.files[kJournalFileName] =
                                testing::OwnJournal() + "5;14.1.2027 18:14:00;1;akce;C pos";
                        },
                        4, 6, "denik.csv.bad2", false},
        // Too large, or not to be read: the file itself goes aside.
        JournalFileCase{"Unreadable",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::OwnJournal();
                            w.unreadable.insert(kJournalFileName);
                        },
                        0, 1, kJournalBadCopyFileName, false},
        JournalFileCase{"Utf8WithMark",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] =
                                "\xEF\xBB\xBF" + testing::Bytes(testing::kJournalUtf8);
                        },
                        4, 5, nullptr, true},
        JournalFileCase{"Utf8",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::Bytes(testing::kJournalUtf8);
                        },
                        4, 5, nullptr, true},
        JournalFileCase{"Utf16",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::Utf16(testing::kJournalUtf8);
                        },
                        4, 5, nullptr, true},
        JournalFileCase{"EveryTextCellQuotedCommasCzechDate",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::Bytes(testing::kLibreOfficeCzech);
                        },
                        4, 5, nullptr, true},
        JournalFileCase{"AmericanDate",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] =
                                testing::Bytes(testing::kLibreOfficeAmerican);
                        },
                        4, 5, nullptr, true},
        JournalFileCase{
            "CzechExcel",
            [](MemoryPlatform& w) { w.files[kJournalFileName] = Cz(testing::kExcelCzech); }, 4, 5,
            nullptr, true},
        JournalFileCase{"ExcelUnicodeText",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = testing::Utf16(testing::kExcelUnicodeText);
                        },
                        4, 5, nullptr, true},
        // Appended to in Windows-1250 by an earlier version after a re-save.
        JournalFileCase{"TwoCodePages",
                        [](MemoryPlatform& w) {
                            const std::string utf8 = testing::Bytes(testing::kJournalUtf8);
                            const std::string own = testing::OwnJournal();
                            w.files[kJournalFileName] = "\xEF\xBB\xBF" +
                                                        utf8.substr(0, utf8.find("\r\n3;") + 2) +
                                                        own.substr(own.find("\r\n3;") + 2);
                        },
                        4, 5, nullptr, true},
        // Saved again in UTF-8 with a line the journal cannot read: kept, and
        // the rows that read go on in Windows-1250, never after the old bytes.
        JournalFileCase{"Utf8WithALineThatDoesNotRead",
                        [](MemoryPlatform& w) {
                            w.files[kJournalFileName] = "\xEF\xBB\xBF" +
                                                        testing::Bytes(testing::kJournalUtf8) +
                                                        "a line of no journal\r\n";
                        },
                        4, 5, kJournalBadCopyFileName, false}),
    [](const ::testing::TestParamInfo<JournalFileCase>& info) {
        return std::string(info.param.name);
    });

// A file that another program saved and that cannot be written again now
// gets no row of this run in another code page: the rows wait, the box says
// so and never that the file was converted, and once it can be written it is
// written whole in its own form with every row, in order.
TEST_F(JournalTest, ResavedJournalThatCannotBeWrittenAgainIsNeverMixed) {
    const std::string utf8 = "\xEF\xBB\xBF" + testing::Bytes(testing::kJournalUtf8);
    world.files[kJournalFileName] = utf8;
    world.failingWrites.insert(kJournalFileName);
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text.find(Cz(u8"převeden")), std::string::npos);
    EXPECT_NE(world.boxes[0].text.find(Cz(u8"čekají")), std::string::npos);
    EXPECT_NE(display.caption.find(kJournalFileName), std::string::npos);
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    world.RunLater();
    EXPECT_EQ(File(), utf8);
    // The start's box said it; no second box about the same.
    EXPECT_EQ(world.boxes.size(), 3u);

    world.failingWrites.clear();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "3"); });
    std::vector<JournalRow> rows;
    for (const JournalRow& row : Rows())
        if (row.kind != JournalRow::Kind::Note) rows.push_back(row);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(File(), JournalText(rows));
    EXPECT_EQ(rows.back().number, 7);
}

// A damaged journal whose copy cannot be written is not touched: the rows
// wait until the copy is kept, then the file is written again with them.
TEST_F(JournalTest, DamagedJournalIsNotTouchedUntilItsCopyIsKept) {
    const std::string cut = testing::OwnJournal() + "5;14.1.2027 18:14:00;1;akce;C pos";
    world.files[kJournalFileName] = cut;
    world.failingWrites.insert(kJournalBadCopyFileName);
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(kJournalBadCopyFileName), std::string::npos);
    EXPECT_NE(world.boxes[0].text.find(Cz(u8"nelze zapsat")), std::string::npos);
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    EXPECT_EQ(File(), cut);
    EXPECT_EQ(world.files.count(kJournalBadCopyFileName), 0u);

    world.failingWrites.clear();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    EXPECT_EQ(world.files.at(kJournalBadCopyFileName), cut);
    const JournalReading read = ReadJournal(File());
    EXPECT_TRUE(read.Whole() && read.OwnForm());
    ASSERT_EQ(read.rows.size(), 6u);
    EXPECT_EQ(read.rows[4].number, 6);
    EXPECT_EQ(read.rows[5].number, 7);
}

// A full disk refuses a row at whatever byte it fills up: the row is not in
// the file at all, waits, and goes in whole, in order and with its number
// before the next, once the disk has room again.
TEST_F(JournalTest, FullDiskAtEveryByteOfARowLeavesNoPartOfIt) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    const std::string first = File();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    const size_t row = File().size() - first.size();
    ASSERT_GT(row, 20u);
    for (size_t room = 0; room <= row; ++room) {
        SCOPED_TRACE(room);
        world = MemoryPlatform();
        WriteInputLists();
        Start();
        Play();
        console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
        // The game is saved before its row goes in: the disk is full for the row.
        world.appendRoom[kJournalFileName] = room;
        console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
        EXPECT_EQ(console->GameJournal().WriteFailing(), room < row);
        EXPECT_EQ(File().size(), room < row ? first.size() : first.size() + row);
        world.appendRoom.clear();
        console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "3"); });
        const JournalReading read = ReadJournal(File());
        EXPECT_TRUE(read.Whole() && read.OwnForm());
        ASSERT_EQ(read.rows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(read.rows[i].number, i + 1);
            EXPECT_EQ(read.rows[i].action, "C poslal F " + std::to_string(i + 1));
        }
    }
}

// A line end in a service's name is the name's: the journal's cell keeps it
// and it reads back the same after a restart.
TEST_F(JournalTest, LineEndInANameIsKeptInItsCell) {
    Start();
    Play();
    console->RunCommand([](GameState& s) {
        FoundingForm form;
        form.name = "Hledac\nDruhy";
        form.category = 2;
        form.multiplier = "1";
        form.rows[0] = {"B", "100", "1"};
        return FoundService(s, form);
    });
    ASSERT_EQ(Last().services, "Hledac\nDruhy");
    EXPECT_NE(File().find("\"Hledac\nDruhy\""), std::string::npos);
    ASSERT_TRUE(console->Close());
    world.boxes.clear();
    Start();
    EXPECT_TRUE(world.boxes.empty());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].services, "Hledac\nDruhy");
    EXPECT_EQ(Rows()[0].action, Cz(u8"Hledac\nDruhy založen"));
}

// Starting and closing changes nothing in a journal that is as it should be:
// no line is added, no copy made.
TEST_F(JournalTest, StartAndCloseAddNothingToAJournalOfItsOwn) {
    world.files[kJournalFileName] = testing::OwnJournal();
    for (int run = 0; run < 3; ++run) {
        Start();
        ASSERT_TRUE(console->Close());
    }
    EXPECT_EQ(File(), testing::OwnJournal());
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(world.appends[kJournalFileName], 0);
    EXPECT_EQ(world.writes[kJournalFileName], 0);
}

// A journal of a version before the stations is read whole, and written once
// with their two columns, without a word to the game master; a row of this
// run then stands under the header that names its columns.
TEST_F(JournalTest, JournalWrittenBeforeStationsGetsTheirColumnsQuietly) {
    world.files[kJournalFileName] = Cz(testing::kJournalBeforeStations);
    Start();
    EXPECT_EQ(File(), testing::OwnJournal());
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_TRUE(Rows()[0].undone);
    ASSERT_TRUE(console->Close());
    EXPECT_EQ(File(), testing::OwnJournal());
}

// ---------------------------------------------------------------- rows that wait at close

std::vector<JournalRow> RowsOf(const std::string& text) {
    return ReadJournal(text).rows;
}

// Rows that could not be written are asked about at close, like an unsaved
// game: try again, keep them beside the game, or close and lose them.
TEST_F(JournalTest, CloseWithRowsThatWaitAsksAndTryingAgainWritesThem) {
    Start();
    Play();
    world.failingWrites.insert(kJournalFileName);
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    ASSERT_EQ(console->GameJournal().WaitingRows(), 2u);
    world.chosen = {0, 0};
    world.onChoose = [this](const MemoryPlatform::Choice&) {
        // The game master frees the file after the second question.
        if (world.choices.size() == 2) world.failingWrites.clear();
    };
    EXPECT_TRUE(console->Close());
    ASSERT_EQ(world.choices.size(), 2u);
    const MemoryPlatform::Choice& asked = world.choices[0];
    EXPECT_EQ(asked.buttons,
              (std::vector<std::string>{Cz(u8"Zkusit znovu"), Cz(u8"Uložit vedle hry"),
                                        Cz(u8"Zavřít přesto")}));
    EXPECT_NE(asked.text.find(kJournalFileName), std::string::npos);
    EXPECT_NE(asked.text.find(kJournalBesideFileName), std::string::npos);
    EXPECT_NE(asked.text.find(": 2"), std::string::npos) << asked.text;
    const std::vector<JournalRow> rows = RowsOf(File());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].action, "C poslal F 2");
    EXPECT_EQ(world.files.count(kJournalBesideFileName), 0u);
}

TEST_F(JournalTest, RowsKeptBesideAtCloseAreAppendedOnceByTheNextStart) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    world.failingWrites.insert(kJournalFileName);
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    console->Undo();
    world.chosen = {1};
    world.boxes.clear();
    EXPECT_TRUE(console->Close());
    ASSERT_EQ(world.choices.size(), 1u);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(kJournalBesideFileName), std::string::npos);
    const std::vector<JournalRow> beside = RowsOf(world.files.at(kJournalBesideFileName));
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_EQ(beside[0].number, 2);
    EXPECT_EQ(beside[1].undoes, 2);

    // Removing the file beside fails once: its rows are in the journal
    // already, and the start after does not append them again.
    world.failingWrites = {kJournalBesideFileName};
    world.boxes.clear();
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(kJournalBesideFileName), std::string::npos);
    EXPECT_NE(world.boxes[0].text.find(": 2"), std::string::npos);
    std::vector<JournalRow> rows = RowsOf(File());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].action, "C poslal F 2");
    EXPECT_TRUE(rows[1].undone);
    EXPECT_EQ(rows[2].kind, JournalRow::Kind::Undo);
    ASSERT_TRUE(console->Close());

    world.failingWrites.clear();
    world.boxes.clear();
    Start();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(world.files.count(kJournalBesideFileName), 0u);
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "3"); });
    rows = RowsOf(File());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].number, 4);
    EXPECT_EQ(JournalText(rows), File());
}

TEST_F(JournalTest, CloseAnywayLeavesNothingBesideAndAFailedKeepIsAskedAgain) {
    Start();
    Play();
    world.failingWrites = {kJournalFileName, kJournalBesideFileName};
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    world.chosen = {1, 2};
    EXPECT_TRUE(console->Close());
    ASSERT_EQ(world.choices.size(), 2u);
    EXPECT_NE(world.choices[1].text.find(Cz(u8"vedle hry nelze")), std::string::npos)
        << world.choices[1].text;
    EXPECT_EQ(world.files.count(kJournalBesideFileName), 0u);
    EXPECT_EQ(world.files.count(kJournalFileName), 0u);
}

// The periods' money that could not be written waits like the rows and is
// kept beside the game with them; the next start takes both in.
TEST_F(JournalTest, PeriodMoneyThatWaitsIsKeptBesideWithTheRows) {
    Start();
    Play();
    world.failingWrites = {kJournalFileName, kPeriodMoneyFileName};
    console->NextPeriod();
    console->NextPeriod();
    world.RunLater();
    world.chosen = {1};
    EXPECT_TRUE(console->Close());
    ASSERT_EQ(world.choices.size(), 1u);
    EXPECT_NE(world.choices[0].text.find(kPeriodMoneyFileName), std::string::npos);
    EXPECT_NE(world.choices[0].text.find(kPeriodMoneyBesideFileName), std::string::npos);
    ASSERT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyBesideFileName)).size(), 2u);
    ASSERT_EQ(RowsOf(world.files.at(kJournalBesideFileName)).size(), 2u);

    world.failingWrites.clear();
    world.boxes.clear();
    Start();
    world.RunLater();
    EXPECT_EQ(console->GameResults().periods.size(), 2u);
    EXPECT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyFileName)).size(), 2u);
    EXPECT_EQ(RowsOf(File()).size(), 2u);
    EXPECT_EQ(world.files.count(kPeriodMoneyBesideFileName), 0u);
    EXPECT_EQ(world.files.count(kJournalBesideFileName), 0u);
    const std::vector<std::string> told = world.BoxTexts();
    ASSERT_EQ(told.size(), 2u);
    ASSERT_TRUE(console->Close());
    EXPECT_EQ(world.choices.size(), 1u);
}

// Nothing waits: nothing is asked.
TEST_F(JournalTest, CloseAsksNothingWhenNothingWaits) {
    Start();
    Play();
    world.failingWrites.insert(kJournalFileName);
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    world.failingWrites.clear();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "2"); });
    EXPECT_TRUE(console->Close());
    EXPECT_TRUE(world.choices.empty());
}

// ---------------------------------------------------------------- the filter

TEST(JournalFilter, FindsPlayersTreesAndServices) {
    // The rows are built so that a plain text search would find too much: an "a" inside "poslal",
    // and a 7 within 17 and within 1 700.
    std::vector<JournalRow> rows(6);
    rows[0].action = "C poslal F 200";
    rows[0].players = "CF";
    rows[1].action = "A zaregistroval strom 17";
    rows[1].players = "A";
    rows[1].trees = "17";
    rows[2].action = Cz(u8"Hledač založen");
    rows[2].services = Cz(u8"Hledač");
    rows[2].players = "AB";
    rows[2].trees = "1 7";
    rows[3].action = "Konec obdobi 7";
    rows[3].effect = "A 1 700 -> 2 000";
    rows[4].kind = JournalRow::Kind::Refused;
    rows[4].action = "Poslat";
    rows[4].effect = Cz(u8"Špatný vstup!");
    rows[5].action = "Hack: Posta";
    rows[5].services = "Posta";
    // The result lists indexes into the rows, in their order, not the rows themselves.
    const auto find = [&rows](const std::string& query) { return FilterJournal(rows, query); };
    EXPECT_EQ(find(""), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(find("F"), (std::vector<size_t>{0}));
    // Blanks around the query and its case do not matter. A single letter means a player and is
    // looked up among the row's players: row 0 has an "a" in its action and row 3 an "A" in its
    // effect, yet neither is found.
    EXPECT_EQ(find(" a "), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(find("7"), (std::vector<size_t>{2, 3}));  // tree 7, and the period's own number
    // A number has to match as a whole, so 17 does not find the trees "1 7" of row 2.
    EXPECT_EQ(find("17"), (std::vector<size_t>{1}));
    // Case and diacritics are both ignored, so a query typed without accents finds "Hledač".
    EXPECT_EQ(find("hledac"), (std::vector<size_t>{2}));
    EXPECT_EQ(find(Cz(u8"HLEDAČ")), (std::vector<size_t>{2}));
    // The effect is searched too, which is how a refusal is found by its reason.
    EXPECT_EQ(find("spatny"), (std::vector<size_t>{4}));
    // Part of a word is enough; "Poslat" and "poslal" do not match, as they differ at the fourth
    // letter.
    EXPECT_EQ(find("post"), (std::vector<size_t>{5}));
    EXPECT_TRUE(find("xyz").empty());
}

}  // namespace
}  // namespace zuzhra
