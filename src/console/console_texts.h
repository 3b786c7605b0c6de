#pragma once

// What the running game itself says to the game master, written as it reads
// and stored as Windows-1250 bytes.

#include <string>
#include <string_view>
#include <vector>

#include "game/cp1250.h"

namespace zuzhra::texts {

inline constexpr std::string_view kGameStarted = u8"Hra spuštěna"_cp1250;
inline constexpr std::string_view kPanelCaption = u8"ZuZ Velká hra - Ovládací panel"_cp1250;
inline constexpr std::string_view kCannotSaveWarning =
    u8" — HRU NELZE ULOŽIT DO zuzhra.dat!"_cp1250;

inline std::string BadCopyKept(const std::string& file, const std::string& copy) {
    return "Soubor " + file +
           std::string(
               u8" se nepodařilo načíst beze změn. Jeho přesná kopie je uložena jako "_cp1250) +
           copy + ".";
}
inline std::string BadCopyNotWritten(const std::string& file, const std::string& copy) {
    return "Soubor " + file +
           std::string(u8" se nepodařilo načíst beze změn a jeho kopii "_cp1250) + copy +
           " nelze zapsat; " + file +
           std::string(u8" se nepřepíše, dokud kopie nebude uložena."_cp1250);
}
inline std::string EntriesCleared(const std::string& file, int count) {
    return "V souboru " + file + " bylo " + std::to_string(count) +
           std::string(u8" položek mimo povolený rozsah; byly vynulovány."_cp1250);
}

inline std::string PeriodEnded(int period) {
    return std::string(u8"Konec období "_cp1250) + std::to_string(period);
}
inline std::string HackDone(const std::vector<std::string>& names) {
    std::string text = "Hack: ";
    for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
    return text;
}
inline std::string UndoQuestion(const std::string& what) {
    return std::string(u8"Vrátit zpět: "_cp1250) + what + "?";
}
inline std::string Undone(const std::string& what) {
    return std::string(u8"Vráceno: "_cp1250) + what;
}
inline std::string UndoMenuItem(const std::string& what) {
    return std::string(u8"Vrátit: "_cp1250) + what;
}

}  // namespace zuzhra::texts
