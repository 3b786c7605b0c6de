// The QR code's parts worked out by hand from the standard: the function
// patterns, the format and version bits, the first codewords' modules, the
// error correction of the standard's own example, and the capacities of
// its table for every version. That a reader reads what we encode is
// qr_decode_test's.

#include "board/qr_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace zuzhra {
namespace {

// The bytes a version holds at level M, versions 1..40, from the
// standard's table of capacities.
constexpr int kCapacity[kQrMaxVersion + 1] = {
    0,    14,   26,   42,   62,   84,   106,  122,  152,  180,  213,  251,  287,  331,
    362,  412,  450,  504,  560,  624,  666,  711,  779,  857,  911,  997,  1059, 1125,
    1190, 1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331};

// The format bits of level M with each mask, bit 14 first, from the
// standard's table of format information.
const char* const kFormatM[8] = {
    "101010000010010", "101000100100101", "101111001111100", "101101101001011",
    "100010111111001", "100000011001110", "100111110010111", "100101010100000",
};

std::string Text(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

QrCode Code(const std::string& text) {
    const std::optional<QrCode> code = MakeQrCode(text);
    if (!code) ADD_FAILURE() << "no code for " << text.size() << " bytes";
    return code.value_or(QrCode{});
}

// A finder's 7 x 7 rings with its light separator, the corner module at
// (left, top) and the separator where it lies inside the symbol.
void ExpectFinder(const QrCode& code, int left, int top) {
    for (int dy = -1; dy <= 7; ++dy)
        for (int dx = -1; dx <= 7; ++dx) {
            const int x = left + dx, y = top + dy;
            if (x < 0 || y < 0 || x >= code.size || y >= code.size) continue;
            const bool ring0 = dx == -1 || dy == -1 || dx == 7 || dy == 7;  // separator
            const bool ring1 = dx == 0 || dy == 0 || dx == 6 || dy == 6;
            const bool ring2 = dx == 1 || dy == 1 || dx == 5 || dy == 5;
            const bool dark = !ring0 && (ring1 || !ring2);
            EXPECT_EQ(code.Dark(x, y), dark)
                << "finder at " << left << "," << top << ": module " << x << "," << y;
        }
}

std::string FormatAlongRow(const QrCode& code) {
    // Row 8, left to right: bits 14..9 and 8..7 by the upper left finder,
    // then 7..0 by the upper right one.
    std::string upper, right;
    for (int x : {0, 1, 2, 3, 4, 5, 7, 8}) upper += code.Dark(x, 8) ? '1' : '0';
    for (int x = code.size - 8; x < code.size; ++x) right += code.Dark(x, 8) ? '1' : '0';
    return upper.substr(0, 7) + right;
}

std::string FormatUpColumn(const QrCode& code) {
    // Column 8, bottom to top: bits 14..8 by the lower left finder, then
    // 7..0 by the upper left one, stepping over the timing row.
    std::string bits;
    for (int y = code.size - 1; y >= code.size - 7; --y) bits += code.Dark(8, y) ? '1' : '0';
    for (int y : {8, 7, 5, 4, 3, 2, 1, 0}) bits += code.Dark(8, y) ? '1' : '0';
    return bits;
}

TEST(QrCode, FindersTimingAndTheDarkModuleStandWhereTheStandardPutsThem) {
    for (const std::string& text : {Text(1), Text(kCapacity[7])}) {
        const QrCode code = Code(text);
        SCOPED_TRACE("version " + std::to_string(code.version));
        ASSERT_EQ(code.size, 17 + 4 * code.version);
        ASSERT_EQ(code.dark.size(), static_cast<size_t>(code.size * code.size));
        ExpectFinder(code, 0, 0);
        ExpectFinder(code, code.size - 7, 0);
        ExpectFinder(code, 0, code.size - 7);
        for (int i = 8; i < code.size - 8; ++i) {
            EXPECT_EQ(code.Dark(i, 6), i % 2 == 0) << "timing row at " << i;
            EXPECT_EQ(code.Dark(6, i), i % 2 == 0) << "timing column at " << i;
        }
        EXPECT_TRUE(code.Dark(8, code.size - 8));
    }
}

TEST(QrCode, VersionSevenHasItsSixAlignmentPatterns) {
    const QrCode code = Code(Text(kCapacity[7]));
    ASSERT_EQ(code.version, 7);
    // Centres at 6, 22 and 38 both ways, but for the three the finders hold.
    for (auto [cx, cy] : {std::pair{22, 6}, {6, 22}, {22, 22}, {38, 22}, {22, 38}, {38, 38}})
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const bool ring = std::max(std::abs(dx), std::abs(dy)) == 1;
                EXPECT_EQ(code.Dark(cx + dx, cy + dy), !ring)
                    << "pattern at " << cx << "," << cy << ": " << dx << "," << dy;
            }
}

TEST(QrCode, BothCopiesOfTheFormatBitsAreTheStandardsForLevelMAndTheMask) {
    for (int mask = 0; mask < 8; ++mask) {
        const std::optional<QrCode> code = MakeQrCodeWithMask("Hra", mask);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->mask, mask);
        EXPECT_EQ(FormatAlongRow(*code), kFormatM[mask]) << "mask " << mask;
        EXPECT_EQ(FormatUpColumn(*code), kFormatM[mask]) << "mask " << mask;
    }
    const QrCode chosen = Code("http://192.168.1.20:8765/");
    EXPECT_EQ(FormatAlongRow(chosen), kFormatM[chosen.mask]);
}

