#pragma once

// JSON for the pages a browser shows: UTF-8 text written value by value from
// the game's Windows-1250 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuzhra {

// A Windows-1250 text as a JSON string, its quotes included, in UTF-8. Every
// byte is a character (the code page maps all 256), so nothing a name holds
// is lost. Control characters, quotes and backslashes are escaped as JSON
// asks, and so are '<', '>' and '&': the text may stand inside an HTML
// <script> element, which a "</script>" or "<!--" in a name would otherwise
// end or turn into a comment.
void AppendJsonString(std::string& json, std::string_view cp1250);

// A JSON text built in order: an object's keys and values, an array's values.
// Commas go where they belong; the caller opens and closes what it began.
class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the value that follows; keys are the program's own ASCII names.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view cp1250);
    JsonWriter& Number(int64_t number);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return json_; }
    std::string Take() { return std::move(json_); }

  private:
    // Before a value: the comma after the one before it, unless a key stands there.
    void Separate();

    std::string json_;
    std::vector<bool> empty_;  // per open object or array: nothing in it yet
    bool afterKey_ = false;
};

}  // namespace zuzhra
