// What the room sees and hears of the game: a period's end and the hack told
// on the players' window and by a signal (unless the game master turned the
// sound off), the game master's message and the darkened projector, each
// kept with the game across a restart, the first two in the journal and in
// the panel's caption.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console_fixture.h"
#include "czech_text.h"
#include "game/cp1250.h"
#include "game_builder.h"

namespace zuzhra {
namespace {

using testing::GameBuilder;
using testing::RecordingDisplay;

class RoomTest : public testing::ConsoleFixture {
  protected:
    void SetUp() override {
        WriteInputLists();
        Start();
        display.shown = true;
    }
    // Killed and started again on what the world holds, the windows as new.
    void Restart() {
        console.reset();
        display = RecordingDisplay();
        Start();
    }
    bool Journaled(const std::string& action) const {
        for (const JournalRow& row : console->GameJournal().Rows())
            if (row.action == action) return true;
        return false;
    }
};

TEST_F(RoomTest, APeriodsEndIsToldSeenAndHeard) {
    ASSERT_TRUE(console->StartCountdown(FieldValue("1")));
    world.now = State().PeriodEnd;
    console->Tick("1");
    ASSERT_EQ(State().Period, 1);
    EXPECT_EQ(display.log.at(0), Cz(u8"Konec období 0"));
    EXPECT_EQ(display.notices, std::vector<std::string>{Cz(u8"KONEC OBDOBÍ 0")});
    EXPECT_EQ(display.played, std::vector<Signal>{Signal::PeriodEnd});
    // By hand as well.
    console->NextPeriod();
    EXPECT_EQ(display.notices.back(), Cz(u8"KONEC OBDOBÍ 1"));
    EXPECT_EQ(display.played.size(), 2u);
}

TEST_F(RoomTest, TheHackHasASignalOfItsOwnAndMuteSilencesBothAcrossARestart) {
    Play(GameBuilder().Trees('A', {1}).Service(100, "Posta", 1, 1, {{'A', 100}}, {1}));
    console->ArmHack(FieldValue("1"));
    world.now = State().HackTime;
    console->Tick("30");
    ASSERT_EQ(State().ServiceState[100], kStateHacked);
    EXPECT_EQ(display.notices, std::vector<std::string>{"HACK!"});
    EXPECT_EQ(display.played, std::vector<Signal>{Signal::Hack});

    console->ToggleSound();
    EXPECT_FALSE(console->SoundOn());
    Restart();
    EXPECT_FALSE(console->SoundOn()) << "kept with the game";
    console->NextPeriod();
    EXPECT_EQ(display.notices, std::vector<std::string>{Cz(u8"KONEC OBDOBÍ 0")})
        << "seen even without sound";
    EXPECT_TRUE(display.played.empty());
    console->ToggleSound();
    console->NextPeriod();
    EXPECT_EQ(display.played, std::vector<Signal>{Signal::PeriodEnd});
}

TEST_F(RoomTest, TheMessageIsShownUntilHiddenAndComesBackAfterARestart) {
    const std::string text = Cz(u8"Tým K do banky\r\nZa 5 minut pauza");
    console->ShowMessage(text);
    EXPECT_EQ(display.message, text);
    EXPECT_NE(display.caption.find(Cz(u8"ZPRÁVA NA PROJEKTORU")), std::string::npos);
    EXPECT_TRUE(Journaled(Cz(u8"Zpráva pro hráče: ") + text));
    Restart();
    EXPECT_EQ(display.message, text);
    EXPECT_EQ(console->Message(), text);
    console->HideMessage();
    EXPECT_EQ(display.message, "");
    EXPECT_EQ(display.caption.find(Cz(u8"ZPRÁVA")), std::string::npos);
    EXPECT_TRUE(Journaled(Cz(u8"Zpráva skryta")));
    Restart();
    EXPECT_EQ(display.message, "");
}

TEST_F(RoomTest, TheDarkenedProjectorIsToldInTheCaptionAndKeptAcrossARestart) {
    console->ToggleBlank();
    EXPECT_TRUE(display.blank);
    EXPECT_NE(display.caption.find(Cz(u8"PROJEKTOR ZATEMNĚN")), std::string::npos);
    EXPECT_TRUE(Journaled(Cz(u8"Projektor zatemněn")));
    Restart();
    EXPECT_TRUE(display.blank);
    EXPECT_TRUE(console->Blanked());
    console->ToggleBlank();
    EXPECT_FALSE(display.blank);
    EXPECT_EQ(display.caption.find(Cz(u8"ZATEMNĚN")), std::string::npos);
    EXPECT_TRUE(Journaled(Cz(u8"Projektor opět ukazuje hru")));
    // Neither is a change of the game: nothing to take back.
    EXPECT_FALSE(console->CanUndo());
}

}  // namespace
}  // namespace zuzhra
