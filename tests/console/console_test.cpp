// The running game on an in-memory world: the start-up and its failures, the
// saves, the commands' boxes, the period clock and the hack, all on a clock
// that moves only when the test moves it.

#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console_texts.h"
#include "console_fixture.h"
#include "czech_text.h"
#include "differences.h"
#include "game/input_lists.h"
#include "game/state_file.h"
#include "game_builder.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::Box;
using testing::GameBuilder;
using testing::kIpList;
using testing::kMinute;
using testing::kYields;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

class ConsoleTest : public testing::ConsoleFixture {
  protected:
    void StartGame() {
        WriteInputLists();
        Start();
    }
    // One E-mail service "Posta" of A on tree 1 with a 100 % share: it takes
    // the whole E-mail yield of every period (1000 in period 0, 1100 in 1).
    void PlayPosta() {
        Play(GameBuilder().Trees('A', {1}).Service(100, "Posta", 1, 1, {{'A', 100}}, {1}));
    }
    std::string Saved() const { return world.files.at("zuzhra.dat"); }
    // A countdown of under a second, run out: the next tick with the players'
    // window shown ends the period.
    void StartExpiredCountdown() {
        ASSERT_TRUE(console->StartCountdown("0,01"));
        world.now = State().PeriodEnd;
    }
};

// ---------------------------------------------------------------- start-up

TEST_F(ConsoleTest, StartWithoutStateFileGivesResetGame) {
    StartGame();
    EXPECT_TRUE(world.boxes.empty());
    const GameState expected =
        GameBuilder()
            .IpList({"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.1.3"})
            .Yields({"1000\t2000\t3000\t4000\t5000", "1100\t2100\t3100\t4100\t5100"});
    EXPECT_EQ(testing::Difference(expected, State()), "");
    EXPECT_EQ(display.chart, expected.YieldTable);
    EXPECT_EQ(State().Money[26], 1000);
}

TEST_F(ConsoleTest, StartWithStateFileLoadsIt) {
    WriteInputLists();
    GameState saved = GameBuilder().Period(7).Money('C', -250).Trees('B', {4}).Service(
        100, Cz(u8"Pošta"), 1, 0, {{'B', 100}}, {});
    world.files["zuzhra.dat"] = StateFileText(saved);
    Start();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(StateFileText(State()), StateFileText(saved));
    EXPECT_EQ(State().PeriodEnd, 0.0);
}

class MissingInputList : public ConsoleTest,
                         public ::testing::WithParamInterface<std::pair<const char*, size_t>> {};

TEST_P(MissingInputList, ShowsOneErrorAndStops) {
    const auto [missing, expectedIpLines] = GetParam();
    WriteInputLists();
    world.files.erase(missing);
    world.files["zuzhra.dat"] = StateFileText(GameBuilder().Money('A', 4321));
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(world.boxes[0].text.find(missing), std::string::npos) << world.boxes[0].text;
    // Neither the reset nor the load ran, and the yield table was never read.
    EXPECT_EQ(State().Money[1], 0);
    EXPECT_EQ(State().IpList.size(), expectedIpLines);
    EXPECT_TRUE(State().YieldTable.empty());
    EXPECT_FALSE(console->Folder().MayWriteStateFile());
}

INSTANTIATE_TEST_SUITE_P(Lists, MissingInputList,
                         ::testing::Values(std::pair<const char*, size_t>{"ipcka.txt", 0},
                                           std::pair<const char*, size_t>{"vynosy.txt", 4}));

TEST_F(ConsoleTest, StoppedStartUpNeverOverwritesStoredGame) {
    world.files["vynosy.txt"] = kYields;
    world.files["zuzhra.dat"] = "precious";
    Start();
    console->NextPeriod();  // a change, which an autosave would write
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(Saved(), "precious");
}

TEST_F(ConsoleTest, StartUpRunsOnce) {
    StartGame();
    State().Money[1] = 5;
    console->StartUp();
    EXPECT_EQ(State().Money[1], 5);
}

// ---------------------------------------------------------------- saves

TEST_F(ConsoleTest, CloseWritesStateFile) {
    StartGame();
    State().Money[2] = 77;
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(Saved(), StateFileText(State()));
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(ConsoleTest, FailedSaveAtCloseKeepsThePanelOpen) {
    StartGame();
    world.files["zuzhra.dat"] = "old";
    world.failingWrites.insert("zuzhra.dat");
    State().Money[5] = 5;
    const GameState before = State();
    EXPECT_FALSE(console->Close());
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(world.boxes[0].text.find("zuzhra.dat"), std::string::npos);
    EXPECT_EQ(testing::Difference(before, State()), "");
    EXPECT_EQ(Saved(), "old");
    // Once the file can be written again, closing succeeds.
    world.failingWrites.clear();
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(Saved(), StateFileText(before));
}

TEST_F(ConsoleTest, BackupWritesBackupFileSilently) {
    StartGame();
    State().Money[1] = 1;
    console->SaveBackup();
    State().Money[1] = 2;
    console->SaveBackup();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(world.files.at("backup.dat"), StateFileText(State()));
}

TEST_F(ConsoleTest, AutosaveWritesOnlyWhatChanged) {
    StartGame();
    const std::map<std::string, int> writes = world.writes;
    console->Tick("30");  // the players' window is hidden: no pass, nothing changed
    console->StartCountdown("abc");
    EXPECT_EQ(world.writes, writes);
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    EXPECT_EQ(world.writes["zuzhra.dat"], writes.at("zuzhra.dat") + 1);
    EXPECT_EQ(Saved(), StateFileText(State()));
}

TEST_F(ConsoleTest, FailingAutosaveShowsInTheCaptionOnly) {
    StartGame();
    EXPECT_FALSE(console->Folder().AutosaveFailing());
    world.failingWrites.insert("zuzhra.dat");
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    console->Tick("30");
    EXPECT_EQ(world.BoxTexts(),
              std::vector<std::string>{
                  Cz(u8"Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005")});
    EXPECT_TRUE(console->Folder().AutosaveFailing());
    EXPECT_NE(display.caption.find("zuzhra.dat"), std::string::npos) << display.caption;
    world.failingWrites.clear();
    console->Tick("30");
    EXPECT_FALSE(console->Folder().AutosaveFailing());
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel"));
    EXPECT_EQ(Saved(), StateFileText(State()));
}

TEST_F(ConsoleTest, DiskThatFillsAndFreesLosesNothing) {
    StartGame();
    world.diskSize = world.UsedBytes();  // not a byte more
    const std::string before = Saved();
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(console->Folder().AutosaveFailing());
    world.diskSize.reset();
    console->Tick("30");
    EXPECT_EQ(Saved(), StateFileText(State()));
    EXPECT_EQ(State().Money[2], 1005);
}

// A folder where nothing can be written is told from the start, though the
// game loaded from it has nothing to save yet.
TEST_F(ConsoleTest, AReadOnlyFolderIsToldInTheCaptionFromTheStart) {
    WriteInputLists();
    world.files["zuzhra.dat"] = StateFileText(GameBuilder().Money('A', 7));
    world.readOnlyFolders.insert(".");
    Start();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(State().Money[1], 7);
    EXPECT_EQ(display.caption,
              Cz(u8"ZuZ Velká hra - Ovládací panel — HRU NELZE ULOŽIT DO zuzhra.dat!"));
    // Once the folder takes files again, the next save clears it.
    world.readOnlyFolders.clear();
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel"));
    EXPECT_EQ(Saved(), StateFileText(State()));
}

// ---------------------------------------------------------------- a damaged state file

TEST_F(ConsoleTest, DamagedStateFileIsKeptAsBadCopy) {
    WriteInputLists();
    std::string damaged = StateFileText(GameBuilder().Period(3));
    damaged.resize(damaged.find("1000\r\n"));  // ends in the money section
    damaged += "1000x\r\n";
    world.files["zuzhra.dat"] = damaged;
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(world.boxes[0].text.find("'1000x' is not a valid integer value"), std::string::npos);
    EXPECT_NE(world.boxes[0].text.find("zuzhra.dat.bad"), std::string::npos);
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), damaged);
    EXPECT_EQ(State().Period, 3);  // loaded up to the bad line
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), damaged);
    EXPECT_EQ(Saved(), StateFileText(State()));
}

TEST_F(ConsoleTest, OutOfRangeEntriesAreClearedAndCounted) {
    WriteInputLists();
    GameState stored = GameBuilder();
    stored.TreeOwner[1] = 27;
    stored.TreeService[2] = 101;
    stored.ServiceType[3] = 6;
    stored.ServiceFounder[4][2] = 200;
    stored.ServiceFounder[4][5] = 200;  // never read: left alone
    world.files["zuzhra.dat"] = StateFileText(stored);
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Message);
    EXPECT_NE(world.boxes[0].text.find(" 4 "), std::string::npos) << world.boxes[0].text;
    EXPECT_EQ(State().TreeOwner[1], 0);
    EXPECT_EQ(State().TreeService[2], 0);
    EXPECT_EQ(State().ServiceType[3], 0);
    EXPECT_EQ(State().ServiceFounder[4][2], 0);
    EXPECT_EQ(State().ServiceFounder[4][5], 200);
    // The file as the operator had it is kept before the autosave replaces it.
    EXPECT_NE(world.boxes[0].text.find("zuzhra.dat.bad"), std::string::npos);
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), StateFileText(stored));
    EXPECT_EQ(Saved(), StateFileText(State()));
}

// issue: a second damaged start overwrote the first copy.
TEST_F(ConsoleTest, EveryDamagedStartKeepsACopyOfItsOwn) {
    WriteInputLists();
    world.files["zuzhra.dat.bad"] = "the first damaged game";
    world.files["zuzhra.dat.bad2"] = "the second";
    world.files["zuzhra.dat"] = "1\r\nthe third\r\n";
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(" zuzhra.dat.bad3."), std::string::npos)
        << world.boxes[0].text;
    EXPECT_EQ(world.files.at("zuzhra.dat.bad3"), "1\r\nthe third\r\n");
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), "the first damaged game");
    EXPECT_EQ(world.files.at("zuzhra.dat.bad2"), "the second");
    EXPECT_EQ(Saved(), StateFileText(State()));
}

class ClearedEntries : public ConsoleTest,
                       public ::testing::WithParamInterface<std::pair<int, std::string>> {};

