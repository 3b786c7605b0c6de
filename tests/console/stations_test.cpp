// A second station: who may join, and its commands carried out by the console
// as the panel's are, with the boxes handed back and the journal naming it.

#include "console/stations.h"

#include <gtest/gtest.h>

#include <set>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "console/console_texts.h"
#include "console_fixture.h"
#include "czech_text.h"
#include "game_builder.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;

constexpr double kSecond = 1.0 / 86400;

// Random bits that the test can see coming: 0, 1, 2, ...
RandomSource Counting() {
    return [n = uint64_t{0}]() mutable { return n++ * 0x9E3779B97F4A7C15ull; };
}

bool Refused(const std::variant<StationDoor::Joined, StationDoor::Refused>& result) {
    return std::holds_alternative<StationDoor::Refused>(result);
}

// ---------------------------------------------------------------- the door

TEST(StationDoor, ACodeLetsOneStationInOnceWithinFiveMinutes) {
    StationDoor door(Counting());
    const double now = 46000.5;
    EXPECT_EQ(door.OpenCode(now), "");
    const std::string code = door.NewCode(now);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(door.OpenCode(now + 4 * 60 * kSecond), code);
    EXPECT_EQ(door.OpenCode(now + 5 * 60 * kSecond), "");

    const auto joined = door.Join(code, "10.0.0.7", now + kSecond);
    ASSERT_FALSE(Refused(joined));
    const auto& station = std::get<StationDoor::Joined>(joined);
    EXPECT_EQ(station.station, "Stanice 1");
    EXPECT_EQ(station.token.size(), 32u);
    EXPECT_EQ(door.StationOf(station.token), "Stanice 1");
    // The same code again: used up.
    EXPECT_TRUE(Refused(door.Join(code, "10.0.0.8", now + 2 * kSecond)));
    // A late code: no more good.
    const std::string late = door.NewCode(now);
    EXPECT_TRUE(Refused(door.Join(late, "10.0.0.8", now + 6 * 60 * kSecond)));
    // A second station gets a name and a token of its own.
    const std::string next = door.NewCode(now);
    const auto second = door.Join(next, "10.0.0.8", now + kSecond);
    ASSERT_FALSE(Refused(second));
    EXPECT_EQ(std::get<StationDoor::Joined>(second).station, "Stanice 2");
    EXPECT_NE(std::get<StationDoor::Joined>(second).token, station.token);
    EXPECT_EQ(door.Stations(), (std::vector<std::string>{"Stanice 1", "Stanice 2"}));

    door.Drop("Stanice 1");
    EXPECT_EQ(door.StationOf(station.token), std::nullopt);
    EXPECT_EQ(door.Stations(), std::vector<std::string>{"Stanice 2"});
    EXPECT_EQ(door.StationOf(""), std::nullopt);
    EXPECT_EQ(door.StationOf(station.token.substr(0, 31)), std::nullopt);
}

TEST(StationDoor, WrongCodesMakeTriesWaitAndAThousandNeverGetIn) {
    StationDoor door(Counting());
    double now = 46000.5;
    const std::string code = door.NewCode(now);
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < StationDoor::kFreeWrongCodes; ++i)
        EXPECT_TRUE(Refused(door.Join(wrong, "10.0.0.9", now)));
    // The sixth try, even with the right code, waits: it is not even compared.
    const auto waiting = door.Join(code, "10.0.0.9", now + kSecond);
    ASSERT_TRUE(Refused(waiting));
    EXPECT_NE(std::get<StationDoor::Refused>(waiting).reason.find(Cz(u8"10 sekund")),
              std::string::npos);
    // Another address is not held up by this one.
    EXPECT_FALSE(Refused(door.Join(code, "10.0.0.10", now + kSecond)));

    // A thousand wrong codes from many addresses void the code after twenty.
    const std::string next = door.NewCode(now);
    int wrongCounted = 0;
    for (int i = 0; i < 1000; ++i) {
        now += kSecond;
        std::string guess = std::to_string(100000 + i);
        if (guess == next) guess = "999999";
        if (Refused(door.Join(guess, "10.1." + std::to_string(i), now))) ++wrongCounted;
    }
    EXPECT_EQ(wrongCounted, 1000);
    EXPECT_EQ(door.OpenCode(now), "");
    EXPECT_TRUE(Refused(door.Join(next, "10.0.0.11", now)));
}

