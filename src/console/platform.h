#pragma once

// What the running game needs of the world around it: files, the clock and
// message boxes. The program implements it with Qt; tests implement it in
// memory, so that every rule of the running game is tested without a window.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zuzhra {

// A file that cannot be opened, read or written. what() is the message in
// Windows-1250 and names the file.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class BoxKind { Message, Error };

class Platform {
  public:
    virtual ~Platform() = default;

    // Names are bare names in the game folder. Only a file, or a link to one,
    // counts: not a folder, a pipe or a device.
    virtual bool FileExists(const std::string& name) = 0;
    // Something that is neither a file nor a folder stands under the name (a
    // pipe, a device): reading it fails, and nothing replaces it.
    virtual bool IsSpecial(const std::string& name) = 0;
    // The whole file; throws FileError naming the file.
    virtual std::string ReadFile(const std::string& name) = 0;
    // Replaces the file whole or not at all: on any failure the old file stays
    // as it was and FileError names the file.
    virtual void WriteFile(const std::string& name, const std::string& bytes) = 0;
    // Replaces every file of a set that belongs together, or none of them:
    // each new text is written whole before any old file is replaced, and on
    // any failure every old file stays as it was and FileError names the file
    // that failed and why.
    using FileSet = std::vector<std::pair<std::string, std::string>>;
    virtual void WriteFileSet(const FileSet& files) = 0;
    // Adds the bytes at the end of the file, made if it is missing, and hands
    // them to the system before it returns, so that a crash of the program
    // loses nothing written. Only a file takes them: a pipe or a device is
    // refused rather than waited for. Throws FileError naming the file.
    virtual void AppendFile(const std::string& name, const std::string& bytes) = 0;
    // Gives a file another name in the game folder, never over a file that
    // has that name: how a file that cannot be read is set aside whole.
    // Throws FileError naming the file.
    virtual void RenameFile(const std::string& from, const std::string& to) = 0;
    // Removes the file; throws FileError naming it.
    virtual void RemoveFile(const std::string& name) = 0;
    // Whether a write of the file could succeed, as far as can be told without
    // writing: false when the file is read-only or its folder takes no new
    // files.
    virtual bool Writable(const std::string& name) = 0;

    // Local time in days since 30 December 1899.
    virtual double Now() = 0;

    // A modal box with one OK button; it returns when the operator has closed
    // it, and the timer goes on ticking while it is open. Text in Windows-1250,
    // fitted for a box (FitForBox) by the caller.
    virtual void ShowBox(BoxKind kind, const std::string& text) = 0;
    // A modal question with Yes and No, No the default; true for Yes.
    virtual bool Ask(const std::string& text) = 0;
    // A modal question with a button for each of `buttons` (Windows-1250), the
    // first the default and the one Esc presses, so put there the choice that
    // loses nothing; the index of the one pressed.
    virtual size_t Choose(const std::string& text, const std::vector<std::string>& buttons) = 0;

    // Runs `task` once the event handled now has returned to the event loop. A
    // box opened inside the timer's own handler would hold the timer until it
    // is closed; opened from here, the timer goes on ticking behind it.
    virtual void Later(std::function<void()> task) = 0;
};

}  // namespace zuzhra
