/*
 * Turns Windows-1250 bytes into escaped UTF-8 JSON and joins values with their punctuation. Text
 * goes byte by byte through the code page to a char16_t, then out as an escape or as UTF-8. The
 * writer appends to one string and keeps a stack of flags, one per open container, which Separate
 * consults before a key or value is written. Begin and end calls must pair up, and a key must be
 * followed by its value.
 */
#include "board/json_text.h"

#include <charconv>
#include <iterator>

#include "game/cp1250.h"

namespace zuzhra {

namespace {

// One to three bytes, by the size of the code: 0x10D takes the middle branch and becomes C4 8D.
void AppendUtf8(std::string& out, char16_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

void AppendEscape(std::string& out, char16_t ch) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(ch >> 4) & 0xF];
    out += kHex[ch & 0xF];
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view cp1250) {
    json += '"';
    for (const char byte : cp1250) {
        const char16_t ch = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        switch (ch) {
            case u'"':
                json += "\\\"";
                break;
            case u'\\':
                json += "\\\\";
                break;
            case u'\n':
                json += "\\n";
                break;
            case u'\r':
                json += "\\r";
                break;
            case u'\t':
                json += "\\t";
                break;
            case u'<':
            case u'>':
            case u'&':
                AppendEscape(json, ch);
                break;
            default:
                // The C0 and C1 controls and DEL: JSON forbids the first raw, and
                // none of them is anything a page should receive as it is.
                if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
                    AppendEscape(json, ch);
                else
                    AppendUtf8(json, ch);
        }
    }
    json += '"';
}

// A value after a key uses up the key's flag and adds no comma; at the top level there is no flag
// to consult.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) json_ += ',';
    empty_.back() = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    json_ += '{';
    // Pushed after Separate, so that the comma is decided by the enclosing container.
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    json_ += '}';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    json_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    json_ += ']';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    AppendJsonString(json_, key);
    json_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view cp1250) {
    Separate();
    AppendJsonString(json_, cp1250);
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t number) {
    Separate();
    // The longest int64_t takes 20 characters with its sign, so to_chars always has room.
    char digits[24];
    json_.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    json_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    json_ += "null";
    return *this;
}

}  // namespace zuzhra
