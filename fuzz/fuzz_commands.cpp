// Commands over whatever a state file brings: after the start-up has loaded
// it (and cleared what was out of range), no command and no evaluation pass
// reads or writes outside an array or leaves a member out of its range.
//
// Input: the state file's bytes, a zero byte, then a script (game_script.h);
// the faults it begins with are in the world before the start-up.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game_checks.h"
#include "game_script.h"

namespace {

using namespace zuzhra;

testing::MemoryPlatform StartingFolder() {
    testing::MemoryPlatform world;
    std::string ipList;
    for (int n = 0; n <= 256; ++n) ipList += "10.0.0." + std::to_string(n) + "\r\n";
    world.files["ipcka.txt"] = ipList;
    world.files["vynosy.txt"] =
        "6000\t5000\t4000\t3000\t2000\r\n-5\t2147483647\t-2147483648\t0\tx\r\n";
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testing::MemoryPlatform kFolder = StartingFolder();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');

    testing::MemoryPlatform world = kFolder;
    world.files["zuzhra.dat"] = std::string(bytes.substr(0, split));
    std::vector<fuzz::Fields> script;
    if (split != std::string_view::npos)
        script = fuzz::FaultsBeforeTheStart(world, fuzz::ParseScript(bytes.substr(split + 1)));
    fuzz::GameMaster master(world, false);
    fuzz::CheckRanges(master.State());
    master.Run(script);
    return 0;
}
