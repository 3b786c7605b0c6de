#include "ui/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QSpacerItem>
#include <QStorageInfo>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "console/console.h"
#include "console/console_texts.h"
#include "console/game_lock.h"
#include "game/cp1250.h"

#ifdef Q_OS_UNIX
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace zuzhra {
namespace {

// The version stands in every box's title, where a game master asked for it
// finds it without knowing about file properties.
QString BoxTitle() {
    return (QApplication::applicationName() + QLatin1Char(' ') + QApplication::applicationVersion())
        .trimmed();
}

QString BoxText(const QString& text) {
    return QString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Modal to the whole program and owned by its window, so that the window
// manager keeps it in front of that window (and Windows gives it no taskbar
// button of its own); with its own event loop.
int RunBox(QMessageBox& box) {
    box.setWindowModality(Qt::ApplicationModal);
    // Above every window of the program, not only its owner: on Windows a
    // click on the players' window or the overview put that window over a
    // box owned by the panel, and the box vanished with the keyboard in it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextFormat(Qt::PlainText);
    // The title holds the version, and a box as narrow as a short text would
    // cut it: wide enough for the title in the frame's font, and the frame's
    // icon and buttons beside it.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 5 * std::max(titleBar, 24);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.adjustSize();
    // Over its window; a box with none (before the panel exists) in the middle
    // of the screen.
    if (!box.parentWidget())
        if (const QScreen* screen = QApplication::primaryScreen())
            box.move(screen->availableGeometry().center() - box.rect().center());
    return box.exec();
}

using texts::FileStep;

std::string FileMessage(FileStep step, const QString& name, const QString& reason) {
    return texts::FileFailure(step, ToCp1250(name), ToCp1250(reason));
}

QString Words(std::string_view text) {
    return FromCp1250(std::string(text));
}

// The anchor of Now(): the wall clock read once, and a monotonic clock that
// measures everything after it.
struct ClockAnchor {
    double startDays;
    QElapsedTimer elapsed;

    ClockAnchor() {
        const QDateTime start = QDateTime::currentDateTime();
        const qint64 dayNumber = start.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
        startDays = static_cast<double>(dayNumber) +
                    static_cast<double>(start.time().msecsSinceStartOfDay()) / 86400000.0;
        elapsed.start();
    }
};

#ifdef Q_OS_UNIX
// The system's reasons in the game master's words; the rare ones by their
// number, never in the system's own language.
QString ReasonOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return Words(texts::kAccessDenied);
        case EROFS:
            return Words(texts::kReadOnlyDisk);
        case ENOENT:
            return Words(texts::kNoSuchFile);
        case ENOTDIR:
            return Words(texts::kNoFolder);
        case EISDIR:
            return Words(texts::kIsAFolder);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Words(texts::kDiskFull);
        case EIO:
            return Words(texts::kDiskError);
        case EMFILE:
        case ENFILE:
            return Words(texts::kTooManyOpen);
        case ENAMETOOLONG:
            return Words(texts::kNameTooLong);
        case EBUSY:
        case ETXTBSY:
            return Words(texts::kHeldOpen);
        case 0:
            return Words(texts::kUnknownReason);
        default:
            return FromCp1250(texts::SystemReason(error));
    }
}
#else
QString ReasonOf(int error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return Words(texts::kDiskFull);
        case ERROR_ACCESS_DENIED:
            return Words(texts::kAccessDenied);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return Words(texts::kHeldOpen);
        case ERROR_PATH_NOT_FOUND:
            return Words(texts::kNoFolder);
        case ERROR_FILE_NOT_FOUND:
            return Words(texts::kNoSuchFile);
        case ERROR_WRITE_PROTECT:
            return Words(texts::kReadOnlyDisk);
        case 0:
            return Words(texts::kUnknownReason);
        default:
            return FromCp1250(texts::SystemReason(error));
    }
}
#endif

