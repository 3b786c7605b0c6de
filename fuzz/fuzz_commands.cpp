// Commands over whatever a state file brings: after the load and
// ClearOutOfRange, no command and no evaluation pass reads or writes outside
// an array or leaves a member out of its range.
//
// Input: the state file's bytes, a zero byte, then a script (game_script.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/conversions.h"
#include "game/state_file.h"
#include "game_checks.h"
#include "game_script.h"

namespace {

using namespace zuzhra;

GameState Lists() {
    GameState state;
    for (int n = 0; n <= 256; ++n) state.IpList.push_back("10.0.0." + std::to_string(n));
    for (const char* line : {"6000\t5000\t4000\t3000\t2000", "-5\t2147483647\t-2147483648\t0\tx"})
        state.YieldTable.push_back(line);
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GameState kLists = Lists();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');

    GameState state = kLists;
    ResetGame(state);
    try {
        LoadStateFile(state, bytes.substr(0, split));
    } catch (const ConversionError&) {
        // Start-up goes on with what was loaded.
    }
    ClearOutOfRange(state);
    fuzz::CheckRanges(state);

    fuzz::Console console(state, false);
    if (split != std::string_view::npos) console.Run(fuzz::ParseScript(bytes.substr(split + 1)));
    return 0;
}
