// The journal is appended to one row at a time, so the program can be killed
// in the middle of a row. Whatever the moment, every row before it reads back
// whole, a cut row is skipped, and the next run goes on after it on a line of
// its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "console/game_folder.h"
#include "console/journal.h"
#include "console/journal_csv.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 100;

// A row long enough that a kill often lands inside its write.
JournalRow LongRow() {
    JournalRow row;
    row.time = 46000.5;
    row.action = "Konec obdobi 7";
    for (char p = 'A'; p <= 'Z'; ++p) row.effect += std::string(1, p) + " 1 000 -> 1 250, ";
    row.players = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return row;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(JournalKill, RowsBeforeAKillReadBackWhole) {
    const fs::path dir =
        fs::temp_directory_path() / ("zuzhra-journal-kill-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const JournalRow row = LongRow();
    std::mt19937 random(11);
    int lastNumber = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(dir.c_str()) != 0) _exit(2);
            QtPlatform platform;
            Journal journal(platform, kJournalFileName);
            journal.ReadBack();
            for (;;) {
                journal.Add(row, true);
                if (journal.WriteFailing()) _exit(3);
            }
        }
        // Killed only once this writer has put a whole row down, however slow
        // its start (a sanitizer's build), then at a random moment after.
        const fs::path file = dir / kJournalFileName;
        const auto grown = [&, before = fs::exists(file) ? fs::file_size(file) : 0] {
            std::error_code error;
            const auto size = fs::file_size(file, error);
            return !error && size >= before + JournalLine(row).size();
        };
        for (int wait = 0; wait < 2000 && !grown(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        const JournalReading reading = ReadJournal(ReadAll(dir / kJournalFileName));
        // Each earlier cut row, ended by the run after it, is the one line
        // that does not read.
        EXPECT_LE(reading.badLines, kill);
        for (const JournalRow& read : reading.rows) {
            ASSERT_GT(read.number, 0);
            EXPECT_EQ(read.action, row.action);
            EXPECT_EQ(read.effect, row.effect);
            EXPECT_EQ(read.players, row.players);
        }
        // Numbered on over the runs: strictly rising, and no fewer than before.
        for (size_t i = 1; i < reading.rows.size(); ++i)
            ASSERT_GT(reading.rows[i].number, reading.rows[i - 1].number);
        const int number = reading.rows.empty() ? 0 : reading.rows.back().number;
        EXPECT_GE(number, lastNumber);
        lastNumber = number;
    }
    EXPECT_GT(lastNumber, kKills);  // the writers did write
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zuzhra
