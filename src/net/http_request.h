#pragma once

// The request head of a browser or a station, read as far as this console
// answers it: one line naming a method, a path and the protocol, then header
// lines, then a blank line. Plain C++, so that any bytes can be tried on it
// without a network.

#include <cstddef>
#include <string_view>

namespace zuzhra {

// What the console serves.
enum class Route {
    BoardPage,   // GET /            the board
    PlayerPage,  // GET /hrac/C      a player's page
    BoardData,   // GET /stav.json   the board's JSON
    PlayerData,  // GET /hrac/C.json a player's JSON
    Live,        // GET /zive, /zive?hrac=C: the board or a player's page live (a websocket)
    Station,     // GET /stanice: a game master's station (a websocket)
};

struct Request {
    // 200 when the head asks for a route; else the status it is refused with:
    // 400 a head that is no request, 404 no such page, 405 a method other than
    // GET, 426 a live route asked for without a websocket.
    int status = 400;
    Route route = Route::BoardPage;
    char player = 0;       // 'A'..'Z' for a player's route; 0 for the board
    bool upgrade = false;  // "Upgrade: websocket"
    bool origin = false;   // an Origin header: the request comes from a web page
};

// Where a head that has arrived whole ends: the length of the head with its
// blank line (CR LF CR LF, or LF LF as a hand-typed request has it); 0 while
// its end has not come.
size_t HeadLength(std::string_view bytes);

// The request a whole head makes; anything that is not one is refused.
Request ReadRequest(std::string_view head);

}  // namespace zuzhra
