#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Expected texts are written readably in UTF-8 and turned into the
// Windows-1250 bytes the commands produce. The table is kept here on purpose,
// apart from the library's own code page table, so a fault there cannot hide
// a fault in the commands.
inline std::string Cz(std::u8string_view utf8) {
    struct Letter {
        char32_t code;
        unsigned char byte;
    };
    static constexpr Letter kLetters[] = {
        {U'Á', 0xC1}, {U'á', 0xE1}, {U'Č', 0xC8}, {U'č', 0xE8}, {U'Ď', 0xCF}, {U'ď', 0xEF},
        {U'É', 0xC9}, {U'é', 0xE9}, {U'Ě', 0xCC}, {U'ě', 0xEC}, {U'Í', 0xCD}, {U'í', 0xED},
        {U'Ň', 0xD2}, {U'ň', 0xF2}, {U'Ó', 0xD3}, {U'ó', 0xF3}, {U'Ř', 0xD8}, {U'ř', 0xF8},
        {U'Š', 0x8A}, {U'š', 0x9A}, {U'Ť', 0x8D}, {U'ť', 0x9D}, {U'Ú', 0xDA}, {U'ú', 0xFA},
        {U'Ů', 0xD9}, {U'ů', 0xF9}, {U'Ý', 0xDD}, {U'ý', 0xFD}, {U'Ž', 0x8E}, {U'ž', 0x9E},
        {U'—', 0x97}, {U'×', 0xD7}, {U'„', 0x84}, {U'“', 0x93}, {U'…', 0x85}, {U'\u00A0', 0xA0},
    };
    std::string bytes;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Czech letters are two-byte sequences, the dashes and quotes three.
        const size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + length > utf8.size())
            throw std::invalid_argument("Cz: unsupported character");
        char32_t code = lead & (length == 2 ? 0x1Fu : 0x0Fu);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        bool found = false;
        for (const Letter& letter : kLetters) {
            if (letter.code == code) {
                bytes += static_cast<char>(letter.byte);
                found = true;
            }
        }
        if (!found) throw std::invalid_argument("Cz: character outside the table");
        i += length;
    }
    return bytes;
}
