/*
 * Cuts overlong lines before a window lays them out; the log and the board's lists share the one
 * rule in FitForScreen.
 */
#include "console/screen_text.h"

#include <algorithm>

#include "console/console_texts.h"

namespace zuzhra {

// The ellipsis comes on top of the limit: 301 bytes become 300 and the ellipsis. Fitting that
// result again changes nothing.
std::string FitForScreen(std::string_view line) {
    if (line.size() <= kScreenLineBytes) return std::string(line);
    return std::string(line.substr(0, kScreenLineBytes)) + std::string(texts::kEllipsis);
}

std::vector<std::string> FitLogForScreen(const std::vector<std::string>& newestFirst) {
    std::vector<std::string> kept;
    const size_t count = std::min(newestFirst.size(), kLogLinesKept);
    kept.reserve(count);
    for (size_t i = 0; i < count; ++i) kept.push_back(FitForScreen(newestFirst[i]));
    return kept;
}

void FitBoardForScreen(Board& board) {
    for (std::vector<std::string>& list : board.lists)
        for (std::string& line : list)
            if (line.size() > kScreenLineBytes) line = FitForScreen(line);
}

}  // namespace zuzhra
