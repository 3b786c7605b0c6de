#pragma once

// Rules shared by the operator commands; not part of the interface the ui calls.

#include <cstdint>
#include <string>
#include <utility>

#include "commands/reply.h"

namespace zuzhra::commands_detail {

// "Špatný vstup!"
inline constexpr const char* kBadInput = "\x8Apatn\xFD vstup!";

// The player named by the first character of a field: 1..26 for 'A'..'Z',
// 0 for anything else and for an empty field.
inline int FirstLetterPlayer(const std::string& field) {
    return field.empty() ? 0 : PlayerIndex(field.front());
}

// Money wraps around instead of overflowing, as two's-complement registers
// do; the sum is taken unsigned so that the wrap is defined behaviour.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline Reply Rejected(std::string message) {
    return Reply{std::move(message), {}, {}};
}

inline Reply Done(std::string message, std::string logLine) {
    return Reply{std::move(message), std::move(logLine), {}};
}

}  // namespace zuzhra::commands_detail
