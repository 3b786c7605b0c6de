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
#include "game/texts.h"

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

// A refusal: the command's own answer on its first line, exactly as the
// game has always given it, and on the line under it the facts behind it
// (whose tree it is, how many trees a player has, which field is wrong).
inline constexpr char kFactsBreak = '\n';

inline Reply Rejected(std::string_view message, std::string_view facts) {
    return Reply{Join(message, kFactsBreak, facts), {}, {}, std::nullopt};
}

template <typename Field>
Reply Rejected(std::string_view message, std::string_view facts, Field wrong) {
    return Reply{Join(message, kFactsBreak, facts), {}, {}, static_cast<int>(wrong)};
}

// A command's FieldLabel: the label of each field, in the order of its Field enum.
template <typename Field, size_t N>
std::string_view LabelOf(const std::string_view (&labels)[N], Field field) {
    static_assert(N == static_cast<size_t>(Field::Count), "one label for every field");
    return labels[static_cast<size_t>(field)];
}

// "Špatný vstup!" for a field that is empty, or whose first character is no
// player's letter. FieldLabel is the command's own.
template <typename Field>
Reply EmptyField(Field field) {
    return Rejected(texts::kBadInput, texts::FieldEmpty(FieldLabel(field)), field);
}
template <typename Field>
Reply NoLetter(Field field, const std::string& text, bool orAtSign = false) {
    return Rejected(texts::kBadInput,
                    texts::NoLetterFirst(FieldLabel(field), text.front(), orAtSign), field);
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
