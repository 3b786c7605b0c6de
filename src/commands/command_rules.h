#pragma once

// Helpers shared by the operator commands; not part of the interface the ui calls.

#include <string>
#include <string_view>
#include <utility>

#include "commands/reply.h"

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
    return Reply{std::string(message), {}, {}};
}

inline Reply Done(std::string_view message, std::string logLine) {
    return Reply{std::string(message), std::move(logLine), {}};
}

}  // namespace zuzhra::commands_detail
