#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zuzhra {

// Bytes 80..FF; below 80 the code page is ASCII. The five bytes that the code
// page leaves unassigned (81, 83, 88, 90, 98) stand for the C1 control
// character of the same value so that no byte is ever lost. The same table
// serves the conversions at run time and the texts converted while compiling.
inline constexpr std::array<char16_t, 128> kCp1250HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Every byte maps to exactly one character, so text read from a file and
// written back is unchanged byte for byte.
constexpr char16_t Cp1250ToUnicode(unsigned char byte) {
    return byte < 0x80 ? static_cast<char16_t>(byte) : kCp1250HighHalf[byte - 0x80];
}

// The byte of a character; -1 when the code page has none.
constexpr int Cp1250Byte(char32_t ch) {
    if (ch < 0x80) return static_cast<int>(ch);
    for (int i = 0; i < 128; ++i)
        if (kCp1250HighHalf[i] == ch) return 0x80 + i;
    return -1;
}

// Characters with no Windows-1250 byte become '?'.
std::string EncodeCp1250(std::u16string_view text);

// The characters of a UTF-8 text; nothing when it is not UTF-8 or holds
// nothing beyond ASCII (then it reads the same either way). A character
// beyond the basic plane, which has no Windows-1250 byte anyway, is '?'.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);
// The characters of a UTF-16 text without its byte order mark; an odd last
// byte is left out.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);

// A text file as an editor or a spreadsheet may have saved it again, in
// Windows-1250 bytes: UTF-16 by its byte order mark, else line by line UTF-8
// (with or without its mark) or Windows-1250, so that a file that got lines of
// both reads whole.
struct DecodedText {
    enum class Encoding { Cp1250, Utf8, Utf16 };
    std::string text;
    Encoding encoding = Encoding::Cp1250;
    bool mixed = false;  // lines in UTF-8 and lines in Windows-1250
    int lost = 0;        // characters with no Windows-1250 byte, now '?'
};
DecodedText DecodeTextFile(std::string_view bytes);

// Case folding of one Windows-1250 byte to its lower-case letter (letters of
// the code page only; every other byte is returned unchanged).
unsigned char FoldCaseCp1250(unsigned char byte);

// A Windows-1250 text as a search compares it: every letter small and without
// its diacritics ("Hledač" and "HLEDAC" both give "hledac", "ß" gives "ss");
// every other byte as it is.
std::string FoldForSearch(std::string_view text);

// The characters of a UTF-8 literal, as the compiler hands them to
// operator""_cp1250.
template <size_t N>
struct Utf8Literal {
    char8_t text[N]{};
    constexpr Utf8Literal(const char8_t (&utf8)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = utf8[i];
    }
};

// Windows-1250 bytes of a literal. Every byte comes from one character of
// the source, so the bytes never outnumber the literal's.
template <size_t N>
struct Cp1250Text {
    char bytes[N]{};
    size_t size = 0;
    constexpr std::string_view view() const { return {bytes, size}; }
};

namespace cp1250_detail {
// Deliberately not constexpr: reaching one of them while compiling a text is
// the compile error, and the compiler names the function in its message.
void CharacterHasNoWindows1250Code();
void TextIsNotUtf8();

template <size_t N>
consteval Cp1250Text<N> Convert(const Utf8Literal<N>& literal) {
    const char8_t* utf8 = literal.text;
    const size_t end = N - 1;  // the literal's terminating zero
    Cp1250Text<N> result;
    for (size_t i = 0; i < end;) {
        const unsigned lead = utf8[i];
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0 || i + length > end) TextIsNotUtf8();
        char32_t ch = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((utf8[i + k] & 0xC0) != 0x80) TextIsNotUtf8();
            ch = (ch << 6) | (utf8[i + k] & 0x3Fu);
        }
        const int byte = Cp1250Byte(ch);
        if (byte < 0) CharacterHasNoWindows1250Code();
        result.bytes[result.size++] = static_cast<char>(byte);
        i += length;
    }
    return result;
}
}  // namespace cp1250_detail

// One converted copy of each literal, made while compiling. A constant that
// cannot be made is an error at its own line, where both compilers name the
// function that stopped it.
template <Utf8Literal literal>
inline constexpr auto kCp1250Text = cp1250_detail::Convert(literal);

// u8"Špatný vstup!"_cp1250 is the Windows-1250 text, readable in the source;
// a character the code page does not have fails to compile.
template <Utf8Literal literal>
constexpr std::string_view operator""_cp1250() {
    return kCp1250Text<literal>.view();
}

}  // namespace zuzhra
