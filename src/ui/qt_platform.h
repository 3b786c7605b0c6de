#pragma once

// The small layer between the game and Qt: files, the clock, message boxes and
// the conversion between Windows-1250 bytes and what the screen shows.

#include <QIODevice>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/field_value.h"
#include "console/platform.h"

namespace zuzhra {

QString FromCp1250(const std::string& bytes);
// Characters without a Windows-1250 byte become '?'.
std::string ToCp1250(const QString& text);
// What the game master typed into a field: its bytes as ToCp1250 gives them,
// and the first character without a code, if any, for the command to refuse.
FieldValue ReadField(const QString& text);

// Only a file, or a link to one: a folder, a pipe or a device does not count.
bool FileExists(const QString& name);
// Why something that is not a file stands under the name (a folder, a pipe, a
// device), in words for the game master; nothing when it is a file or absent.
std::optional<QString> NotAFile(const QString& name);
// Files up to this size are read; anything larger is not a game's file.
inline constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;
// Reads a file, never anything else, and never waits for a writer: throws
// FileError "Cannot open file <name> (why)" for anything else.
std::string ReadWholeFile(const QString& name);
// Replaces the file whole or not at all; the old file stays as it was on any
// failure. Throws FileError naming the file.
void WriteFileAtomically(const QString& name, const std::string& bytes);
// Replaces every file of the set, or none: each text is written whole before
// any old file is replaced. Throws FileError naming the file that failed.
void WriteFilesAtomically(const std::vector<std::pair<QString, std::string>>& files);
// The one write of a save, checked: the whole text in one write, then what a
// file device still buffers flushed to it. False when the device took less or
// the flush failed (a full disk does either), its errorString() telling why.
// Apart from the save file so that tests can hand it devices that fail.
bool WriteWhole(QIODevice& device, const std::string& bytes);
// Adds the bytes at the end of a file (made if missing) in one write handed
// to the system before it returns; a pipe, a device or a folder is refused
// without waiting. Throws FileError naming the file.
void AppendToFile(const QString& name, const std::string& bytes);

// Local wall-clock time in days since 30 December 1899. Read from the wall
// clock once and then advanced by a monotonic clock, so that a clock change
// during a game neither ends a period early nor stretches it.
double Now();

// The real boxes: modal to the whole program, owned by `owner` (nullptr
// before any window exists), each with its own event loop (the timer goes on).
void ShowBox(QWidget* owner, BoxKind kind, const QString& text);
// A question with Yes and No, No the default; true for Yes.
bool Ask(QWidget* owner, const QString& text);
// A question with a button for each of `buttons`, the first the default and
// the one Esc presses; the index of the one pressed.
size_t Choose(QWidget* owner, const QString& text, const QStringList& buttons);

// One console per game folder (its boxes through `boxes`): `lock` is the folder's zuzhra.lock,
// taken for the whole run. A lock that names no live console of this computer is taken over at
// once; one of another computer, or one that cannot be read, only if the game master says so. False
// when this console must end: the game master has been told in a box what to do, and nothing else
// has been touched. A folder where no lock can be made (read-only) is not refused: nothing can be
// saved there either, and the caption says so.
bool LockGameFolder(QLockFile& lock, Platform& boxes);

// A save killed between writing its temporary file and renaming it over the
// old one leaves "<name>.XXXXXX" (six letters) behind. Removes those of the
// files the console writes, and nothing else; only while the folder is locked,
// or it would remove the temporary file of a save in progress.
void RemoveSaveLeftovers();

// The running game's files, clock and boxes, in the working directory. The
// one door to the clock and the boxes: tests derive from it to set the clock
// and answer the boxes, as the console's own tests implement Platform.
class QtPlatform : public Platform {
  public:
    bool FileExists(const std::string& name) override;
    bool IsSpecial(const std::string& name) override;
    std::string ReadFile(const std::string& name) override;
    void WriteFile(const std::string& name, const std::string& bytes) override;
    void WriteFileSet(const FileSet& files) override;
    void AppendFile(const std::string& name, const std::string& bytes) override;
    void RenameFile(const std::string& from, const std::string& to) override;
    void RemoveFile(const std::string& name) override;
    bool Writable(const std::string& name) override;
    double Now() override;
    void ShowBox(BoxKind kind, const std::string& text) override;
    bool Ask(const std::string& text) override;
    size_t Choose(const std::string& text, const std::vector<std::string>& buttons) override;
    void Later(std::function<void()> task) override;

    // The window every box belongs to unless the game master is at another.
    void SetPanel(QWidget* panel);

  private:
    QWidget* Owner() const;

    // What is left for later goes with the platform, never runs after it.
    QObject context_;
    QPointer<QWidget> panel_;
};

}  // namespace zuzhra
