// InputListLines loses nothing and invents nothing: putting the lines back
// together with the line ends found between them gives the text up to its
// first zero byte, after a byte-order mark at its start.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const zuzhra::LineList lines = zuzhra::InputListLines(text);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);

    size_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        FUZZ_CHECK(text.substr(pos, line.size()) == line);
        pos += line.size();
        if (pos == text.size()) {
            // A last line without a line end is never empty: an end at the
            // very end of the file adds no line.
            FUZZ_CHECK(i + 1 == lines.size() && !line.empty());
            break;
        }
        FUZZ_CHECK(text[pos] == '\r' || text[pos] == '\n');
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    }
    FUZZ_CHECK(pos == text.size());
    return 0;
}
