#pragma once

#include <string>
#include <string_view>

namespace zuzhra {

// Every byte maps to exactly one character; the five bytes that Windows-1250
// leaves unassigned map to the control character of the same value, so text
// read from a file and written back is unchanged byte for byte.
char16_t Cp1250ToUnicode(unsigned char byte);

std::u16string DecodeCp1250(std::string_view bytes);
// Characters with no Windows-1250 byte become '?'.
std::string EncodeCp1250(std::u16string_view text);

// Case folding of one Windows-1250 byte to its lower-case letter (letters of
// the code page only; every other byte is returned unchanged).
unsigned char FoldCaseCp1250(unsigned char byte);

}  // namespace zuzhra
