// Two real programs started on one game folder, as a launcher clicked twice
// starts them: the second must leave the folder to the first, and a lock left
// by a killed console must not keep the folder closed for ever.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class TwoConsolesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zuzhra_two_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        WriteFile(dir_ / "ipcka.txt", "10.0.0.1\r\n10.0.0.2\r\n");
        WriteFile(dir_ / "vynosy.txt", "1000\t2000\t3000\t4000\t5000\r\n");
    }
    void TearDown() override {
        while (!started_.empty()) Kill(started_.back());
        fs::remove_all(dir_);
    }

    pid_t StartConsole() {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(ZUZHRA_PROGRAM, "ZUZhra", static_cast<char*>(nullptr));
            _exit(127);
        }
        started_.push_back(pid);
        return pid;
    }

    // A program collected here is no longer the test's to kill: its number
    // may already belong to another process.
    bool Running(pid_t pid) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) return true;
        std::erase(started_, pid);
        return false;
    }
    void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::erase(started_, pid);
    }

    // Waits for what a starting program does; false if it never happens.
    static bool Eventually(const std::function<bool()>& happened) {
        for (int i = 0; i < 1500; ++i) {
            if (happened()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // The program waits and does nothing, as in a box before the game master:
    // asleep, and not one tick of processor time spent, at every look over a
    // quarter of a second. Without /proc to look in, a fixed while.
    static bool WaitsIdle(pid_t pid) {
        const fs::path stat = fs::path("/proc") / std::to_string(pid) / "stat";
        if (!fs::exists("/proc/self/stat")) {
            std::this_thread::sleep_for(3s);
            return true;
        }
        std::string last;
        for (int look = 0; look < 25; ++look) {
            // "pid (name) state ... utime stime ...": the fields after the name.
            const std::string text = ReadFile(stat);
            const size_t name = text.rfind(')');
            if (name == std::string::npos || name + 2 >= text.size() || text[name + 2] != 'S')
                return false;
            std::istringstream fields(text.substr(name + 2));
            std::string field, times;
            for (int i = 3; i <= 15 && fields >> field; ++i)
                if (i >= 14) times += field + ' ';
            if (look > 0 && times != last) return false;
            last = times;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // The process that holds the lock, as its lock file names it.
    std::string LockOwner() const {
        const std::string text = ReadFile(dir_ / "zuzhra.lock");
        return text.substr(0, text.find('\n'));
    }

    // Every name in the folder with its size and a digest of its bytes.
    std::map<std::string, std::pair<size_t, size_t>> Folder() const {
        std::map<std::string, std::pair<size_t, size_t>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            const std::string bytes = ReadFile(entry.path());
            files[entry.path().filename().string()] = {bytes.size(),
                                                       std::hash<std::string>{}(bytes)};
        }
        return files;
    }

    fs::path dir_;
    std::vector<pid_t> started_;
};

TEST_F(TwoConsolesTest, SecondConsoleInTheFolderTouchesNoFile) {
    const pid_t first = StartConsole();
    // The first start ends with the game and then its run record on disk; the
    // folder is the first console's own until both are there.
    ASSERT_TRUE(Eventually([&] {
        return LockOwner() == std::to_string(first) && fs::exists(dir_ / "zuzhra.dat") &&
               fs::exists(dir_ / "zuzhra.run");
    }));
    // Lines after the game are ignored by a load and dropped by the next
    // save: a console that starts on this file rewrites it at once.
    WriteFile(dir_ / "zuzhra.dat", ReadFile(dir_ / "zuzhra.dat") + "extra\r\n");
    // To a console that does not hold the folder this looks like the leftover
    // of a killed save, but it may be the first one's save in progress.
    WriteFile(dir_ / "zuzhra.dat.Uvsbqx", "a save in progress");
    const auto before = Folder();

    const pid_t second = StartConsole();
    // Whatever the second program would do on its own it has done once it
    // waits for the game master in its box.
    EXPECT_TRUE(Eventually([&] { return WaitsIdle(second); }));
    EXPECT_TRUE(Running(second));
    EXPECT_EQ(Folder(), before);
    EXPECT_TRUE(Running(first));
}

TEST_F(TwoConsolesTest, LockOfAKilledConsoleIsTakenOver) {
    const pid_t first = StartConsole();
    ASSERT_TRUE(Eventually([&] { return LockOwner() == std::to_string(first); }));
    Kill(first);
    ASSERT_TRUE(fs::exists(dir_ / "zuzhra.lock"));  // left behind by the killed run
    // ... and so is the temporary file of a save it was killed in.
    WriteFile(dir_ / "zuzhra.dat.Uvsbqx", "half a game");

    const pid_t second = StartConsole();
    EXPECT_TRUE(Eventually([&] { return LockOwner() == std::to_string(second); }));
    EXPECT_TRUE(Eventually([&] { return !fs::exists(dir_ / "zuzhra.dat.Uvsbqx"); }));
    EXPECT_TRUE(Running(second));
}

}  // namespace
