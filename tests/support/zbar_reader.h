#pragma once

// Reads the QR code in a picture with Debian's zbarimg (package zbar-tools),
// a reader written apart from ours: what it reads back is what a phone at
// the back of the hall gets. POSIX only (popen); the suites that use it are
// not built for Windows.

#include <stdio.h>
#include <sys/wait.h>

#include <optional>
#include <string>

namespace zbar_reader {

inline constexpr const char* kMissing =
    "zbarimg is not installed: it is in Debian's package zbar-tools, which "
    "scripts/install-deps.sh installs";

// The output of `command` and its exit status, or nothing when it could not
// be started.
struct Run {
    int status = -1;
    std::string output;
};

inline std::optional<Run> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    Run run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline bool Installed() {
    const std::optional<Run> run = RunCommand("zbarimg --version 2>/dev/null");
    return run && run->status == 0;
}

// What zbarimg reads from the picture at `path`: the text of its QR code
// (two codes would come as two lines), or nothing when it finds none. Only
// QR codes are looked for: the board's lines of text are no bar codes.
inline std::optional<std::string> Read(const std::string& path) {
    const std::optional<Run> run =
        RunCommand("zbarimg --raw -q -Sdisable -Sqrcode.enable " + Quoted(path) + " 2>/dev/null");
    if (!run || run->status != 0) return std::nullopt;
    std::string text = run->output;
    // --raw ends each code's text with a line break.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    text.pop_back();
    return text;
}

}  // namespace zbar_reader
