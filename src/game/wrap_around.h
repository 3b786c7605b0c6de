#pragma once

// The game's numbers live in registers of fixed width: money in 32 bits,
// multipliers, shares, period and the entries of the state file in 8. Where a
// number leaves its width it wraps around as such a register does, and these
// are the only places that say how.

#include <cstdint>

namespace zuzhra {

// Money plus or minus an amount: the amount's low 32 bits are taken and the
// sum wraps, computed unsigned so that the wrap is defined behaviour.
constexpr int32_t WrapAdd(int32_t money, int64_t amount) {
    return static_cast<int32_t>(static_cast<uint32_t>(money) + static_cast<uint32_t>(amount));
}
constexpr int32_t WrapSub(int32_t money, int64_t amount) {
    return static_cast<int32_t>(static_cast<uint32_t>(money) - static_cast<uint32_t>(amount));
}

// The low byte of a number: 256 is 0, 300 is 44, -1 is 255.
constexpr uint8_t ToByte(int64_t value) {
    return static_cast<uint8_t>(static_cast<uint64_t>(value));
}

}  // namespace zuzhra
