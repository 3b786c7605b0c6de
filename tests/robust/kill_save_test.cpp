// The control panel saves the game after every command and every timer tick,
// so the program can be killed at any moment of a save. Whatever that moment,
// the state file must hold one whole game: the one before the save or the one
// being saved, never a cut or an empty file, and whatever a killed save leaves
// behind must not stop the next run from saving.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "game/game_state.h"
#include "game/state_file.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 400;
constexpr auto kTimeLimit = std::chrono::seconds(120);
// The killer waits a random 0..5 ms, long enough to land anywhere in a save
// of the large game and in the gap between two saves.
constexpr int kMaxDelayMicroseconds = 5000;

// Markers the writer sends down its pipe, so the killer knows where it struck.
constexpr char kSaveBegins = 'b';
constexpr char kSaveDone = 'c';

// An ordinary game in progress: a few kilobytes, as every autosave writes it.
GameState SmallGame() {
    GameState state;
    ResetGame(state);
    for (int t = 1; t <= kTrees; ++t) state.TreeOwner[t] = static_cast<uint8_t>(t % 27);
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] = 1000 - 97 * p;
    state.ServiceName[100] = "Posta";
    state.ServiceType[100] = 1;
    state.ServiceMultiplier[100] = 3;
    state.ServiceFounder[100][1] = 1;
    state.ServiceShare[100][1] = 100;
    for (int t = 1; t <= 5; ++t) state.TreeService[t] = 100;
    state.Period = 7;
    return state;
}

// A game whose names make its file about 2 MB, so that a save takes long
// enough for many kills to land inside it.
GameState LargeGame() {
    GameState state = SmallGame();
    for (int s = 1; s <= kSlots; ++s)
        state.ServiceName[s] = std::string(20000, static_cast<char>('a' + s % 26));
    state.Period = 8;
    return state;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Which of the two games the file holds: 'A', 'B', or '?' for anything else.
char Holds(const fs::path& path, const std::string& a, const std::string& b) {
    if (!fs::exists(path)) return '-';
    const std::string text = ReadFile(path);
    if (text == a) return 'A';
    if (text == b) return 'B';
    return '?';
}

// The child's whole life: save the two games in turn until it is killed. A save
// that throws ends it with a code of its own, which the parent reports.
[[noreturn]] void SaveForever(int pipeOut, const QString& file, const std::string& first,
                              const std::string& second) {
    try {
        for (;;) {
            for (const std::string* text : {&first, &second}) {
                if (write(pipeOut, &kSaveBegins, 1) != 1) _exit(3);
                WriteFileAtomically(file, *text);
                if (write(pipeOut, &kSaveDone, 1) != 1) _exit(3);
            }
        }
    } catch (...) {
        _exit(2);
    }
}

struct Round {
    bool firstSaveDone = false;
    char lastMarker = 0;
};

// Reads markers until the writer's first save is complete (or the pipe ends).
void WaitForFirstSave(int pipeIn, Round& round) {
    char marker = 0;
    while (!round.firstSaveDone && read(pipeIn, &marker, 1) == 1) {
        round.lastMarker = marker;
        if (marker == kSaveDone) round.firstSaveDone = true;
    }
}

void DrainMarkers(int pipeIn, Round& round) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeIn, buffer, sizeof buffer)) > 0) round.lastMarker = buffer[n - 1];
}

class KillSaveTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zuzhra_kill_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Removes everything but the state file; returns how many entries it was.
    int RemoveLeftovers(const fs::path& keep) {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            if (entry.path() == keep) continue;
            fs::remove_all(entry.path());
            ++count;
        }
        return count;
    }

    fs::path dir_;
};

TEST_F(KillSaveTest, StateFileIsAlwaysOneWholeGame) {
    const std::string a = StateFileText(SmallGame());
    const std::string b = StateFileText(LargeGame());
    ASSERT_NE(a, b);
    const fs::path path = dir_ / "zuzhra.dat";
    const QString file = QString::fromStdString(path.string());
    WriteFileAtomically(file, a);  // the game the first killed save must not lose

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int kills = 0;
    int midSave = 0;
    int leftovers = 0;
    int endedWithA = 0;
    int endedWithB = 0;
    const auto start = std::chrono::steady_clock::now();

    while (kills < kKills && std::chrono::steady_clock::now() - start < kTimeLimit) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Alternate which game the writer starts with, so a round begins both
        // by replacing A with B and by rewriting the game the file holds.
        const bool bFirst = kills % 2 == 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1], file, bFirst ? b : a, bFirst ? a : b);
        }
        close(fds[1]);

        Round round;
        WaitForFirstSave(fds[0], round);
        // A reader opening the file while saves go on sees a whole game too.
        const char seenWhileSaving = Holds(path, a, b);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        DrainMarkers(fds[0], round);
        close(fds[0]);

        ASSERT_TRUE(round.firstSaveDone) << "the writer could not save after " << kills
                                         << " kills (exit status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer died on its own, status " << status;
        ASSERT_TRUE(seenWhileSaving == 'A' || seenWhileSaving == 'B')
            << "a reader saw '" << seenWhileSaving << "' during the saves, round " << kills;
        const char after = Holds(path, a, b);
        ASSERT_TRUE(after == 'A' || after == 'B')
            << "after kill " << kills + 1 << " the file holds '" << after << "' ("
            << (fs::exists(path) ? fs::file_size(path) : 0) << " bytes)";
        ++kills;
        if (round.lastMarker == kSaveBegins) ++midSave;
        (after == 'A' ? endedWithA : endedWithB)++;
        leftovers += RemoveLeftovers(path);
    }

    std::printf(
        "[ KILLS    ] %d kills survived (%d inside a save), file held A %d and B %d times; "
        "%d temporary files left by killed saves were removed\n",
        kills, midSave, endedWithA, endedWithB, leftovers);
    // Every round waited for a complete save, so the rounds did run; kills that
    // all missed the saves would prove nothing, and the writer spends nearly all
    // its time inside one.
    EXPECT_GT(midSave, 0);
    EXPECT_GT(endedWithA, 0);
    EXPECT_GT(endedWithB, 0);
}

}  // namespace
}  // namespace zuzhra