// Czech counts one, two to four, and five or more each in a form of its own.
TEST_P(ClearedEntries, AreCountedInCzech) {
    const auto [count, sentence] = GetParam();
    WriteInputLists();
    GameState stored = GameBuilder();
    for (int t = 1; t <= count; ++t) stored.TreeOwner[t] = 27;
    world.files["zuzhra.dat"] = StateFileText(stored);
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(sentence), std::string::npos) << world.boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ClearedEntries,
    ::testing::Values(
        std::pair<int, std::string>{
            1, Cz(u8"V souboru zuzhra.dat byla 1 položka mimo povolený rozsah; byla vynulována.")},
        std::pair<int, std::string>{
            2, Cz(u8"V souboru zuzhra.dat byly 2 položky mimo povolený rozsah; byly vynulovány.")},
        std::pair<int, std::string>{
            4, Cz(u8"V souboru zuzhra.dat byly 4 položky mimo povolený rozsah; byly vynulovány.")},
        std::pair<int, std::string>{
            5, Cz(u8"V souboru zuzhra.dat bylo 5 položek mimo povolený rozsah; byly vynulovány.")},
        std::pair<int, std::string>{
            22,
            Cz(u8"V souboru zuzhra.dat bylo 22 položek mimo povolený rozsah; byly vynulovány.")}));

// The first `lines` lines of a new game's file, then `rest`.
std::string FirstLinesThen(int lines, const std::string& rest) {
    GameState state;
    ResetGame(state);
    const std::string text = StateFileText(state);
    size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end) + rest;
}

// A new game's file with the given lines (from 1) replaced, cut after line
// `lines` (its line end kept).
std::string NewGameFile(const std::map<int, std::string>& replaced, int lines = 2137) {
    GameState state;
    ResetGame(state);
    const std::string text = StateFileText(state);
    std::string file;
    size_t start = 0;
    for (int line = 1; line <= lines; ++line) {
        const size_t end = text.find("\r\n", start);
        const auto found = replaced.find(line);
        file +=
            (found != replaced.end() ? found->second : text.substr(start, end - start)) + "\r\n";
        start = end + 2;
    }
    return file;
}

TEST_F(ConsoleTest, DamagedStateFileSaysWhereItStopped) {
    WriteInputLists();
    world.files["zuzhra.dat"] = FirstLinesThen(400, "");
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text.substr(0, world.boxes[0].text.find('\n', 40)),
              Cz(u8"'' is not a valid integer value\nSoubor zuzhra.dat končí předčasně, "
                 u8"před řádkem 401: služba na stromu 145 (celá hra má 2137 řádků)."));
}

// Where the load stopped is told, and what was out of range is cleared, even
// when a name held a lone line feed and the file ended early.
TEST_F(ConsoleTest, NameWithALineFeedInADamagedFileIsLoadedInRange) {
    WriteInputLists();
    world.files["zuzhra.dat"] = NewGameFile({{3, "27"}, {608, "\xee\n"}}, 2136);
    Start();
    EXPECT_EQ(State().TreeOwner[2], 0);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find(Cz(u8"před řádkem 2137: podíl zakladatele 6 služby 100")),
              std::string::npos)
        << world.boxes[0].text;
}

TEST_F(ConsoleTest, DamagedFileWithoutItsCopyIsNeverReplaced) {
    WriteInputLists();
    world.files["zuzhra.dat"] = "1\r\nnot a number\r\n";
    world.folders.insert("zuzhra.dat.bad");  // the copy cannot be written
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find("zuzhra.dat.bad"), std::string::npos);
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "1"); });
    console->Close();
    EXPECT_EQ(Saved(), "1\r\nnot a number\r\n");
    // Once the copy can be written, it is made first and the game saved after it.
    world.folders.clear();
    console->Tick("30");
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), "1\r\nnot a number\r\n");
    EXPECT_EQ(Saved(), StateFileText(State()));
}

TEST_F(ConsoleTest, UnreadableStateFileIsNeverReplaced) {
    WriteInputLists();
    world.files["zuzhra.dat"] = "the operator's game";
    world.unreadable.insert("zuzhra.dat");
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find("zuzhra.dat"), std::string::npos);
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "1"); });
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(Saved(), "the operator's game");
}

// issue: a run that may not replace zuzhra.dat lost its work without a word.
enum class Unsaveable { DamagedWithoutCopy, Unreadable, Pipe };

class RunThatMayNotReplaceTheStateFile : public ConsoleTest,
                                         public ::testing::WithParamInterface<Unsaveable> {
  protected:
    // The operator's zuzhra.dat, made so that this run may not replace it.
    void StartOnTheOperatorsFile(bool besideWritable = true) {
        WriteInputLists();
        if (!besideWritable) world.failingWrites.insert("zuzhra.dat.new");
        world.files["zuzhra.dat"] = kOperators;
        switch (GetParam()) {
            case Unsaveable::DamagedWithoutCopy:
                world.folders.insert("zuzhra.dat.bad");
                break;
            case Unsaveable::Unreadable:
                world.unreadable.insert("zuzhra.dat");
                break;
            case Unsaveable::Pipe:
                world.files.erase("zuzhra.dat");
                world.special.insert("zuzhra.dat");
                break;
        }
        Start();
        ASSERT_EQ(world.boxes.size(), 1u);
        EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
        EXPECT_NE(world.boxes[0].text.find("zuzhra.dat"), std::string::npos);
        world.boxes.clear();
    }
    void ExpectOperatorsFileUntouched() {
        if (GetParam() == Unsaveable::Pipe)
            EXPECT_EQ(world.files.count("zuzhra.dat"), 0u);
        else
            EXPECT_EQ(Saved(), kOperators);
    }
    const std::string kOperators = "1\r\nnot a number\r\n";
};

TEST_P(RunThatMayNotReplaceTheStateFile, SavesItsWorkBesideItAndSaysSo) {
    StartOnTheOperatorsFile();
    const std::string beside = Cz(
        u8"ZuZ Velká hra - Ovládací panel — HRA SE NEUKLÁDÁ DO zuzhra.dat, ALE DO zuzhra.dat.new");
    EXPECT_EQ(display.caption, beside);
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "1"); });
    EXPECT_EQ(world.files.at("zuzhra.dat.new"), StateFileText(State()));
    console->ShowPlayersWindow();
    console->NextPeriod();
    EXPECT_EQ(world.files.at("zuzhra.dat.new"), StateFileText(State()));
    EXPECT_EQ(display.caption, beside);
    ExpectOperatorsFileUntouched();

    State().Money[7] = 7;  // a change no autosave has seen yet
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(world.files.at("zuzhra.dat.new"), StateFileText(State()));
    ExpectOperatorsFileUntouched();
    const std::vector<std::string> expected = {
        Cz(u8"Strom nakoupen.\nA koupil strom 1; A má 999; strom 1 má A"),
        Cz(u8"Hra tohoto běhu není uložena v zuzhra.dat (ten zůstal, jak "
           u8"byl), ale v zuzhra.dat.new.")};
    EXPECT_EQ(world.BoxTexts(), expected);
    EXPECT_TRUE(world.questions.empty());
}

// A game an earlier such run saved beside is the operator's too: this run's
// goes beside it under the next number.
TEST_P(RunThatMayNotReplaceTheStateFile, KeepsTheGameAnEarlierRunSavedBeside) {
    world.files["zuzhra.dat.new"] = "an earlier run's game";
    world.files["zuzhra.dat.new2"] = "and another";
    StartOnTheOperatorsFile();
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "1"); });
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel — HRA SE NEUKLÁDÁ DO "
                                  u8"zuzhra.dat, ALE DO zuzhra.dat.new3"));
    EXPECT_EQ(world.files.at("zuzhra.dat.new3"), StateFileText(State()));
    EXPECT_EQ(world.files.at("zuzhra.dat.new"), "an earlier run's game");
    EXPECT_EQ(world.files.at("zuzhra.dat.new2"), "and another");
}

// The record of the periods' money belongs to the operator's game too: this
// run's ends of periods are kept in memory, and the file stays as it was.
TEST_P(RunThatMayNotReplaceTheStateFile, LeavesTheOperatorsRecordOfThePeriods) {
    PeriodMoney operators{0, {}};
    operators.money.fill(1234);
    const std::string record = PeriodMoneyText({operators});
    world.files[kPeriodMoneyFileName] = record;
    StartOnTheOperatorsFile();
    const int first = State().Period;  // what a damaged file gave
    console->ShowPlayersWindow();
    console->NextPeriod();
    console->NextPeriod();
    EXPECT_EQ(world.files.at(kPeriodMoneyFileName), record);
    EXPECT_EQ(world.writes[kPeriodMoneyFileName], 0);
    const std::vector<PeriodMoney> periods = console->GameResults().periods;
    ASSERT_GE(periods.size(), 2u);
    EXPECT_EQ(periods.back().period, first + 1);
    EXPECT_EQ(periods.back().money, State().Money);
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(world.files.at(kPeriodMoneyFileName), record);
}

// With nothing writable at all, the close asks before the game is let go.
TEST_P(RunThatMayNotReplaceTheStateFile, CloseAsksWhenNothingCanBeWritten) {
    StartOnTheOperatorsFile(false);
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "1"); });
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel — HRU NELZE ULOŽIT DO "
                                  u8"zuzhra.dat ANI DO zuzhra.dat.new!"));
    world.answer = false;
    EXPECT_FALSE(console->Close());
    ASSERT_EQ(world.questions.size(), 1u);
    EXPECT_NE(world.questions[0].find("Cannot create file zuzhra.dat.new"), std::string::npos)
        << world.questions[0];
    EXPECT_NE(world.questions[0].find(Cz(u8"ztratit?")), std::string::npos);
    world.answer = true;
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(world.questions.size(), 2u);
    EXPECT_EQ(world.files.count("zuzhra.dat.new"), 0u);
    ExpectOperatorsFileUntouched();
}

const char* Name(Unsaveable why) {
    switch (why) {
        case Unsaveable::DamagedWithoutCopy:
            return "DamagedWithoutCopy";
        case Unsaveable::Unreadable:
            return "Unreadable";
        case Unsaveable::Pipe:
            return "Pipe";
    }
    return "?";
}
void PrintTo(Unsaveable why, std::ostream* out) {
    *out << Name(why);
}
std::string UnsaveableName(const ::testing::TestParamInfo<Unsaveable>& info) {
    return Name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Files, RunThatMayNotReplaceTheStateFile,
                         ::testing::Values(Unsaveable::DamagedWithoutCopy, Unsaveable::Unreadable,
                                           Unsaveable::Pipe),
                         UnsaveableName);

TEST_P(MissingInputList, SaysInTheCaptionThatThisRunSavesNothing) {
    const char* const missing = GetParam().first;
    WriteInputLists();
    world.files.erase(missing);
    Start();
    EXPECT_EQ(display.caption,
              Cz(u8"ZuZ Velká hra - Ovládací panel — TENTO BĚH NIC NEUKLÁDÁ (nelze načíst ") +
                  missing + ")");
    EXPECT_TRUE(console->Close());
    EXPECT_EQ(world.files.count("zuzhra.dat"), 0u);
    EXPECT_EQ(world.files.count("zuzhra.dat.new"), 0u);
}

