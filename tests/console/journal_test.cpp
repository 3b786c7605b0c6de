// The game master's journal: a row for every kind of action and its take-back
// mark, what the effect says, the file across a restart and a crash, the
// filter, and journal files that are damaged or cannot be written.

#include "console/journal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console_fixture.h"
#include "czech_text.h"
#include "game_builder.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;
using testing::kMinute;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

class JournalTest : public testing::ConsoleFixture {
  protected:
    JournalTest() { WriteInputLists(); }
    // A: trees 1, 2, B: tree 5, service "Posta" (E-mail) on tree 1; C: 1 800, F: 900.
    void Play() {
        ConsoleFixture::Play(GameBuilder()
                                 .Trees('A', {1, 2})
                                 .Trees('B', {5})
                                 .Service(7, "Posta", 1, 1, {{'A', 100}}, {1})
                                 .Money('C', 1800)
                                 .Money('F', 900));
    }
    const std::vector<JournalRow>& Rows() const { return console->GameJournal().Rows(); }
    const JournalRow& Last() const { return Rows().back(); }
    std::string File() const { return world.files.at(kJournalFileName); }
};

// ---------------------------------------------------------------- a row of every kind

struct ActionCase {
    const char* name;
    std::function<void(Console&, MemoryPlatform&)> act;
    std::u8string action;
    std::u8string effect;
    std::string players;
    std::string trees;
    bool undoable;
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

class JournalRowOfAction : public JournalTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(JournalRowOfAction, StatesWhatWasDoneAndIsMarkedWhenTakenBack) {
    const ActionCase& c = GetParam();
    Start();
    Play();
    display.shown = true;  // the hack strikes in a pass of the players' window
    c.act(*console, world);
    ASSERT_FALSE(Rows().empty());
    const JournalRow row = Last();
    EXPECT_EQ(row.kind, JournalRow::Kind::Action);
    EXPECT_EQ(row.action, Cz(c.action));
    EXPECT_EQ(row.effect, Cz(c.effect));
    EXPECT_EQ(row.players, c.players);
    EXPECT_EQ(row.trees, c.trees);
    EXPECT_EQ(row.period, 0);
    EXPECT_FALSE(row.undone);
    // Appended as it happened: the file's last line is the row.
    EXPECT_TRUE(File().ends_with(JournalLine(row)));

    console->Undo();
    if (!c.undoable) {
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
    ASSERT_EQ(read.rows.size(), Rows().size());
    EXPECT_TRUE(read.rows[row.number - 1].undone);
    EXPECT_EQ(read.badLines, 0);
    EXPECT_FALSE(read.cutLast);
}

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
                       c.RunCommand([](GameState& s) { return RegisterTree(s, "C", "10.0.0.3"); });
                   },
                   u8"C zaregistroval strom 3", u8"strom 3: nikdo -> C", "C", "3", true},
        ActionCase{"Buy",
                   [](Console& c, MemoryPlatform&) {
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
                       c.StartCountdown("5");
                       c.StopCountdown();
                   },
                   u8"Odpočet zastaven", u8"", "", "", true},
        ActionCase{"HackCalledOff",
                   [](Console& c, MemoryPlatform&) {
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
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_TRUE(Rows()[0].undone);
    EXPECT_TRUE(Rows()[1].undone);
    EXPECT_FALSE(Rows()[2].undone);
    EXPECT_EQ(Rows()[3].undoes, 2);
    EXPECT_EQ(Rows()[4].undoes, 1);
    EXPECT_EQ(Rows()[3].effect, Cz(u8"C 1 797 -> 1 799, F 903 -> 901"));
}

TEST_F(JournalTest, SurvivesARestartWithItsMarks) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "200"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "F", "C", "50"); });
    console->Undo();
    ASSERT_TRUE(console->Close());
    const std::vector<JournalRow> before = Rows();
    world.boxes.clear();

    Start();
    EXPECT_TRUE(world.boxes.empty());
    ASSERT_EQ(Rows().size(), 3u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Rows()[i].action, before[i].action);
        EXPECT_EQ(Rows()[i].undone, before[i].undone);
    }
    // The new run numbers on, writes no second header, and takes back only
    // what it did itself.
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "1"); });
    EXPECT_EQ(Last().number, 4);
    console->Undo();
    console->Undo();  // the earlier run's send is not this run's to take back
    EXPECT_TRUE(Rows()[3].undone);
    EXPECT_FALSE(Rows()[0].undone);
    const JournalReading read = ReadJournal(File());
    EXPECT_EQ(read.badLines, 0);
    EXPECT_EQ(read.rows.size(), Rows().size());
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
    display.overviewPlace.clear();
    Start();
    EXPECT_EQ(display.overviewPlace, "AdnQywADAAAAAAAA");
    // A record written before the overview had a place still reads.
    std::optional<RunRecord> record = ParseRunFile(world.files.at(kRunFileName));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->overviewPlace, "AdnQywADAAAAAAAA");
    EXPECT_EQ(record->log.size(), 2u);
}

