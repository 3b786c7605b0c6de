// A whole game of random actions on the in-memory world, three hours of its
// clock in seconds of ours: what the console keeps must stop growing once the
// game is under way. Memory is the allocator's count of bytes in use, less
// what the in-memory disk holds (on a real computer that is on the disk):
// glibc's own count on Linux, a walk over the C runtime's heap on Windows.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "console/console.h"
#include "memory_world.h"

// A sanitizer's allocator counts its own way, and mallinfo2 does not see it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif
// glibc and Windows' C runtime tell the bytes in use; other allocators are
// not asked.
#if defined(__GLIBC__) || defined(_WIN32)
constexpr bool kHeapCounted = true;
#else
constexpr bool kHeapCounted = false;
#endif

namespace zuzhra {
namespace {

using testing::MemoryPlatform;
using testing::RecordingDisplay;

constexpr double kSecond = 1.0 / 86400.0;
constexpr int kActions = 8000;
constexpr int kGameSeconds = 3 * 3600;
constexpr int kWarmUpActions = 1000;
constexpr size_t kAllowedGrowth = 5u << 20;

// The players' window as the program has it: the log it shows is the
// window's, and the window keeps what the console gives it. Only the last
// board is kept, as a window keeps only what it shows.
class LeanDisplay : public RecordingDisplay {
  public:
    void InsertLogLine(const std::string&) override {}
    void SetLog(const std::vector<std::string>&) override {}
};

// The bytes of every block the allocator has given out and not yet taken back.
size_t HeapInUse() {
#if defined(__GLIBC__)
    malloc_trim(0);
    return mallinfo2().uordblks;
#elif defined(_WIN32)
    // The heap that malloc and operator new take from, block by block; a walk
    // that ends before the heap's end has not seen all of it.
    size_t used = 0;
    _HEAPINFO block{};
    int status;
    while ((status = _heapwalk(&block)) == _HEAPOK)
        if (block._useflag == _USEDENTRY) used += block._size;
    EXPECT_EQ(status, _HEAPEND) << "the walk over the heap stopped before its end";
    return used;
#else
    return 0;
#endif
}

// The in-memory disk: on a real computer its bytes are not the program's.
size_t DiskBytes(const MemoryPlatform& world) {
    size_t bytes = 0;
    for (const auto& [name, text] : world.files) bytes += name.capacity() + text.capacity();
    return bytes;
}

class Game {
  public:
    Game() : random_(2026) {
        std::string ips, yields;
        for (int i = 1; i <= 250; ++i) ips += "10.0.0." + std::to_string(i) + "\r\n";
        for (int p = 0; p < 40; ++p) yields += "1000\t2000\t3000\t4000\t5000\r\n";
        world_.files["ipcka.txt"] = ips;
        world_.files["vynosy.txt"] = yields;
        world_.answer = true;
        console_ = std::make_unique<Console>(world_, display_);
        console_->StartUp();
        console_->ShowPlayersWindow();
        console_->StartCountdown("10");
    }

    // One action of the game master, and the seconds of the clock until the next.
    void Act() {
        const std::string a = Letter(), b = Letter();
        switch (Pick(12)) {
            case 0:
            case 1:
                Run([&](GameState& s) {
                    return RegisterTree(s, a, "10.0.0." + std::to_string(1 + Pick(250)));
                });
                break;
            case 2:
                Run([&](GameState& s) { return BuyTree(s, a, std::to_string(10 + Pick(90))); });
                break;
            case 3:
                Run([&](GameState& s) { return SellTree(s, a, b, std::to_string(1 + Pick(255))); });
                break;
            case 4:
            case 5:
                Run([&](GameState& s) { return SendMoney(s, a, b, std::to_string(1 + Pick(50))); });
                break;
            case 6: {
                FoundingForm form;
                form.name = Name();
                form.category = 1 + Pick(5);
                form.multiplier = std::to_string(1 + Pick(3));
                form.rows[0] = {a, "60", "1"};
                form.rows[1] = {b, "40", "1"};
                Run([&](GameState& s) { return FoundService(s, form); });
                break;
            }
            case 7:
                Run([&](GameState& s) { return ProtectService(s, Name()); });
                break;
            case 8:
                Run([&](GameState& s) { return CancelService(s, Name()); });
                break;
            case 9:
                console_->Undo();
                break;
            case 10:
                if (Pick(10) == 0) console_->ArmHack(std::to_string(5 + Pick(20)));
                break;
            case 11:
                if (Pick(20) == 0) console_->SaveBackup();
                break;
        }
        world_.RunLater();
        // Boxes are closed and forgotten, as a person closes them.
        world_.boxes.clear();
        world_.questions.clear();
    }

    // The one-second timer for `seconds` of the game's clock.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            world_.now += kSecond;
            console_->Tick("10");
            world_.RunLater();
        }
        world_.boxes.clear();
    }

    const MemoryPlatform& World() const { return world_; }
    const Console& Playing() const { return *console_; }

  private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::string Letter() { return std::string(1, static_cast<char>('A' + Pick(8))); }
    std::string Name() { return "Sluzba " + std::to_string(Pick(60)); }
    template <typename Command>
    void Run(Command command) {
        console_->RunCommand(command);
    }

    std::mt19937 random_;
    MemoryPlatform world_;
    LeanDisplay display_;
    std::unique_ptr<Console> console_;
};

TEST(MemorySoak, ThreeHoursOfRandomActionsKeepMemoryFlat) {
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator counts its own way";
    if (!kHeapCounted) GTEST_SKIP() << "this system's allocator tells no count of the bytes in use";
    Game game;
    size_t warm = 0;
    int secondsDone = 0;
    std::string curve;
    for (int action = 1; action <= kActions; ++action) {
        game.Act();
        const int due = static_cast<int>(static_cast<long long>(kGameSeconds) * action / kActions);
        game.Wait(due - secondsDone);
        secondsDone = due;
        if (action % 500 == 0 || action == kWarmUpActions) {
            const size_t used = HeapInUse() - DiskBytes(game.World());
            if (action == kWarmUpActions) warm = used;
            char point[96];
            std::snprintf(point, sizeof point, "%5d actions, %3d min: %7.2f MB\n", action,
                          secondsDone / 60, static_cast<double>(used) / (1 << 20));
            curve += point;
        }
        if (action == kActions) {
            const size_t used = HeapInUse() - DiskBytes(game.World());
            std::printf("%s", curve.c_str());
            const GameState& state = game.Playing().State();
            int services = 0, trees = 0;
            for (int slot = 1; slot <= kSlots; ++slot) services += state.ServiceType[slot] != 0;
            for (int t = 1; t <= kTrees; ++t) trees += state.TreeOwner[t] != 0;
            std::printf("period %d, %d services, %d trees, %zu journal rows, %zu disk bytes\n",
                        state.Period, services, trees, game.Playing().GameJournal().Rows().size(),
                        DiskBytes(game.World()));
            EXPECT_LE(used, warm + kAllowedGrowth) << curve;
        }
    }
}

}  // namespace
}  // namespace zuzhra
