// The game folder's bookkeeping on an in-memory world: the names of the
// copies it keeps and of the leftovers it removes, and the history copies.

#include "console/game_folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/state_file.h"
#include "memory_world.h"

namespace zuzhra {
namespace {

using testing::MemoryPlatform;

// The three parts are what precedes the number, what separates it and what follows it. Copy 1 has
// neither number nor separator, so the first file keeps the plain name; copy 3 puts "-3" ahead of
// ".dat".
TEST(CopyNames, NumbersEveryCopyAfterTheFirstBeforeItsExtension) {
    const CopyNames bad{"zuzhra.dat.bad", "", ""};
    EXPECT_EQ(bad.Numbered(1), "zuzhra.dat.bad");
    EXPECT_EQ(bad.Numbered(2), "zuzhra.dat.bad2");
    EXPECT_EQ(bad.Numbered(12), "zuzhra.dat.bad12");
    const CopyNames history{"historie/obdobi-006", "-", ".dat"};
    EXPECT_EQ(history.Numbered(1), "historie/obdobi-006.dat");
    EXPECT_EQ(history.Numbered(3), "historie/obdobi-006-3.dat");

    // Names goes the other way and accepts a name only if Numbered could have made it. After the
    // separator there must be digits and then the whole extension. Without the separator, "0067"
    // is another number, not copy 7 of 006.
    EXPECT_TRUE(history.Names("historie/obdobi-006.dat"));
    EXPECT_TRUE(history.Names("historie/obdobi-006-17.dat"));
    EXPECT_FALSE(history.Names("historie/obdobi-006-.dat"));
    EXPECT_FALSE(history.Names("historie/obdobi-0067.dat"));
    EXPECT_FALSE(history.Names("historie/obdobi-006-x.dat"));
    EXPECT_FALSE(history.Names("historie/obdobi-006-2.da"));
}

struct LeftoverCase {
    const char* name;
    bool leftover;
};
// GoogleTest finds this by the argument's type and prints the name in a failure instead of the
// struct's bytes.
void PrintTo(const LeftoverCase& c, std::ostream* out) {
    *out << c.name;
}

class Leftover : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftover, IsATemporaryFileOfAFileTheConsoleWrites) {
    EXPECT_EQ(IsSaveLeftover(GetParam().name), GetParam().leftover);
}

// A leftover is a name the console writes, a dot and exactly six letters. Five letters, seven, or
// a digit among them make it someone else's file, which must stay. The lock's guards follow
// another rule: they end in ".rmlock", which may repeat.
INSTANTIATE_TEST_SUITE_P(
    Names, Leftover,
    ::testing::Values(
        LeftoverCase{"zuzhra.dat.AbCdEf", true}, LeftoverCase{"zuzhra.run.qwerty", true},
        LeftoverCase{"curtrees.txt.abcdef", true}, LeftoverCase{"zuzhra.dat.bad.abcdef", true},
        LeftoverCase{"zuzhra.dat.bad23.abcdef", true}, LeftoverCase{"zuzhra.dat.new4.abcdef", true},
        // the records' copies and what a close kept beside the game
        LeftoverCase{"denik.csv.bad.abcdef", true}, LeftoverCase{"denik.csv.bad3.abcdef", true},
        LeftoverCase{"obdobi.csv.bad2.qwerty", true},
        LeftoverCase{"denik-neulozeno.csv.abcdef", true},
        LeftoverCase{"obdobi-neulozeno.csv.abcdef", true}, LeftoverCase{"denik.csv.bad2", false},
        LeftoverCase{"denik-neulozeno.csv", false},
        LeftoverCase{"denik-neulozeno2.csv.abcdef", false},
        // what the game master keeps, or another program's
        LeftoverCase{"zuzhra.dat", false}, LeftoverCase{"zuzhra.dat.bad2", false},
        LeftoverCase{"zuzhra.dat.abcde", false}, LeftoverCase{"zuzhra.dat.abcdefg", false},
        LeftoverCase{"zuzhra.dat.abc1ef", false}, LeftoverCase{"zuzhra.dat2.abcdef", false},
        LeftoverCase{"backup.dat3.abcdef", false}, LeftoverCase{"zuzhra.dat.new-2.abcdef", false},
        LeftoverCase{"ipcka.txt.abcdef", false}, LeftoverCase{"xzuzhra.dat.abcdef", false},
        LeftoverCase{".abcdef", false},
        // the guards of a stale lock's removal
        LeftoverCase{"zuzhra.lock.rmlock", true}, LeftoverCase{"zuzhra.lock.rmlock.rmlock", true},
        LeftoverCase{"zuzhra.lock", false}, LeftoverCase{"zuzhra.lock.rmlockx", false}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) {
        // GoogleTest allows just letters, digits and underscores in a test's name and refuses
        // duplicates, so two cases that differ in punctuation alone would clash unless their
        // outcomes differ.
        std::string name;
        for (const char c : std::string(info.param.name))
            name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        ? c
                        : '_';
        return name + (info.param.leftover ? "_removed" : "_kept");
    });

class GameFolderTest : public ::testing::Test {
  protected:
    GameFolderTest() { ResetGame(state); }
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test. The names come in the order of the world's files, which the expected list relies on.
    std::vector<std::string> HistoryCopies() const {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : world.files)
            if (name.rfind("historie/", 0) == 0) names.push_back(name);
        return names;
    }

    // Members are built in the order declared, so the world must stand ahead of the folder that is
    // given it.
    MemoryPlatform world;
    GameFolder folder{world};
    GameState state;
};

TEST_F(GameFolderTest, HistoryCopiesOfOneSecondAreNumberedAndNoneIsOverwritten) {
    // Without this call the folder would keep no copy at all.
    folder.GameReset();
    // The fraction times 86400 is 26115 seconds, which is 7 hours, 15 minutes and 15 seconds.
    const double now = 46378.302256944446;  // 22 December 2026, 7:15:15
    state.Period = 6;
    // Each copy gets a different amount, so an overwritten one would show in its bytes.
    for (int money = 1; money <= 3; ++money) {
        state.Money[1] = money;
        folder.KeepHistoryCopy(state, now);
    }
    // The period is part of the name, so its first copy in the same second starts again without a
    // number.
    state.Period = 7;
    folder.KeepHistoryCopy(state, now);
    // In byte order '-' comes before '.', so the numbered copies stand ahead of the first.
    const std::vector<std::string> expected = {"historie/obdobi-006-2026-12-22-071515-2.dat",
                                               "historie/obdobi-006-2026-12-22-071515-3.dat",
                                               "historie/obdobi-006-2026-12-22-071515.dat",
                                               "historie/obdobi-007-2026-12-22-071515.dat"};
    // The state is set back to what each copy was made from, since the whole text is compared. The
    // amount doubles as the copy's number: 1 belongs to the plain name, 3 to "-3".
    state.Period = 6;
    ASSERT_EQ(HistoryCopies(), expected);
    for (int money = 1; money <= 3; ++money) {
        state.Money[1] = money;
        EXPECT_EQ(
            world.files.at(
                CopyNames{"historie/obdobi-006-2026-12-22-071515", "-", ".dat"}.Numbered(money)),
            StateFileText(state));
    }
}

TEST_F(GameFolderTest, NoHistoryCopyBeforeTheGameIsReset) {
    // The fixture has reset the state but not told the folder, and it is the folder's GameReset
    // that counts.
    folder.KeepHistoryCopy(state, 46378.5);
    EXPECT_TRUE(HistoryCopies().empty());
}

}  // namespace
}  // namespace zuzhra