// issue: a 1 MB line in zuzhra.dat gave a box 32,767 pixels tall, after seconds.
TEST_F(ConsoleTest, HugeLineOfTheStateFileIsShortenedInItsBox) {
    WriteInputLists();
    const std::string damaged = std::string(1 << 20, '7') + "x\r\n";
    world.files["zuzhra.dat"] = damaged;
    Start();
    ASSERT_EQ(world.boxes.size(), 1u);
    const std::string& text = world.boxes[0].text;
    EXPECT_EQ(
        text.rfind("'" + std::string(40, '7') + Cz(u8"…") + "' is not a valid integer value\n", 0),
        0u)
        << text.substr(0, 200);
    EXPECT_LT(text.size(), 1000u);
    EXPECT_EQ(world.files.at("zuzhra.dat.bad"), damaged);  // the copy is whole
}

struct BoxTextCase {
    const char* name;
    std::string text, shown;
};

void PrintTo(const BoxTextCase& c, std::ostream* out) {
    *out << c.name;
}

class FitForBoxTest : public ::testing::TestWithParam<BoxTextCase> {};

TEST_P(FitForBoxTest, CutsOnlyWhatNoBoxHolds) {
    EXPECT_EQ(FitForBox(GetParam().text), GetParam().shown);
}

const std::string kDots = Cz(u8"…");

INSTANTIATE_TEST_SUITE_P(
    Texts, FitForBoxTest,
    ::testing::Values(
        BoxTextCase{"ShortQuote", "'12a' is not a valid integer value",
                    "'12a' is not a valid integer value"},
        BoxTextCase{"LineEndsKept", "V\rA\r\nB\nC\n", "V\rA\r\nB\nC\n"},
        BoxTextCase{
            "LongQuote",
            "'" + std::string(41, 'a') + "b' is not a valid floating point value\nrest",
            "'" + std::string(40, 'a') + kDots + "' is not a valid floating point value\nrest"},
        BoxTextCase{"QuoteOfFortyFits",
                    "'" + std::string(40, 'a') + "' is not a valid integer value",
                    "'" + std::string(40, 'a') + "' is not a valid integer value"},
        BoxTextCase{"LongLine", "x\r\n" + std::string(500, 'y'),
                    "x\r\n" + std::string(200, 'y') + kDots},
        BoxTextCase{"ManyLines", std::string(40, '\n'), std::string(30, '\n') + kDots}),
    [](const ::testing::TestParamInfo<BoxTextCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- commands and their boxes

enum class Command { Buy, Sell, Send, Found, Protect, Cancel };

struct CommandCase {
    Command command;
    const char8_t* message;
    const char8_t* logLine;
    bool changedBeforeBox;
    int before, after;  // of the one member the command changes
};

Reply Carry(Command command, GameState& s) {
    switch (command) {
        case Command::Buy:
            return BuyTree(s, "C", "100");
        case Command::Sell:
            return SellTree(s, "A", "C", "1");
        case Command::Send:
            return SendMoney(s, "A", "C", "250");
        case Command::Found: {
            FoundingForm form;
            form.name = Cz(u8"Hledač");
            form.category = 2;
            form.multiplier = "2";
            form.rows[0] = {"A", "30", "1"};
            return FoundService(s, form);
        }
        case Command::Protect:
            return ProtectService(s, "Posta");
        case Command::Cancel:
            return CancelService(s, "Posta");
    }
    return {};
}

int Observed(const GameState& s, Command command) {
    switch (command) {
        case Command::Buy:
        case Command::Send:
            return s.Money[3];
        case Command::Sell:
            return s.TreeOwner[1];
        case Command::Found:
            return s.ServiceType[99];
        case Command::Protect:
            return s.ServiceState[100];
        case Command::Cancel:
            return s.ServiceType[100];
    }
    return 0;
}

void PrintTo(const CommandCase& c, std::ostream* out) {
    static const char* const kNames[] = {"Buy", "Sell", "Send", "Found", "Protect", "Cancel"};
    *out << kNames[static_cast<int>(c.command)];
}

class CommandBox : public ConsoleTest, public ::testing::WithParamInterface<CommandCase> {};

// The box, then the change that waits for it, then the log line; a timer pass
// inside the box sees the game as it stands.
TEST_P(CommandBox, ChangeAndLogComeInOrder) {
    const CommandCase& c = GetParam();
    StartGame();
    // A owns tree 1, B trees 2 and 3; "Posta" (slot 100, E-mail) runs on tree 3.
    Play(GameBuilder()
             .Trees('A', {1})
             .Trees('B', {2, 3})
             .Service(100, "Posta", 1, 1, {{'B', 100}}, {3}));
    console->ShowPlayersWindow();
    const std::vector<std::string> logBefore = display.log;
    ASSERT_EQ(Observed(State(), c.command), c.before);

    int seenInBox = -1;
    std::vector<std::string> logInBox, treesInBox;
    world.onBox = [&](const Box&) {
        seenInBox = Observed(State(), c.command);
        logInBox = display.log;
        console->Tick("30");  // a tick served while the box is open
        treesInBox = display.board->treeLines;
    };
    console->RunCommand([&](GameState& s) { return Carry(c.command, s); });

    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Message);
    EXPECT_EQ(world.boxes[0].text, Cz(c.message));
    EXPECT_EQ(seenInBox, c.changedBeforeBox ? c.after : c.before);
    EXPECT_EQ(logInBox, logBefore);  // the line waits for the box
    EXPECT_EQ(Observed(State(), c.command), c.after);
    ASSERT_EQ(display.log.size(), logBefore.size() + 1);
    EXPECT_EQ(display.log[0], Cz(c.logLine));
    // The pass inside the box still saw the service on tree 3, and the bought tree.
    if (c.command == Command::Cancel) {
        EXPECT_EQ(treesInBox.at(2), "B   3 M");
    }
    if (c.command == Command::Buy) {
        EXPECT_EQ(treesInBox.at(3), "C   4 ");
    }
    EXPECT_EQ(Saved(), StateFileText(State()));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandBox,
    ::testing::Values(
        // The box's last line says what was done, with the numbers as they are now.
        CommandCase{Command::Buy, u8"Strom nakoupen.\nC koupil strom 4; C má 900; strom 4 má C",
                    u8"C koupil strom 4", true, 1000, 900},
        CommandCase{Command::Sell, u8"Transakce provedena.\nA prodal C strom 1; strom 1 má C",
                    u8"A prodal C strom 1", true, 1, 3},
        CommandCase{Command::Send, u8"Transakce provedena\nA poslal C 250; A má 750, C 1\u00A0250",
                    u8"A poslal C 250", true, 1000, 1250},
        CommandCase{Command::Found,
                    u8"V pořádku! Služba byla založena a poplatky odečteny!\rPoužité stromy: 1\n"
                    u8"Hledač založen; Vyhledávač ×2, A 30 % (strom 1); poplatky: A 30; A má 970",
                    u8"Hledač založen", true, 0, 2},
        // The change waits for the box, and the box tells it already.
        CommandCase{Command::Protect, u8"Ochrana provedena.\nPosta ochráněn; Posta je chráněná",
                    u8"Posta ochráněn", false, 0, 1},
        CommandCase{Command::Cancel,
                    u8"Služba zrušena.\nPosta zrušen; Posta je zrušena, strom 3 je volný",
                    u8"Posta zrušen", false, 1, 0}));

TEST_F(ConsoleTest, RegistrationChangesTheTreeBeforeTheBox) {
    StartGame();
    int ownerInBox = -1;
    world.onBox = [&](const Box&) { ownerInBox = State().TreeOwner[3]; };
    console->RunCommand([](GameState& s) { return RegisterTree(s, "C", "10.0.0.3"); });
    EXPECT_EQ(world.BoxTexts(),
              std::vector<std::string>{Cz(u8"V pořádku. IP adresa byla zaregistrována\n"
                                          u8"C zaregistroval strom 3; strom 3 má C")});
    EXPECT_EQ(ownerInBox, 3);  // player C, already in the box
    EXPECT_EQ(display.log.at(0), "C zaregistroval strom 3");
}

// Notepad saves "UTF-8 with BOM" with three bytes before the first line; they
// must not cost the first address its player or the first period its yield.
TEST_F(ConsoleTest, ByteOrderMarkBeforeTheInputListsIsSkipped) {
    world.files["ipcka.txt"] = "\xEF\xBB\xBF" + kIpList;
    world.files["vynosy.txt"] = "\xEF\xBB\xBF" + kYields;
    Start();
    console->RunCommand([](GameState& s) { return RegisterTree(s, "C", "10.0.0.1"); });
    EXPECT_EQ(world.BoxTexts(),
              std::vector<std::string>{Cz(u8"V pořádku. IP adresa byla zaregistrována\n"
                                          u8"C zaregistroval strom 1; strom 1 má C")});
    EXPECT_EQ(State().TreeOwner[1], PlayerIndex('C'));
    EXPECT_EQ(GetYield(State().YieldTable, 0, 1), 1000);
    ASSERT_TRUE(display.chart);
    EXPECT_EQ(display.chart->at(0), "1000\t2000\t3000\t4000\t5000");
}

TEST_F(ConsoleTest, RejectionAndConversionErrorWriteNoLogLine) {
    StartGame();
    const GameState before = State();
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", ""); });
    console->RunCommand([](GameState& s) { return BuyTree(s, "A", "12a"); });
    ASSERT_EQ(world.boxes.size(), 2u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Message);
    EXPECT_EQ(world.boxes[0].text, Cz(u8"Špatný vstup!\nPole „Za kolik“ je prázdné."));
    EXPECT_EQ(world.boxes[1].kind, BoxKind::Error);
    EXPECT_EQ(world.boxes[1].text, "'12a' is not a valid integer value");
    EXPECT_EQ(testing::Difference(before, State()), "");
    EXPECT_TRUE(display.log.empty());
}

// issue: "😀😀" typed as a name was stored, and compared, as "??".
TEST_F(ConsoleTest, CharacterWithoutCodeIsRefusedBeforeAnythingChanges) {
    StartGame();
    PlayPosta();
    const GameState before = State();
    const std::vector<std::string> log = display.log;
    const std::string refusal =
        Cz(u8"Zadaný znak U+1F600 nemá kód ve Windows-1250, a tak ho hra nemůže uložit ani podle "
           u8"něj hledat. Zadejte text bez něj.");
    const FieldValue smiley("?", "U+1F600");
    const std::optional<int> wrong = console->RunCommand([](GameState& s) {
        FoundingForm form;
        form.name = FieldValue("??", "U+1F600");
        form.category = 2;
        form.multiplier = "1";
        form.rows[0] = {"A", "100", "1"};
        return FoundService(s, form);
    });
    EXPECT_EQ(wrong, static_cast<int>(FoundingField::Name));
    console->ArmHack(smiley);
    EXPECT_FALSE(console->StartCountdown(smiley));
    ASSERT_EQ(world.boxes.size(), 3u);
    for (const testing::Box& box : world.boxes) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_EQ(box.text, refusal);
    }
    EXPECT_EQ(testing::Difference(before, State()), "");
    EXPECT_EQ(display.log, log);
    // The next entry is the game master's as typed.
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    EXPECT_EQ(State().Money[2], 1005);
}