// Why a write of `bytes` into `name` failed, when the device only says that
// it did (Qt's reasons are in English, or none on a full disk): what stands
// under the name, the file's and its folder's permissions and the room on the
// disk tell it; else the system's own code of the failure.
QString WriteFailureReason(const QString& name, qint64 bytes, int systemError) {
    if (const std::optional<QString> reason = NotAFile(name)) return *reason;
    const QFileInfo info(name);
    if (info.exists() && !info.isWritable()) return Words(texts::kReadOnlyFile);
    if (!QFileInfo(info.absolutePath()).isDir()) return Words(texts::kNoFolder);
    if (!QFileInfo(info.absolutePath()).isWritable()) return Words(texts::kAccessDenied);
    const QStorageInfo disk(info.absolutePath());
    if (disk.isValid() && disk.isReadOnly()) return Words(texts::kReadOnlyDisk);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < bytes + 4096)
        return Words(texts::kDiskFull);
    return ReasonOf(systemError);
}

// The system's code of the failure just seen, read before anything else can
// replace it.
int LastSystemError() {
#ifdef Q_OS_WIN
    return static_cast<int>(GetLastError());
#else
    return errno;
#endif
}

#ifdef Q_OS_UNIX
QString WhatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return FromCp1250(std::string(texts::kIsAFolder));
    if (S_ISFIFO(mode)) return FromCp1250(texts::NotAFile(texts::kPipe));
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FromCp1250(texts::NotAFile(texts::kDevice));
    return FromCp1250(texts::NotAFile(texts::kSpecialFile));
}
#endif

}  // namespace

QString FromCp1250(const std::string& bytes) {
    // Straight into the string's own characters: a pass converts a few
    // hundred lines, and a copy through a second string doubled the cost.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = QChar(Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return text;
}

std::string ToCp1250(const QString& text) {
    return EncodeCp1250(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<size_t>(text.size())));
}

FieldValue ReadField(const QString& text) {
    FieldValue field(ToCp1250(text));
    if (field.bytes.find('?') == std::string::npos) return field;
    for (const char32_t code : text.toUcs4()) {
        if (code == U'?' || Cp1250Byte(code) >= 0) continue;
        field.withoutCode = "U+" + QStringLiteral("%1")
                                       .arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'))
                                       .toUpper()
                                       .toStdString();
        break;
    }
    return field;
}

bool FileExists(const QString& name) {
    return QFileInfo(name).isFile();
}

std::optional<QString> NotAFile(const QString& name) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0) return std::nullopt;
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return WhatItIs(info.st_mode);
#else
    const QFileInfo info(name);
    if (!info.exists() || info.isFile()) return std::nullopt;
    return FromCp1250(info.isDir() ? std::string(texts::kIsAFolder)
                                   : texts::NotAFile(texts::kSpecialFile));
#endif
}

