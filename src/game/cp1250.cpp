#include "game/cp1250.h"

#include <algorithm>
#include <vector>

namespace zuzhra {

namespace cp1250_detail {
void CharacterHasNoWindows1250Code() {}
void TextIsNotUtf8() {}
}  // namespace cp1250_detail

std::string EncodeCp1250(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t ch : text) {
        const int byte = Cp1250Byte(ch);
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    bool wide = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > bytes.size()) return std::nullopt;
        char32_t code = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Beyond the basic plane no character has a Windows-1250 byte anyway.
        text += code > 0xFFFF ? u'?' : static_cast<char16_t>(code);
        wide = true;
        i += length;
    }
    if (!wide) return std::nullopt;
    return text;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return text;
}

namespace {

void AppendCp1250(std::string& bytes, std::u16string_view text, int& lost) {
    for (const char16_t ch : text) {
        const int byte = Cp1250Byte(ch);
        if (byte < 0) ++lost;
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
}

}  // namespace

DecodedText DecodeTextFile(std::string_view bytes) {
    DecodedText decoded;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        decoded.encoding = DecodedText::Encoding::Utf16;
        AppendCp1250(decoded.text, DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE'), decoded.lost);
        return decoded;
    }
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    if (marked) bytes.remove_prefix(3);
    struct Line {
        std::string_view bytes;
        std::optional<std::u16string> wide;  // its characters, when it is UTF-8 beyond ASCII
    };
    std::vector<Line> lines;
    bool cp1250 = false;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        Line& line = lines.emplace_back(Line{bytes.substr(at, end - at), std::nullopt});
        at = end;
        line.wide = DecodeUtf8(line.bytes);
        cp1250 =
            cp1250 || (!line.wide && std::any_of(line.bytes.begin(), line.bytes.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            }));
    }
    // Without the mark, lines of both kinds mean a Windows-1250 file that
    // another program's lines were added to, or the other way round; a
    // Windows-1250 line can then be UTF-8 by chance ("ÚŽ" is), but never one
    // whose every character has a Windows-1250 byte, as a line of this
    // program's text in UTF-8 has.
    const bool guess = !marked && cp1250;
    bool utf8 = marked;
    decoded.text.reserve(bytes.size());
    for (const Line& line : lines) {
        if (line.wide && guess) {
            const bool whole = std::all_of(line.wide->begin(), line.wide->end(),
                                           [](char16_t ch) { return Cp1250Byte(ch) >= 0; }) &&
                               std::none_of(line.bytes.begin(), line.bytes.end(), [](char c) {
                                   return static_cast<unsigned char>(c) >= 0xF0;
                               });
            if (!whole) {
                decoded.text += line.bytes;
                continue;
            }
        }
        if (!line.wide) {
            decoded.text += line.bytes;
            continue;
        }
        utf8 = true;
        // A character beyond the basic plane comes back as '?' and has no
        // Windows-1250 byte anyway: its four-byte lead counts it lost.
        for (const char c : line.bytes) decoded.lost += static_cast<unsigned char>(c) >= 0xF0;
        AppendCp1250(decoded.text, *line.wide, decoded.lost);
    }
    if (utf8) decoded.encoding = DecodedText::Encoding::Utf8;
    decoded.mixed = utf8 && cp1250;
    return decoded;
}

unsigned char FoldCaseCp1250(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 32);
    switch (byte) {
        case 0x8A:
        case 0x8C:
        case 0x8D:
        case 0x8E:
        case 0x8F:  // Š Ś Ť Ž Ź
            return static_cast<unsigned char>(byte + 0x10);
        case 0xA3:
            return 0xB3;  // Ł
        case 0xA5:
            return 0xB9;  // Ą
        case 0xAA:
            return 0xBA;  // Ş
        case 0xAF:
            return 0xBF;  // Ż
        case 0xBC:
            return 0xBE;  // Ľ
        default:
            break;
    }
    // Latin capitals with diacritics, except the multiplication sign.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<unsigned char>(byte + 0x20);
    return byte;
}

std::string FoldForSearch(std::string_view text) {
    // The base letter of each of C0..FF (capitals, then the small letters);
    // a blank where the byte is no such letter: the multiplication and the
    // division sign, the dot above, and the sharp s, which folds to two.
    static constexpr char kBase[] =
        "raaaalccceeeeiiddnnoooo ruuuuyt "
        "raaaalccceeeeiiddnnoooo ruuuuyt ";
    static_assert(sizeof kBase == 64 + 1);
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xC0 && kBase[byte - 0xC0] != ' ') {
            folded += kBase[byte - 0xC0];
            continue;
        }
        switch (FoldCaseCp1250(byte)) {
            case 0x9A:  // š ś
            case 0x9C:
            case 0xBA:  // ş
                folded += 's';
                break;
            case 0x9D:  // ť
                folded += 't';
                break;
            case 0x9E:  // ž ź ż
            case 0x9F:
            case 0xBF:
                folded += 'z';
                break;
            case 0xB3:  // ł ľ
            case 0xBE:
                folded += 'l';
                break;
            case 0xB9:  // ą
                folded += 'a';
                break;
            case 0xDF:  // ß
                folded += "ss";
                break;
            default:
                folded += static_cast<char>(FoldCaseCp1250(byte));
        }
    }
    return folded;
}

}  // namespace zuzhra
