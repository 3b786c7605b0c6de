#pragma once

// One player's own web page: his money, trees and services, what they pay
// him, and the journal's rows that name him, as a JSON text in UTF-8.

#include <cstddef>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "console/journal_csv.h"
#include "game/game_state.h"

namespace zuzhra {

// Rows of the journal a player's page carries, newest first; a long game's
// journal is for the overview, the page shows what the player did lately.
inline constexpr size_t kPlayerPageRows = 200;

// The page of player `player` (1..26) as the game stands now. What his
// services pay is the last pass's (`board`, none before the first one):
//   {"typ":"hrac","verze":1,"hrac":"C","vHre":true,"obdobi":3,"penize":1234,
//    "poradi":2,"volne":1,
//    "stromy":[{"cislo":7,"sluzba":"Posta","kategorie":"E-mail"},
//              {"cislo":9,"sluzba":"","kategorie":""}],
//    "sluzby":[{"nazev":"Posta","kategorie":"E-mail","nasobitel":1,"stromu":5,
//               "podil":60,"jehoStromu":3,"stav":"chranena","vynos":333}],
//    "denik":[{"cislo":12,"cas":"25.12.2026 14:05:09","obdobi":3,"druh":"akce",
//              "akce":"...","ucinek":"...","vraceno":false}],
//    "denikCelkem":57}
// "poradi" is null for a player not in the game; "stav" is "", "chranena" or
// "hacknuta"; "vynos" is what the service's line pays him, null where it
// pays nothing (not listed, hacked, no pass yet); "druh" is "akce",
// "odmitnuto", "vraceni" or "poznamka". Texts are cut as the windows cut them.
std::string PlayerJson(int player, const GameState& state, const Board* board,
                       const std::vector<JournalRow>& journal);

}  // namespace zuzhra
