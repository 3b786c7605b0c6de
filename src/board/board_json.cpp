/*
 * Turns the result of one evaluation pass and the state of the room into a single JSON object.
 * BoardJson opens and closes that object, and the helpers append their members to the same writer
 * in turn, so each must close whatever it opens. Nothing here changes the board or the room.
 * Without a board, the members drawn from it are left out, while the log, message and blank flag
 * are still written.
 */
#include "board/board_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/json_text.h"
#include "game/texts.h"

namespace zuzhra {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

const char* ColourName(StatusColour colour) {
    switch (colour) {
        case StatusColour::Yellow:
            return "zluta";
        case StatusColour::Red:
            return "cervena";
        case StatusColour::White:
            // White shares the final return, which also catches a value outside the enumeration.
            break;
    }
    return "bila";
}

void WriteStatus(JsonWriter& json, const Board& board, double now) {
    json.Key("stav").BeginObject();
    json.Key("text").String(board.status);
    json.Key("barva").String(ColourName(board.statusColour));
    json.Key("posledniMinuta").Bool(board.lastMinute);
    json.Key("odpocet");
    // Zero means no countdown is running; Evaluate also sets no end once a hack or period is due.
    // Both keys are still written, as null.
    if (board.countdownEnd == 0.0) {
        json.Null().Key("zbyvaMs").Null();
    } else {
        // Evaluate pairs a hack's end with red and a period's end with yellow, so the colour tells
        // which countdown this is.
        json.String(board.statusColour == StatusColour::Red ? "hack" : "obdobi");
        // Never less than none, and never more than a game's farthest moment
        // lets a page count: the figure stays a safe integer for a browser.
        const double left = std::clamp((board.countdownEnd - now) * kMillisecondsPerDay, 0.0,
                                       400.0 * kMillisecondsPerDay);
        // Five minutes left is about 0.0034722 days, which gives 300000; rounding absorbs the
        // error of the subtraction.
        json.Key("zbyvaMs").Number(std::llround(left));
    }
    json.EndObject();
}

void WritePlayers(JsonWriter& json, const Board& board) {
    json.Key("hraci").BeginArray();
    for (int p = 1; p <= kPlayers; ++p) {
        if (!board.inGame[p]) continue;
        const ScoreboardColumn column = ScoreboardColumnOf(board, p);
        json.BeginObject();
        // Taken from the number, not from the column: a player in the game without money has an
        // empty column.
        json.Key("pismeno").String(std::string(1, PlayerLetter(p)));
        json.Key("volne").String(column.spare);
        json.Key("penize").String(column.money);
        json.EndObject();
    }
    json.EndArray();
}

// A list as the pass made it: its header, a blank line, then each service's
// line with its founders' line (or the hack's) under it.
void WriteLists(JsonWriter& json, const Board& board) {
    json.Key("seznamy").BeginArray();
    for (int c = 1; c <= kCategories; ++c) {
        const std::vector<std::string>& list = board.lists[c];
        json.BeginObject();
        json.Key("kategorie").String(kCategoryRows[c].name);
        json.Key("hlavicka").String(list.empty() ? std::string() : list[0]);
        json.Key("sluzby").BeginArray();
        // Entries 0 and 1 are the header and the blank line, so services start at 2 and take two
        // entries each.
        for (size_t i = 2; i < list.size(); i += 2) {
            const std::string& founders = i + 1 < list.size() ? list[i + 1] : std::string();
            json.BeginObject();
            json.Key("radek").String(list[i]);
            json.Key("zakladatele").String(founders);
            // EvaluateCategory puts this exact text where the founders would stand, so both places
            // must use the same constant.
            json.Key("hacknuta").Bool(founders == texts::kHackedLine);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void WriteLog(JsonWriter& json, const BoardRoom& room) {
    json.Key("zaznam").BeginArray();
    for (size_t i = 0; i < room.log.size(); ++i) {
        json.BeginObject();
        json.Key("text").String(room.log[i]);
        // A log line with no matching entry in struck counts as not struck.
        json.Key("skrtnuto").Bool(i < room.struck.size() && room.struck[i]);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

std::string BoardJson(const Board* board, const BoardRoom& room, double now) {
    JsonWriter json;
    json.BeginObject();
    json.Key("typ").String("tabule");
    json.Key("verze").Number(kPageJsonVersion);
    json.Key("pripraveno").Bool(board != nullptr);
    if (board) {
        json.Key("obdobi").Number(board->period);
        WriteStatus(json, *board, now);
        WritePlayers(json, *board);
        WriteLists(json, *board);
    }
    WriteLog(json, room);
    json.Key("zprava").String(room.message);
    json.Key("zatemneno").Bool(room.blank);
    if (board) {
        json.Key("stromy").BeginArray();
        for (const std::string& line : board->treeLines) json.String(line);
        json.EndArray();
    }
    json.EndObject();
    return json.Take();
}

}  // namespace zuzhra
