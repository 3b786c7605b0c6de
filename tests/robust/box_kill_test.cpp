// The control panel of the real program makes transfer after transfer, each
// answered in its real box, which a timer closes as a game master would; the
// program is killed while a box is open, and at random moments in between.
// Whatever the moment, the journal never holds a transfer that the saved game
// lacks, and once the program has started again it holds every one it has.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "console/console.h"
#include "console/game_folder.h"
#include "console/journal.h"
#include "game/state_file.h"
#include "memory_world.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
constexpr auto kTimeLimit = std::chrono::seconds(90);
// Every transfer takes this from B; B starts with 1000.
constexpr char kTransfer[] = "B poslal C 1";

// Markers the program sends down its pipe: a box opens, a box closes.
constexpr char kBoxOpens = 'b';
constexpr char kBoxCloses = 'c';
constexpr char kErrorBox = 'e';

void Send(int pipe, char marker) {
    if (write(pipe, &marker, 1) != 1) _exit(3);
}

// The program's own platform, its boxes real, each closed by a timer within
// `boxMilliseconds` after it opens.
class GameMasterPlatform : public QtPlatform {
  public:
    GameMasterPlatform(int pipe, std::pair<int, int> boxMilliseconds)
        : pipe_(pipe), boxMilliseconds_(boxMilliseconds) {}
    void ShowBox(BoxKind kind, const std::string& text) override {
        Send(pipe_, kind == BoxKind::Error ? kErrorBox : kBoxOpens);
        std::uniform_int_distribution<int> open(boxMilliseconds_.first, boxMilliseconds_.second);
        QTimer::singleShot(open(random_), [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
        QtPlatform::ShowBox(kind, text);
        Send(pipe_, kBoxCloses);
    }

  private:
    int pipe_;
    std::pair<int, int> boxMilliseconds_;
    std::mt19937 random_{std::random_device{}()};
};

// The program as main() starts it, in `dir`, pressing "Poslat peníze" for
// B to C 1 whenever no box is open, until it is killed.
[[noreturn]] void PlayTransfers(const fs::path& dir, int pipe,
                                std::pair<int, int> boxMilliseconds) {
    if (chdir(dir.c_str()) != 0) _exit(2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!freopen("/dev/null", "w", stderr)) _exit(2);
    int argc = 1;
    char name[] = "ZUZhra";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    GameMasterPlatform platform(pipe, boxMilliseconds);
    QLockFile lock(QString::fromLatin1(kLockFileName));
    if (!LockGameFolder(lock, platform)) _exit(4);
    RemoveSaveLeftovers();
    TfControl panel(platform);
    TfVis vis;
    panel.AttachVis(&vis);
    panel.Edit11->setText(QStringLiteral("B"));
    panel.Edit12->setText(QStringLiteral("C"));
    panel.Edit13->setText(QStringLiteral("1"));
    std::function<void()> press = [&] {
        if (!QApplication::activeModalWidget()) panel.Button4Click();
        QTimer::singleShot(1, press);
    };
    QObject::connect(&panel, &TfControl::FirstPainted, [&] { QTimer::singleShot(0, press); });
    panel.show();
    QApplication::exec();
    _exit(5);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int TransferRows(const std::vector<JournalRow>& rows) {
    int count = 0;
    for (const JournalRow& row : rows)
        if (row.kind == JournalRow::Kind::Action && row.action == kTransfer) ++count;
    return count;
}

// The transfers the saved game holds: what B has given away.
int SavedTransfers(const fs::path& dir) {
    const fs::path file = dir / kStateFileName;
    if (!fs::exists(file)) return 0;
    GameState state;
    LoadStateFile(state, ReadAll(file));
    return 1000 - state.Money[2];
}

// A start of the console on the folder as the kill left it, its boxes only
// recorded; the journal's transfers and the game's after it.
class QuietPlatform : public QtPlatform {
  public:
    void ShowBox(BoxKind, const std::string&) override {}
    bool Ask(const std::string&) override { return false; }
    void Later(std::function<void()>) override {}
};

std::pair<int, int> Restarted(const fs::path& dir) {
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    QuietPlatform platform;
    testing::RecordingDisplay display;
    Console console(platform, display);
    console.StartUp();
    fs::current_path(back);
    return {TransferRows(console.GameJournal().Rows()), 1000 - console.State().Money[2]};
}

TEST(BoxKill, TheJournalNeverHoldsATransferTheSavedGameLacks) {
    char pattern[] = "/tmp/zuzhra_box_kill_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / kIpListFileName, std::ios::binary) << "10.0.0.1\r\n";
    std::ofstream(dir / kYieldFileName, std::ios::binary) << "1000\t2000\t3000\t4000\t5000\r\n";

    std::mt19937 random(std::random_device{}());
    int kills = 0, inBox = 0, elsewhere = 0, played = 0;
    const auto start = std::chrono::steady_clock::now();
    while (kills < kKills && std::chrono::steady_clock::now() - start < kTimeLimit) {
        // Every other round kills the moment a box opens, the box staying a
        // while; the rounds between kill at a random moment, the boxes closed
        // at once, so that the kills land in the saves and appends too.
        const bool atABox = kills % 2 == 0;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayTransfers(dir, fds[1], atABox ? std::pair(5, 10) : std::pair(0, 1));
        }
        close(fds[1]);
        // The first box open: the program has started and made a transfer.
        char marker = 0;
        ASSERT_EQ(read(fds[0], &marker, 1), 1) << "the program ended before its first box";
        char last = marker;
        bool error = marker == kErrorBox;
        if (atABox) {
            // Killed the moment one of the next few boxes opens.
            for (int boxes = 1 + static_cast<int>(random() % 4); boxes > 0;) {
                ASSERT_EQ(read(fds[0], &marker, 1), 1);
                last = marker;
                error = error || marker == kErrorBox;
                if (marker == kBoxOpens) --boxes;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
            last = buffer[n - 1];
            for (ssize_t i = 0; i < n; ++i) error = error || buffer[i] == kErrorBox;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the program ended by itself, status " << status;
        ASSERT_FALSE(error) << "the program showed an error box";
        ++kills;
        (last == kBoxOpens ? inBox : elsewhere)++;

        const int rows = TransferRows(ReadJournal(ReadAll(dir / kJournalFileName)).rows);
        const int saved = SavedTransfers(dir);
        ASSERT_LE(rows, saved) << "after kill " << kills << " (last marker '" << last
                               << "') the journal holds " << rows
                               << " transfers and the saved game " << saved;
        const auto [rowsAfter, savedAfter] = Restarted(dir);
        ASSERT_EQ(savedAfter, saved);
        ASSERT_EQ(rowsAfter, saved)
            << "after kill " << kills << " and a start (last marker '" << last << "')";
        played = saved;
    }
    std::printf(
        "[ KILLS    ] %d kills, %d with a box open, %d elsewhere; %d transfers saved and "
        "journaled\n",
        kills, inBox, elsewhere, played);
    EXPECT_GT(inBox, 0);
    EXPECT_GT(elsewhere, 0);
    EXPECT_GT(played, kills / 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zuzhra
