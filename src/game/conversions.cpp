/*
 * Turns typed or stored text into 32-bit integers and floating point numbers, accepting a text
 * only when all of it fits the rules. TryStrToInt skips leading blanks, picks hexadecimal or
 * decimal by the prefix and reports failure by its result; StrToInt wraps it and throws instead.
 * StrToFloat checks the text itself and hands strtod a rebuilt copy.
 */
#include "game/conversions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace zuzhra {
namespace {

bool IsBlank(char c) {
    return c == ' ';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects pos just after the prefix, so a prefix with no digits fails, and so does a sign. On
// failure the value is left untouched.
bool ParseHex(const std::string& text, size_t pos, int32_t& value) {
    if (pos >= text.size()) return false;
    uint64_t acc = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigit(text[pos]);
        if (digit < 0) return false;
        acc = acc * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so the accumulator cannot overflow however long the text is,
        // while leading zeros do no harm.
        if (acc > 0xFFFFFFFFull) return false;
    }
    // FFFFFFFF is -1: hexadecimal names the 32-bit pattern, not a magnitude.
    value = static_cast<int32_t>(static_cast<uint32_t>(acc));
    return true;
}

bool ParseDecimal(const std::string& text, size_t pos, int32_t& value) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size()) return false;
    int64_t acc = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return false;
        acc = acc * 10 + (c - '0');
        // The limit is 2147483648, one more than the largest int32_t, because the sign is applied
        // only later and -2147483648 is valid. The range check below then refuses the same digits
        // without a minus.
        if (acc > int64_t{1} << 31) return false;
    }
    if (negative) acc = -acc;
    if (acc < std::numeric_limits<int32_t>::min() || acc > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(acc);
    return true;
}

}  // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) return false;
    if (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')
        return ParseHex(text, pos + 1, value);
    if (text[pos] == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        return ParseHex(text, pos + 2, value);
    // A leading zero alone does not change the base: "010" is 10, while "x10" and "0x10" are 16.
    // Trailing blanks are not skipped here, unlike in StrToFloat, so "5 " fails.
    return ParseDecimal(text, pos, value);
}

int32_t StrToInt(const std::string& text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ConversionError("'" + text + "' is not a valid integer value");
    return value;
}

double StrToFloat(const std::string& text) {
    // Declared to return double so that a failing check can be written as a return; it quotes the
    // text as given, blanks included.
    const auto fail = [&text]() -> double {
        throw ConversionError("'" + text + "' is not a valid floating point value");
    };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;

    // Rebuilt in the C locale's form so that strtod cannot be swayed by the
    // process locale, and checked character by character so that it cannot
    // accept "inf", "nan" or hexadecimal floats either.
    std::string normal;
    size_t pos = begin;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) normal += text[pos++];
    int digits = 0;
    bool separator = false;
    // Stops at the first character that cannot belong to the mantissa. A second separator stops it
    // too, so "1,5,2" ends up at the check for leftover characters and fails.
    for (; pos < end; ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            normal += c;
            ++digits;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            normal += '.';
        } else {
            break;
        }
    }
    // Digits may stand on either side of the separator: ",5" and "5," both pass, while a lone ","
    // or "-" does not.
    if (digits == 0) return fail();
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        normal += 'e';
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) normal += text[pos++];
        int exponentDigits = 0;
        for (; pos < end && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            normal += text[pos];
            ++exponentDigits;
        }
        // An exponent mark needs at least one digit after it: "1,5e2" is rebuilt as "1.5e2" and
        // gives 150, but "1,5e" fails.
        if (exponentDigits == 0) return fail();
    }
    if (pos != end) return fail();
    const double value = std::strtod(normal.c_str(), nullptr);
    // A well-formed number can still be too large: "1e999" becomes infinity in strtod and is
    // refused here.
    if (!std::isfinite(value)) return fail();
    return value;
}

}  // namespace zuzhra