#ifdef Q_OS_UNIX
// Opened without waiting and judged by what was opened, not by its name: a
// pipe read like a file holds the program for ever, a device never ends.
std::string ReadWholeFile(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError(FileMessage(FileStep::Open, name, ReasonOf(errno)));
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw FileError(FileMessage(FileStep::Open, name, ReasonOf(errno)));
    if (!S_ISREG(info.st_mode))
        throw FileError(FileMessage(FileStep::Open, name, WhatItIs(info.st_mode)));
    if (info.st_size > kMaxReadBytes)
        throw FileError(FileMessage(FileStep::Open, name, Words(texts::kTooLarge)));
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t read = 0;
    // The file may grow or shrink while it is read; whatever it holds at the
    // end is the text, up to the limit.
    for (;;) {
        if (read == bytes.size()) {
            if (bytes.size() > static_cast<size_t>(kMaxReadBytes))
                throw FileError(FileMessage(FileStep::Open, name, Words(texts::kTooLarge)));
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t n = ::read(fd, bytes.data() + read, bytes.size() - read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(FileMessage(FileStep::Read, name, ReasonOf(errno)));
        if (n == 0) break;
        read += static_cast<size_t>(n);
    }
    bytes.resize(read);
    return bytes;
}
#else
std::string ReadWholeFile(const QString& name) {
    if (const std::optional<QString> reason = NotAFile(name))
        throw FileError(FileMessage(FileStep::Open, name, *reason));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileMessage(FileStep::Open, name, ReasonOf(LastSystemError())));
    // Sized before it is read: a read of at most N bytes reserves all N first.
    if (file.size() > kMaxReadBytes)
        throw FileError(FileMessage(FileStep::Open, name, Words(texts::kTooLarge)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileMessage(FileStep::Read, name, ReasonOf(LastSystemError())));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
#endif

namespace {

// The temporary file is renamed over the old one, which would quietly replace
// a file the operator made read-only; refused as a plain write would be.
void RequireReplaceable(const QString& name) {
    const QFileInfo info(name);
    if (info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner))
        throw FileError(FileMessage(FileStep::Create, name, Words(texts::kReadOnlyFile)));
}

// The new text whole in a temporary file beside `name` ("<name>.XXXXXX", which
// the next start removes should the program stop before the rename).
void WriteTemporary(QSaveFile& file, const QString& name, const std::string& bytes) {
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(
            FileMessage(FileStep::Create, name, WriteFailureReason(name, 0, LastSystemError())));
    // A short write on a full disk must never be committed as a cut file.
    if (!WriteWhole(file, bytes)) {
        const int error = LastSystemError();
        file.cancelWriting();
        file.commit();
        throw FileError(
            FileMessage(FileStep::Write, name,
                        WriteFailureReason(name, static_cast<qint64>(bytes.size()), error)));
    }
}

}  // namespace

void WriteFileAtomically(const QString& name, const std::string& bytes) {
    RequireReplaceable(name);
    // Windows refuses to replace a file that another program holds open (a
    // spreadsheet reading curtrees.txt, a virus scan of zuzhra.dat). Such a
    // hold is usually over in moments, so the whole write is tried again a few
    // times, about 200 ms in all, before the error goes to the caller; the old
    // file stays whole through every attempt. A file still held at the next
    // save is held for longer: it gets one try, since the console tries again
    // every second and the windows must not stand still for the pauses.
    static QSet<QString> heldAtLastTry;
    const QString path = QFileInfo(name).absoluteFilePath();
    const int attempts = heldAtLastTry.contains(path) ? 1 : 5;
    constexpr unsigned long kPauseMs = 50;
    for (int attempt = 1;; ++attempt) {
        QSaveFile file(name);
        WriteTemporary(file, name, bytes);
        if (file.commit()) {
            heldAtLastTry.remove(path);
            return;
        }
        const int error = LastSystemError();
        if (file.error() != QFileDevice::RenameError || attempt == attempts) {
            const bool held = file.error() == QFileDevice::RenameError;
            if (held) heldAtLastTry.insert(path);
            QString reason = WriteFailureReason(name, static_cast<qint64>(bytes.size()), error);
#ifdef Q_OS_WIN
            if (held && error == 0) reason = Words(texts::kHeldOpen);
#endif
            throw FileError(FileMessage(FileStep::Write, name, reason));
        }
        QThread::msleep(kPauseMs);
    }
}

void WriteFilesAtomically(const std::vector<std::pair<QString, std::string>>& files) {
    // Whatever can be told beforehand is told before anything is written.
    for (const auto& [name, bytes] : files) {
        if (const std::optional<QString> reason = NotAFile(name))
            throw FileError(FileMessage(FileStep::Create, name, *reason));
        RequireReplaceable(name);
    }
    // Every new text whole on the disk first: a full disk stops the set here,
    // with no old file touched.
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const auto& [name, bytes] : files) {
        staged.push_back(std::make_unique<QSaveFile>(name));
        WriteTemporary(*staged.back(), name, bytes);
    }
    // Then the renames, each whole; should one still fail, the files replaced
    // before it get their old texts back, so that no set is ever mixed.
    std::vector<std::pair<QString, std::optional<std::string>>> replaced;
    for (size_t i = 0; i < files.size(); ++i) {
        const QString& name = files[i].first;
        // The last one's old text is never needed: nothing comes after it.
        std::optional<std::string> old;
        if (i + 1 < files.size() && FileExists(name)) old = ReadWholeFile(name);
        if (staged[i]->commit()) {
            replaced.emplace_back(name, std::move(old));
            continue;
        }
        const QString reason = WriteFailureReason(name, static_cast<qint64>(files[i].second.size()),
                                                  LastSystemError());
        // The later files' temporary ones go with them, never committed.
        staged.clear();
        // Every earlier file is put back, whatever one of them does; the
        // failure told is the one that stopped the set.
        for (const auto& [done, text] : replaced) {
            try {
                if (text)
                    WriteFileAtomically(done, *text);
                else
                    QFile::remove(done);
            } catch (const FileError&) {
            }
        }
        throw FileError(FileMessage(FileStep::Write, name, reason));
    }
}

bool WriteWhole(QIODevice& device, const std::string& bytes) {
    const qint64 size = static_cast<qint64>(bytes.size());
    if (device.write(bytes.data(), size) != size) return false;
    auto* file = qobject_cast<QFileDevice*>(&device);
    return !file || file->flush();
}

#ifdef Q_OS_UNIX
void AppendToFile(const QString& name, const std::string& bytes) {
    // Without waiting: a pipe with nobody reading it fails to open at once
    // instead of holding the program, and whatever opened is judged before a
    // byte goes into it.
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError(FileMessage(FileStep::Open, name, ReasonOf(errno)));
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw FileError(FileMessage(FileStep::Open, name, WhatItIs(info.st_mode)));
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int error = n == 0 ? ENOSPC : errno;
            // A row is written whole or not at all: what part of it went in
            // is taken back, so that the next append does not glue onto it.
            // Shrinking needs no room, so on a full disk this holds too.
            if (written > 0 && ::ftruncate(fd, info.st_size) != 0) error = errno;
            throw FileError(FileMessage(FileStep::Write, name, ReasonOf(error)));
        }
        written += static_cast<size_t>(n);
    }
}
#else
void AppendToFile(const QString& name, const std::string& bytes) {
    if (const std::optional<QString> reason = NotAFile(name))
        throw FileError(FileMessage(FileStep::Open, name, *reason));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(
            FileMessage(FileStep::Open, name, WriteFailureReason(name, 0, LastSystemError())));
    const qint64 before = file.size();
    if (!WriteWhole(file, bytes)) {
        const int error = LastSystemError();
        // A row is written whole or not at all: a cut part is taken back.
        file.resize(before);
        throw FileError(
            FileMessage(FileStep::Write, name,
                        WriteFailureReason(name, static_cast<qint64>(bytes.size()), error)));
    }
}
#endif