// ---------------------------------------------------------------- the period clock and the hack

TEST_F(ConsoleTest, NextPeriodPaysTheEndingPeriodOnce) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->NextPeriod();
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().Money[1], 2000);  // 1000 of period 0, paid once
    EXPECT_EQ(display.board->period, 1);
    EXPECT_TRUE(world.boxes.empty());
    console->Tick("30");
    EXPECT_EQ(State().Money[1], 2000);  // a display pass pays nothing
}

TEST_F(ConsoleTest, NextPeriodWrapsAfter255) {
    StartGame();
    State().Period = 255;
    console->NextPeriod();
    EXPECT_EQ(State().Period, 0);
}

TEST_F(ConsoleTest, StartVisualizationTwiceDuplicatesNothing) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    const std::vector<std::string> log = display.log;
    const GameState state = State();
    console->ShowPlayersWindow();
    EXPECT_TRUE(display.shown);
    EXPECT_EQ(display.log, log);
    EXPECT_EQ(testing::Difference(state, State()), "");  // nothing credited
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(ConsoleTest, NextPeriodWorksWithTheWindowHidden) {
    StartGame();
    PlayPosta();
    console->NextPeriod();
    EXPECT_FALSE(display.shown);
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().Money[1], 2000);
    EXPECT_EQ(display.board->period, 1);  // the banner moves on all the same
}

TEST_F(ConsoleTest, StartTwiceCountsFromTheSecondPress) {
    StartGame();
    console->StartCountdown("10");
    world.now += 3 * kMinute;
    console->StartCountdown("5");
    EXPECT_EQ(State().PeriodEnd, world.now + 5.0 * kMinute);
}

// A countdown of no time would end a period, paying it out, at every tick:
// refused when it is started, and it stops the rolling periods when the field
// holds it as a period ends.
class NotPositiveMinutes : public ConsoleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotPositiveMinutes, AreRefusedAtTheStart) {
    StartGame();
    console->ShowPlayersWindow();
    ASSERT_TRUE(console->StartCountdown("30"));
    const double running = State().PeriodEnd;
    EXPECT_FALSE(console->StartCountdown(GetParam()));
    EXPECT_EQ(world.BoxTexts(),
              std::vector<std::string>{Cz(u8"Odpočet musí trvat déle než 0 minut (zadáno: ") +
                                       GetParam() + Cz(u8"). Zadejte kladný počet minut.")});
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Message);
    EXPECT_EQ(State().PeriodEnd, running);  // the countdown that ran goes on
    for (int tick = 0; tick < 3; ++tick) console->Tick(GetParam());
    EXPECT_EQ(State().Period, 0);
    EXPECT_EQ(display.log, std::vector<std::string>{});
}

TEST_P(NotPositiveMinutes, StopTheRollingPeriodsWithOneBox) {
    StartGame();
    console->ShowPlayersWindow();
    ASSERT_TRUE(console->StartCountdown("1"));
    world.now += kMinute;
    for (int tick = 0; tick < 3; ++tick) {
        console->Tick(GetParam());
        world.RunLater();
        world.now += 1.0 / 86400.0;
    }
    EXPECT_EQ(State().Period, 1);  // the period that ran out, and no other
    EXPECT_EQ(State().PeriodEnd, 0.0);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text,
              Cz(u8"Období skončilo, ale další odpočet nezačal: musí trvat déle než 0 minut "
                 u8"(zadáno: ") +
                  GetParam() + Cz(u8"). Opravte minuty a stiskněte Spustit."));
}

INSTANTIATE_TEST_SUITE_P(Minutes, NotPositiveMinutes,
                         ::testing::Values("0", "-5", "0,0", "-0", "-0,5", "0e9"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_F(ConsoleTest, ShortestCountdownEndsAPeriodAtItsTick) {
    StartGame();
    console->ShowPlayersWindow();
    StartExpiredCountdown();
    console->Tick("0,01");
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().PeriodEnd, world.now + 0.01 * kMinute);
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(ConsoleTest, CountdownExpiredWhileHiddenEndsExactlyOnePeriod) {
    StartGame();
    console->StartCountdown("1");
    world.now += 90 * kMinute;
    console->Tick("1");
    EXPECT_EQ(State().Period, 0);  // hidden: no period ends
    console->ShowPlayersWindow();
    EXPECT_EQ(State().Period, 0);
    console->Tick("1");
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().PeriodEnd, world.now + 1.0 * kMinute);
    console->Tick("1");
    EXPECT_EQ(State().Period, 1);
}

TEST_F(ConsoleTest, NextPeriodStopsTheCountdown) {
    StartGame();
    console->ShowPlayersWindow();
    console->StartCountdown("30");
    console->NextPeriod();
    EXPECT_EQ(State().PeriodEnd, 0.0);
    world.now += 60 * kMinute;
    console->Tick("30");
    EXPECT_EQ(State().Period, 1);
}

TEST_F(ConsoleTest, BadMinutesAtAutomaticEndStopTheRolling) {
    StartGame();
    console->ShowPlayersWindow();
    StartExpiredCountdown();
    console->Tick(Cz(u8"pět"));
    world.RunLater();
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().PeriodEnd, 0.0);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(world.boxes[0].text, Cz(u8"'pět' is not a valid floating point value"));
    console->Tick(Cz(u8"pět"));
    EXPECT_EQ(State().Period, 1);
}

TEST_F(ConsoleTest, BadMinutesOnStartKeepTheCountdown) {
    StartGame();
    console->StartCountdown("30");
    console->ArmHack("30");
    const double periodEnd = State().PeriodEnd, hackTime = State().HackTime;
    console->StartCountdown("");
    console->ArmHack("1 5");
    EXPECT_EQ(world.BoxTexts(),
              (std::vector<std::string>{"'' is not a valid floating point value",
                                        "'1 5' is not a valid floating point value"}));
    EXPECT_EQ(State().PeriodEnd, periodEnd);
    EXPECT_EQ(State().HackTime, hackTime);
}

// Beyond a year the status line would show a number of twenty digits, and
// no game waits that long: such minutes are refused like a wrong entry.
TEST_F(ConsoleTest, MinutesBeyondAYearAreRefusedWithABox) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    world.boxes.clear();
    for (const char* minutes : {"527041", "1e308", "-1e308", "-527041"}) {
        EXPECT_FALSE(console->StartCountdown(minutes)) << minutes;
        console->ArmHack(minutes);
    }
    EXPECT_EQ(State().PeriodEnd, 0.0);
    EXPECT_EQ(State().HackTime, 0.0);
    ASSERT_EQ(world.boxes.size(), 8u);
    for (const Box& box : world.boxes) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_EQ(box.text.rfind(Cz(u8"Tolik minut hra neodpočítá (zadáno: ")), 0u) << box.text;
        EXPECT_NE(box.text.find("527040"), std::string::npos) << box.text;
    }
    ASSERT_TRUE(console->StartCountdown("527040"));
    console->ArmHack("527040");
    EXPECT_EQ(State().HackTime, world.now + 366.0);
    console->Tick("30");
    EXPECT_NE(display.board->status.find("527040"), std::string::npos) << display.board->status;
}

TEST_F(ConsoleTest, CommaIsADecimalSeparator) {
    StartGame();
    console->ArmHack("1,5");
    EXPECT_EQ(State().HackTime, world.now + 1.5 * kMinute);
}

TEST_F(ConsoleTest, HackAtTheFirstPassAtOrAfterItsMoment) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->ArmHack("1");
    world.now += 0.5 * kMinute;
    console->Tick("30");
    EXPECT_EQ(State().ServiceState[100], kStateNormal);
    EXPECT_NE(State().HackTime, 0.0);
    world.now = State().HackTime;
    console->Tick("30");
    EXPECT_EQ(State().ServiceState[100], kStateHacked);
    EXPECT_EQ(State().HackTime, 0.0);
    EXPECT_EQ(display.log.at(0), "Posta hacknuta!");
}

TEST_F(ConsoleTest, UnwritableTreeListStillEndsThePeriodOnce) {
    StartGame();
    PlayPosta();
    world.folders.insert("curtrees.txt");  // a folder in its place cannot be replaced
    console->NextPeriod();
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().PeriodEnd, 0.0);
    EXPECT_EQ(State().Money[1], 2000);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(world.boxes[0].text.find("curtrees.txt"), std::string::npos);
}

TEST_F(ConsoleTest, TimerErrorBoxesDoNotStack) {
    StartGame();
    console->ShowPlayersWindow();
    world.folders.insert("curtrees.txt");
    world.boxes.clear();
    int nestedTicks = 0;
    world.onBox = [&](const Box&) {
        // Ticks served inside the open box go on, but open no box of their own.
        for (; nestedTicks < 3; ++nestedTicks) console->Tick("30");
    };
    console->Tick("30");
    world.RunLater();
    EXPECT_EQ(nestedTicks, 3);
    EXPECT_EQ(world.boxes.size(), 1u);
    world.onBox = nullptr;
    // The box is closed: the next error shows again. (The tree list failing
    // at every tick is one error that lasts, told once: a new error is needed.)
    StartExpiredCountdown();
    console->Tick("abc");
    world.RunLater();
    EXPECT_EQ(world.boxes.size(), 2u);
}

// issue: a full disk with the players watching gave a box every second.
TEST_F(ConsoleTest, TreeListFailingAtEveryTickIsToldWhenItStartsAndEnds) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->RunCommand([](GameState& s) { return BuyTree(s, "B", "100"); });
    world.boxes.clear();
    world.diskSize = world.UsedBytes();
    for (int tick = 0; tick < 5; ++tick) {
        console->Tick("30");
        world.RunLater();
    }
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    EXPECT_NE(world.boxes[0].text.find("curtrees.txt"), std::string::npos) << world.boxes[0].text;
    EXPECT_TRUE(console->Folder().TreeListFailing());
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel — NELZE ZAPSAT curtrees.txt!"));

    world.diskSize.reset();
    console->Tick("30");
    world.RunLater();
    ASSERT_EQ(world.boxes.size(), 2u);
    EXPECT_EQ(world.boxes[1].kind, BoxKind::Message);
    EXPECT_EQ(world.boxes[1].text, Cz(u8"Soubor curtrees.txt se opět daří zapsat."));
    EXPECT_EQ(display.caption, Cz(u8"ZuZ Velká hra - Ovládací panel"));
    EXPECT_EQ(world.files.at("curtrees.txt"), TreeListFileText(*display.board));
    console->Tick("30");
    world.RunLater();
    EXPECT_EQ(world.boxes.size(), 2u);
}

