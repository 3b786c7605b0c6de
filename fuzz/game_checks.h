#pragma once

// What every fuzz target over a GameState checks.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "fuzz_check.h"
#include "game/file_members.h"
#include "game/game_state.h"
#include "game/state_file.h"

namespace zuzhra::fuzz {

// The ranges the game relies on and ClearOutOfRange restores.
inline void CheckRanges(const GameState& state) {
    for (int t = 1; t <= kTrees; ++t) {
        FUZZ_CHECK(state.TreeOwner[t] <= kPlayers);
        FUZZ_CHECK(state.TreeService[t] <= kSlots);
    }
    for (int s = 1; s <= kSlots; ++s) {
        FUZZ_CHECK(state.ServiceType[s] <= kCategories);
        FUZZ_CHECK(state.ServiceState[s] <= kStateHacked);
        for (int j = 1; j <= kFounderRows; ++j) FUZZ_CHECK(state.ServiceFounder[s][j] <= kPlayers);
    }
}

// What the commands keep true in a game that started from a reset.
inline void CheckConsistent(const GameState& state) {
    CheckRanges(state);
    // Sorted copies find a repeated name or founder triple; they live on the
    // stack, as this runs after every step and sets would allocate per slot.
    std::array<std::string_view, kSlots> names;
    std::array<int, kSlots> founders;
    size_t named = 0;
    for (int s = 1; s <= kSlots; ++s) {
        const bool hasName = !state.ServiceName[s].empty();
        // Founding sets name and category together, cancelling clears both.
        FUZZ_CHECK(hasName == (state.ServiceType[s] != 0));
        if (!hasName) FUZZ_CHECK(state.ServiceState[s] == kStateNormal);
        // Columns 4..6 are never written, so they stay as the new record had them.
        for (int j = kFounderRows + 1; j <= kFounderColumns; ++j) {
            FUZZ_CHECK(state.ServiceFounder[s][j] == 0);
            FUZZ_CHECK(state.ServiceShare[s][j] == 0);
        }
        if (!hasName) continue;
        const auto& founder = state.ServiceFounder[s];
        FUZZ_CHECK(founder[1] >= 1);
        names[named] = state.ServiceName[s];
        // A byte each, so the triple is one number and equal triples equal numbers.
        founders[named] = founder[1] << 16 | founder[2] << 8 | founder[3];
        ++named;
    }
    const auto unique = [named](auto& values) {
        const auto end = values.begin() + static_cast<std::ptrdiff_t>(named);
        std::sort(values.begin(), end);
        return std::adjacent_find(values.begin(), end) == end;
    };
    FUZZ_CHECK(unique(names));
    FUZZ_CHECK(unique(founders));
    for (int t = 1; t <= kTrees; ++t) {
        const int slot = state.TreeService[t];
        if (slot != 0) FUZZ_CHECK(state.ServiceType[slot] != 0 && !state.ServiceName[slot].empty());
    }
}

// A record in which every member of the file holds something a load must
// overwrite. Element 0 of each array stays as a new record has it: the file
// has no line for it.
inline GameState Scribbled() {
    GameState state;
    ForEachFileEntry(state, [](auto& entry, const auto&, int, int) {
        using Entry = std::remove_reference_t<decltype(entry)>;
        if constexpr (std::is_same_v<Entry, std::string>)
            entry = "old";
        else if constexpr (std::is_same_v<Entry, uint8_t>)
            entry = 0xA5;
        else
            entry = -777;
    });
    return state;
}

// A CR in a name ends its line in the file and 1A ends the file, so such a
// name cannot come back from a save.
inline bool NamesFitTheFile(const GameState& state) {
    for (const std::string& name : state.ServiceName)
        if (name.find_first_of("\r\x1A") != std::string::npos) return false;
    return true;
}

// Saving and loading gives back every member of the file; `text` is what
// StateFileText made of `state`.
inline void CheckRoundTrip(const GameState& state, const std::string& text) {
    GameState loaded = Scribbled();
    LoadStateFile(loaded, text);  // a ConversionError here ends the run as a crash
    FUZZ_CHECK(SameFileMembers(state, loaded));
}
inline void CheckRoundTrip(const GameState& state) {
    CheckRoundTrip(state, StateFileText(state));
}

}  // namespace zuzhra::fuzz
