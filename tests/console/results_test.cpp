// The results of a game played on an in-memory world: the money at each end
// of a period kept in the folder through take-backs and restarts, the results
// screen at the end of the yield table and from the menu, and the files that
// "Uložit výsledky" writes.

#include "board/results.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/game_folder.h"
#include "console/roster.h"
#include "game/cp1250.h"
#include "game/state_file.h"
#include "game_builder.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;
using testing::MemoryPlatform;
using testing::RecordingDisplay;

constexpr int A = 1, B = 2;

// Three periods: E-mail pays 1000, 1100, 1200; Chat 3000, 3100, 3200.
const std::string kYields =
    "1000\t2000\t3000\t4000\t5000\r\n1100\t2100\t3100\t4100\t5100\r\n1200\t2200\t3200\t4200\t5200\r"
    "\n";

class ResultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.files[kIpListFileName] = "10.0.0.1\r\n";
        world.files[kYieldFileName] = kYields;
        Start();
        // A takes all of E-mail; B and A share Chat 50/50.
        const LineList ipList = State().IpList, yields = State().YieldTable;
        State() = GameBuilder()
                      .Trees('A', {1})
                      .Trees('B', {2})
                      .Service(1, "Posta", 1, 1, {{'A', 100}}, {1})
                      .Service(2, "Kecy", 3, 1, {{'B', 50}, {'A', 50}}, {2});
        State().IpList = ipList;
        State().YieldTable = yields;
    }
    void Start() {
        display = std::make_unique<RecordingDisplay>();
        console = std::make_unique<Console>(world, *display);
        console->StartUp();
    }
    GameState& State() { return console->State(); }
    // A's and B's money at the ends of the periods, as the results chart them.
    static std::vector<std::vector<int32_t>> Chart(const Results& results) {
        std::vector<std::vector<int32_t>> chart;
        for (const PeriodMoney& row : results.periods)
            chart.push_back({row.period, row.money[A], row.money[B]});
        return chart;
    }

    MemoryPlatform world;
    std::unique_ptr<RecordingDisplay> display;
    std::unique_ptr<Console> console;
};

TEST_F(ResultsTest, EveryEndOfAPeriodKeepsTheMoneyItPaidAndTheLastShowsTheResults) {
    console->NextPeriod();
    State().Money[B] -= 300;  // spent between the periods: the next row shows it
    console->NextPeriod();
    EXPECT_FALSE(display->results) << "two of three periods paid";
    console->NextPeriod();

    const std::vector<std::vector<int32_t>> expected = {
        {0, 1000 + 1000 + 1500, 1000 + 1500},
        {1, 3500 + 1100 + 1550, 2500 - 300 + 1550},
        {2, 6150 + 1200 + 1600, 3750 + 1600},
    };
    ASSERT_TRUE(display->results) << "the last period of the yield table paid";
    EXPECT_EQ(display->resultsShown, 1);
    EXPECT_EQ(Chart(*display->results), expected);
    // Only the two who played: the 24 letters nobody played are no one's place.
    EXPECT_EQ(display->results->ranking, (std::vector<Results::Place>{{1, A, 8950}, {2, B, 5350}}));
    EXPECT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyFileName)), display->results->periods);

    // Played on past the table, the results screen does not come back by itself.
    console->ToggleResults();
    EXPECT_FALSE(display->results);
    console->NextPeriod();
    EXPECT_FALSE(display->results);
    EXPECT_EQ(Chart(console->GameResults()).size(), 4u);
}

TEST_F(ResultsTest, ATakenBackEndOfAPeriodTakesItsRowBackInTheFolderToo) {
    console->NextPeriod();
    console->NextPeriod();
    console->Undo();
    ASSERT_EQ(State().Period, 1);
    EXPECT_EQ(Chart(console->GameResults()), (std::vector<std::vector<int32_t>>{{0, 3500, 2500}}));
    EXPECT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyFileName)).size(), 1u);

    // Ended again with other money: its new row, not the old one.
    State().Money[A] = 10;
    console->NextPeriod();
    EXPECT_EQ(
        Chart(console->GameResults()),
        (std::vector<std::vector<int32_t>>{{0, 3500, 2500}, {1, 10 + 1100 + 1550, 2500 + 1550}}));
}

