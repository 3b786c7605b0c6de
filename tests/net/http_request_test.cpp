/*
 * Pins down how a raw HTTP request head is measured and read, without any socket. One table pairs
 * heads with the status expected from ReadRequest and, where that is 200, with the route, player
 * letter and upgrade flag. A single parameterised test runs once for each row, so a new rule about
 * requests needs only a new row. HeadLength is tested apart, on whole and unfinished input, since
 * it finds where a head ends rather than what it says.
 */
#include "net/http_request.h"

#include <gtest/gtest.h>

#include <string>

namespace zuzhra {
namespace {

// A literal with its zero bytes, as sent.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the literal's closing zero, hence N - 1. Built from a plain pointer, "GET /\0
    // HTTP/1.1" would stop at its zero after five bytes, and the case would no longer test that
    // byte.
    return std::string(text, N - 1);
}

// Ends with the blank line that closes the head, so it goes last, straight after a request line.
const std::string kUpgrade =
    "Host: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

// Rows fill the fields by position, so their order matters; a refused row stops at the status and
// leaves the rest at their defaults.
struct RequestCase {
    const char* name;
    std::string head;
    int status;
    Route route = Route::BoardPage;
    // The capital letter taken from the path or query, 0 where the request names no player:
    // "/zive?hrac=Q" gives 'Q', "/zive" gives 0.
    char player = 0;
    bool upgrade = false;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside RequestCase; a
// failure then shows the row's name instead of its raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class Requests : public testing::TestWithParam<RequestCase> {};

TEST_P(Requests, RoutedOrRefusedWithTheirStatus) {
    const RequestCase& c = GetParam();
    const Request request = ReadRequest(c.head);
    EXPECT_EQ(request.status, c.status);
    // For a refused head only the status is promised; the other fields are left unchecked.
    if (c.status != 200) return;
    EXPECT_EQ(request.route, c.route);
    EXPECT_EQ(request.player, c.player);
    EXPECT_EQ(request.upgrade, c.upgrade);
}

// The lambda at the end makes each row's name part of its test's name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Heads, Requests,
    testing::Values(
        RequestCase{"Board", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 200, Route::BoardPage},
        RequestCase{"HttpOneZeroByHand", "GET / HTTP/1.0\n\n", 200, Route::BoardPage},
        RequestCase{"QueryOfAPageIgnored", "GET /?zdroj=qr HTTP/1.1\r\n\r\n", 200,
                    Route::BoardPage},
        RequestCase{"BoardData", "GET /stav.json HTTP/1.1\r\n\r\n", 200, Route::BoardData},
        RequestCase{"Player", "GET /hrac/C HTTP/1.1\r\n\r\n", 200, Route::PlayerPage, 'C'},
        RequestCase{"PlayerZ", "GET /hrac/Z HTTP/1.1\r\n\r\n", 200, Route::PlayerPage, 'Z'},
        RequestCase{"PlayerData", "GET /hrac/A.json HTTP/1.1\r\n\r\n", 200, Route::PlayerData, 'A'},
        RequestCase{"Live", "GET /zive HTTP/1.1\r\n" + kUpgrade, 200, Route::Live, 0, true},
        RequestCase{"LivePlayer", "GET /zive?hrac=Q HTTP/1.1\r\n" + kUpgrade, 200, Route::Live, 'Q',
                    true},
        RequestCase{"Station", "GET /stanice HTTP/1.1\r\n" + kUpgrade, 200, Route::Station, 0,
                    true},
        RequestCase{"UpgradeAmongOthers", "GET /zive HTTP/1.1\r\nupgrade: h2c, WebSocket\r\n\r\n",
                    200, Route::Live, 0, true},
        // Not a page of this console.
        RequestCase{"Elsewhere", "GET /index.html HTTP/1.1\r\n\r\n", 404},
        RequestCase{"Favicon", "GET /favicon.ico HTTP/1.1\r\n\r\n", 404},
        RequestCase{"SmallLetter", "GET /hrac/c HTTP/1.1\r\n\r\n", 404},
        RequestCase{"TwoLetters", "GET /hrac/AB HTTP/1.1\r\n\r\n", 404},
        RequestCase{"NoLetter", "GET /hrac/ HTTP/1.1\r\n\r\n", 404},
        RequestCase{"NoLetterJson", "GET /hrac/.json HTTP/1.1\r\n\r\n", 404},
        RequestCase{"EncodedLetter", "GET /hrac/%43 HTTP/1.1\r\n\r\n", 404},
        RequestCase{"UpPath", "GET /../stav.json HTTP/1.1\r\n\r\n", 404},
        RequestCase{"TrailingSlash", "GET /stav.json/ HTTP/1.1\r\n\r\n", 404},
        RequestCase{"LiveOfNoPlayer", "GET /zive?hrac=1 HTTP/1.1\r\n" + kUpgrade, 404},
        RequestCase{"LiveOtherQuery", "GET /zive?x=y HTTP/1.1\r\n" + kUpgrade, 404},
        // Read-only: any other method.
        RequestCase{"Post", "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
        RequestCase{"Head", "HEAD / HTTP/1.1\r\n\r\n", 405},
        RequestCase{"Put", "PUT /stav.json HTTP/1.1\r\n\r\n", 405},
        RequestCase{"LowerGet", "get / HTTP/1.1\r\n\r\n", 405},
        // A live route without a websocket.
        RequestCase{"LiveWithoutUpgrade", "GET /zive HTTP/1.1\r\n\r\n", 426},
        RequestCase{"StationWithoutUpgrade", "GET /stanice HTTP/1.1\r\n\r\n", 426},
        // No request at all.
        RequestCase{"Empty", "\r\n\r\n", 400}, RequestCase{"NoVersion", "GET /\r\n\r\n", 400},
        RequestCase{"TwoSpaces", "GET  / HTTP/1.1\r\n\r\n", 400},
        RequestCase{"SpaceAtEnd", "GET / HTTP/1.1 \r\n\r\n", 400},
        RequestCase{"HttpTwo", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", 400},
        RequestCase{"OtherVersion", "GET / HTTP/1.2\r\n\r\n", 400},
        RequestCase{"AbsoluteTarget", "GET http://x/ HTTP/1.1\r\n\r\n", 400},
        RequestCase{"ControlInTarget", std::string("GET /\x01 HTTP/1.1\r\n\r\n"), 400},
        RequestCase{"ByteInMethod", "G\xC9T / HTTP/1.1\r\n\r\n", 400},
        RequestCase{"NulInTarget", Bytes("GET /\0 HTTP/1.1\r\n\r\n"), 400},
        RequestCase{"HeaderWithoutColon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", 400},
        RequestCase{"FoldedHeader", "GET / HTTP/1.1\r\nHost: x\r\n y\r\n\r\n", 400},
        RequestCase{"EmptyHeaderName", "GET / HTTP/1.1\r\n: x\r\n\r\n", 400},
        RequestCase{"Binary", Bytes("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n"), 400}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST(HeadLength, EndsAtTheFirstBlankLine) {
    EXPECT_EQ(HeadLength(""), 0u);
    EXPECT_EQ(HeadLength("GET / HTTP/1.1\r\nHost: x\r\n"), 0u);
    // Three of the four closing bytes are not yet an end: 0 means the head is still incomplete.
    EXPECT_EQ(HeadLength("GET / HTTP/1.1\r\nHost: x\r\n\r"), 0u);
    EXPECT_EQ(HeadLength("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), 27u);
    EXPECT_EQ(HeadLength("GET / HTTP/1.1\r\n\r\n\x81\x85"), 18u);  // a frame right behind it
    // Bare line feeds end a head too: 14 bytes of request line and two feeds make 16, and "rest"
    // is not counted.
    EXPECT_EQ(HeadLength("GET / HTTP/1.0\n\nrest"), 16u);
    EXPECT_EQ(HeadLength("\n\n"), 2u);
}

}  // namespace
}  // namespace zuzhra
