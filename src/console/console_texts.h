#pragma once

// What the running game itself says to the game master.

#include <string>
#include <string_view>

#include "game/cp1250.h"

namespace zuzhra::texts {

inline std::string Cp(std::u8string_view utf8) {
    std::u16string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            ++i;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            text += static_cast<char16_t>(((lead & 0x0Fu) << 12) |
                                          ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu));
            i += 3;
        } else {
            text += static_cast<char16_t>(((lead & 0x1Fu) << 6) |
                                          (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
            i += 2;
        }
    }
    return EncodeCp1250(text);
}

inline const std::string kEllipsis = Cp(u8"…");
inline const std::string kPanelCaption = Cp(u8"ZuZ Velká hra - Ovládací panel");
inline const std::string kCannotSaveWarning = Cp(u8" — HRU NELZE ULOŽIT DO zuzhra.dat!");

// Why a name in the game folder cannot be read as a file.
inline const std::string kIsAFolder = Cp(u8"je to složka");
inline const std::string kPipe = Cp(u8"roura");
inline const std::string kDevice = Cp(u8"zařízení");
inline const std::string kSpecialFile = Cp(u8"zvláštní soubor");
inline std::string NotAFile(const std::string& what) {
    return Cp(u8"není to obyčejný soubor, ale ") + what;
}
inline const std::string kTooLarge = Cp(u8"je větší než 64 MiB, takový soubor hra nemá");

inline std::string CannotWriteWarning(const std::string& file) {
    return Cp(u8" — NELZE ZAPSAT ") + file + "!";
}
inline std::string WrittenAgain(const std::string& file) {
    return Cp(u8"Soubor ") + file + Cp(u8" se opět daří zapsat.");
}

inline std::string SavesNothingWarning(const std::string& list) {
    return Cp(u8" — TENTO BĚH NIC NEUKLÁDÁ (nelze načíst ") + list + ")";
}
inline std::string SavedBesideWarning(const std::string& file, const std::string& beside) {
    return Cp(u8" — HRA SE NEUKLÁDÁ DO ") + file + Cp(u8", ALE DO ") + beside;
}
inline std::string CannotSaveBesideWarning(const std::string& file, const std::string& beside) {
    return Cp(u8" — HRU NELZE ULOŽIT DO ") + file + Cp(u8" ANI DO ") + beside + "!";
}
inline std::string SavedBeside(const std::string& file, const std::string& beside) {
    return Cp(u8"Hra tohoto běhu není uložena v ") + file + Cp(u8" (ten zůstal, jak byl), ale v ") +
           beside + ".";
}
inline std::string NothingSavedAsk(const std::string& file, const std::string& beside,
                                   const std::string& error) {
    return Cp(u8"Hru tohoto běhu nelze uložit do ") + file + Cp(u8" ani do ") + beside + ":\n" +
           error + Cp(u8"\n\nUkončit přesto a hru tohoto běhu ztratit?");
}

inline std::string AnotherConsoleRuns(long long pid, const std::string& host) {
    return Cp(u8"V této složce hry už běží jiná konzole ZUZhra (proces ") + std::to_string(pid) +
           (host.empty() ? std::string() : Cp(u8" na počítači ") + host) +
           Cp(u8").\nDvě konzole by si navzájem přepisovaly uloženou hru, a tak se tato "
              u8"ukončí, aniž by sáhla na jediný soubor. Pokračujte v té, která už běží.");
}

// What a line of the state file holds.
inline const std::string kHoldsPeriod = Cp(u8"číslo období");
inline std::string HoldsOwner(int tree) {
    return Cp(u8"vlastník stromu ") + std::to_string(tree);
}
inline std::string HoldsTreeService(int tree) {
    return Cp(u8"služba na stromu ") + std::to_string(tree);
}
inline std::string HoldsMoney(char player) {
    return Cp(u8"peníze hráče ") + player;
}
inline std::string HoldsName(int slot) {
    return Cp(u8"název služby ") + std::to_string(slot);
}
inline std::string HoldsType(int slot) {
    return Cp(u8"kategorie služby ") + std::to_string(slot);
}
inline std::string HoldsState(int slot) {
    return Cp(u8"stav služby ") + std::to_string(slot);
}
inline std::string HoldsMultiplier(int slot) {
    return Cp(u8"multiplikátor služby ") + std::to_string(slot);
}
inline std::string HoldsFounder(int slot, int column) {
    return Cp(u8"zakladatel ") + std::to_string(column) + Cp(u8" služby ") + std::to_string(slot);
}
inline std::string HoldsShare(int slot, int column) {
    return Cp(u8"podíl zakladatele ") + std::to_string(column) + Cp(u8" služby ") +
           std::to_string(slot);
}
inline std::string LoadStoppedAt(const std::string& file, int line, const std::string& holds) {
    return Cp(u8"Načítání souboru ") + file + Cp(u8" skončilo na řádku ") + std::to_string(line) +
           ": " + holds + ".";
}
inline std::string FileEndsEarly(const std::string& file, int line, const std::string& holds,
                                 int lines) {
    return Cp(u8"Soubor ") + file + Cp(u8" končí předčasně, před řádkem ") + std::to_string(line) +
           ": " + holds + Cp(u8" (celá hra má ") + std::to_string(lines) + Cp(u8" řádků).");
}

inline std::string BadCopyKept(const std::string& file, const std::string& copy) {
    return Cp(u8"Soubor ") + file +
           Cp(u8" se nepodařilo načíst beze změn. Jeho přesná kopie je uložena jako ") + copy + ".";
}
inline std::string BadCopyNotWritten(const std::string& file, const std::string& copy) {
    return Cp(u8"Soubor ") + file + Cp(u8" se nepodařilo načíst beze změn a jeho kopii ") + copy +
           Cp(u8" nelze zapsat; ") + file + Cp(u8" se nepřepíše, dokud kopie nebude uložena.");
}
inline std::string EntriesCleared(const std::string& file, int count) {
    const std::string n = std::to_string(count);
    if (count == 1)
        return "V souboru " + file + Cp(u8" byla 1 položka mimo povolený rozsah; byla vynulována.");
    if (count >= 2 && count <= 4)
        return "V souboru " + file + " byly " + n +
               Cp(u8" položky mimo povolený rozsah; byly vynulovány.");
    return "V souboru " + file + " bylo " + n +
           Cp(u8" položek mimo povolený rozsah; byly vynulovány.");
}

}  // namespace zuzhra::texts