// A take-back reaches the results screen as it reaches the board: by the
// next pass, which hands it over once.
TEST_F(ResultsTest, ATakeBackReachesTheResultsScreenOnceByTheNextPass) {
    console->ToggleResults();
    console->NextPeriod();
    ASSERT_EQ(display->results->periods.size(), 1u);
    const int handedOver = display->resultsShown;
    console->Undo();
    console->Tick("5");
    EXPECT_EQ(display->resultsShown, handedOver + 1);
    EXPECT_TRUE(display->results->periods.empty());
    EXPECT_EQ(display->results->ranking, console->GameResults().ranking);
}

TEST_F(ResultsTest, TheRecordOutlivesARestartAndKeepsOnlyTheLoadedGamesPeriods) {
    console->NextPeriod();
    console->NextPeriod();
    const Results before = console->GameResults();
    ASSERT_TRUE(console->Close());
    Start();
    EXPECT_EQ(console->GameResults(), before);

    // An older game put back in the folder: the periods it has not ended are not its.
    ASSERT_TRUE(console->Close());
    GameState older = State();
    older.Period = 1;
    world.files[kStateFileName] = StateFileText(older);
    Start();
    EXPECT_EQ(Chart(console->GameResults()), (std::vector<std::vector<int32_t>>{{0, 3500, 2500}}));
}

TEST_F(ResultsTest, TheMenuShowsTheResultsWithThePlayersWindowAndGoesBackToTheGame) {
    ASSERT_FALSE(display->shown);
    console->ToggleResults();
    EXPECT_TRUE(display->shown) << "the results are for the players to see";
    ASSERT_TRUE(display->results);
    EXPECT_TRUE(display->results->periods.empty());
    // While it is shown, every pass brings it up to date.
    console->NextPeriod();
    ASSERT_TRUE(display->results);
    EXPECT_EQ(display->results->periods.size(), 1u);
    console->ToggleResults();
    EXPECT_FALSE(display->results);
}

// The overview, the results screen and the spreadsheet rank the same players
// the same way.
TEST_F(ResultsTest, TwoPlayersAreRankedOutOfTwoEverywhere) {
    State().Money[A] = 800;
    State().Money[B] = 1200;
    console->ToggleResults();
    ASSERT_TRUE(display->results);
    EXPECT_EQ(display->results->ranking, (std::vector<Results::Place>{{1, B, 1200}, {2, A, 800}}));
    const std::vector<PlayerRow> overview = PlayerRows(State());
    ASSERT_EQ(overview.size(), 2u);
    EXPECT_EQ(overview[0].player, A);
    EXPECT_EQ(overview[0].rank, 2);
    EXPECT_EQ(overview[1].rank, 1);
    console->SaveResults("png", "pdf", "hra");
    const std::string csv = world.files.at(kResultsCsvFileName);
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "1;B;1200\r\n2;A;800\r\n");
}

TEST_F(ResultsTest, SavingTheResultsWritesTheThreeFilesAndSaysWhere) {
    console->NextPeriod();
    console->SaveResults("png bytes", "%PDF-1.4", "C:\\hra");
    EXPECT_EQ(world.files.at(kResultsCsvFileName), ResultsCsvText(console->GameResults()));
    EXPECT_EQ(world.files.at(kResultsPngFileName), "png bytes");
    EXPECT_EQ(world.files.at(kResultsPdfFileName), "%PDF-1.4");
    ASSERT_FALSE(world.boxes.empty());
    EXPECT_EQ(world.boxes.back().kind, BoxKind::Message);
    for (const char* part :
         {"C:\\hra", kResultsCsvFileName, kResultsPngFileName, kResultsPdfFileName})
        EXPECT_NE(world.boxes.back().text.find(part), std::string::npos) << part;
}

