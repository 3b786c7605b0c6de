#pragma once

// The field a command names as the one to correct: on its Reply when it
// rejects, on its conversion error when a number does not convert.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commands/reply.h"
#include "game/conversions.h"
#include "game/game_state.h"

namespace zuzhra {

template <typename Field>
std::optional<int> FieldIndex(std::optional<Field> field) {
    if (!field) return std::nullopt;
    return static_cast<int>(*field);
}

// Nothing for a conversion error that names no field.
inline std::optional<int> FieldOf(const ConversionError& error) {
    const auto* named = dynamic_cast<const FieldConversionError*>(&error);
    if (!named) return std::nullopt;
    return named->field;
}

// The field named by the conversion error that `action` throws; a test
// failure when it throws none.
template <typename Action>
std::optional<int> ConversionField(Action&& action) {
    try {
        action();
    } catch (const ConversionError& error) {
        return FieldOf(error);
    }
    ADD_FAILURE() << "no conversion error";
    return std::nullopt;
}

// `field` empty: the rejection names no field.
template <typename Field>
void ExpectWrongField(const Reply& reply, std::optional<Field> field) {
    EXPECT_EQ(reply.wrongField, FieldIndex(field));
}

// A rejection: its answer exactly as the game has always given it on the
// first line and the facts behind it on the second, no log line and no change
// after the box, the field to correct (`field` empty: none), and `after` as
// it was `before`.
template <typename Field>
void ExpectRejected(const GameState& before, const GameState& after, const Reply& reply,
                    const std::string& message, const std::string& facts,
                    std::optional<Field> field) {
    EXPECT_EQ(reply.message, message + '\n' + facts);
    EXPECT_EQ(reply.logLine, "");
    EXPECT_EQ(reply.afterBox.kind, DeferredChange::Kind::None);
    ExpectWrongField(reply, field);
    EXPECT_TRUE(after == before);
}

}  // namespace zuzhra
