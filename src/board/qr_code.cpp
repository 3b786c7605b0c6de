#include "board/qr_code.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace zuzhra {
namespace {

// Level M, by version: the error correction codewords of each block, and
// the number of blocks the codewords are split into.
constexpr int kEcPerBlock[kQrMaxVersion + 1] = {
    0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
    26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr int kBlocks[kQrMaxVersion + 1] = {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                            9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                            26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};

// The rows and columns of the alignment patterns' centres, by version; a
// pattern stands at every pair of them but the three the finders hold.
constexpr std::array<std::array<int, 7>, kQrMaxVersion + 1> kAlignment = {{
    {},
    {},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
}};

constexpr int kByteMode = 0b0100;
constexpr int kLevelMBits = 0b00;
// BCH generators of the format (15, 5) and version (18, 6) codes, and the
// pattern the format bits are XORed with so that they are never all light.
constexpr int kFormatGenerator = 0x537;
constexpr int kFormatXor = 0x5412;
constexpr int kVersionGenerator = 0x1F25;

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1, by tables of powers of x and
// their logarithms.
struct Field {
    std::array<std::uint8_t, 512> exp{};
    std::array<int, 256> log{};

    constexpr Field() {
        int value = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<std::uint8_t>(value);
            log[value] = i;
            value <<= 1;
            if (value & 0x100) value ^= 0x11D;
        }
        // Doubled, so that a product needs no reduction of its exponent.
        for (int i = 255; i < 512; ++i) exp[i] = exp[i - 255];
    }
    constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
        if (a == 0 || b == 0) return 0;
        return exp[log[a] + log[b]];
    }
};
constexpr Field kField;

// The remainder of `value` shifted left by the generator's degree, over it:
// the check bits of a BCH code.
int BchRemainder(int value, int generator) {
    int degree = 0;
    while ((generator >> (degree + 1)) != 0) ++degree;
    // The data is at most six bits, so the dividend has at most six above
    // the remainder's.
    int remainder = value << degree;
    for (int bit = 5; bit >= 0; --bit)
        if ((remainder >> (bit + degree)) & 1) remainder ^= generator << bit;
    return remainder;
}

int FormatBits(int mask) {
    const int data = (kLevelMBits << 3) | mask;
    return ((data << 10) | BchRemainder(data, kFormatGenerator)) ^ kFormatXor;
}

int VersionBits(int version) {
    return (version << 12) | BchRemainder(version, kVersionGenerator);
}

// The symbol being built: each module's colour, and whether it belongs to
// a function pattern or the format and version areas (never data, never
// masked).
struct Matrix {
    int size;
    std::vector<std::uint8_t> dark;
    std::vector<std::uint8_t> reserved;

    explicit Matrix(int version)
        : size(17 + 4 * version),
          dark(static_cast<size_t>(size * size)),
          reserved(static_cast<size_t>(size * size)) {}

    size_t Index(int x, int y) const { return static_cast<size_t>(y * size + x); }
    bool Dark(int x, int y) const { return dark[Index(x, y)] != 0; }
    bool Reserved(int x, int y) const { return reserved[Index(x, y)] != 0; }
    void SetFunction(int x, int y, bool on) {
        dark[Index(x, y)] = on;
        reserved[Index(x, y)] = 1;
    }
};

// A finder with its light separator, centred at (cx, cy): dark centre of
// 3 x 3, light ring, dark ring, and the separator's light ring outside.
void DrawFinder(Matrix& m, int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= m.size || y >= m.size) continue;
            const int ring = std::max(std::abs(dx), std::abs(dy));
            m.SetFunction(x, y, ring != 2 && ring != 4);
        }
}