TEST_F(ResultsTest, AResultsFileThatCannotBeWrittenIsToldAndTheGameGoesOn) {
    world.failingWrites.insert(kResultsPngFileName);
    console->SaveResults("png", "pdf", "hra");
    ASSERT_FALSE(world.boxes.empty());
    EXPECT_EQ(world.boxes.back().kind, BoxKind::Error);
    EXPECT_NE(world.boxes.back().text.find(kResultsPngFileName), std::string::npos);
    EXPECT_EQ(world.files.count(kResultsPdfFileName), 0u);
    console->NextPeriod();
    EXPECT_EQ(State().Period, 1);
}

// Whichever file of the three fails, and however, the set of an earlier save
// stays whole: a spreadsheet of new figures beside a picture of old ones
// would mislead.
struct ExportFault {
    const char* name;
    const char* file;
    void (*apply)(MemoryPlatform&, const char* file);  // file: the one that fails, if known
};
class ResultsExportFaultTest : public ResultsTest,
                               public ::testing::WithParamInterface<ExportFault> {};

TEST_P(ResultsExportFaultTest, NoFileOfTheSetIsReplacedAndTheBoxNamesTheFile) {
    const ExportFault& fault = GetParam();
    console->SaveResults("old png", "old pdf", "hra");
    const std::map<std::string, std::string> before = world.files;
    console->NextPeriod();
    world.boxes.clear();
    fault.apply(world, fault.file);
    console->SaveResults("new png, a good deal longer than the old one", "new pdf", "hra");
    for (const char* name : {kResultsCsvFileName, kResultsPngFileName, kResultsPdfFileName})
        EXPECT_EQ(world.files.at(name), before.at(name)) << name;
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].kind, BoxKind::Error);
    // A full disk stops at whichever file found no room.
    const bool named = fault.file ? world.boxes[0].text.find(fault.file) != std::string::npos
                                  : world.boxes[0].text.find("vysledky.") != std::string::npos;
    EXPECT_TRUE(named) << world.boxes[0].text;
    EXPECT_NE(world.boxes[0].text.find(u8"zůstaly, jak byly"_cp1250), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, ResultsExportFaultTest,
    ::testing::Values(
        ExportFault{"CsvFails", kResultsCsvFileName,
                    [](MemoryPlatform& w, const char* f) { w.failingWrites.insert(f); }},
        ExportFault{"PngFails", kResultsPngFileName,
                    [](MemoryPlatform& w, const char* f) { w.failingWrites.insert(f); }},
        ExportFault{"PdfReadOnly", kResultsPdfFileName,
                    [](MemoryPlatform& w, const char* f) { w.failingWrites.insert(f); }},
        ExportFault{"PdfIsAFolder", kResultsPdfFileName,
                    [](MemoryPlatform& w, const char* f) { w.folders.insert(f); }},
        ExportFault{"PdfIsAPipe", kResultsPdfFileName,
                    [](MemoryPlatform& w, const char* f) { w.special.insert(f); }},
        // Room for any one new file, not for all three beside the old ones.
        ExportFault{"DiskNearlyFull", nullptr,
                    [](MemoryPlatform& w, const char*) { w.diskSize = w.UsedBytes() + 60; }}),
    [](const ::testing::TestParamInfo<ExportFault>& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, ARecordThatCannotBeWrittenIsToldOnceAndNeverStopsThePeriod) {
    world.failingWrites.insert(kPeriodMoneyFileName);
    console->NextPeriod();
    console->NextPeriod();
    world.RunLater();
    EXPECT_EQ(State().Period, 2);
    int told = 0;
    for (const std::string& text : world.BoxTexts())
        told += text.find(kPeriodMoneyFileName) != std::string::npos;
    EXPECT_EQ(told, 1);
    // Still kept in memory for the results on the screen.
    EXPECT_EQ(console->GameResults().periods.size(), 2u);
    world.failingWrites.clear();
    console->NextPeriod();
    EXPECT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyFileName)).size(), 3u);
}

// ---------------------------------------------------------------- the record as it is found

