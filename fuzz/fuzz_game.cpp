// Any sequence of commands from a reset game keeps every invariant of the
// GameState, and the game it leaves saves and loads back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game_checks.h"
#include "game_script.h"

namespace {

using namespace zuzhra;

// Addresses of every tree and around them, yields of a few periods, as the
// organisers prepare them; the script can add lines of its own.
GameState NewGame() {
    GameState state;
    for (int n = 0; n <= 256; ++n) state.IpList.push_back("10.0.0." + std::to_string(n));
    for (const char* odd : {"10.0.1.007", "10.0.2.", "10.0.3.1 ", "", "no dots", "x.$FF"})
        state.IpList.push_back(odd);
    for (const char* line : {"6000\t5000\t4000\t3000\t2000", "-5\t2147483647\t-2147483648\t0\tx",
                             "", "1000\t\t 7\t1.5\t9 \t8"})
        state.YieldTable.push_back(line);
    ResetGame(state);
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GameState kNewGame = NewGame();
    GameState state = kNewGame;
    fuzz::Console console(state, true);
    console.Run(fuzz::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size)));
    // Founding refuses names the file cannot hold, so every game played from a
    // new one can be saved and continued.
    FUZZ_CHECK(fuzz::NamesFitTheFile(state));
    fuzz::CheckRoundTrip(state);
    return 0;
}
