#pragma once

// Helpers shared by the operator commands; not part of the interface the ui calls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "commands/field_value.h"
#include "commands/reply.h"
#include "game/conversions.h"

namespace zuzhra::commands_detail {

// The player named by the first character of a field: 1..26 for 'A'..'Z',
// 0 for anything else and for an empty field.
inline int FirstLetterPlayer(const std::string& field) {
    return field.empty() ? 0 : PlayerIndex(field.front());
}

// A message or log line joined from texts, typed fields and single letters.
inline void AppendPart(std::string& text, std::string_view part) {
    text += part;
}
inline void AppendPart(std::string& text, char letter) {
    text += letter;
}
template <typename... Parts>
std::string Join(const Parts&... parts) {
    std::string text;
    (AppendPart(text, parts), ...);
    return text;
}

inline Reply Rejected(std::string_view message) {
    return Reply{std::string(message), {}, {}, std::nullopt};
}

template <typename Field>
Reply Rejected(std::string_view message, Field wrong) {
    return Reply{std::string(message), {}, {}, static_cast<int>(wrong)};
}

inline Reply Done(std::string_view message, std::string logLine) {
    return Reply{std::string(message), std::move(logLine), {}, std::nullopt};
}

// A field holding a character without a code is refused before anything else
// is read: what the command would read there is not what was typed. The
// fields in the order of the command's Field enum; nullptr for one that holds
// no text (the founding's category).
template <typename Field, size_t N>
void RefuseWithoutCode(const FieldValue* const (&fields)[N]) {
    static_assert(N == static_cast<size_t>(Field::Count), "one value for every field");
    for (size_t i = 0; i < N; ++i) {
        if (!fields[i]) continue;
        try {
            RequireCodes(*fields[i]);
        } catch (const ConversionError& error) {
            throw FieldConversionError(error, static_cast<int>(i));
        }
    }
}

// StrToInt of one of the command's fields: its conversion error names the field.
template <typename Field>
int32_t FieldToInt(const std::string& text, Field field) {
    try {
        return StrToInt(text);
    } catch (const ConversionError& error) {
        throw FieldConversionError(error, static_cast<int>(field));
    }
}

}  // namespace zuzhra::commands_detail
