// A name of any bytes as the pages' JSON writes it: a JSON string with no
// character raw that JSON or a page's <script> element cannot hold, which an
// independent reading of JSON's escapes and of UTF-8 gives back as exactly
// the characters the Windows-1250 bytes stand for.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/json_text.h"
#include "fuzz_check.h"
#include "game/cp1250.h"

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The characters of a JSON string's inside; false when it is not one.
bool Decode(const std::string& json, std::u32string& text) {
    for (size_t i = 0; i < json.size();) {
        const unsigned char lead = static_cast<unsigned char>(json[i]);
        if (lead == '"' || lead < 0x20 || lead == '<' || lead == '>' || lead == '&') return false;
        if (lead == '\\') {
            if (i + 1 >= json.size()) return false;
            const char kind = json[i + 1];
            const std::string simple = "\"\\/bfnrt";
            const std::u32string meant = U"\"\\/\b\f\n\r\t";
            if (const size_t at = simple.find(kind); at != std::string::npos) {
                text += meant[at];
                i += 2;
                continue;
            }
            if (kind != 'u' || i + 6 > json.size()) return false;
            char32_t code = 0;
            for (size_t k = 2; k < 6; ++k) {
                const int digit = HexDigit(json[i + k]);
                if (digit < 0) return false;
                code = code * 16 + static_cast<char32_t>(digit);
            }
            text += code;
            i += 6;
            continue;
        }
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                                                      : 0;
        if (length == 0 || i + length > json.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(json[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The shortest form only.
        if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800)) return false;
        text += code;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string json = "x";  // what stood before is kept
    zuzhra::AppendJsonString(json, name);
    FUZZ_CHECK(json.size() >= 3 && json[0] == 'x' && json[1] == '"' && json.back() == '"');
    std::u32string text;
    FUZZ_CHECK(Decode(json.substr(2, json.size() - 3), text));
    std::u32string expected;
    for (const char byte : name)
        expected += zuzhra::Cp1250ToUnicode(static_cast<unsigned char>(byte));
    FUZZ_CHECK(text == expected);
    // Nothing that ends a script element or opens a comment in a page.
    FUZZ_CHECK(json.find("</") == std::string::npos && json.find("<!--") == std::string::npos);
    return 0;
}
