#pragma once

// The members of GameState that the state file holds, in the order of its
// lines. This table is the one list of them: the writer, the reader, the
// comparison, the snapshot for undo, the clearing of what a damaged file
// brought and the name of a line told to the game master all walk it, so a
// member added here is saved, loaded, compared and told everywhere at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "game/game_state.h"

namespace zuzhra {

// One member of the file. Its entries are the member itself (a number), or
// [1..] of an array, or [1..][1..] of a table, one line each, row by row.
template <typename Value>
struct FileMember {
    Value GameState::*member;
    const char* name;  // as the code names it, for a test that shows a difference
    // What the line of entry [index][column] holds, told to the game master
    // in Czech (Windows-1250); a member without index takes 0.
    std::string (*holds)(int index, int column);
    // The highest value the game relies on, which a damaged file may exceed
    // and the load then clears to 0; -1 where every value is a game's.
    int highest = -1;
    // Only these first columns of a table are ever written by a command, so
    // only they are held to the range.
    int rangedColumns = 0;
};

namespace file_member_texts {
std::string Period(int, int);
std::string Owner(int tree, int);
std::string TreeService(int tree, int);
std::string Money(int player, int);
std::string Name(int slot, int);
std::string Type(int slot, int);
std::string State(int slot, int);
std::string Multiplier(int slot, int);
std::string Founder(int slot, int column);
std::string Share(int slot, int column);
}  // namespace file_member_texts

// The state section comes before the multiplier section, the other way round
// than in the record; files already written rely on this order.
inline constexpr auto kFileMembers = std::make_tuple(
    FileMember<uint8_t>{&GameState::Period, "Period", file_member_texts::Period},
    FileMember<decltype(GameState::TreeOwner)>{&GameState::TreeOwner, "TreeOwner",
                                               file_member_texts::Owner, kPlayers},
    FileMember<decltype(GameState::TreeService)>{&GameState::TreeService, "TreeService",
                                                 file_member_texts::TreeService, kSlots},
    FileMember<decltype(GameState::Money)>{&GameState::Money, "Money", file_member_texts::Money},
    FileMember<decltype(GameState::ServiceName)>{&GameState::ServiceName, "ServiceName",
                                                 file_member_texts::Name},
    FileMember<decltype(GameState::ServiceType)>{&GameState::ServiceType, "ServiceType",
                                                 file_member_texts::Type, kCategories},
    FileMember<decltype(GameState::ServiceState)>{&GameState::ServiceState, "ServiceState",
                                                  file_member_texts::State, kStateHacked},
    FileMember<decltype(GameState::ServiceMultiplier)>{
        &GameState::ServiceMultiplier, "ServiceMultiplier", file_member_texts::Multiplier},
    FileMember<decltype(GameState::ServiceFounder)>{&GameState::ServiceFounder, "ServiceFounder",
                                                    file_member_texts::Founder, kPlayers,
                                                    kFounderRows},
    FileMember<decltype(GameState::ServiceShare)>{&GameState::ServiceShare, "ServiceShare",
                                                  file_member_texts::Share});

// Calls `visit(member)` for every row of the table, in file order.
template <typename Visit>
void ForEachFileMember(Visit&& visit) {
    std::apply([&visit](const auto&... member) { (visit(member), ...); }, kFileMembers);
}

namespace file_member_detail {
template <typename T>
struct IsArray : std::false_type {};
template <typename T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
}  // namespace file_member_detail

// Calls `each(entry, index, column)` for every entry of a member value, in
// file order; element 0 of an array has no line and is left out.
template <typename Value, typename Each>
void ForEachEntry(Value& value, Each&& each) {
    using Plain = std::remove_const_t<Value>;
    if constexpr (!file_member_detail::IsArray<Plain>::value) {
        each(value, 0, 0);
    } else if constexpr (!file_member_detail::IsArray<typename Plain::value_type>::value) {
        for (size_t i = 1; i < value.size(); ++i) each(value[i], static_cast<int>(i), 0);
    } else {
        for (size_t i = 1; i < value.size(); ++i)
            for (size_t j = 1; j < value[i].size(); ++j)
                each(value[i][j], static_cast<int>(i), static_cast<int>(j));
    }
}

// Calls `each(entry, member, index, column)` for every line of the file.
template <typename State, typename Each>
void ForEachFileEntry(State& state, Each&& each) {
    ForEachFileMember([&state, &each](const auto& member) {
        ForEachEntry(state.*member.member, [&](auto& entry, int index, int column) {
            each(entry, member, index, column);
        });
    });
}

}  // namespace zuzhra