void DrawAlignment(Matrix& m, int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            m.SetFunction(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

// Both copies of the format bits (bit 14 first along row 8 and up column 8)
// and the one module that is always dark beside the lower copy.
void DrawFormat(Matrix& m, int mask) {
    const int bits = FormatBits(mask);
    const int last = m.size - 1;
    for (int i = 0; i < 15; ++i) {
        const bool on = (bits >> i) & 1;
        // Around the upper left finder, skipping the timing patterns.
        if (i < 6)
            m.SetFunction(8, i, on);
        else if (i < 8)
            m.SetFunction(8, i + 1, on);
        else if (i == 8)
            m.SetFunction(7, 8, on);
        else
            m.SetFunction(14 - i, 8, on);
        // Split between the other two finders.
        if (i < 8)
            m.SetFunction(last - i, 8, on);
        else
            m.SetFunction(8, m.size - 15 + i, on);
    }
    m.SetFunction(8, m.size - 8, true);
}

// From version 7 on, the version in two blocks of 6 x 3 beside the finders
// at the upper right and the lower left.
void DrawVersion(Matrix& m, int version) {
    if (version < 7) return;
    const int bits = VersionBits(version);
    for (int i = 0; i < 18; ++i) {
        const bool on = (bits >> i) & 1;
        const int along = i / 3, across = m.size - 11 + i % 3;
        m.SetFunction(across, along, on);
        m.SetFunction(along, across, on);
    }
}

// Every module that is not data: finders, timing, alignment, and the areas
// of the format and version bits.
Matrix FunctionPatterns(int version) {
    Matrix m(version);
    for (int i = 0; i < m.size; ++i) {
        m.SetFunction(6, i, i % 2 == 0);
        m.SetFunction(i, 6, i % 2 == 0);
    }
    DrawFinder(m, 3, 3);
    DrawFinder(m, m.size - 4, 3);
    DrawFinder(m, 3, m.size - 4);
    const std::array<int, 7>& centres = kAlignment[static_cast<size_t>(version)];
    const int last = m.size - 7;
    for (int cy : centres)
        for (int cx : centres) {
            if (cx == 0 || cy == 0) continue;  // the table's rows end in zeros
            const bool finder =
                (cx == 6 && cy == 6) || (cx == 6 && cy == last) || (cx == last && cy == 6);
            if (!finder) DrawAlignment(m, cx, cy);
        }
    DrawFormat(m, 0);
    DrawVersion(m, version);
    return m;
}

int FreeModules(const Matrix& m) {
    int free = 0;
    for (std::uint8_t r : m.reserved) free += r == 0;
    return free;
}

int CountBits(int version) {
    return version < 10 ? 8 : 16;
}

int DataCodewords(int version) {
    return FreeModules(FunctionPatterns(version)) / 8 - kBlocks[version] * kEcPerBlock[version];
}

class BitWriter {
  public:
    void Put(int value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (count_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (count_ % 8));
            ++count_;
        }
    }
    int Count() const { return count_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    int count_ = 0;
};

// The data codewords: mode, count, the bytes, the terminator, and pad
// codewords up to the version's capacity.
std::vector<std::uint8_t> DataStream(std::string_view bytes, int version) {
    const int capacity = DataCodewords(version);
    BitWriter writer;
    writer.Put(kByteMode, 4);
    writer.Put(static_cast<int>(bytes.size()), CountBits(version));
    for (char c : bytes) writer.Put(static_cast<unsigned char>(c), 8);
    writer.Put(0, std::min(4, capacity * 8 - writer.Count()));
    if (writer.Count() % 8 != 0) writer.Put(0, 8 - writer.Count() % 8);
    std::vector<std::uint8_t> data = writer.Take();
    for (bool first = true; static_cast<int>(data.size()) < capacity; first = !first)
        data.push_back(first ? 0xEC : 0x11);
    return data;
}

// The data split into the version's blocks (the later ones a codeword
// longer where the split is uneven), each followed by its error correction,
// then read out a codeword of every block in turn.
std::vector<std::uint8_t> Interleave(const std::vector<std::uint8_t>& data, int version) {
    const int blocks = kBlocks[version];
    const int ecCount = kEcPerBlock[version];
    const int shortLength = static_cast<int>(data.size()) / blocks;
    const int longBlocks = static_cast<int>(data.size()) % blocks;
    std::vector<std::vector<std::uint8_t>> dataBlocks, ecBlocks;
    auto next = data.begin();
    for (int b = 0; b < blocks; ++b) {
        const int length = shortLength + (b >= blocks - longBlocks ? 1 : 0);
        dataBlocks.emplace_back(next, next + length);
        next += length;
        ecBlocks.push_back(QrErrorCorrection(dataBlocks.back(), ecCount));
    }
    std::vector<std::uint8_t> out;
    for (int i = 0; i <= shortLength; ++i)
        for (const auto& block : dataBlocks)
            if (i < static_cast<int>(block.size())) out.push_back(block[static_cast<size_t>(i)]);
    for (int i = 0; i < ecCount; ++i)
        for (const auto& block : ecBlocks) out.push_back(block[static_cast<size_t>(i)]);
    return out;
}

// The codewords' bits, first bit first, up and down two columns at a time
// from the lower right corner, over every module that is not reserved; the
// vertical timing column is stepped over. Modules left over stay light.
void PlaceData(Matrix& m, const std::vector<std::uint8_t>& codewords) {
    const size_t bits = codewords.size() * 8;
    size_t bit = 0;
    bool upward = true;
    for (int right = m.size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int step = 0; step < m.size; ++step) {
            const int y = upward ? m.size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (m.Reserved(x, y)) continue;
                if (bit < bits) {
                    m.dark[m.Index(x, y)] = (codewords[bit / 8] >> (7 - bit % 8)) & 1;
                    ++bit;
                }
            }
        }
        upward = !upward;
    }
}