// ---------------------------------------------------------------- commands from a station

class StationCommandTest : public testing::ConsoleFixture {
  protected:
    StationCommandTest() {
        WriteInputLists();
        Start();
        Play(GameBuilder()
                 .Trees('A', {1, 2})
                 .Service(7, "Posta", 1, 1, {{'A', 100}}, {1})
                 .Money('C', 1800)
                 .Money('F', 900));
        world.boxes.clear();
    }
    StationAnswer Send(const std::string& id, std::string_view name, std::vector<FieldValue> fields,
                       const std::string& station = "Stanice 1") {
        const std::optional<PanelCommand> command = MakePanelCommand(name, std::move(fields));
        EXPECT_TRUE(command);
        return console->RunForStation(*command, {station, id});
    }
    const JournalRow& LastRow() const { return console->GameJournal().Rows().back(); }
};

TEST_F(StationCommandTest, BoxesGoToTheStationAndTheJournalNamesIt) {
    const StationAnswer sent = Send("s1:1", "poslani", {"C", "F", "200"});
    EXPECT_TRUE(world.boxes.empty());  // nothing opened on the console
    ASSERT_EQ(sent.boxes.size(), 1u);
    EXPECT_EQ(sent.boxes[0].kind, BoxKind::Message);
    EXPECT_NE(sent.boxes[0].text.find("C poslal F 200"), std::string::npos);
    EXPECT_EQ(State().Money[3], 1600);
    EXPECT_EQ(LastRow().station, "Stanice 1");
    EXPECT_EQ(LastRow().command, "s1:1");
    // Saved before the answer leaves, as before the panel's box.
    EXPECT_NE(world.files.at(kJournalFileName).find("Stanice 1;s1:1"), std::string::npos);

    // A refusal names its field, as on the panel, and is journaled as the station's.
    const StationAnswer refused = Send("s1:2", "poslani", {"C", "F", "12a"});
    EXPECT_EQ(refused.wrongField, static_cast<int>(SendField::Amount));
    ASSERT_EQ(refused.boxes.size(), 1u);
    EXPECT_EQ(refused.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(LastRow().kind, JournalRow::Kind::Refused);
    EXPECT_EQ(LastRow().action, Cz(u8"Poslání peněz"));
    EXPECT_EQ(LastRow().station, "Stanice 1");

    // The panel's own rows after it name no station.
    console->Run({PanelButton::Send, {"F", "C", "5"}});
    EXPECT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(LastRow().station, "");
    EXPECT_EQ(LastRow().command, "");
}

TEST_F(StationCommandTest, AChangeThatWaitsForItsBoxIsMadeAtOnceForAStation) {
    const StationAnswer answer = Send("s1:1", "ochrana", {"Posta"});
    ASSERT_EQ(answer.boxes.size(), 1u);
    EXPECT_EQ(State().ServiceState[7], 1);  // protected, with no box waited for
    EXPECT_FALSE(console->Busy());
    EXPECT_TRUE(console->CanUndo());
}

TEST_F(StationCommandTest, ARepeatedCommandChangesNothingAgainAndGetsTheFirstAnswer) {
    const StationAnswer first = Send("s1:1", "poslani", {"C", "F", "200"});
    const size_t rows = console->GameJournal().Rows().size();
    const StationAnswer again = Send("s1:1", "poslani", {"C", "F", "200"});
    EXPECT_EQ(again.boxes, first.boxes);
    EXPECT_EQ(State().Money[3], 1600);
    EXPECT_EQ(console->GameJournal().Rows().size(), rows);
    // Another station's command of the same fields is a command of its own.
    Send("s2:1", "poslani", {"C", "F", "200"}, "Stanice 2");
    EXPECT_EQ(State().Money[3], 1400);

    // After a restart the journal still knows the id.
    ASSERT_TRUE(console->Close());
    Start();
    const StationAnswer afterRestart = Send("s1:1", "poslani", {"C", "F", "200"});
    EXPECT_EQ(State().Money[3], 1400);
    ASSERT_EQ(afterRestart.boxes.size(), 1u);
    EXPECT_NE(afterRestart.boxes[0].text.find(Cz(u8"už konzole provedla")), std::string::npos);
}

// A command that was only refused did nothing: repeated after a restart it
// runs, rather than be said to have been carried out.
TEST_F(StationCommandTest, ARefusedCommandRepeatedAfterARestartRunsAgain) {
    const StationAnswer refused = Send("s1:1", "poslani", {"C", "F", "12a"});
    ASSERT_EQ(refused.boxes.size(), 1u);
    ASSERT_TRUE(console->Close());
    Start();
    const StationAnswer again = Send("s1:1", "poslani", {"C", "F", "12a"});
    ASSERT_EQ(again.boxes.size(), 1u);
    EXPECT_EQ(again.boxes[0].text, refused.boxes[0].text);
    EXPECT_EQ(again.boxes[0].text.find(Cz(u8"už konzole provedla")), std::string::npos);
}

TEST_F(StationCommandTest, TakeBackFromAStationNamesWhoMadeItAndTakesOnlyThatStep) {
    EXPECT_EQ(console->UndoOfferNow(), std::nullopt);
    Send("s1:1", "poslani", {"C", "F", "200"});
    const std::optional<UndoOffer> offer = console->UndoOfferNow();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->question, Cz(u8"Vrátit zpět: C poslal F 200 (zadala Stanice 1)?"));
    // The console's own Ctrl+Z names the station too.
    world.answer = false;
    console->Undo();
    ASSERT_EQ(world.questions.size(), 1u);
    EXPECT_EQ(world.questions[0], offer->question);

    // A change of the panel comes between the question and the yes.
    console->Run({PanelButton::Send, {"F", "C", "5"}});
    const StationAnswer overtaken = console->UndoForStation(offer->step, {"Stanice 1", "s1:2"});
    ASSERT_EQ(overtaken.boxes.size(), 1u);
    EXPECT_EQ(overtaken.boxes[0].text, std::string(texts::kUndoOvertaken));
    EXPECT_EQ(State().Money[3], 1605);

    const std::optional<UndoOffer> panels = console->UndoOfferNow();
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->question, Cz(u8"Vrátit zpět: F poslal C 5 (zadala konzole)?"));
    const StationAnswer undone = console->UndoForStation(panels->step, {"Stanice 1", "s1:3"});
    EXPECT_TRUE(undone.boxes.empty());
    EXPECT_EQ(State().Money[3], 1600);
    EXPECT_EQ(LastRow().kind, JournalRow::Kind::Undo);
    EXPECT_EQ(LastRow().station, "Stanice 1");
    // Repeated, the yes takes back nothing more.
    console->UndoForStation(panels->step, {"Stanice 1", "s1:3"});
    EXPECT_EQ(State().Money[3], 1600);
}

// Every button a station can press reads as many fields as the panel has for
// it; a name of no button, or fields too few or too many, make no command.
TEST(PanelCommand, StationMessagesMakeOnlyWholeCommands) {
    std::set<std::string_view> names;
    for (int b = 1; b <= 12; ++b) {
        const auto button = static_cast<PanelButton>(b);
        names.insert(WireName(button));
        EXPECT_EQ(ButtonNamed(WireName(button)), button);
        const size_t count = FieldCount(button);
        EXPECT_TRUE(MakePanelCommand(WireName(button), std::vector<FieldValue>(count)));
        EXPECT_FALSE(MakePanelCommand(WireName(button), std::vector<FieldValue>(count + 1)));
        if (count > 0) {
            EXPECT_FALSE(MakePanelCommand(WireName(button), std::vector<FieldValue>(count - 1)));
        }
    }
    EXPECT_EQ(names.size(), 12u);
    for (const char* name : {"", "Poslani", "poslani ", "x", "\xff"})
        EXPECT_FALSE(MakePanelCommand(name, {})) << name;
    EXPECT_EQ(FieldCount(PanelButton::Found), static_cast<size_t>(FoundingField::Count));
}

}  // namespace
}  // namespace zuzhra
