// StrToInt against an independent reading of the same rule by std::from_chars.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/conversions.h"

namespace {

// Takes bare digits, the prefix already cut off by Reference; value is written only on success.
bool Hex(std::string_view digits, int32_t& value) {
    if (digits.empty()) return false;
    uint64_t u = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), u, 16);
    // A leftover character fails, as does a number above 32 bits; leading zeros do no harm.
    if (error != std::errc() || end != digits.data() + digits.size() || u > 0xFFFFFFFFu)
        return false;
    // The 32 bits are reread as signed: FFFFFFFF gives -1 and 80000000 gives -2147483648.
    value = static_cast<int32_t>(static_cast<uint32_t>(u));
    return true;
}

bool Decimal(std::string_view text, int32_t& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Unsigned from_chars takes no sign of its own, so "+-5" cannot slip through.
    if (text.empty()) return false;
    uint64_t u = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), u, 10);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    if (u > static_cast<uint64_t>(limit)) return false;
    // Negated in 64 bits, since 2147483648 does not fit an int32_t.
    value = static_cast<int32_t>(negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u));
    return true;
}

// Skips leading spaces only; a trailing space fails in Hex or Decimal. The prefix is looked for
// before any sign, so "-$5" goes to Decimal and fails, while "x10" and "0x10" give 16 and "010"
// gives 10.
bool Reference(std::string_view text, int32_t& value) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text.remove_prefix(first);
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return Hex(text.substr(1), value);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return Hex(text.substr(2), value);
    return Decimal(text, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    int32_t tried = 0;
    const bool converts = zuzhra::TryStrToInt(text, tried);
    int32_t thrown = 0;
    bool threw = false;
    try {
        thrown = zuzhra::StrToInt(text);
    } catch (const zuzhra::ConversionError& error) {
        threw = true;
        // what() is a C string, so a zero byte in the text ends the message there.
        const std::string message = "'" + text + "' is not a valid integer value";
        FUZZ_CHECK(std::string(error.what()) == message.c_str());
    }
    // Exactly one must hold: TryStrToInt succeeds or StrToInt throws.
    FUZZ_CHECK(converts != threw);

    int32_t expected = 0;
    FUZZ_CHECK(Reference(text, expected) == converts);
    // A rejected text has no value to compare, so the run ends once all three agree on the
    // refusal.
    if (!converts) return 0;
    FUZZ_CHECK(tried == expected && thrown == expected);
    // The decimal form must read back too, including that of a number given in hexadecimal:
    // "$FFFFFFFF" becomes "-1".
    FUZZ_CHECK(zuzhra::StrToInt(std::to_string(expected)) == expected);
    return 0;
}