bool MaskFlips(int mask, int x, int y) {
    // The standard's conditions, i the row and j the column.
    const int i = y, j = x;
    switch (mask) {
        case 0:
            return (i + j) % 2 == 0;
        case 1:
            return i % 2 == 0;
        case 2:
            return j % 3 == 0;
        case 3:
            return (i + j) % 3 == 0;
        case 4:
            return (i / 2 + j / 3) % 2 == 0;
        case 5:
            return (i * j) % 2 + (i * j) % 3 == 0;
        case 6:
            return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default:
            return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

void ApplyMask(Matrix& m, int mask) {
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (!m.Reserved(x, y) && MaskFlips(mask, x, y)) m.dark[m.Index(x, y)] ^= 1;
}

// The penalty of one row or column read through `at`: runs of five or more
// of a colour, and the finder's 1:1:3:1:1 with four light modules on
// either side, the quiet zone counted as light.
template <typename At>
long LinePenalty(int size, At at) {
    long score = 0;
    int run = 1;
    for (int i = 1; i <= size; ++i) {
        if (i < size && at(i) == at(i - 1)) {
            ++run;
            continue;
        }
        if (run >= 5) score += 3 + (run - 5);
        run = 1;
    }
    auto lit = [&](int i) { return i < 0 || i >= size || !at(i); };
    auto lightFour = [&](int from) {
        for (int i = from; i < from + 4; ++i)
            if (!lit(i)) return false;
        return true;
    };
    static constexpr bool kFinder[7] = {true, false, true, true, true, false, true};
    for (int start = 0; start + 7 <= size; ++start) {
        bool match = true;
        for (int k = 0; k < 7 && match; ++k) match = at(start + k) == kFinder[k];
        if (match && (lightFour(start - 4) || lightFour(start + 7))) score += 40;
    }
    return score;
}

// The four penalties of the standard over a whole symbol, ours while it is
// built or a finished code.
template <typename Symbol>
long Penalty(const Symbol& m) {
    long score = 0;
    for (int k = 0; k < m.size; ++k) {
        score += LinePenalty(m.size, [&](int i) { return m.Dark(i, k); });
        score += LinePenalty(m.size, [&](int i) { return m.Dark(k, i); });
    }
    // Every 2 x 2 block of one colour; a larger block counts once for each
    // such block inside it.
    long darkCount = 0;
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x) {
            const bool c = m.Dark(x, y);
            darkCount += c;
            if (x + 1 < m.size && y + 1 < m.size && m.Dark(x + 1, y) == c &&
                m.Dark(x, y + 1) == c && m.Dark(x + 1, y + 1) == c)
                score += 3;
        }
    // Ten for every whole five per cent the dark modules are off half.
    const long total = static_cast<long>(m.size) * m.size;
    score += 10 * (std::labs(darkCount * 100 - total * 50) / (total * 5));
    return score;
}

QrCode ToCode(const Matrix& m, int version, int mask) {
    QrCode code;
    code.version = version;
    code.mask = mask;
    code.size = m.size;
    code.dark.assign(m.dark.begin(), m.dark.end());
    return code;
}

int SmallestVersion(std::string_view bytes) {
    for (int version = 1; version <= kQrMaxVersion; ++version)
        if (static_cast<size_t>(QrByteCapacity(version)) >= bytes.size()) return version;
    return 0;
}

// The symbol with its data placed and not yet masked.
Matrix Unmasked(std::string_view bytes, int version) {
    Matrix m = FunctionPatterns(version);
    PlaceData(m, Interleave(DataStream(bytes, version), version));
    return m;
}

Matrix Masked(const Matrix& unmasked, int mask) {
    Matrix m = unmasked;
    ApplyMask(m, mask);
    DrawFormat(m, mask);
    return m;
}

}  // namespace

long QrPenalty(const QrCode& code) {
    return Penalty(code);
}

int QrByteCapacity(int version) {
    if (version < 1 || version > kQrMaxVersion) return 0;
    return (DataCodewords(version) * 8 - 4 - CountBits(version)) / 8;
}

std::vector<std::uint8_t> QrErrorCorrection(const std::vector<std::uint8_t>& data, int count) {
    // The generator (x - 1)(x - a)...(x - a^(count-1)), highest power first.
    std::vector<std::uint8_t> generator = {1};
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> next(generator.size() + 1, 0);
        for (size_t k = 0; k < generator.size(); ++k) {
            next[k] ^= generator[k];
            next[k + 1] ^= kField.Mul(generator[k], kField.exp[static_cast<size_t>(i)]);
        }
        generator = std::move(next);
    }
    // Long division, the remainder kept as the running register.
    std::vector<std::uint8_t> remainder(static_cast<size_t>(count), 0);
    for (std::uint8_t byte : data) {
        const std::uint8_t factor = byte ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (size_t k = 0; k < remainder.size(); ++k)
            remainder[k] ^= kField.Mul(generator[k + 1], factor);
    }
    return remainder;
}

std::optional<QrCode> MakeQrCode(std::string_view bytes) {
    const int version = SmallestVersion(bytes);
    if (version == 0) return std::nullopt;
    const Matrix unmasked = Unmasked(bytes, version);
    std::optional<Matrix> best;
    int bestMask = 0;
    long bestPenalty = std::numeric_limits<long>::max();
    for (int mask = 0; mask < 8; ++mask) {
        Matrix m = Masked(unmasked, mask);
        const long penalty = Penalty(m);
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            bestMask = mask;
            best = std::move(m);
        }
    }
    return ToCode(*best, version, bestMask);
}

std::optional<QrCode> MakeQrCodeWithMask(std::string_view bytes, int mask) {
    const int version = SmallestVersion(bytes);
    if (version == 0 || mask < 0 || mask > 7) return std::nullopt;
    return ToCode(Masked(Unmasked(bytes, version), mask), version, mask);
}

}  // namespace zuzhra
