#include "ui/platform.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QThread>

#include "game/cp1250.h"

namespace zuzhra {
namespace {

std::function<double()>& NowOverride() {
    static std::function<double()> now;
    return now;
}

BoxHandler& BoxOverride() {
    static BoxHandler handler;
    return handler;
}

std::string FileMessage(const char* what, const QString& name, const QString& reason) {
    QString text = QString::fromLatin1(what) + QLatin1Char(' ') + name;
    if (!reason.isEmpty()) text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return ToCp1250(text);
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

}  // namespace

QString FromCp1250(const std::string& bytes) {
    const std::u16string text = DecodeCp1250(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp1250(const QString& text) {
    return EncodeCp1250(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<size_t>(text.size())));
}

bool FileExists(const QString& name) {
    const QFileInfo info(name);
    return info.exists() && !info.isDir();
}

std::string ReadWholeFile(const QString& name) {
    QFile file(name);
    if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly))
        throw FileError(FileMessage("Cannot open file", name, {}));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileMessage("Cannot read file", name, file.errorString()));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void WriteFileAtomically(const QString& name, const std::string& bytes) {
    // The temporary file is renamed over the old one, which would quietly
    // replace a file the operator made read-only; refuse as a plain write would.
    const QFileInfo info(name);
    if (info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner))
        throw FileError(FileMessage("Cannot create file", name, QStringLiteral("read-only")));

    // Windows refuses to replace a file that another program holds open (a
    // spreadsheet reading curtrees.txt, a virus scan of zuzhra.dat). Such a
    // hold is usually over in moments, so the whole write is tried again a few
    // times, about 200 ms in all, before the error goes to the caller; the old
    // file stays whole through every attempt.
    constexpr int kAttempts = 5;
    constexpr unsigned long kPauseMs = 50;
    for (int attempt = 1;; ++attempt) {
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            throw FileError(FileMessage("Cannot create file", name, file.errorString()));
        // One write of the whole text, its size checked, then the flush checked:
        // a short write on a full disk must never be committed as a cut file.
        const qint64 size = static_cast<qint64>(bytes.size());
        const qint64 written = file.write(bytes.data(), size);
        if (written != size || !file.flush()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            file.commit();
            throw FileError(FileMessage("Cannot write file", name, reason));
        }
        if (file.commit()) return;
        if (file.error() != QFileDevice::RenameError || attempt == kAttempts)
            throw FileError(FileMessage("Cannot write file", name, file.errorString()));
        QThread::msleep(kPauseMs);
    }
}

double Now() {
    if (NowOverride()) return NowOverride()();
    static const ClockAnchor anchor;
    return anchor.startDays + static_cast<double>(anchor.elapsed.nsecsElapsed()) / 86400e9;
}

void SetNowForTesting(std::function<double()> now) {
    NowOverride() = std::move(now);
}

void ShowBox(BoxKind kind, const QString& text) {
    if (BoxOverride()) {
        BoxOverride()(kind, text);
        return;
    }
    // The version stands in every box's title, where a game master asked
    // for it finds it without knowing about file properties.
    const QString title =
        (QApplication::applicationName() + QLatin1Char(' ') + QApplication::applicationVersion())
            .trimmed();
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                    QString(text)
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

void SetBoxHandlerForTesting(BoxHandler handler) {
    BoxOverride() = std::move(handler);
}

}  // namespace zuzhra
