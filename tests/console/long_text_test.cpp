// Texts far longer than any game needs: a pasted million-character name, a
// run record whose log holds a 2 MB line or a hundred thousand lines. The
// game keeps every byte; the windows get what they can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console/console_texts.h"
#include "console/run_file.h"
#include "console/screen_text.h"
#include "game/state_file.h"
#include "game_builder.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

// Runs a Console against an in-memory platform and a recording display, then compares three
// things: the game state, the saved files and what the windows were given. The constructor only
// puts the input files in place, so each test must call Start before it touches console. Restart
// closes that console and starts another on the same world, so whatever appears afterwards came
// from the files. Names must come back byte for byte, while log lines are fitted to the screen and
// limited to kLogLinesKept.
class LongTextTest : public ::testing::Test {
  protected:
    LongTextTest() {
        world.files["ipcka.txt"] = "10.0.0.1\r\n10.0.0.2\r\n";
        world.files["vynosy.txt"] = "1000\t2000\t3000\t4000\t5000\r\n";
    }
    void Start() {
        console = std::make_unique<Console>(world, display);
        console->StartUp();
    }
    void Restart() {
        ASSERT_TRUE(console->Close());
        console.reset();
        // A fresh recorder drops the old log, so later checks on display.log see only what the new
        // console sent.
        display = RecordingDisplay();
        Start();
    }
    // Every line the windows were given fits a screen.
    void ExpectEveryShownLineFits() const {
        // A cut line is kScreenLineBytes of text plus the ellipsis, hence the allowance; tree
        // lines below get none.
        for (const std::string& line : display.log)
            EXPECT_LE(line.size(), kScreenLineBytes + texts::kEllipsis.size());
        // The board is dereferenced next, so a test must have shown the players' window before
        // calling this.
        ASSERT_TRUE(display.board);
        for (const std::vector<std::string>& list : display.board->lists)
            for (const std::string& line : list)
                EXPECT_LE(line.size(), kScreenLineBytes + texts::kEllipsis.size());
        for (const std::string& line : display.board->treeLines)
            EXPECT_LE(line.size(), kScreenLineBytes);
    }

    // Declared before console so that both outlive it: members are destroyed in reverse order, and
    // the console was built on these two.
    MemoryPlatform world;
    RecordingDisplay display;
    std::unique_ptr<Console> console;
};

TEST_F(LongTextTest, MillionCharacterNameIsKeptWholeAndShownCut) {
    Start();
    // Copied out first, because the next line replaces the whole state and the builder needs both
    // lists back.
    const LineList ipList = console->State().IpList, yields = console->State().YieldTable;
    console->State() = GameBuilder().Trees('A', {1, 2}).IpList(ipList).Yields(yields);
    const std::string name = "Obr" + std::string(1'000'000, 'x');
    FoundingForm form;
    form.name = name;
    form.category = 1;
    form.multiplier = "1";
    form.rows[0] = {"A", "100", "2"};
    console->RunCommand([&](GameState& s) { return FoundService(s, form); });
    console->ShowPlayersWindow();

    const int slot = FindService(console->State(), name);
    // Slot 0 means the name was not found.
    ASSERT_NE(slot, 0);
    EXPECT_EQ(console->State().ServiceName[slot], name);
    EXPECT_NE(world.files.at(kStateFileName).find(name), std::string::npos);
    ExpectEveryShownLineFits();
    const std::vector<std::string>& list = display.board->lists[1];
    // Only the start of the name is looked for, since the shown line is cut.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const std::string& line) {
        return line.find("Obrxxxx") != std::string::npos;
    }));
    EXPECT_NE(display.log.at(0).find("Obrxxxx"), std::string::npos);
    // The name survives a restart whole, and so does what the players saw.
    Restart();
    EXPECT_EQ(console->State().ServiceName[slot], name);
    EXPECT_NE(display.log.at(0).find("Obrxxxx"), std::string::npos);
}

TEST_F(LongTextTest, RunRecordWithAHugeLogGivesTheWindowItsNewestLinesFitted) {
    Start();
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    ASSERT_TRUE(console->Close());
    std::optional<RunRecord> record = ParseRunFile(world.files.at(kRunFileName));
    ASSERT_TRUE(record);
    record->log.clear();
    record->log.push_back(std::string(2 << 20, 'y'));
    // Counting from 1 makes each number equal its index: log[1] ends in 1, and the huge line stays
    // at index 0, the newest end.
    for (int i = 1; i < 100'000; ++i) record->log.push_back("B poslal C " + std::to_string(i));
    world.files[kRunFileName] = RunFileText(*record);

    console.reset();
    Start();
    ASSERT_EQ(display.log.size(), kLogLinesKept);
    EXPECT_EQ(display.log[0], FitForScreen(record->log[0]));
    EXPECT_EQ(display.log[1], "B poslal C 1");
    EXPECT_EQ(display.log.back(), "B poslal C " + std::to_string(kLogLinesKept - 1));
    // What the next save keeps is that same tail.
    console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "5"); });
    const std::optional<RunRecord> saved = ParseRunFile(world.files.at(kRunFileName));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->log.size(), kLogLinesKept);
    // The new payment takes index 0 and pushes the long line to 1, where it is saved already
    // fitted.
    EXPECT_EQ(saved->log[1], FitForScreen(record->log[0]));
    // The 2,097,152-byte line alone would break this limit if it were saved whole.
    EXPECT_LT(world.files.at(kRunFileName).size(), size_t{200'000});
}

TEST_F(LongTextTest, PlayersLogKeepsItsNewestLinesThroughAGame) {
    Start();
    for (size_t i = 0; i < kLogLinesKept + 40; ++i)
        console->RunCommand([](GameState& s) { return SendMoney(s, "A", "B", "1"); });
    const std::optional<RunRecord> saved = ParseRunFile(world.files.at(kRunFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->log.size(), kLogLinesKept);
    EXPECT_EQ(saved->log.front(), saved->log.back());  // the oldest went, the game's start too
    // Each payment adds 1 to the initial 1000, so payments whose log lines were dropped still
    // count.
    EXPECT_EQ(console->State().Money[2], 1000 + static_cast<int>(kLogLinesKept) + 40);
}

// Checks the boundary: exactly kScreenLineBytes passes unchanged, and one byte more loses that
// byte and gains the ellipsis.
TEST(FitForScreen, CutsOnlyWhatNoScreenShows) {
    EXPECT_EQ(FitForScreen(""), "");
    const std::string full(kScreenLineBytes, 'a');
    EXPECT_EQ(FitForScreen(full), full);
    EXPECT_EQ(FitForScreen(full + "b"), full + std::string(texts::kEllipsis));
}

}  // namespace
}  // namespace zuzhra
