#pragma once

// A QR code of a short text, for the board's web address on the projector:
// byte mode, error correction level M, the smallest of the versions 1 to 40
// that holds the text, and of the eight masks the one with the lowest
// penalty. Level M rather than Q: for the same text it takes a version or
// two fewer, so the same square of the screen gives larger modules, and a
// phone at the back of the hall needs size more than it needs repair of a
// projected picture that nothing covers.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zuzhra {

struct QrCode {
    int version = 1;  // 1..40
    int mask = 0;     // 0..7
    int size = 21;    // modules on a side, 17 + 4 * version
    // Row by row from the top left, true for a dark module; without the
    // quiet zone, which whoever draws the code leaves around it.
    std::vector<bool> dark;

    bool Dark(int x, int y) const { return dark[static_cast<size_t>(y * size + x)]; }
};

inline constexpr int kQrMaxVersion = 40;

// The code of `bytes` (UTF-8 for a reader to show them as text), or nothing
// when they are longer than the largest version holds.
std::optional<QrCode> MakeQrCode(std::string_view bytes);
// The same with mask `mask` (0..7) whatever its penalty, so that every mask
// can be checked by a reader.
std::optional<QrCode> MakeQrCodeWithMask(std::string_view bytes, int mask);

// The most bytes a version holds at level M.
int QrByteCapacity(int version);
// The sum of the standard's four penalties (runs of a colour, 2 x 2 blocks,
// finder-like runs 1:1:3:1:1 with four light modules on a side, the share
// of dark modules); MakeQrCode takes the mask whose code scores least.
long QrPenalty(const QrCode& code);
// The Reed-Solomon error correction codewords of `data`: the remainder of
// data(x) * x^count over the code's generator polynomial in GF(256).
std::vector<std::uint8_t> QrErrorCorrection(const std::vector<std::uint8_t>& data, int count);

}  // namespace zuzhra
