// A request head of any bytes: answered with one of the statuses the server
// knows, routed only when it is a GET of one of the console's own paths, and
// read from its head alone, whatever comes after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "net/http_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t length = zuzhra::HeadLength(bytes);
    FUZZ_CHECK(length <= bytes.size());
    if (length > 0) {
        // The head ends in its blank line, and no blank line stands before it.
        const std::string_view head(bytes.data(), length);
        FUZZ_CHECK(head.substr(length - 2) == "\n\n" || head.substr(length - 3) == "\n\r\n");
        FUZZ_CHECK(zuzhra::HeadLength(head.substr(0, length - 1)) == 0);
    }
    const std::string head = length > 0 ? bytes.substr(0, length) : bytes;
    const zuzhra::Request request = zuzhra::ReadRequest(head);
    const int status = request.status;
    FUZZ_CHECK(status == 200 || status == 400 || status == 404 || status == 405 || status == 426);
    // What follows the head does not change how it is read.
    if (length > 0) {
        const zuzhra::Request again = zuzhra::ReadRequest(head + "GET /stanice HTTP/1.1\r\n\r\n");
        FUZZ_CHECK(again.status == status && again.route == request.route &&
                   again.player == request.player && again.upgrade == request.upgrade);
    }
    if (status == 405) FUZZ_CHECK(head.compare(0, 4, "GET ") != 0);
    if (status != 200) return 0;
    FUZZ_CHECK(head.compare(0, 5, "GET /") == 0);
    FUZZ_CHECK(request.player == 0 || (request.player >= 'A' && request.player <= 'Z'));
    const bool perPlayer =
        request.route == zuzhra::Route::PlayerPage || request.route == zuzhra::Route::PlayerData;
    if (perPlayer) FUZZ_CHECK(request.player != 0);
    const bool live =
        request.route == zuzhra::Route::Live || request.route == zuzhra::Route::Station;
    if (live) FUZZ_CHECK(request.upgrade);
    if (request.route == zuzhra::Route::Station || request.route == zuzhra::Route::BoardData ||
        request.route == zuzhra::Route::BoardPage)
        FUZZ_CHECK(request.player == 0);
    return 0;
}