struct HistoryFault {
    const char* what;
    std::function<void(MemoryPlatform&)> apply, mend;
};
void PrintTo(const HistoryFault& fault, std::ostream* out) {
    *out << fault.what;
}

class HistoryCopyFailing : public ConsoleTest, public ::testing::WithParamInterface<HistoryFault> {
  protected:
    std::vector<std::string> HistoryBoxes() const {
        std::vector<std::string> texts;
        for (const Box& box : world.boxes)
            if (box.text.find("historie") != std::string::npos) texts.push_back(box.text);
        return texts;
    }
    size_t Copies() const {
        size_t copies = 0;
        for (const auto& [name, bytes] : world.files) copies += name.rfind("historie/", 0) == 0;
        return copies;
    }
};

// The guide tells the game master to rely on the copies: one that cannot be
// written is told once, in a box and in the caption while it lasts, every end
// of a period tries again, and the first copy written after that is told too.
TEST_P(HistoryCopyFailing, IsToldOnceAndWhenItIsWrittenAgain) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    world.boxes.clear();
    GetParam().apply(world);
    const std::string warning = Cz(u8" — NELZE ZAPSAT historie/!");
    for (int period = 0; period < 3; ++period) {
        console->NextPeriod();
        world.RunLater();
        EXPECT_NE(display.caption.find(warning), std::string::npos) << display.caption;
    }
    EXPECT_EQ(State().Period, 3);  // the periods went on
    EXPECT_EQ(Copies(), 0u);
    ASSERT_EQ(HistoryBoxes().size(), 1u);
    EXPECT_NE(HistoryBoxes()[0].find(Cz(u8"Kopii hry do složky historie nelze zapsat")),
              std::string::npos)
        << HistoryBoxes()[0];
    const Box failed = *std::find_if(world.boxes.begin(), world.boxes.end(), [](const Box& b) {
        return b.text.find("historie") != std::string::npos;
    });
    EXPECT_EQ(failed.kind, BoxKind::Error);

    GetParam().mend(world);
    console->NextPeriod();
    world.RunLater();
    EXPECT_EQ(Copies(), 1u);
    ASSERT_EQ(HistoryBoxes().size(), 2u);
    // On a full disk the other files come back in the same box.
    EXPECT_EQ(HistoryBoxes()[1].rfind(Cz(u8"Kopie hry do složky historie se opět daří zapsat."), 0),
              0u)
        << HistoryBoxes()[1];
    EXPECT_EQ(display.caption.find(warning), std::string::npos) << display.caption;
    console->NextPeriod();
    world.RunLater();
    EXPECT_EQ(Copies(), 2u);
    EXPECT_EQ(HistoryBoxes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HistoryCopyFailing,
    ::testing::Values(
        HistoryFault{"a_file_named_historie",
                     [](MemoryPlatform& w) { w.files["historie"] = "not a folder"; },
                     [](MemoryPlatform& w) { w.files.erase("historie"); }},
        HistoryFault{"read_only_history_folder",
                     [](MemoryPlatform& w) { w.readOnlyFolders.insert("historie"); },
                     [](MemoryPlatform& w) { w.readOnlyFolders.clear(); }},
        // The game and the tree list fail beside it; each is told, none hides another.
        HistoryFault{"full_disk", [](MemoryPlatform& w) { w.diskSize = w.UsedBytes(); },
                     [](MemoryPlatform& w) { w.diskSize.reset(); }}),
    [](const ::testing::TestParamInfo<HistoryFault>& info) { return info.param.what; });

TEST_F(ConsoleTest, AFullDiskTellsTheHistoryAndTheTreeListInOneTick) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    StartExpiredCountdown();
    console->RunCommand([](GameState& s) { return BuyTree(s, "B", "100"); });  // a new tree list
    world.boxes.clear();
    world.diskSize = world.UsedBytes();
    console->Tick("30");
    world.RunLater();
    ASSERT_EQ(world.boxes.size(), 1u);  // one box, both in it
    EXPECT_NE(world.boxes[0].text.find("historie"), std::string::npos) << world.boxes[0].text;
    EXPECT_NE(world.boxes[0].text.find("curtrees.txt"), std::string::npos) << world.boxes[0].text;
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
}

// A tick that changes nothing writes nothing; the tree list is written when
// it changed or when its file has gone.
TEST_F(ConsoleTest, QuietTickWritesNothing) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    const std::map<std::string, int> writes = world.writes;
    for (int tick = 0; tick < 3; ++tick) console->Tick("30");
    EXPECT_EQ(world.writes, writes);
    world.files.erase("curtrees.txt");
    console->Tick("30");
    EXPECT_EQ(world.writes["curtrees.txt"], writes.at("curtrees.txt") + 1);
    EXPECT_EQ(world.files.at("curtrees.txt"), TreeListFileText(*display.board));
    world.files["curtrees.txt"] = "stale";
    console->RunCommand([](GameState& s) { return BuyTree(s, "B", "100"); });
    const int afterCommand = world.writes["curtrees.txt"];
    console->Tick("30");
    EXPECT_EQ(world.writes["curtrees.txt"], afterCommand + 1);
    EXPECT_EQ(world.files.at("curtrees.txt"), TreeListFileText(*display.board));
    EXPECT_NE(world.files.at("curtrees.txt").find("B   2"), std::string::npos);
}

// The timer's handler has returned before its box opens, and what is due goes
// on while the box waits or stands open: the hack, the tree list, the autosave.
TEST_F(ConsoleTest, TickBoxOpensAfterTheTickAndTheGameGoesOnBehindIt) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->ArmHack("0,1");
    StartExpiredCountdown();
    console->Tick("abc");
    EXPECT_TRUE(world.boxes.empty());
    ASSERT_EQ(world.later.size(), 1u);
    console->Tick("abc");  // nothing more waits: one box at a time
    EXPECT_EQ(world.later.size(), 1u);

    bool hackedAndSavedInBox = false;
    world.onBox = [&](const Box&) {
        world.now = State().HackTime;
        const int boards = display.boards;
        console->Tick("abc");
        hackedAndSavedInBox = State().ServiceState[100] == kStateHacked &&
                              Saved() == StateFileText(State()) && display.boards > boards;
        StartExpiredCountdown();
        console->Tick("abc");  // the same failure again while the box is open
    };
    world.RunLater();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, "'abc' is not a valid floating point value");
    EXPECT_TRUE(hackedAndSavedInBox);
    // Each end of a period is told in the log, after the hack that came with it.
    EXPECT_EQ(display.log.at(0), Cz(u8"Konec období 1"));
    EXPECT_NE(std::find(display.log.begin(), display.log.end(), "Posta hacknuta!"),
              display.log.end());
    EXPECT_TRUE(world.later.empty());
}

}  // namespace
}  // namespace zuzhra

namespace zuzhra {
namespace {

// ---------------------------------------------------------------- undo and the history folder

struct UndoCase {
    const char* what;
    std::function<void(Console&, MemoryPlatform&)> action;
    const char8_t* description;
    const char8_t* logLine = nullptr;  // the action's line in the log, when not its description
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.what;
}

class UndoAfter : public ConsoleTest, public ::testing::WithParamInterface<UndoCase> {};

// Every kind of action is taken back to the game before it, byte for byte in
// the state file, after a question that names it; the players see the
// action's own line struck through, and no line more.
TEST_P(UndoAfter, GivesTheGameBeforeIt) {
    StartGame();
    Play(GameBuilder()
             .Trees('A', {1})
             .Trees('B', {2, 3})
             .Service(100, "Posta", 1, 1, {{'B', 100}}, {3}));
    console->ShowPlayersWindow();
    console->ArmHack("1");
    const std::string before = StateFileText(State());
    GetParam().action(*console, world);
    ASSERT_TRUE(StateFileText(State()) != before) << "the action changed nothing";
    ASSERT_TRUE(console->CanUndo());
    EXPECT_EQ(console->UndoDescription(), Cz(GetParam().description));
    const std::vector<std::string> log = display.log;
    ASSERT_TRUE(display.StruckLines().empty());

    console->Undo();
    EXPECT_EQ(world.questions,
              std::vector<std::string>{Cz(u8"Vrátit zpět: ") + Cz(GetParam().description) + "?"});
    EXPECT_EQ(testing::FirstDifferentLine(before, StateFileText(State())), "");
    EXPECT_EQ(testing::FirstDifferentLine(before, Saved()), "");  // saved like any change
    EXPECT_EQ(display.log, log);
    const char8_t* line = GetParam().logLine ? GetParam().logLine : GetParam().description;
    EXPECT_EQ(display.StruckLines(), std::vector<std::string>{Cz(line)});
}

INSTANTIATE_TEST_SUITE_P(
    Actions, UndoAfter,
    ::testing::Values(
        UndoCase{"register",
                 [](Console& c, MemoryPlatform&) {
                     c.State().IpList.push_back("10.0.0.9");
                     c.RunCommand([](GameState& s) { return RegisterTree(s, "C", "10.0.0.9"); });
                 },
                 u8"C zaregistroval strom 9"},
        UndoCase{"buy",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) { return BuyTree(s, "C", "100"); });
                 },
                 u8"C koupil strom 4"},
        UndoCase{"sell",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) { return SellTree(s, "A", "C", "1"); });
                 },
                 u8"A prodal C strom 1"},
        UndoCase{"send",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) { return SendMoney(s, "B", "C", "200"); });
                 },
                 u8"B poslal C 200"},
        UndoCase{"found",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) {
                         FoundingForm form;
                         form.name = "Chat1";
                         form.category = 3;
                         form.multiplier = "1";
                         form.rows[0] = {"A", "50", "1"};
                         return FoundService(s, form);
                     });
                 },
                 u8"Chat1 založen"},
        UndoCase{"protect",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) { return ProtectService(s, "Posta"); });
                 },
                 u8"Posta ochráněn"},
        UndoCase{"cancel",
                 [](Console& c, MemoryPlatform&) {
                     c.RunCommand([](GameState& s) { return CancelService(s, "Posta"); });
                 },
                 u8"Posta zrušen"},
        UndoCase{"next period", [](Console& c, MemoryPlatform&) { c.NextPeriod(); },
                 u8"Konec období 0"},
        UndoCase{"period ended by the countdown",
                 [](Console& c, MemoryPlatform& w) {
                     c.StartCountdown("0,5");
                     w.now += 0.5 / 1440.0;
                     c.Tick("30");
                 },
                 u8"Konec období 0"},
        UndoCase{"hack",
                 [](Console& c, MemoryPlatform& w) {
                     w.now += 1.0 / 1440.0;
                     c.Tick("30");
                 },
                 u8"Hack: Posta", u8"Posta hacknuta!"}),
    [](const ::testing::TestParamInfo<UndoCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(ConsoleTest, UndoGoesBackAHundredActionsAndNoChangesNothing) {
    StartGame();
    const std::string start = StateFileText(State());
    for (int i = 0; i < 120; ++i)
        console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); });
    world.answer = false;
    console->Undo();
    EXPECT_EQ(State().Money[1], 1000 - 120);
    world.answer = true;
    for (int i = 0; i < 100; ++i) console->Undo();
    EXPECT_EQ(State().Money[1], 1000 - 20);
    EXPECT_EQ(State().Money[2], 1000 + 20);
    while (console->CanUndo()) console->Undo();
    EXPECT_EQ(testing::FirstDifferentLine(start, StateFileText(State())),
              "");  // the whole run, as far as it is kept
    const size_t questions = world.questions.size();
    console->Undo();  // nothing left: no question, no change
    EXPECT_EQ(world.questions.size(), questions);
}