double Now() {
    static const ClockAnchor anchor;
    return anchor.startDays + static_cast<double>(anchor.elapsed.nsecsElapsed()) / 86400e9;
}

void ShowBox(QWidget* owner, BoxKind kind, const QString& text) {
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    BoxTitle(), BoxText(text), QMessageBox::Ok, owner);
    RunBox(box);
}

bool Ask(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, BoxTitle(), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, owner);
    // In Czech whether or not Qt's translation is there; a plain A or N
    // presses them.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return RunBox(box) == QMessageBox::Yes;
}

size_t Choose(QWidget* owner, const QString& text, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Warning, BoxTitle(), BoxText(text), QMessageBox::NoButton, owner);
    // One role for all keeps them in the order given, whatever the style.
    std::vector<QPushButton*> added;
    for (const QString& label : buttons)
        added.push_back(box.addButton(label, QMessageBox::ActionRole));
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.front());
    RunBox(box);
    const auto pressed = std::find(added.begin(), added.end(), box.clickedButton());
    return pressed == added.end() ? 0 : static_cast<size_t>(pressed - added.begin());
}

namespace {

// A console's lock is a few short lines; anything longer is not one, and is
// judged by its beginning.
constexpr qint64 kLockReadBytes = 4096;

// What stands under the lock's name, looked at without following a link and
// without opening anything that is not a file: a pipe opened for reading
// would hold the start before any window for ever.
LockLook LookAtLock(const QString& name) {
    using Kind = LockLook::Kind;
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(name);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT) return {};
        return {Kind::Unreadable, {}, ToCp1250(ReasonOf(errno))};
    }
    if (S_ISLNK(info.st_mode)) return {Kind::Link, {}, std::string(texts::kLockIsALink)};
    if (S_ISDIR(info.st_mode)) return {Kind::Folder, {}, std::string(texts::kIsAFolder)};
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return {Kind::Pipe, {}, texts::NotAFile(texts::kPipe)};
    if (!S_ISREG(info.st_mode)) return {Kind::Device, {}, texts::NotAFile(texts::kDevice)};
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {Kind::Unreadable, {}, ToCp1250(ReasonOf(errno))};
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Put in its place between the look and the opening.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {Kind::Pipe, {}, texts::NotAFile(texts::kSpecialFile)};
    std::string content(static_cast<size_t>(kLockReadBytes), '\0');
    ssize_t n = 0;
    do n = ::read(fd, content.data(), content.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) return {Kind::Unreadable, {}, ToCp1250(ReasonOf(errno))};
    content.resize(static_cast<size_t>(n));
    return {Kind::File, std::move(content), {}};
