/*
 * Splits the text of an input list into lines in one pass, keeping blank lines so that the later
 * ones keep their numbers.
 */
#include "game/line_list.h"

namespace zuzhra {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineList InputListLines(std::string_view text) {
    text.remove_prefix(text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0);
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);

    LineList lines;
    size_t start = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, pos - start));
            // CR LF is one line end; taken as two, it would add an empty line after every line.
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            start = pos;
        } else {
            ++pos;
        }
    }
    // A last line without a line end still counts.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace zuzhra
