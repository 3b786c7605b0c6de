/*
 * Finds where the head of an HTTP request ends and turns that head into a route, a player and a
 * status. ReadRequest checks the request line, then every header line, and only then lets Routed
 * match the target. The order decides which answer wins: a malformed head comes before a wrong
 * method, that before an unknown path, and a missing upgrade comes last. No state is kept between
 * calls.
 */
#include "net/http_request.h"

#include <string>

namespace zuzhra {

namespace {

constexpr std::string_view kPlayerPrefix = "/hrac/";
constexpr std::string_view kJson = ".json";
constexpr std::string_view kPlayerQuery = "hrac=";

// A token of a method or a header's name: letters, digits and the few marks
// HTTP allows, at least one.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (const char ch : text) {
        const bool alnum =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        // A blank is not in the set, so a header written "Host : x" or a continuation line
        // starting with a blank fails here.
        if (!alnum && std::string_view("!#$%&'*+-.^_`|~").find(ch) == std::string_view::npos)
            return false;
    }
    return true;
}

// Only ASCII letters change, whatever the locale; other bytes must match exactly.
char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool HasWord(std::string_view value, std::string_view word) {
    // A comma-separated list, as "Connection: keep-alive, Upgrade" has it.
    while (!value.empty()) {
        const size_t comma = value.find(',');
        // Without a comma, find gives npos and substr takes all that is left, so the last item
        // needs no case of its own.
        std::string_view item = value.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        // The whole item has to match: "websocket2" does not count as "websocket".
        if (SameLetters(item, word)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// Gives 0 for anything but a single capital letter, which the callers turn into a 404.
char PlayerOf(std::string_view letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? letter[0] : 0;
}

// The route of a path and its query; status 404 when there is none.
Request Routed(std::string_view target) {
    // The query is cut off before the path is compared, so "/stav.json?x=1" still reaches the
    // board data; only "/zive" looks at its query.
    const size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view query =
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    Request request;
    request.status = 200;
    if (path == "/") {
        request.route = Route::BoardPage;
    } else if (path == "/stav.json") {
        request.route = Route::BoardData;
    } else if (path == "/stanice") {
        request.route = Route::Station;
    } else if (path == "/zive") {
        request.route = Route::Live;
        // Only the one parameter: a live page watches the board or one player.
        if (!query.empty()) {
            // All that follows the prefix must be the letter: "hrac=C" gives C, but "hrac=C&x=1"
            // leaves "C&x=1" and ends as 404.
            request.player = query.substr(0, kPlayerQuery.size()) == kPlayerQuery
                                 ? PlayerOf(query.substr(kPlayerQuery.size()))
                                 : 0;
            if (request.player == 0) request.status = 404;
        }
    } else if (path.substr(0, kPlayerPrefix.size()) == kPlayerPrefix) {
        std::string_view rest = path.substr(kPlayerPrefix.size());
        // The strict comparison demands something before the suffix. "C.json" is data for player
        // C, while a bare ".json" counts as a page whose player is invalid, hence 404.
        const bool json =
            rest.size() > kJson.size() && rest.substr(rest.size() - kJson.size()) == kJson;
        if (json) rest.remove_suffix(kJson.size());
        request.route = json ? Route::PlayerData : Route::PlayerPage;
        request.player = PlayerOf(rest);
        if (request.player == 0) request.status = 404;
    } else {
        request.status = 404;
    }
    return request;
}

}  // namespace

// The length includes the blank line, and 0 means that line has not arrived yet. Line ends may be
// LF or CR LF: in "a\r\n\r\n" the LF at index 2 is followed by CR LF, which gives 5.
size_t HeadLength(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') return i + 2;
        if (i + 2 < bytes.size() && bytes[i + 1] == '\r' && bytes[i + 2] == '\n') return i + 3;
    }
    return 0;
}

Request ReadRequest(std::string_view head) {
    // Returned unchanged for every malformed head, so such a head gets the default status of
    // Request.
    Request refused;
    // Line by line, each without its line end; the blank line ends the head.
    const auto nextLine = [&head](std::string_view& line) {
        // Each call shortens the captured `head`, so the loop below resumes where the request line
        // ended. A last piece without LF is not delivered as a line.
        const size_t end = head.find('\n');
        if (end == std::string_view::npos) return false;
        line = head.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        head.remove_prefix(end + 1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line)) return refused;
    // METHOD SP TARGET SP HTTP/1.x, single spaces, nothing else.
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return refused;
    const std::string_view method = line.substr(0, first);
    // In "GET / HTTP/1.1" the spaces are at 3 and 5, so the target is one character long.
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || (version != "HTTP/1.1" && version != "HTTP/1.0")) return refused;
    if (target.empty() || target[0] != '/') return refused;
    // The cast keeps bytes from 80 up from comparing as negative where char is signed, which would
    // refuse them as control characters.
    for (const char ch : target)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7F) return refused;

    bool upgrade = false, origin = false;
    while (nextLine(line) && !line.empty()) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return refused;
        const std::string_view name = line.substr(0, colon);
        // Repeated Upgrade headers add up: one that names websocket is enough, and a later one
        // cannot undo it.
        if (SameLetters(name, "Upgrade"))
            upgrade = upgrade || HasWord(line.substr(colon + 1), "websocket");
        if (SameLetters(name, "Origin")) origin = true;
    }
    // Tested after the headers, so a POST with a malformed header line is refused as malformed,
    // not with 405.
    if (method != "GET") {
        refused.status = 405;
        return refused;
    }
    Request request = Routed(target);
    request.upgrade = upgrade;
    request.origin = origin;
    const bool live = request.route == Route::Live || request.route == Route::Station;
    // Only a route that was found can become 426; "/zive?hrac=c" keeps its 404 with or without an
    // upgrade.
    if (request.status == 200 && live && !upgrade) request.status = 426;
    return request;
}

}  // namespace zuzhra
