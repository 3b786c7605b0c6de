// Any sequence of commands from a reset game keeps every invariant of the
// GameState, the game on disk is the game in memory, and it saves and loads
// back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/run_file.h"
#include "game/state_file.h"
#include "game_checks.h"
#include "game_script.h"

namespace {

using namespace zuzhra;

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Addresses of every tree and around them, yields of a few periods, as the
// organisers prepare them; the script can add lines of its own.
testing::MemoryPlatform NewGameFolder() {
    testing::MemoryPlatform world;
    std::string ipList;
    for (int n = 0; n <= 256; ++n) ipList += "10.0.0." + std::to_string(n) + "\r\n";
    world.files["ipcka.txt"] =
        ipList + Lines({"10.0.1.007", "10.0.2.", "10.0.3.1 ", "", "no dots", "x.$FF"});
    world.files["vynosy.txt"] =
        Lines({"6000\t5000\t4000\t3000\t2000", "-5\t2147483647\t-2147483648\t0\tx", "",
               "1000\t\t 7\t1.5\t9 \t8"});
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testing::MemoryPlatform kNewGameFolder = NewGameFolder();
    testing::MemoryPlatform world = kNewGameFolder;
    const std::vector<fuzz::Fields> script = fuzz::FaultsBeforeTheStart(
        world, fuzz::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size)));
    fuzz::GameMaster master(world, true);
    FUZZ_CHECK(world.boxes.empty());
    master.Run(script);
    const GameState& state = master.State();
    // Every change was saved as it happened, in the file the caption names.
    if (const char* const saved = master.FileTheCaptionNames();
        saved && !master.TakenUnnoticed(saved))
        FUZZ_CHECK(world.files.count(saved) && world.files.at(saved) == master.Text());
    // Founding refuses names the file cannot hold, so every game played from a
    // new one can be saved and continued.
    FUZZ_CHECK(fuzz::NamesFitTheFile(state));
    // The round trip costs more than most games; one input in eight is enough
    // to keep it honest, and fuzz_state_file round-trips every file it reads.
    if (Fingerprint(std::string_view(reinterpret_cast<const char*>(data), size)) % 8 == 0)
        fuzz::CheckRoundTrip(state, master.Text());
    return 0;
}
