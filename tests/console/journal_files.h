#pragma once

// One small journal as the game writes it and as spreadsheets save it again,
// written out by hand the way LibreOffice Calc and Excel were seen to write
// it: in UTF-8 with and without its mark, in UTF-16, every text cell quoted,
// commas or tabulators between the fields, the moments in a Czech or an
// American form.

#include <string>
#include <string_view>

#include "czech_text.h"

namespace zuzhra::testing {

// Four rows, whole minutes so that a form without seconds loses nothing.
inline constexpr std::u8string_view kJournalUtf8 =
    u8"Číslo;Čas;Období;Druh;Akce;Účinek;Hráči;Stromy;Služby;Vrací;Stanice;Příkaz\r\n"
    u8"1;4.1.2027 08:08:00;0;akce;C poslal F 200;C 1 800 -> 1 600, F 900 -> 1 100;CF;;;;;\r\n"
    u8"2;4.1.2027 08:09:00;0;odmítnuto;Příkaz;'12a' is not a valid integer value;;;;;;\r\n"
    u8"3;4.1.2027 08:10:00;0;akce;Pošta založen;Pošta: E-mail ×3;A;1 7;Pošta;;;\r\n"
    u8"4;14.1.2027 18:13:00;1;vrácení;Vráceno: C poslal F 200;C 1 600 -> 1 800;CF;;;1;;\r\n";

// The same rows as a journal was written before stations could join.
inline constexpr std::u8string_view kJournalBeforeStations =
    u8"Číslo;Čas;Období;Druh;Akce;Účinek;Hráči;Stromy;Služby;Vrací\r\n"
    u8"1;4.1.2027 08:08:00;0;akce;C poslal F 200;C 1 800 -> 1 600, F 900 -> 1 100;CF;;;\r\n"
    u8"2;4.1.2027 08:09:00;0;odmítnuto;Příkaz;'12a' is not a valid integer value;;;;\r\n"
    u8"3;4.1.2027 08:10:00;0;akce;Pošta založen;Pošta: E-mail ×3;A;1 7;Pošta;\r\n"
    u8"4;14.1.2027 18:13:00;1;vrácení;Vráceno: C poslal F 200;C 1 600 -> 1 800;CF;;;1\r\n";

inline std::string Bytes(std::u8string_view utf8) {
    return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
}

// The journal as the game writes it: Windows-1250.
inline std::string OwnJournal() {
    return Cz(kJournalUtf8);
}

// UTF-8 text as UTF-16 little-endian bytes with the byte order mark, as
// "Unicode text" is saved.
inline std::string Utf16(std::u8string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : 3;
        char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1Fu : 0x0Fu);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        bytes += static_cast<char>(code & 0xFF);
        bytes += static_cast<char>(code >> 8);
        i += length;
    }
    return bytes;
}

// LibreOffice's default: every text cell quoted, commas, LF; the moments as
// the Czech locale shows them, seconds left out.
inline constexpr std::u8string_view kLibreOfficeCzech =
    u8"\"Číslo\",\"Čas\",\"Období\",\"Druh\",\"Akce\",\"Účinek\",\"Hráči\",\"Stromy\","
    u8"\"Služby\",\"Vrací\"\n"
    u8"1,04.01.27 08:08,0,\"akce\",\"C poslal F 200\",\"C 1 800 -> 1 600, F 900 -> 1 "
    u8"100\",\"CF\",,,\n"
    u8"2,04.01.27 08:09,0,\"odmítnuto\",\"Příkaz\",\"'12a' is not a valid integer "
    u8"value\",,,,\n"
    u8"3,04.01.27 08:10,0,\"akce\",\"Pošta založen\",\"Pošta: E-mail ×3\",\"A\",\"1 7\","
    u8"\"Pošta\",\n"
    u8"4,14.01.27 18:13,1,\"vrácení\",\"Vráceno: C poslal F 200\",\"C 1 600 -> 1 "
    u8"800\",\"CF\",,,1\n";

// Czech data read under an American program: the month first, 12 hours.
inline constexpr std::u8string_view kLibreOfficeAmerican =
    u8"\"Číslo\";\"Čas\";\"Období\";\"Druh\";\"Akce\";\"Účinek\";\"Hráči\";\"Stromy\";"
    u8"\"Služby\";\"Vrací\"\n"
    u8"1;01/04/27 08:08 AM;0;\"akce\";\"C poslal F 200\";\"C 1 800 -> 1 600, F 900 -> 1 "
    u8"100\";\"CF\";;;\n"
    u8"2;01/04/27 08:09 AM;0;\"odmítnuto\";\"Příkaz\";\"'12a' is not a valid integer "
    u8"value\";;;;\n"
    u8"3;01/04/27 08:10 AM;0;\"akce\";\"Pošta založen\";\"Pošta: E-mail ×3\";\"A\";\"1 7\";"
    u8"\"Pošta\";\n"
    u8"4;01/14/27 06:13 PM;1;\"vrácení\";\"Vráceno: C poslal F 200\";\"C 1 600 -> 1 "
    u8"800\";\"CF\";;;1\n";

// Czech Excel's "CSV (oddělený středníkem)": Windows-1250, quotes only where
// needed, the moments in its own forms.
inline constexpr std::u8string_view kExcelCzech =
    u8"Číslo;Čas;Období;Druh;Akce;Účinek;Hráči;Stromy;Služby;Vrací\r\n"
    u8"1;04.01.2027 08:08:00;0;akce;C poslal F 200;C 1 800 -> 1 600, F 900 -> 1 100;CF;;;\r\n"
    u8"2;4.1.2027 8:09;0;odmítnuto;Příkaz;'12a' is not a valid integer value;;;;\r\n"
    u8"3;4. 1. 2027 8:10;0;akce;Pošta založen;Pošta: E-mail ×3;A;1 7;Pošta;\r\n"
    u8"4;2027-01-14 18:13:00;1;vrácení;Vráceno: C poslal F 200;C 1 600 -> 1 800;CF;;;1\r\n";

// Excel's "Unicode text": UTF-16, tabulators, quotes only where needed.
inline constexpr std::u8string_view kExcelUnicodeText =
    u8"Číslo\tČas\tObdobí\tDruh\tAkce\tÚčinek\tHráči\tStromy\tSlužby\tVrací\r\n"
    u8"1\t4.1.2027 08:08\t0\takce\tC poslal F 200\tC 1 800 -> 1 600, F 900 -> 1 100\tCF\t\t\t\r\n"
    u8"2\t4.1.2027 08:09\t0\todmítnuto\tPříkaz\t'12a' is not a valid integer value\t\t\t\t\r\n"
    u8"3\t4.1.2027 08:10\t0\takce\tPošta založen\tPošta: E-mail ×3\tA\t1 7\tPošta\t\r\n"
    u8"4\t14.1.2027 18:13\t1\tvrácení\tVráceno: C poslal F 200\tC 1 600 -> 1 800\tCF\t\t\t1\r\n";

}  // namespace zuzhra::testing