#else
    const QFileInfo info(name);
    if (info.isSymLink()) return {Kind::Link, {}, std::string(texts::kLockIsALink)};
    if (!info.exists()) return {};
    if (info.isDir()) return {Kind::Folder, {}, std::string(texts::kIsAFolder)};
    if (!info.isFile()) return {Kind::Device, {}, texts::NotAFile(texts::kDevice)};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {Kind::Unreadable, {}, ToCp1250(file.errorString())};
    const QByteArray content = file.read(kLockReadBytes);
    return {Kind::File, content.toStdString(), {}};
#endif
}

// Whether the process of the number runs as the program that the lock names,
// and may be the one that wrote the lock under lockName.
bool ProcessRuns(long long pid, const std::string& program, const QString& lockName) {
#ifdef Q_OS_UNIX
    // Here a restart is told by the boot's identity in the lock.
    (void)lockName;
    if (pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
#ifdef Q_OS_LINUX
    // A number freed by a killed console is soon given to another program.
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    if (n > 0 && !program.empty()) {
        std::string exe(target, static_cast<size_t>(n));
        constexpr std::string_view kDeleted = " (deleted)";  // a program replaced by an update
        if (exe.ends_with(kDeleted)) exe.resize(exe.size() - kDeleted.size());
        const auto baseName = [](const std::string& path) {
            return path.substr(path.rfind('/') + 1);
        };
        if (baseName(exe) != baseName(program)) return false;
    }
#endif
    return true;
#elif defined(Q_OS_WIN)
    if (pid > std::numeric_limits<DWORD>::max()) return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                         static_cast<DWORD>(pid));
    // A process of another user that keeps even its name to itself may be a
    // console; Windows then refuses to remove the lock it holds open anyway.
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const struct Closer {
        HANDLE process;
        ~Closer() { ::CloseHandle(process); }
    } closer{process};
    if (::WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return false;
    // A number freed by a killed console is soon given to another program.
    // The lock names the program as Qt does, without ".exe"; Windows' names
    // are the same in any letter case.
    std::wstring image(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    if (!program.empty() && ::QueryFullProcessImageNameW(process, 0, image.data(), &length)) {
        const auto baseName = [](QString path) {
            path = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
            if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) path.chop(4);
            return path;
        };
        const QString running = QString::fromWCharArray(image.data(), static_cast<int>(length));
        if (baseName(running).compare(baseName(QString::fromUtf8(program)), Qt::CaseInsensitive) !=
            0)
            return false;
    }
    // Windows keeps no identity of its boot, and after a restart any program,
    // the console itself too, may get the number again: a process that started
    // after the lock was written did not write it. Both times are the system's
    // own clock as it stood then; two seconds are the steps of a FAT stick's
    // clock.
    WIN32_FILE_ATTRIBUTE_DATA lockFile{};
    FILETIME created{}, exited{}, kernel{}, user{};
    if (::GetFileAttributesExW(reinterpret_cast<const wchar_t*>(lockName.utf16()),
                               GetFileExInfoStandard, &lockFile) &&
        ::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<quint64>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        constexpr quint64 kTwoSeconds = 2 * 10'000'000;  // in steps of 100 ns
        if (ticks(created) > ticks(lockFile.ftLastWriteTime) + kTwoSeconds) return false;
    }
    return true;
#else
    (void)pid;
    (void)program;
    (void)lockName;
    return true;
#endif
}

// As the lock's own lines name this computer.
ThisComputer Here() {
#ifdef Q_OS_WIN
    const QString host = qEnvironmentVariable("COMPUTERNAME");
#else
    const QString host = QSysInfo::machineHostName();
#endif
    return {host.toUtf8().toStdString(), QSysInfo::machineUniqueId().toStdString(),
            QSysInfo::bootUniqueId().toStdString()};
}

std::string LockPath(const QString& name) {
    return ToCp1250(QDir::toNativeSeparators(QDir::current().absoluteFilePath(name)));
}

bool FolderWritable() {
#ifdef Q_OS_UNIX
    return ::access(".", W_OK) == 0;
#else
    return QFileInfo(QStringLiteral(".")).isWritable();
#endif
}

enum class Removal { Removed, Changed, Failed };

// Two consoles started together may both find the same stale lock: the one
// that removes it second must not remove the first one's new lock. So the
// look is taken again under a lock of its own, and only what was judged goes.
Removal RemoveJudgedLock(const QString& name, const LockLook& judged, QString& why) {
    QLockFile guard(name + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0) && guard.error() == QLockFile::LockFailedError) return Removal::Changed;
    const LockLook now = LookAtLock(name);
    if (now.kind != judged.kind || now.content != judged.content) return Removal::Changed;
#ifdef Q_OS_UNIX
    if (::unlink(QFile::encodeName(name).constData()) == 0 || errno == ENOENT)
        return Removal::Removed;
    why = ReasonOf(errno);
#else
    QFile file(name);
    if (file.remove() || !QFileInfo(name).exists()) return Removal::Removed;
    why = file.errorString();
#endif
    return Removal::Failed;
}

