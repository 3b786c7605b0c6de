#pragma once

// The board as a web page shows it: the data of one pass, the event log and
// the room, as a JSON text in UTF-8.

#include <string>
#include <vector>

#include "board/evaluate.h"

namespace zuzhra {

// Version of the pages' JSON; it goes up when a member changes its meaning.
inline constexpr int kPageJsonVersion = 1;

// What the players' window shows besides the pass: the event log and what
// the game master tells the room. Windows-1250 texts.
struct BoardRoom {
    std::vector<std::string> log;  // newest first, as the players' window has it
    std::vector<bool> struck;      // beside log: the lines whose action was taken back
    std::string message;           // the game master's message; empty when none
    bool blank = false;            // the players' window dark but for the countdown
    bool operator==(const BoardRoom&) const = default;
};

// The board page's data. `board` is the last pass's, none before the first
// one; `now` (days since 30 December 1899) gives the milliseconds left of the
// countdown, from which the page counts on by itself:
//   {"typ":"tabule","verze":1,"pripraveno":true,"obdobi":3,
//    "stav":{"text":"ZA 5 MINUT ...","barva":"zluta","posledniMinuta":false,
//            "odpocet":"obdobi","zbyvaMs":284000},
//    "hraci":[{"pismeno":"A","volne":"3","penize":"1000"}, ...],
//    "seznamy":[{"kategorie":"E-mail","hlavicka":"E-MAIL : 1000",
//                "sluzby":[{"radek":"*Posta (1x5)","zakladatele":" 3A=333 2B=222",
//                           "hacknuta":false}, ...]}, ... five],
//    "zaznam":[{"text":"...","skrtnuto":false}, ...],
//    "zprava":"","zatemneno":false,"stromy":["A   1 M", ...]}
// "barva" is "bila", "zluta" or "cervena"; "odpocet" is "obdobi", "hack" or
// null (and "zbyvaMs" then null). "hraci" are the players in the game, A to
// Z, each with the texts of his scoreboard column (empty: no money).
std::string BoardJson(const Board* board, const BoardRoom& room, double now);

}  // namespace zuzhra
