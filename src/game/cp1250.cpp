#include "game/cp1250.h"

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
