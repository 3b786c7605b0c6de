/*
 * Keeps files as a map from name to bytes, and tests make operations fail by putting names into
 * the marker sets or by limiting space. Each changing operation makes all its checks before
 * touching the map, so a thrown FileError leaves the files and their counters as they were. Writes
 * and appends then store the bytes, count them and call onWritten last, so the callback sees the
 * finished state. Boxes and choices are recorded before their callbacks run, and deferred tasks
 * wait in a queue until RunLater drains it.
 */
#include "memory_world.h"

namespace zuzhra::testing {

bool MemoryPlatform::FileExists(const std::string& name) {
    // A mark as folder or special wins over an entry in files under the same name.
    return files.count(name) > 0 && folders.count(name) == 0 && special.count(name) == 0;
}

std::string MemoryPlatform::ReadFile(const std::string& name) {
    if (special.count(name)) throw FileError("Cannot open file " + name + " (a pipe)");
    const auto file = files.find(name);
    if (file == files.end() || folders.count(name) || unreadable.count(name))
        throw FileError("Cannot open file " + name);
    return file->second;
}

namespace {
// The folder a name lies in, "." for the game folder itself.
std::string FolderOf(const std::string& name) {
    // Only the innermost folder counts: "a/b/c.txt" gives "a/b", so marking "a" read-only does not
    // affect that file.
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? "." : name.substr(0, slash);
}
}  // namespace

void MemoryPlatform::WriteFile(const std::string& name, const std::string& bytes) {
    const std::string folder = FolderOf(name);
    if (folders.count(name) || special.count(name) || failingWrites.count(name))
        throw FileError("Cannot create file " + name);
    // A file or a pipe where the folder should be: the folder cannot be made.
    if (folder != "." && (files.count(folder) || special.count(folder)) && !folders.count(folder))
        throw FileError("Cannot create file " + name + " (Not a directory)");
    if (readOnlyFolders.count(folder))
        throw FileError("Cannot create file " + name + " (Permission denied)");
    // The old text still counts here: on a disk of 100 bytes, replacing a 60-byte file with 50
    // bytes needs 110 and fails.
    if (diskSize && UsedBytes() + bytes.size() > *diskSize)
        throw FileError("Cannot write file " + name + " (No space left on device)");
    files[name] = bytes;
    ++writes[name];
    if (onWritten) onWritten({name, bytes, false});
}

// Every text is written before any file is replaced: a write that fails
// leaves every old file as it was.
void MemoryPlatform::WriteFileSet(const FileSet& set) {
    // The set is rehearsed on a copy, so a throw at any file leaves this object untouched.
    MemoryPlatform trial = *this;
    trial.onWritten = nullptr;  // nothing of the trial is written yet
    for (const auto& [name, bytes] : set) trial.WriteFile(name, bytes);
    // The new texts all stand beside the old files before the first rename.
    size_t staged = 0;
    // The rehearsal drops each old text as it goes, so it can pass where the whole set would not
    // fit. With two 30-byte files replaced by 30 bytes each on a disk of 100, each step needs 90,
    // but staging both needs 120.
    for (const auto& [name, bytes] : set) staged += bytes.size();
    if (diskSize && UsedBytes() + staged > *diskSize)
        throw FileError("Cannot write file " + set.back().first + " (No space left on device)");
    for (const auto& [name, bytes] : set) {
        files[name] = bytes;
        ++writes[name];
    }
    // Called only after the last replacement, so even the first call sees the whole new set.
    if (onWritten)
        for (const auto& [name, bytes] : set) onWritten({name, bytes, false});
}

void MemoryPlatform::AppendFile(const std::string& name, const std::string& bytes) {
    if (folders.count(name) || special.count(name) || failingWrites.count(name))
        throw FileError("Cannot open file " + name);
    if (readOnlyFolders.count(FolderOf(name)))
        throw FileError("Cannot open file " + name + " (Permission denied)");
    if (diskSize && UsedBytes() + bytes.size() > *diskSize)
        throw FileError("Cannot write file " + name + " (No space left on device)");
    if (const auto room = appendRoom.find(name); room != appendRoom.end()) {
        if (bytes.size() > room->second)
            throw FileError("Cannot write file " + name + " (No space left on device)");
        // With room for 10, an append of 6 leaves 4; a following append of 5 throws and the 4
        // remain.
        room->second -= bytes.size();
    }
    // A missing file is created empty by the lookup, then extended.
    files[name] += bytes;
    ++appends[name];
    if (onWritten) onWritten({name, bytes, true});
}

// As a rename in one folder: the file keeps its bytes and whether it can be
// read, and nothing stands in its way.
void MemoryPlatform::RenameFile(const std::string& from, const std::string& to) {
    if (!FileExists(from)) throw FileError("Cannot rename file " + from);
    // Renaming a file to its own name also ends here, since the target exists.
    if (files.count(to) || folders.count(to) || special.count(to))
        throw FileError("Cannot rename file " + from + " (" + to + " exists)");
    if (failingWrites.count(from) || failingWrites.count(to) ||
        readOnlyFolders.count(FolderOf(from)))
        throw FileError("Cannot rename file " + from + " (Permission denied)");
    files[to] = std::move(files[from]);
    files.erase(from);
    if (unreadable.erase(from)) unreadable.insert(to);
}

void MemoryPlatform::RemoveFile(const std::string& name) {
    if (!FileExists(name)) throw FileError("Cannot remove file " + name);
    if (failingWrites.count(name) || readOnlyFolders.count(FolderOf(name)))
        throw FileError("Cannot remove file " + name + " (Permission denied)");
    files.erase(name);
    // Without this, a new file written later under the name would be unreadable.
    unreadable.erase(name);
}

bool MemoryPlatform::Writable(const std::string& name) {
    // Looks at the folder alone: a name in failingWrites still gives true.
    return readOnlyFolders.count(FolderOf(name)) == 0;
}

void MemoryPlatform::ShowBox(BoxKind kind, const std::string& text) {
    boxes.push_back({kind, text});
    if (onBox) onBox(boxes.back());
}

size_t MemoryPlatform::Choose(const std::string& text, const std::vector<std::string>& buttons) {
    choices.push_back({text, buttons});
    if (onChoose) onChoose(choices.back());
    const size_t asked = choices.size() - 1;
    // Looked up after onChoose, which may therefore still add the answer. With chosen holding one
    // entry, a second question with three buttons returns 2.
    return asked < chosen.size() ? chosen[asked] : buttons.size() - 1;
}

void MemoryPlatform::RunLater() {
    while (!later.empty()) {
        // Taken out of the queue before it runs, because the task may call Later and so reallocate
        // the vector that held it.
        const std::function<void()> task = std::move(later.front());
        later.erase(later.begin());
        task();
    }
}

std::vector<std::string> MemoryPlatform::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text);
    return texts;
}

size_t MemoryPlatform::UsedBytes() const {
    size_t used = 0;
    for (const auto& [name, bytes] : files) used += bytes.size();
    return used;
}

void RecordingDisplay::ShowBoard(const Board& shownBoard) {
    board = shownBoard;
    // Counts repeated showings of an equal board too.
    ++boards;
}

}  // namespace zuzhra::testing
