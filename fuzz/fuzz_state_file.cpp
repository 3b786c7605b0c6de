// The state file reader over any bytes: loads what it can, stops with the
// conversion error, and once ClearOutOfRange has run every member lies in its
// range; the result saves and loads back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/conversions.h"
#include "game/state_file.h"
#include "game_checks.h"

namespace {

using namespace zuzhra;

// How many of the entries that ClearOutOfRange looks at differ.
int RangeEntriesChanged(const GameState& a, const GameState& b) {
    int changed = 0;
    for (int t = 1; t <= kTrees; ++t) {
        changed += a.TreeOwner[t] != b.TreeOwner[t];
        changed += a.TreeService[t] != b.TreeService[t];
    }
    for (int s = 1; s <= kSlots; ++s) {
        changed += a.ServiceType[s] != b.ServiceType[s];
        changed += a.ServiceState[s] != b.ServiceState[s];
        for (int j = 1; j <= kFounderColumns; ++j)
            changed += a.ServiceFounder[s][j] != b.ServiceFounder[s][j];
    }
    return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameState state;
    ResetGame(state);
    try {
        LoadStateFile(state, bytes);
    } catch (const ConversionError& error) {
        // The message quotes the line, up to a zero byte in it.
        const std::string_view message = error.what();
        FUZZ_CHECK(message.starts_with("'"));
        FUZZ_CHECK(message.ends_with("' is not a valid integer value") ||
                   bytes.find('\0') != std::string_view::npos);
    }
    // A name is one line of the file and the file ends at 1A.
    FUZZ_CHECK(fuzz::NamesFitTheFile(state));

    const GameState loaded = state;
    const int cleared = ClearOutOfRange(state);
    fuzz::CheckRanges(state);
    // The count is what the operator is told, so it must be the entries cleared.
    FUZZ_CHECK(cleared == RangeEntriesChanged(loaded, state));
    FUZZ_CHECK(ClearOutOfRange(state) == 0);

    fuzz::CheckRoundTrip(state);
    return 0;
}