// The lock's texts are shown whole: the path they name is the way out when
// the box cannot help. What the lock says of its computer is cut short.
std::string HostOf(const LockOwner& owner) {
    constexpr qsizetype kHost = 64;
    const QString host = QString::fromUtf8(owner.host);
    if (host.size() <= kHost) return ToCp1250(host);
    return ToCp1250(host.left(kHost)) + std::string(texts::kEllipsis);
}

}  // namespace

// QLockFile only makes the lock and holds it. Its own judgement of a lock it
// finds, without an age limit, keeps an empty or cut one for ever, tells an
// unreadable one from it by nothing, gives no computer's identity to tell
// two computers of one name apart, waits for ever on a pipe, cannot remove a
// link or a lock it may not write, and on Windows, which has no identity of
// its boot, takes a lock from before a restart for a live console when the
// number now belongs to a program of the same name.
bool LockGameFolder(QLockFile& lock, Platform& boxes) {
    const auto ShowLockBox = [&boxes](const std::string& text) {
        boxes.ShowBox(BoxKind::Error, text);
    };
    // Age says nothing here: a game runs for hours. What the lock names decides.
    lock.setStaleLockTime(0);
    const QString name = QString::fromLatin1(kLockFileName);
    const ThisComputer here = Here();
    const std::string path = LockPath(name);
    // A few rounds, for a lock that another console makes or removes while
    // this one looks at it.
    for (int round = 0; round < 4; ++round) {
        const LockLook look = LookAtLock(name);
        const LockStep step =
            DecideLock(look, here, [&name](long long pid, const std::string& program) {
                return ProcessRuns(pid, program, name);
            });
        if (step == LockStep::RefuseLive) {
            ShowLockBox(texts::AnotherConsoleRuns(ReadLockOwner(look.content)->pid, path));
            return false;
        }
        if (step == LockStep::RefuseThing) {
            ShowLockBox(texts::LockIsAThing(path, look.reason));
            return false;
        }
        if (step == LockStep::Ask) {
            const std::optional<LockOwner> owner = ReadLockOwner(look.content);
            const std::string question =
                owner ? texts::ConsoleElsewhereAsk(owner->pid, HostOf(*owner), path)
                      : texts::LockUnreadableAsk(path, look.reason);
            if (!boxes.Ask(question)) return false;
        }
        if (step != LockStep::Take) {
            QString why;
            const Removal removal = RemoveJudgedLock(name, look, why);
            if (removal == Removal::Changed) continue;
            if (removal == Removal::Failed) {
                // Where nothing can be written, no second console can
                // overwrite anything either: the game starts, and the
                // caption says that it cannot be saved.
                if (!FolderWritable()) return true;
                ShowLockBox(texts::LockNotRemoved(path, ToCp1250(why)));
                return false;
            }
        }
        if (lock.tryLock(0)) return true;
        // A read-only folder: as above.
        if (lock.error() != QLockFile::LockFailedError) return true;
    }
    ShowLockBox(texts::LockNotTaken(path));
    return false;
}

