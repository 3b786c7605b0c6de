#include "console/game_lock.h"

#include <vector>

namespace zuzhra {

std::optional<LockOwner> ReadLockOwner(std::string_view content) {
    // The number, the program and the computer, each ended by its line end:
    // a lock cut before them was never finished.
    std::vector<std::string> lines;
    for (size_t end; lines.size() < 5 && (end = content.find('\n')) != std::string_view::npos;) {
        std::string line(content.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        content.remove_prefix(end + 1);
    }
    if (lines.size() < 3 || lines[0].empty() || lines[0].size() > 18) return std::nullopt;
    LockOwner owner;
    for (const char c : lines[0]) {
        if (c < '0' || c > '9') return std::nullopt;
        owner.pid = owner.pid * 10 + (c - '0');
    }
    if (owner.pid <= 0) return std::nullopt;
    lines.resize(5);
    owner.program = lines[1];
    owner.host = lines[2];
    owner.machineId = lines[3];
    owner.bootId = lines[4];
    return owner;
}

namespace {

// The computer's identity outweighs its name: two computers of a school may
// well both be called "PC".
bool OnThisComputer(const LockOwner& owner, const ThisComputer& here) {
    if (!owner.machineId.empty() && !here.machineId.empty())
        return owner.machineId == here.machineId;
    return owner.host.empty() || owner.host == here.host;
}

}  // namespace

LockStep DecideLock(const LockLook& look, const ThisComputer& here, const ProcessRunning& running) {
    switch (look.kind) {
        case LockLook::Kind::Absent:
            return LockStep::Take;
        case LockLook::Kind::Folder:
        case LockLook::Kind::Device:
            return LockStep::RefuseThing;
        case LockLook::Kind::Unreadable:
        case LockLook::Kind::Link:
        case LockLook::Kind::Pipe:
            return LockStep::Ask;
        case LockLook::Kind::File:
            break;
    }
    // A power cut right after the lock was made leaves it empty or cut: no
    // console ever ran on it long enough to save anything.
    const std::optional<LockOwner> owner = ReadLockOwner(look.content);
    if (!owner) return LockStep::TakeOver;
    if (!OnThisComputer(*owner, here)) return LockStep::Ask;
    // Numbers are given out again after a restart of the computer.
    if (!owner->bootId.empty() && !here.bootId.empty() && owner->bootId != here.bootId)
        return LockStep::TakeOver;
    return running(owner->pid, owner->program) ? LockStep::RefuseLive : LockStep::TakeOver;
}

}  // namespace zuzhra
