#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zuzhra {

// A text that does not convert. what() is the operator's message in
// Windows-1250, with the offending text quoted in it.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Leading blanks skipped; then an optional sign and decimal digits within the
// signed 32-bit range, or a hexadecimal number after "$", "x", "X", "0x" or
// "0X" of at most FFFFFFFF, taken as two's complement. Nothing may follow.
// Throws ConversionError "'<text>' is not a valid integer value".
int32_t StrToInt(const std::string& text);
// The same rule without the exception.
bool TryStrToInt(const std::string& text, int32_t& value);

// Minutes typed by the operator. Leading and trailing blanks are skipped;
// then an optional sign, digits with at most one decimal separator ("." or
// ",", as Czech keyboards type it) and at least one digit, and an optional
// exponent ("e" or "E", optional sign, digits). The value must be finite.
// Throws ConversionError "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text);

}  // namespace zuzhra