// Which names are leftovers is the game folder's to say; here the folder is
// only listed, once, and what it names removed.
void RemoveSaveLeftovers() {
    const QStringList files =
        QDir(QStringLiteral(".")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : files) {
        if (!IsSaveLeftover(ToCp1250(candidate))) continue;
        const QFileInfo info(candidate);
        if (info.isFile() && !info.isSymLink()) QFile::remove(candidate);
    }
}

bool QtPlatform::FileExists(const std::string& name) {
    return zuzhra::FileExists(FromCp1250(name));
}

bool QtPlatform::IsSpecial(const std::string& name) {
    const std::optional<QString> reason = NotAFile(FromCp1250(name));
    return reason && !QFileInfo(FromCp1250(name)).isDir();
}

std::string QtPlatform::ReadFile(const std::string& name) {
    return ReadWholeFile(FromCp1250(name));
}

void QtPlatform::WriteFile(const std::string& name, const std::string& bytes) {
    const QString file = FromCp1250(name);
    // A save renamed over a pipe or a device would take its place; writing
    // into one could wait for ever. Neither is a game folder's file.
    if (const std::optional<QString> reason = NotAFile(file))
        throw FileError(FileMessage(FileStep::Create, file, *reason));
    // The history's copies go into a folder of their own, made the first time.
    const QString folder = QFileInfo(file).path();
    if (folder != QLatin1String(".")) QDir().mkpath(folder);
    WriteFileAtomically(file, bytes);
}

void QtPlatform::WriteFileSet(const FileSet& files) {
    std::vector<std::pair<QString, std::string>> named;
    for (const auto& [name, bytes] : files) named.emplace_back(FromCp1250(name), bytes);
    WriteFilesAtomically(named);
}

void QtPlatform::AppendFile(const std::string& name, const std::string& bytes) {
    AppendToFile(FromCp1250(name), bytes);
}

void QtPlatform::RenameFile(const std::string& from, const std::string& to) {
    const QString source = FromCp1250(from), target = FromCp1250(to);
    // A rename would replace what stands under the new name on some systems.
    if (QFileInfo::exists(target))
        throw FileError(FileMessage(FileStep::Rename, source, Words(texts::kFileNameTaken)));
    if (!QFile::rename(source, target))
        throw FileError(FileMessage(FileStep::Rename, source, ReasonOf(LastSystemError())));
}

void QtPlatform::RemoveFile(const std::string& name) {
    const QString file = FromCp1250(name);
    if (!QFile::remove(file))
        throw FileError(FileMessage(FileStep::Remove, file, ReasonOf(LastSystemError())));
}

bool QtPlatform::Writable(const std::string& name) {
    // As WriteFileAtomically judges it: a read-only file is refused by its
    // permissions (a rename would replace it even so), and the save's
    // temporary file is made in the file's folder.
    const QFileInfo file(FromCp1250(name));
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner)) return false;
    return QFileInfo(file.absolutePath()).isWritable();
}

double QtPlatform::Now() {
    return zuzhra::Now();
}

void QtPlatform::ShowBox(BoxKind kind, const std::string& text) {
    zuzhra::ShowBox(Owner(), kind, FromCp1250(text));
}

bool QtPlatform::Ask(const std::string& text) {
    return zuzhra::Ask(Owner(), FromCp1250(text));
}

size_t QtPlatform::Choose(const std::string& text, const std::vector<std::string>& buttons) {
    QStringList labels;
    for (const std::string& label : buttons) labels << FromCp1250(label);
    return zuzhra::Choose(Owner(), FromCp1250(text), labels);
}

void QtPlatform::SetPanel(QWidget* panel) {
    panel_ = panel;
}

QWidget* QtPlatform::Owner() const {
    // The window the game master works in: the players' window when he is
    // at it (a tick's box while he arranges it), else the panel.
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && !active->isModal() && !qobject_cast<QDialog*>(active))
        return active;
    return panel_;
}

void QtPlatform::Later(std::function<void()> task) {
    QTimer::singleShot(0, &context_, std::move(task));
}

}  // namespace zuzhra
