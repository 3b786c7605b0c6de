#pragma once

#include <string>
#include <utility>

namespace zuzhra {

// What the game master typed into one field of the panel, as the Windows-1250
// bytes the game stores and compares. A character that has no code there can
// be neither stored nor looked up: its byte is '?', and the field keeps the
// first such character as its code point ("U+1F600"), for the command to
// refuse the field before it changes anything.
struct FieldValue {
    FieldValue() = default;
    // A field whose every character has its code.
    FieldValue(std::string text) : bytes(std::move(text)) {}
    FieldValue(const char* text) : bytes(text) {}
    FieldValue(std::string text, std::string characterWithoutCode)
        : bytes(std::move(text)), withoutCode(std::move(characterWithoutCode)) {}

    std::string bytes;
    std::string withoutCode;  // empty when every character had its code
};

// Throws ConversionError "Zadaný znak … nemá kód ve Windows-1250 …" for a
// field that holds a character without a code.
void RequireCodes(const FieldValue& field);

}  // namespace zuzhra