// Named here: clang 14 crashes on such a text in the declaration of a local.
constexpr std::string_view kPeriodHeader = u8"Období"_cp1250;

// Three ended periods: A's money 1000, 2000, 3000; everybody else 7.
std::string RecordText(char separator, bool quoted, bool thousands) {
    std::string text(kPeriodHeader);
    for (int p = 1; p <= kPlayers; ++p) text += separator + std::string(1, PlayerLetter(p));
    text += "\r\n";
    const auto cell = [&](const std::string& number) {
        return quoted ? '"' + number + '"' : number;
    };
    for (int period = 0; period < 3; ++period) {
        text += cell(std::to_string(period));
        const std::string money =
            thousands ? std::to_string(period + 1) + " 000" : std::to_string((period + 1) * 1000);
        text += separator + cell(money);
        for (int p = 2; p <= kPlayers; ++p) text += separator + cell("7");
        text += "\r\n";
    }
    return text;
}

// The same, as UTF-16 with its mark.
std::string Utf16Of(const std::string& cp1250) {
    std::string bytes = "\xFF\xFE";
    for (const char c : cp1250) {
        const char16_t ch = Cp1250ToUnicode(static_cast<unsigned char>(c));
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

struct RecordCase {
    const char* name;
    std::function<void(MemoryPlatform&)> make;  // puts obdobi.csv
    size_t periods;                             // ended periods read
    const char* copy;                           // where the record as it was is kept, if it is
};
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordFound : public ::testing::TestWithParam<RecordCase> {
  protected:
    void Start() {
        display = std::make_unique<RecordingDisplay>();
        console = std::make_unique<Console>(world, *display);
        console->StartUp();
        world.RunLater();
    }
    std::set<std::string> Copies() const {
        std::set<std::string> copies;
        for (const auto& [name, bytes] : world.files)
            if (name.starts_with(kPeriodMoneyBadCopyFileName)) copies.insert(name);
        return copies;
    }

    MemoryPlatform world;
    std::unique_ptr<RecordingDisplay> display;
    std::unique_ptr<Console> console;
};

// However the record was saved again, what reads of it is kept; a record
// that does not read whole is kept as it was beside it and told once; and
// the next end of a period writes every period read and its own, never the
// new row alone.
TEST_P(RecordFound, WhatReadsIsKeptAndTheRestToldOnce) {
    const RecordCase& c = GetParam();
    world.files[kIpListFileName] = "10.0.0.1\r\n";
    world.files[kYieldFileName] = kYields;
    world.files[kStateFileName] = StateFileText(GameBuilder().Period(3).Money('A', 3000));
    c.make(world);
    const std::string original = world.files.at(kPeriodMoneyFileName);
    Start();
    std::vector<PeriodMoney> read = console->GameResults().periods;
    ASSERT_EQ(read.size(), c.periods);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].period, static_cast<int>(i));
        EXPECT_EQ(read[i].money[A], static_cast<int32_t>(i + 1) * 1000);
        EXPECT_EQ(read[i].money[B], 7);
    }
    if (c.copy) {
        ASSERT_EQ(world.boxes.size(), 1u);
        const std::string& told = world.boxes[0].text;
        EXPECT_NE(told.find(kPeriodMoneyFileName), std::string::npos) << told;
        EXPECT_NE(told.find(c.copy), std::string::npos) << told;
        EXPECT_EQ(told.find(u8"…"_cp1250), std::string::npos) << told;
        if (c.periods > 0) {
            EXPECT_NE(told.find(": " + std::to_string(c.periods)), std::string::npos) << told;
        }
        EXPECT_EQ(world.files.at(c.copy), original);
        EXPECT_EQ(Copies(), std::set<std::string>{c.copy});
        // Written again with what did read, so the next start has nothing to tell.
        EXPECT_EQ(world.files.at(kPeriodMoneyFileName), PeriodMoneyText(read));
    } else {
        EXPECT_TRUE(world.boxes.empty()) << world.boxes[0].text;
        EXPECT_TRUE(Copies().empty());
    }

    console->NextPeriod();
    world.RunLater();
    read.push_back({3, console->State().Money});
    EXPECT_EQ(world.files.at(kPeriodMoneyFileName), PeriodMoneyText(read));
    ASSERT_TRUE(console->Close());
    world.boxes.clear();
    Start();
    EXPECT_TRUE(world.boxes.empty()) << world.boxes[0].text;
    EXPECT_EQ(console->GameResults().periods, read);
    EXPECT_EQ(Copies().size(), c.copy ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordFound,
    ::testing::Values(RecordCase{"AsWritten",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] = RecordText(';', false, false);
                                 },
                                 3, nullptr},
                      RecordCase{"Utf16",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] =
                                         Utf16Of(RecordText('\t', false, false));
                                 },
                                 3, nullptr},
                      RecordCase{"Utf8WithMark",
                                 [](MemoryPlatform& w) {
                                     std::string text = RecordText(',', false, false);
                                     text.replace(0, 6,
                                                  "\xEF\xBB\xBF"
                                                  "Obdob\xC3\xAD");
                                     w.files[kPeriodMoneyFileName] = text;
                                 },
                                 3, nullptr},
                      RecordCase{"Commas",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] = RecordText(',', false, false);
                                 },
                                 3, nullptr},
                      RecordCase{"QuotedNumbers",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] = RecordText(';', true, false);
                                 },
                                 3, nullptr},
                      // "3 000" as a Czech spreadsheet shows it, in quotes among commas.
                      RecordCase{"ThousandsInQuotesAmongCommas",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] = RecordText(',', true, true);
                                 },
                                 3, nullptr},
                      RecordCase{"JunkLine",
                                 [](MemoryPlatform& w) {
                                     std::string text = RecordText(';', false, false);
                                     text.insert(text.find("\r\n1;") + 2, "junk;;;\r\n");
                                     w.files[kPeriodMoneyFileName] = text;
                                 },
                                 3, kPeriodMoneyBadCopyFileName},
                      RecordCase{"CutLastRow",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] =
                                         RecordText(';', false, false) + "3;1;2;3";
                                 },
                                 3, kPeriodMoneyBadCopyFileName},
                      RecordCase{"Junk",
                                 [](MemoryPlatform& w) {
                                     std::string bytes;
                                     for (int i = 0; i < 3000; ++i)
                                         bytes += static_cast<char>(i * 7919 % 251);
                                     w.files[kPeriodMoneyFileName] = bytes;
                                 },
                                 0, kPeriodMoneyBadCopyFileName},
                      // Too large or not to be read: the file itself goes aside.
                      RecordCase{"Unreadable",
                                 [](MemoryPlatform& w) {
                                     w.files[kPeriodMoneyFileName] = RecordText(';', false, false);
                                     w.unreadable.insert(kPeriodMoneyFileName);
                                 },
                                 0, kPeriodMoneyBadCopyFileName}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// A damaged record whose copy cannot be written is never written over: the
// end of a period tells it and leaves the file as it was.
TEST_F(ResultsTest, DamagedRecordIsNotReplacedBeforeItsCopyIsKept) {
    const std::string damaged = PeriodMoneyText({}) + "junk\r\n";
    world.files[kPeriodMoneyFileName] = damaged;
    world.failingWrites.insert(kPeriodMoneyBadCopyFileName);
    Start();
    world.RunLater();
    ASSERT_FALSE(world.boxes.empty());
    EXPECT_NE(world.boxes.back().text.find(kPeriodMoneyBadCopyFileName), std::string::npos);
    console->NextPeriod();
    world.RunLater();
    EXPECT_EQ(world.files.at(kPeriodMoneyFileName), damaged);
    world.failingWrites.clear();
    console->NextPeriod();
    EXPECT_EQ(world.files.at(kPeriodMoneyBadCopyFileName), damaged);
    EXPECT_EQ(ParsePeriodMoney(world.files.at(kPeriodMoneyFileName)).size(), 2u);
}

}  // namespace
}  // namespace zuzhra