TEST_F(ConsoleTest, EveryEndOfPeriodAndHackLeavesACopyInTheHistory) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    const std::string beforeEnd = StateFileText(State());
    console->NextPeriod();
    console->NextPeriod();  // the same second: a copy of its own, nothing overwritten
    console->ArmHack("0");
    console->Tick("30");
    std::vector<std::string> copies;
    for (const auto& [name, bytes] : world.files)
        if (name.rfind("historie/", 0) == 0) copies.push_back(name);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0], "historie/obdobi-000-2025-12-09-120000.dat");
    EXPECT_EQ(world.files.at(copies[0]), beforeEnd);
    EXPECT_EQ(copies[1], "historie/obdobi-001-2025-12-09-120000.dat");
    EXPECT_EQ(copies[2], "historie/obdobi-002-2025-12-09-120000.dat");
    EXPECT_EQ(State().ServiceState[100], kStateHacked);
}

// The clocks are not the game's state but what the game master set since:
// taking back a purchase must not stop the countdown or disarm the hack.
TEST_F(ConsoleTest, UndoKeepsTheRunningCountdownAndTheArmedHack) {
    StartGame();
    PlayPosta();
    console->RunCommand([](GameState& s) { return BuyTree(s, "B", "100"); });
    console->StartCountdown("10");
    console->ArmHack("20");
    const double periodEnd = State().PeriodEnd, hackTime = State().HackTime;
    ASSERT_NE(periodEnd, 0.0);
    ASSERT_NE(hackTime, 0.0);
    console->Undo();
    EXPECT_EQ(State().TreeOwner[4], 0);
    EXPECT_EQ(State().PeriodEnd, periodEnd);
    EXPECT_EQ(State().HackTime, hackTime);
}

// A hack due when a period ends strikes in the period's payout pass, and is
// part of that end: one copy in the history, one step to take back.
TEST_F(ConsoleTest, AHackDueAtTheEndOfAPeriodIsPartOfThatEnd) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->ArmHack("1");
    const std::string before = StateFileText(State());
    world.now += kMinute;
    console->NextPeriod();
    ASSERT_EQ(State().ServiceState[100], kStateHacked);
    size_t copies = 0;
    for (const auto& [name, bytes] : world.files) copies += name.rfind("historie/", 0) == 0;
    EXPECT_EQ(copies, 1u);
    EXPECT_EQ(console->UndoDescription(), Cz(u8"Konec období 0"));
    console->Undo();
    EXPECT_EQ(testing::FirstDifferentLine(before, StateFileText(State())), "");
    EXPECT_FALSE(console->CanUndo());
}

TEST(HistoryFileName, NamesThePeriodAndTheLocalMoment) {
    EXPECT_EQ(HistoryFileName(6, 46378.302256944446), "historie/obdobi-006-2026-12-22-071515.dat");
    EXPECT_EQ(HistoryFileName(255, 36526.0), "historie/obdobi-255-2000-01-01-000000.dat");
    // The calendar's turns: the first day, a leap day, a century that is no
    // leap year, and the last second of a day.
    EXPECT_EQ(HistoryFileName(0, 0.0), "historie/obdobi-000-1899-12-30-000000.dat");
    EXPECT_EQ(HistoryFileName(1, 45351.5), "historie/obdobi-001-2024-02-29-120000.dat");
    EXPECT_EQ(HistoryFileName(2, 73110.0), "historie/obdobi-002-2100-03-01-000000.dat");
    EXPECT_EQ(HistoryFileName(3, 45351.99999), "historie/obdobi-003-2024-02-29-235959.dat");
}

}  // namespace
}  // namespace zuzhra

namespace zuzhra {
namespace {

// ---------------------------------------------------------------- what survives a restart

class Restart : public ConsoleTest {
  protected:
    // The program stops (killed: nothing runs at close) and starts again.
    void Restarted() {
        console.reset();
        display = RecordingDisplay();
        world.boxes.clear();
        Start();
    }
};

TEST_F(Restart, KeepsTheLogTheCountdownTheHackAndTheWindow) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->StartCountdown("10");
    console->ArmHack("5");
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    const GameState played = State();
    const std::vector<std::string> log = display.log;
    ASSERT_EQ(log, std::vector<std::string>{"A poslal B 5"});
    Restarted();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(testing::Difference(played, State()), "");
    // The whole log as the players saw it, the window's first line included.
    EXPECT_EQ(display.log, (std::vector<std::string>{"A poslal B 5", Cz(u8"Hra spuštěna")}));
    EXPECT_TRUE(display.shown);
}

// Each take-back strikes its own action's line, however many lines came on
// top of it since, and adds none; the struck lines stay struck over a
// restart and as new lines push them down.
TEST_F(Restart, TakenBackLinesStayStruck) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    const auto send = [this](const char* amount) {
        console->RunCommand([amount](GameState& s) { return SendMoney(s, "A", "B", amount); });
    };
    send("5");
    send("7");
    console->StopCountdown();  // nothing runs: no step, no line
    console->StartCountdown("30");
    console->StopCountdown();
    ASSERT_EQ(display.log,
              (std::vector<std::string>{Cz(u8"Odpočet zastaven"), "A poslal B 7", "A poslal B 5"}));
    console->Undo();
    console->Undo();
    EXPECT_EQ(display.log,
              (std::vector<std::string>{Cz(u8"Odpočet zastaven"), "A poslal B 7", "A poslal B 5"}));
    EXPECT_EQ(display.StruckLines(),
              (std::vector<std::string>{Cz(u8"Odpočet zastaven"), "A poslal B 7"}));
    // A page in a browser is given the log as the players' window has it,
    // with the line the window starts with.
    EXPECT_EQ(console->Log(),
              (std::vector<std::string>{Cz(u8"Odpočet zastaven"), "A poslal B 7", "A poslal B 5",
                                        Cz(u8"Hra spuštěna")}));
    EXPECT_EQ(console->LogStruck(), (std::vector<bool>{true, true, false, false}));
    send("9");
    const std::vector<std::string> struck{Cz(u8"Odpočet zastaven"), "A poslal B 7"};
    EXPECT_EQ(display.StruckLines(), struck);
    Restarted();
    EXPECT_EQ(display.log,
              (std::vector<std::string>{"A poslal B 9", Cz(u8"Odpočet zastaven"), "A poslal B 7",
                                        "A poslal B 5", Cz(u8"Hra spuštěna")}));
    EXPECT_EQ(display.StruckLines(), struck);
    // A line of the new run on top, and the struck ones kept where they went.
    send("3");
    Restarted();
    EXPECT_EQ(display.log.size(), 6u);
    EXPECT_EQ(display.StruckLines(), struck);
    EXPECT_EQ(display.struck.at(2), true);
    EXPECT_EQ(display.struck.at(3), true);
    EXPECT_EQ(console->Log(), display.log);
    EXPECT_EQ(console->LogStruck(), display.struck);
    // The history does not outlive its run: nothing more to take back.
    EXPECT_FALSE(console->CanUndo());
}

// A hack due as a period ends strikes in the end's pass and is taken back
// with it: both lines are struck.
TEST_F(ConsoleTest, HackInAPeriodEndIsStruckWithIt) {
    StartGame();
    PlayPosta();
    console->ArmHack("0,5");
    world.now += 1.0 / 1440.0;
    console->NextPeriod();
    ASSERT_EQ(State().ServiceState[100], kStateHacked);
    ASSERT_EQ(display.log, (std::vector<std::string>{Cz(u8"Konec období 0"), "Posta hacknuta!"}));
    console->Undo();
    EXPECT_EQ(State().ServiceState[100], kStateNormal);
    EXPECT_EQ(display.log.size(), 2u);
    EXPECT_EQ(display.StruckLines(),
              (std::vector<std::string>{Cz(u8"Konec období 0"), "Posta hacknuta!"}));
    // The journal alone tells of the take-back.
    EXPECT_EQ(console->GameJournal().Rows().back().action, Cz(u8"Vráceno: Konec období 0"));
}

TEST_F(Restart, ACountdownAndAHackDueMeanwhileStrikeAtTheFirstTick) {
    StartGame();
    PlayPosta();
    console->ShowPlayersWindow();
    console->StartCountdown("1");
    console->ArmHack("0,5");
    Restarted();
    world.now += 2.0 / 1440.0;  // the program was down for two minutes
    EXPECT_EQ(State().Period, 0);
    console->Tick("1");
    EXPECT_EQ(State().Period, 1);
    EXPECT_EQ(State().ServiceState[100], kStateHacked);
    EXPECT_EQ(display.log.at(0), Cz(u8"Konec období 0"));
    EXPECT_EQ(display.log.at(1), "Posta hacknuta!");
}

TEST_F(Restart, ARecordOfAnotherGameIsNotApplied) {
    StartGame();
    console->StartCountdown("10");
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    world.files.erase("zuzhra.dat");  // the game master starts a new game
    Restarted();
    EXPECT_EQ(State().PeriodEnd, 0.0);
    EXPECT_EQ(display.log, std::vector<std::string>{});  // the window's own first line stays
    world.files["zuzhra.dat"] =
        StateFileText(GameBuilder().Money('A', 5));  // a game put back by hand
    Restarted();
    EXPECT_EQ(State().PeriodEnd, 0.0);
}

