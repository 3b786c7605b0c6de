#pragma once

// Where a load of a damaged state file stopped, for the game master who has to
// find the line in the file: its number, what it holds, and whether the file
// ended before it.

#include <optional>
#include <string>
#include <string_view>

namespace zuzhra {

struct LoadPlace {
    int line = 0;       // from 1
    std::string holds;  // in Czech, Windows-1250: "peníze hráče C"
    bool fileEnded = false;
};

// Nothing when the bytes load to the end. Only a line that read as empty can
// be past the end of the file; `emptyLine` says whether it did (a conversion
// error quoting '').
std::optional<LoadPlace> WhereTheLoadStops(std::string_view bytes, bool emptyLine = true);

}  // namespace zuzhra
