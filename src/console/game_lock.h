#pragma once

// What the lock of a game folder means, decided from what stands under its
// name, so that a lock left by a crash never keeps a game master out of his
// own game, and a console that may still run elsewhere is never pushed aside
// without his word.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zuzhra {

// The lock's lines, as the console writes them: the process number, the
// program, the computer's name, the computer's and the boot's identities.
struct LockOwner {
    long long pid = 0;
    std::string program;
    std::string host;
    std::string machineId;
    std::string bootId;
};
// Nothing when the text names no process, or is cut before the computer's
// name (empty, cut, garbage): such a lock was never finished, or is not a
// console's.
std::optional<LockOwner> ReadLockOwner(std::string_view content);

// The computer the console starts on.
struct ThisComputer {
    std::string host;
    std::string machineId;
    std::string bootId;
};

// What stands under the lock's name.
struct LockLook {
    enum class Kind {
        Absent,
        File,        // a file that was read: `content`
        Unreadable,  // a file that could not be read: `reason`
        Link,        // a link, even to a file: the console never makes one
        Pipe,        // a pipe or a socket: it would hold a reader for ever
        Folder,
        Device,
    };
    Kind kind = Kind::Absent;
    std::string content;
    std::string reason;
};

enum class LockStep {
    Take,         // nothing is there: the lock is made
    TakeOver,     // it names no live console of this computer: replaced at once
    Ask,          // it may hold a console elsewhere, or cannot be told: the game master decides
    RefuseLive,   // a console of this computer runs on it
    RefuseThing,  // a folder or a device: never removed by the console
};

// Whether a process of this computer runs under the number as the program named.
using ProcessRunning = std::function<bool(long long pid, const std::string& program)>;

LockStep DecideLock(const LockLook& look, const ThisComputer& here, const ProcessRunning& running);

}  // namespace zuzhra