// Where the players put their window belongs to the folder, not to one game:
// a new game in the same folder opens it there too.
TEST_F(Restart, ThePlayersWindowOpensWhereItWas) {
    StartGame();
    console->ShowPlayersWindow();
    display.place = "1930 10 1300 1000 0";
    console->Tick("30");
    EXPECT_NE(world.files.at("zuzhra.run").find("1930 10 1300 1000 0\r\n"), std::string::npos);
    Restarted();
    EXPECT_EQ(display.place, "1930 10 1300 1000 0");
    EXPECT_TRUE(display.shown);
    world.files.erase("zuzhra.dat");
    Restarted();
    EXPECT_EQ(display.place, "1930 10 1300 1000 0");
    EXPECT_FALSE(display.shown);  // the window of another game stays closed
    world.files["zuzhra.dat"] = StateFileText(GameBuilder()).substr(0, 400);  // ends early
    Restarted();
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(display.place, "1930 10 1300 1000 0");
}

TEST_F(Restart, ADamagedRecordLosesOnlyTheLog) {
    StartGame();
    console->StartCountdown("10");
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    std::string& record = world.files.at("zuzhra.run");
    record.resize(record.size() - 5);
    Restarted();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(State().Money[2], 1005);
    EXPECT_EQ(State().PeriodEnd, 0.0);
}

struct RecordMoments {
    const char* what;
    double periodEnd, hackTime;  // from now, in days, or a value that is no moment
    bool applied;
};
void PrintTo(const RecordMoments& c, std::ostream* out) {
    *out << c.what;
}

class RecordWithMoments : public Restart, public ::testing::WithParamInterface<RecordMoments> {};

// A record sealed whole can still hold a moment no console wrote: one that is
// no number, or lies more than a year away, arms neither clock; the log and
// the window's place are the record's all the same.
TEST_P(RecordWithMoments, ArmsTheClocksOnlyWhenBothAreMoments) {
    StartGame();
    PlayPosta();
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    const auto moment = [this](double value) {
        return std::isfinite(value) && std::fabs(value) < 1000 ? world.now + value : value;
    };
    const RunRecord record{Fingerprint(Saved()),
                           moment(GetParam().periodEnd),
                           moment(GetParam().hackTime),
                           true,
                           "110 181 1040 804 1",
                           {"A poslal B 5", Cz(u8"Hra spuštěna")},
                           "",
                           "",
                           "30",
                           "30",
                           0.0,
                           "",
                           false,
                           true,
                           {}};
    world.files["zuzhra.run"] = RunFileText(record);
    Restarted();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(display.log, record.log);
    EXPECT_EQ(display.place, "110 181 1040 804 1");
    EXPECT_TRUE(display.shown);
    if (GetParam().applied) {
        EXPECT_EQ(State().PeriodEnd, record.periodEnd);
        EXPECT_EQ(State().HackTime, record.hackTime);
    } else {
        EXPECT_EQ(State().PeriodEnd, 0.0);
        EXPECT_EQ(State().HackTime, 0.0);
    }
    // The game goes on: a tick neither ends a period nor hacks, and the
    // record is written again with the clocks as they stand.
    console->Tick("30");
    if (!GetParam().applied) {
        EXPECT_EQ(State().Period, 0);
        EXPECT_EQ(State().ServiceState[100], kStateNormal);
        const std::optional<RunRecord> rewritten = ParseRunFile(world.files.at("zuzhra.run"));
        ASSERT_TRUE(rewritten);
        EXPECT_EQ(rewritten->periodEnd, 0.0);
        EXPECT_EQ(rewritten->hackTime, 0.0);
    }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Records, RecordWithMoments,
    ::testing::Values(RecordMoments{"countdown_and_hack_within_a_year", 365.0, 10.0, true},
                      RecordMoments{"hack_a_year_ago", 0.0, -365.0, true},
                      RecordMoments{"hack_nan", 0.0, kNan, false},
                      RecordMoments{"hack_infinite", 0.0, kInf, false},
                      RecordMoments{"hack_minus_infinite", 0.0, -kInf, false},
                      RecordMoments{"hack_1e308", 0.0, 1e308, false},
                      RecordMoments{"hack_367_days_away", 0.0, 367.0, false},
                      RecordMoments{"countdown_nan", kNan, 0.0, false},
                      RecordMoments{"countdown_367_days_ago", -367.0, 0.0, false},
                      RecordMoments{"countdown_infinite_beside_a_good_hack", kInf, 1.0, false}),
    [](const ::testing::TestParamInfo<RecordMoments>& info) { return info.param.what; });

// ---------------------------------------------------------------- stopping the clocks

struct StopCase {
    const char* what;
    std::function<void(Console&, const std::string&)> start;  // the clock that is stopped
    std::function<void(Console&, const std::string&)> other;  // the one that runs on
    void (Console::*stop)();
    double GameState::*clock;
    double GameState::*otherClock;
    const char8_t* line;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.what;
}

const auto countdown = [](Console& c, const std::string& minutes) { c.StartCountdown(minutes); };
const auto hack = [](Console& c, const std::string& minutes) { c.ArmHack(minutes); };

class StopClock : public Restart, public ::testing::WithParamInterface<StopCase> {
  protected:
    void Begin() {
        StartGame();
        PlayPosta();
        console->ShowPlayersWindow();
        GetParam().start(*console, "1");
        GetParam().other(*console, "30");
    }
    // Whether the stopped clock has struck: the period ended or Posta hacked.
    bool Struck() { return State().Period != 0 || State().ServiceState[100] == kStateHacked; }
};

// Stopped, the clock does not strike; taken back, it runs to the moment it
// had, so one that has passed meanwhile strikes at the next tick. The other
// clock is never touched, not even when it was started again in between.
TEST_P(StopClock, IsLoggedAndTakenBackToItsMoment) {
    const StopCase& c = GetParam();
    Begin();
    const double moment = State().*c.clock;
    ((*console).*c.stop)();
    EXPECT_EQ(State().*c.clock, 0.0);
    EXPECT_EQ(display.log.at(0), Cz(c.line));
    world.now += 2 * kMinute;
    console->Tick("1");
    EXPECT_FALSE(Struck());
    c.other(*console, "20");
    const double other = State().*c.otherClock;
    ASSERT_EQ(console->UndoDescription(), Cz(c.line));
    console->Undo();
    EXPECT_EQ(world.questions.back(), Cz(u8"Vrátit zpět: ") + Cz(c.line) + "?");
    EXPECT_EQ(display.log.at(0), Cz(c.line));
    EXPECT_EQ(display.StruckLines(), std::vector<std::string>{Cz(c.line)});
    EXPECT_EQ(State().*c.clock, moment);
    EXPECT_EQ(State().*c.otherClock, other);
    EXPECT_FALSE(console->CanUndo());
    console->Tick("1");
    EXPECT_TRUE(Struck());
    EXPECT_TRUE(world.boxes.empty());
}

TEST_P(StopClock, NothingRunningIsNothingToStop) {
    const StopCase& c = GetParam();
    Begin();
    ((*console).*c.stop)();
    const std::vector<std::string> log = display.log;
    const std::string record = world.files.at("zuzhra.run");
    ((*console).*c.stop)();
    EXPECT_EQ(display.log, log);
    EXPECT_EQ(world.files.at("zuzhra.run"), record);
    console->Undo();
    EXPECT_FALSE(console->CanUndo());  // one step, for the one stop
}

// The stop and its taking back are kept as the running clocks are.
TEST_P(StopClock, LastsOverARestart) {
    const StopCase& c = GetParam();
    Begin();
    const double moment = State().*c.clock, other = State().*c.otherClock;
    ((*console).*c.stop)();
    Restarted();
    EXPECT_EQ(State().*c.clock, 0.0);
    EXPECT_EQ(State().*c.otherClock, other);
    EXPECT_EQ(display.log.at(0), Cz(c.line));
    world.now += kMinute / 2;
    c.start(*console, "1");
    const double again = State().*c.clock;
    ((*console).*c.stop)();
    console->Undo();
    Restarted();
    EXPECT_NE(again, moment);
    EXPECT_EQ(State().*c.clock, again);
    // The second stop struck, the first not: it was never taken back.
    ASSERT_GE(display.log.size(), 2u);
    EXPECT_EQ(display.log.at(0), Cz(c.line));
    EXPECT_EQ(display.log.at(1), Cz(c.line));
    EXPECT_EQ(display.struck.at(0), true);
    EXPECT_EQ(display.struck.at(1), false);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, StopClock,
    ::testing::Values(StopCase{"countdown", countdown, hack, &Console::StopCountdown,
                               &GameState::PeriodEnd, &GameState::HackTime, u8"Odpočet zastaven"},
                      StopCase{"hack", hack, countdown, &Console::CallOffHack, &GameState::HackTime,
                               &GameState::PeriodEnd, u8"Hack zrušen"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.what); });

TEST(RunFile, ReadsBackWhatItWroteAndNothingCut) {
    const RunRecord record{
        0x0123456789abcdefull,
        46000.5 + 1.0 / 3,
        0.0,
        true,
        "110 181 1040 804 1",
        // A name may hold a lone line feed or a zero byte, and the log lines hold the names.
        {Cz(u8"Vráceno: B poslal C 200"), "A koupil strom 4", Cz(u8"Alfa\nBeta založen"),
         std::string("Nul\0a ochr\xe1n\xecn", 15), "", Cz(u8"Hra spuštěna")},
        "AdnQywADAAAAAAAAAAAAAAAA",
        // The journal's lines, whatever bytes a name put in them.
        Cz(u8"7;4.1.2027 08:49:00;0;akce;B poslal C 2;\"B 1 000 -> 998\r\n\";B;;;\r\n") +
            std::string("8;\0;\xff\r\n", 8),
        "2",
        Cz(u8"1,5 řádku"),
        2.0,
        Cz(u8"Tým K do banky\r\nZa 5 minut pauza"),
        true,
        false,
        {0, 2, 5}};
    const std::string text = RunFileText(record);
    EXPECT_EQ(ParseRunFile(text), record);
    for (size_t cut = 0; cut < text.size(); cut += 7)
        EXPECT_EQ(ParseRunFile(text.substr(0, cut)), std::nullopt) << cut;
    EXPECT_NE(Fingerprint("a"), Fingerprint("b"));
    // A save leaves the record of the game it writes ahead of the one before;
    // both are read back, and a cut in either spoils the whole file.
    RunRecord before = record;
    before.game = 0xfedcba9876543210ull;
    before.journalRows.clear();
    const std::string two = text + RunFileText(before);
    EXPECT_EQ(ParseRunRecords(two), (std::vector<RunRecord>{record, before}));
    EXPECT_EQ(ParseRunFile(two), record);
    for (size_t cut = text.size() + 1; cut < two.size(); cut += 7)
        EXPECT_EQ(ParseRunRecords(two.substr(0, cut)), std::vector<RunRecord>{}) << cut;
}