TEST(QrCode, VersionInformationFromVersionSevenOn) {
    // The standard's table: version 7 is 000111 110010 010100, bit 17 first.
    const std::string seven = "000111110010010100";
    const QrCode code = Code(Text(kCapacity[7]));
    ASSERT_EQ(code.version, 7);
    std::string upperRight, lowerLeft;
    for (int bit = 17; bit >= 0; --bit) {
        // Bit i stands at row i / 3, column size - 11 + i % 3 of the upper
        // right block, and transposed in the lower left one.
        upperRight += code.Dark(code.size - 11 + bit % 3, bit / 3) ? '1' : '0';
        lowerLeft += code.Dark(bit / 3, code.size - 11 + bit % 3) ? '1' : '0';
    }
    EXPECT_EQ(upperRight, seven);
    EXPECT_EQ(lowerLeft, seven);
}

TEST(QrCode, TheFirstCodewordsFillTheLowerRightCornerUpwardsAndTurn) {
    // "A" in version 1: mode 0100, count 00000001, 01000001, terminator
    // 0000, so the codewords begin 0x40 0x14 0x10 and the pad 0xEC. Mask 0
    // flips the modules whose row and column add up to an even number. The
    // codewords go up columns 20 and 19 from the bottom row, right module
    // first, and turn down the next two under the upper right finder.
    const std::optional<QrCode> code = MakeQrCodeWithMask("A", 0);
    ASSERT_TRUE(code);
    ASSERT_EQ(code->version, 1);
    struct Codeword {
        const char* bits;
        int right;          // the right column of the two
        int firstRow;       // the row of its first two bits
        int step;           // -1 upwards, +1 downwards
        const char* shown;  // '#' dark, after the mask
    };
    const Codeword kFirstFour[] = {
        {"01000000", 20, 20, -1, "##.##..#"},
        {"00010100", 20, 16, -1, "#...##.#"},
        {"00010000", 20, 12, -1, "#...#..#"},  // up to row 9, under the format bits
        {"11101100", 18, 9, +1, "#...#.#."},   // down from row 9
    };
    for (const Codeword& word : kFirstFour)
        for (int i = 0; i < 8; ++i) {
            const int x = word.right - i % 2, y = word.firstRow + word.step * (i / 2);
            EXPECT_EQ(code->Dark(x, y), word.shown[i] == '#')
                << "bit " << i << " of " << word.bits << " at " << x << "," << y;
        }
}

// A blank symbol of version 1 with modules of `dark` set.
QrCode Drawn(const std::vector<std::pair<int, int>>& dark) {
    QrCode code;
    code.dark.assign(21 * 21, false);
    for (auto [x, y] : dark) code.dark[static_cast<size_t>(y * 21 + x)] = true;
    return code;
}

TEST(QrCode, PenaltiesWorkedOutByHand) {
    // All light: 42 runs of 21 (3 + 16 each), 400 blocks of 2 x 2 (3 each),
    // and no dark module, ten steps of 5 % off half.
    EXPECT_EQ(QrPenalty(Drawn({})), 42 * 19 + 400 * 3 + 100);
    // A checkerboard: no run, no block, half dark but for the one module of
    // 441 that is odd, too little for a step.
    std::vector<std::pair<int, int>> board;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if ((x + y) % 2 == 0) board.push_back({x, y});
    EXPECT_EQ(QrPenalty(Drawn(board)), 0);
    // Row 10 holds 1 0 1 1 1 0 1 at columns 7 to 13, light around it.
    // Rows: 20 blank (19 each), row 10 with two runs of 7 light (5 each) and
    // the finder-like run (40). Columns: 16 blank (19 each), 5 broken into
    // runs of 10 (8 each). Blocks: 400 less the 16 over row 10 at the 8
    // column pairs with a dark module. Dark: 5 of 441, 9 whole steps off.
    EXPECT_EQ(QrPenalty(Drawn({{7, 10}, {9, 10}, {10, 10}, {11, 10}, {13, 10}})),
              (20 * 19 + 10 + 40) + (16 * 19 + 5 * 16) + (400 - 16) * 3 + 90);
}

TEST(QrCode, TheMaskOfTheLowestPenaltyIsChosen) {
    for (const std::string& text : {std::string("http://192.168.1.20:8765/"), Text(110)}) {
        const QrCode chosen = Code(text);
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_LE(QrPenalty(chosen), QrPenalty(*MakeQrCodeWithMask(text, mask)))
                << "mask " << mask << " beats mask " << chosen.mask;
    }
}

TEST(QrCode, ErrorCorrectionOfTheStandardsExample) {
    // "01234567" in version 1-M, the numeric example the standard works
    // through: its 16 data codewords and the 10 error correction codewords.
    const std::vector<std::uint8_t> data = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                            0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::vector<std::uint8_t> expected = {0xA5, 0x24, 0xD4, 0xC1, 0xED,
                                                0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(QrErrorCorrection(data, 10), expected);
}

TEST(QrCode, TheSmallestVersionThatHoldsTheTextIsChosen) {
    for (int version = 1; version <= kQrMaxVersion; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        EXPECT_EQ(QrByteCapacity(version), kCapacity[version]);
        EXPECT_EQ(Code(Text(static_cast<size_t>(kCapacity[version]))).version, version);
        if (version > 1) {
            EXPECT_EQ(Code(Text(static_cast<size_t>(kCapacity[version - 1]) + 1)).version, version);
        }
    }
    EXPECT_EQ(Code("").version, 1);
}

TEST(QrCode, TooLongForTheLargestVersionIsNoCode) {
    EXPECT_TRUE(MakeQrCode(Text(2331)));
    EXPECT_FALSE(MakeQrCode(Text(2332)));
    EXPECT_FALSE(MakeQrCode(Text(100000)));
    EXPECT_FALSE(MakeQrCodeWithMask(Text(2332), 0));
    EXPECT_FALSE(MakeQrCodeWithMask("A", 8));
}

}  // namespace
}  // namespace zuzhra