// A crash in the middle of a line: the line is skipped and told once, the rows
// before it are kept, and the next row starts on a line of its own.
TEST_F(JournalTest, LineCutByAKillIsSkippedAndTheJournalGoesOn) {
    Start();
    Play();
    console->RunCommand([](GameState& s) { return SendMoney(s, "C", "F", "200"); });
    console->RunCommand([](GameState& s) { return SendMoney(s, "F", "C", "50"); });
    std::string& file = world.files[kJournalFileName];
    file.resize(file.size() - 7);
    world.boxes.clear();

    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(Cz(u8"useknutý")), std::string::npos);
    ASSERT_EQ(Rows().size(), 2u);  // the first send and the note
    EXPECT_EQ(Rows()[0].action, "C poslal F 200");
    EXPECT_EQ(Rows()[1].kind, JournalRow::Kind::Note);
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "F", "1"); });
    const JournalReading read = ReadJournal(File());
    EXPECT_EQ(read.badLines, 1);  // the cut line, now ended
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].action, "A poslal F 1");
    // The cut row's number is not known; it is read nowhere, so it is used again.
    EXPECT_EQ(read.rows[1].number, 2);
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
    EXPECT_EQ(console->State().Money[PlayerIndex('F')], 950);
    EXPECT_EQ(display.caption.find("denik.csv") != std::string::npos, !c.writable);
    // The game itself is saved whatever became of the journal.
    EXPECT_EQ(world.files.count("zuzhra.dat"), 1u);
    size_t kept = 0, written = 0;
    for (const JournalRow& row : Rows()) {
        if (row.kind == JournalRow::Kind::Note) continue;
        (row.action == "C poslal F 10" ? written : kept) += 1;
    }
    EXPECT_EQ(kept, c.rowsKept);
    EXPECT_EQ(written, 5u);
    if (c.writable) {
        const JournalReading read = ReadJournal(File());
        size_t inFile = 0;
        for (const JournalRow& row : read.rows) inFile += row.action == "C poslal F 10";
        EXPECT_EQ(inFile, 5u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadJournalFile,
    ::testing::Values(
        BadFile{"Cut",
                [](MemoryPlatform& w) {
                    w.files[kJournalFileName] = TwoRows();
                    w.files[kJournalFileName].resize(w.files[kJournalFileName].size() - 3);
                },
                true, true, 1},
        BadFile{"Binary",
                [](MemoryPlatform& w) {
                    std::string bytes;
                    std::mt19937 random(3);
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
    world.files[kJournalFileName] =
        "\xEF\xBB\xBF"
        "1;9.12.2025 12:00:00;0;akce;Po\xC5\xA1"
        "ta zalo\xC5\xBE"
        "en;;A;;;\r\n";
    Start();
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0].action, Cz(u8"Pošta založen"));
    EXPECT_EQ(File(), JournalHeader() + JournalLine(Rows()[0]));
}

// A journal in another code page is written anew only when every line of it
// reads: one that does not would be lost by that, and stays as it was.
TEST_F(JournalTest, RecodedJournalWithALineThatDoesNotReadIsLeftAsItIs) {
    const std::string row = "1;9.12.2025 12:00:00;0;akce;Po\xC5\xA1ta;;A;;;\r\n";
    for (const std::string& rest : {std::string("a line of no journal\r\n"),
                                    std::string("2;9.12.2025 12:00:01;0;akce;cut")}) {
        SCOPED_TRACE(rest);
        const std::string text = "\xEF\xBB\xBF" + row + rest;
        world.files[kJournalFileName] = text;
        Start();
        EXPECT_EQ(File(), text);
        ASSERT_FALSE(Rows().empty());
        EXPECT_EQ(Rows()[0].action, Cz(u8"Pošta"));
    }
}

// The overview keeps only the newest rows of a long journal; the file keeps
// every row, even when it came in another code page.
TEST_F(JournalTest, RecodedJournalLongerThanTheOverviewKeepsEveryRowInTheFile) {
    std::string text = "\xEF\xBB\xBF";
    for (size_t i = 1; i <= Journal::kMaxRows + 1; ++i)
        text += std::to_string(i) + ";9.12.2025 12:00:00;0;akce;Po\xC5\xA1ta;;A;;;\r\n";
    world.files[kJournalFileName] = text;
    Start();
    EXPECT_EQ(ReadJournal(File()).rows.size(), Journal::kMaxRows + 1);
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
    world.RunLater();
    world.failingWrites.clear();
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

// ---------------------------------------------------------------- the filter

TEST(JournalFilter, FindsPlayersTreesAndServices) {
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
    const auto find = [&rows](const std::string& query) { return FilterJournal(rows, query); };
    EXPECT_EQ(find(""), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(find("F"), (std::vector<size_t>{0}));
    EXPECT_EQ(find(" a "), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(find("7"), (std::vector<size_t>{2, 3}));  // tree 7, and the period's own number
    EXPECT_EQ(find("17"), (std::vector<size_t>{1}));
    EXPECT_EQ(find("hledac"), (std::vector<size_t>{2}));
    EXPECT_EQ(find(Cz(u8"HLEDAČ")), (std::vector<size_t>{2}));
    EXPECT_EQ(find("spatny"), (std::vector<size_t>{4}));
    EXPECT_EQ(find("post"), (std::vector<size_t>{5}));
    EXPECT_TRUE(find("xyz").empty());
}

}  // namespace
}  // namespace zuzhra