// A record of the version before, which had no journal rows, still restores
// its game's log, clocks and windows.
TEST(RunFile, ReadsARecordOfTheVersionBeforeWhole) {
    std::string text =
        "ZUZhra run 2\r\n0123456789abcdef\r\n46000.5\r\n0\r\n1\r\n110 181 1040 804 "
        "1\r\n1\r\nA koupil strom 4\r\n";
    char seal[24];
    std::snprintf(seal, sizeof seal, "%016llx\r\n",
                  static_cast<unsigned long long>(Fingerprint(text)));
    const RunRecord record{0x0123456789abcdefull,
                           46000.5,
                           0.0,
                           true,
                           "110 181 1040 804 1",
                           {"A koupil strom 4"},
                           "",
                           "",
                           "",
                           "",
                           0.0,
                           "",
                           false,
                           true,
                           {}};
    EXPECT_EQ(ParseRunFile(text + seal), record);
}

// A record an earlier version wrote, with the overview's place or without
// it, is still read: it only lacks the minute fields.
TEST(RunFile, ReadsARecordOfTheVersionBefore) {
    const auto sealed = [](const std::string& body) {
        char seal[24];
        std::snprintf(seal, sizeof seal, "%016llx\r\n",
                      static_cast<unsigned long long>(Fingerprint(body)));
        return body + seal;
    };
    const std::string log =
        "ZUZhra run 2\r\n0123456789abcdef\r\n46000.5\r\n0\r\n1\r\n"
        "110 181 1040 804 1\r\n1\r\nA koupil strom 4\r\n";
    const std::optional<RunRecord> withOverview = ParseRunFile(sealed(log + "overview\r\n"));
    ASSERT_TRUE(withOverview);
    EXPECT_EQ(withOverview->overviewPlace, "overview");
    EXPECT_EQ(withOverview->log, std::vector<std::string>{"A koupil strom 4"});
    EXPECT_EQ(withOverview->countdownMinutes, "");
    EXPECT_EQ(withOverview->periodMinutes, 0.0);
    const std::optional<RunRecord> without = ParseRunFile(sealed(log));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->overviewPlace, "");
    EXPECT_EQ(without->playersWindowPlace, "110 181 1040 804 1");
    EXPECT_EQ(ParseRunFile(sealed(log + "a\r\nb\r\n")), std::nullopt);
}

// The minute fields come back after a restart, crash or not, so the rolling
// countdown runs the next period as long as the game master set it; a period
// of another length is a row of the journal.
TEST_F(ConsoleTest, TheMinuteFieldsComeBackAndAnotherPeriodLengthIsJournaled) {
    StartGame();
    display.shown = true;
    display.minutes = {"2", "1,5"};
    ASSERT_TRUE(console->StartCountdown(FieldValue("2")));
    console->Tick("2");
    // Killed: the next run starts on what the world holds, its fields as new.
    console.reset();
    display = RecordingDisplay();
    Start();
    EXPECT_EQ(display.minutes, (MinuteFields{"2", "1,5"}));
    ASSERT_TRUE(display.shown);
    const auto lengthRows = [this] {
        int rows = 0;
        for (const JournalRow& row : console->GameJournal().Rows())
            rows += row.action.rfind(Cz(u8"Další období trvá"), 0) == 0;
        return rows;
    };
    world.now += 2.5 / 1440;
    console->Tick(display.minutes.countdown);
    EXPECT_EQ(State().Period, 1);
    EXPECT_NEAR(State().PeriodEnd, world.now + 2.0 / 1440, 1e-9);
    EXPECT_EQ(lengthRows(), 0) << "the same length as the period before";
    world.now += 2.5 / 1440;
    console->Tick("5");
    EXPECT_EQ(State().Period, 2);
    EXPECT_NEAR(State().PeriodEnd, world.now + 5.0 / 1440, 1e-9);
    EXPECT_EQ(lengthRows(), 1);
}

// A record sealed whole but holding what no console writes is not read.
TEST(RunFile, RefusesASealedRecordThatHoldsNonsense) {
    const RunRecord record{0x0123456789abcdefull,
                           46000.5,
                           0.0,
                           true,
                           "",
                           {"A koupil strom 4"},
                           "",
                           "4;a;b\r\n",
                           "30",
                           "30",
                           30.0,
                           "",
                           false,
                           true,
                           {}};
    const std::string text = RunFileText(record);
    const std::string body = text.substr(0, text.size() - 18);
    const auto resealed = [](std::string changed) {
        char seal[24];
        std::snprintf(seal, sizeof seal, "%016llx\r\n",
                      static_cast<unsigned long long>(Fingerprint(changed)));
        return changed + seal;
    };
    ASSERT_EQ(ParseRunFile(resealed(body)), record);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = body;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return resealed(changed.replace(at, from.size(), to));
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"shown flag 2", replaced("\r\n1\r\n\r\n1\r\n", "\r\n2\r\n\r\n1\r\n")},
        {"another header", replaced("ZUZhra run 3", "ZUZhra run 4")},
        {"rows not in hex", replaced("343b613b620d0a", "343b613b620d0")},
        {"rows in no hex digits", replaced("343b613b620d0a", "343b613b620dxa")},
        {"game not in hex", replaced("0123456789abcdef", "0123456789abcdeg")},
        {"a line more than counted", replaced("\r\n1\r\nA koupil", "\r\n0\r\nA koupil")},
        {"a moment that is no number", replaced("46000.5", "46000,5")},
        // The room's flags: a darkened window and the sound are on or off.
        {"blank flag 2", replaced("30\r\n\r\n0\r\n1\r\n", "30\r\n\r\n2\r\n1\r\n")},
        {"sound flag 2", replaced("30\r\n\r\n0\r\n1\r\n", "30\r\n\r\n0\r\n2\r\n")},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRunFile(c.text), std::nullopt) << c.what;
}

// The log's struck lines are one line of increasing indexes into the log; a
// record of this version written before lines were struck has no such line.
TEST(RunFile, StruckLinesAreIndexesOfTheLog) {
    RunRecord record{0x0123456789abcdefull,
                     46000.5,
                     0.0,
                     true,
                     "",
                     {"A", "B", "C"},
                     "",
                     "",
                     "30",
                     "30",
                     30.0,
                     "",
                     false,
                     true,
                     {}};
    const std::string empty = RunFileText(record);
    EXPECT_EQ(empty.substr(empty.size() - 23, 5), "1\r\n\r\n");
    const auto resealed = [](const std::string& changed) {
        char seal[24];
        std::snprintf(seal, sizeof seal, "%016llx\r\n",
                      static_cast<unsigned long long>(Fingerprint(changed)));
        return changed + seal;
    };
    // Without its empty line of struck lines, as this version wrote it before.
    EXPECT_EQ(ParseRunFile(resealed(empty.substr(0, empty.size() - 20))), record);
    const std::string withoutStruck = empty.substr(0, empty.size() - 20);
    const struct {
        const char* line;
        std::optional<std::vector<size_t>> struck;
    } cases[] = {
        {"0", std::vector<size_t>{0}},
        {"0 2", std::vector<size_t>{0, 2}},
        {"1 2", std::vector<size_t>{1, 2}},
        {"3", std::nullopt},     // beyond the log
        {"2 1", std::nullopt},   // not in order
        {"1 1", std::nullopt},   // twice
        {"0 ", std::nullopt},    // a space at the end
        {" 0", std::nullopt},    // ... or at the start
        {"0  1", std::nullopt},  // two between
        {"x", std::nullopt},     // no number
        {"-1", std::nullopt},    // no index
    };
    for (const auto& c : cases) {
        const std::optional<RunRecord> read =
            ParseRunFile(resealed(withoutStruck + c.line + "\r\n"));
        if (!c.struck) {
            EXPECT_EQ(read, std::nullopt) << c.line;
            continue;
        }
        record.struckLog = *c.struck;
        EXPECT_EQ(read, record) << c.line;
        EXPECT_EQ(ParseRunFile(RunFileText(record)), record) << c.line;
    }
}

// The box shows the command's own text as before, and the facts on the line
// under it; what RunCommand hands back is the field the game master has to
// correct, or nothing when no one field is wrong.
TEST_F(ConsoleTest, RunCommandHandsBackTheWrongField) {
    struct Case {
        const char* what;
        std::function<Reply(GameState&)> command;
        BoxKind box;
        std::u8string_view text;
        std::optional<int> field;
    };
    const auto index = [](auto field) { return std::optional<int>(static_cast<int>(field)); };
    FoundingForm badShare;
    badShare.name = "Hledac";
    badShare.category = 2;
    badShare.multiplier = "2";
    badShare.rows[0] = {"B", "3O", "0"};
    FoundingForm sameFounder = badShare;  // A alone, as "Posta" was founded
    sameFounder.rows[0] = {"A", "1", "0"};
    const Case cases[] = {
        {"rejection", [](GameState& s) { return SellTree(s, "A", "b", "1"); }, BoxKind::Message,
         u8"Špatný vstup!\nPole „Komu“ začíná znakem „b“, ne velkým písmenem A až Z.",
         index(SellField::Buyer)},
        {"rejection of a command that changes after the box",
         [](GameState& s) { return CancelService(s, "posta"); }, BoxKind::Message,
         u8"Služba nenalezena.\nŽádná služba se nejmenuje „posta“; podobně se jmenuje „Posta“.",
         index(ServiceNameField::Name)},
        {"conversion error", [](GameState& s) { return BuyTree(s, "A", "12a"); }, BoxKind::Error,
         u8"'12a' is not a valid integer value", index(BuyField::Price)},
        {"conversion error of founding", [&](GameState& s) { return FoundService(s, badShare); },
         BoxKind::Error, u8"'3O' is not a valid integer value", index(FoundingField::Row1Share)},
        {"rejection of no one field", [&](GameState& s) { return FoundService(s, sameFounder); },
         BoxKind::Message,
         u8"Tato kombinace lidí již má založenou službu!\nJe to služba „Posta“ (E-mail).",
         std::nullopt},
        {"success", [](GameState& s) { return SendMoney(s, "A", "B", "5"); }, BoxKind::Message,
         u8"Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005", std::nullopt},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayPosta();
        world.boxes.clear();
        EXPECT_EQ(console->RunCommand(c.command), c.field);
        ASSERT_EQ(world.boxes.size(), 1u);
        EXPECT_EQ(world.boxes[0].kind, c.box);
        EXPECT_EQ(world.boxes[0].text, Cz(c.text));
    }
}

}  // namespace
}  // namespace zuzhra
