// The save's one write and its checks against devices that fail as a full
// disk does: after so many bytes of the write, or only at the flush. None of
// it needs a small disk mounted; control_test's full-disk test does the same
// through a real file system where it may mount one.

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QtTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt_platform.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Takes the first `capacity` bytes written to it and fails on every byte
// after, as a disk that fills up during a write does.
class FailDevice : public QIODevice {
  public:
    explicit FailDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }
    QByteArray taken;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = capacity_ - taken.size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = std::min(room, size);
        taken.append(data, n);
        return n;
    }

  private:
    qint64 capacity_;
};

QByteArray Read(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a box would show, in the screen's characters.
template <typename Step>
QString ErrorOf(Step step) {
    try {
        step();
    } catch (const zuzhra::FileError& error) {
        return zuzhra::FromCp1250(error.what());
    }
    return {};
}

#ifdef Q_OS_UNIX
// A file size limit stands in for a disk that fills up: a write that would
// go beyond it stops there, as a full disk stops a write part way. The
// signal it would raise is ignored, as a full disk raises none.
class SizeLimit {
  public:
    explicit SizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};
#endif

const QStringList kResultsFiles = {QStringLiteral("vysledky.csv"), QStringLiteral("vysledky.png"),
                                   QStringLiteral("vysledky.pdf")};

// The leftovers of a set that was not written, which nothing may leave.
QStringList Leftovers() {
    QStringList found;
    for (const QString& name : QDir(QStringLiteral(".")).entryList(QDir::Files))
        if (name.startsWith(QStringLiteral("vysledky.")) && !kResultsFiles.contains(name))
            found << name;
    return found;
}

}  // namespace

class AtomicWriteTest : public QObject {
    Q_OBJECT
  private slots:
    void writeFailsUnlessTheDeviceTookEverything_data() {
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<bool>("whole");
        QTest::newRow("full from the start") << qint64{0} << false;
        QTest::newRow("full after a few bytes") << qint64{40} << false;
        QTest::newRow("one byte short") << qint64{99} << false;
        QTest::newRow("exactly enough") << qint64{100} << true;
        QTest::newRow("room to spare") << qint64{1000} << true;
    }
    void writeFailsUnlessTheDeviceTookEverything() {
        QFETCH(qint64, capacity);
        QFETCH(bool, whole);
        const std::string text(100, 'x');
        FailDevice device(capacity);
        QCOMPARE(zuzhra::WriteWhole(device, text), whole);
        if (whole)
            QCOMPARE(device.taken, QByteArray::fromStdString(text));
        else
            QVERIFY(!device.errorString().isEmpty());
    }

    // A file device takes a short text into its buffer and fails only when
    // that goes to the disk; a long one goes to the disk at once.
    void flushToAFullDeviceFails_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("held back until the flush") << 100;
        QTest::newRow("written through at once") << 1024 * 1024;
    }
    void flushToAFullDeviceFails() {
        QFETCH(int, size);
        QFile full(QStringLiteral("/dev/full"));
        if (!full.open(QIODevice::WriteOnly)) QSKIP("needs /dev/full");
        QVERIFY(!zuzhra::WriteWhole(full, std::string(static_cast<size_t>(size), 'x')));
        QVERIFY(!full.errorString().isEmpty());
    }

    // Whichever file of a set fails, and however, every old file stays as it
    // was, no temporary file stays behind, and the reason is the game
    // master's, not Qt's.
    void aSetIsReplacedWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the last one a folder") << "folder" << QStringLiteral("je to složka");
        QTest::newRow("the last one read-only")
            << "read-only" << QStringLiteral("soubor je jen pro čtení");
#ifdef Q_OS_UNIX
        QTest::newRow("the last one a pipe") << "pipe" << QStringLiteral("roura");
        QTest::newRow("the disk full in the middle one")
            << "full disk" << QStringLiteral("disk je plný");
#endif
    }
    void aSetIsReplacedWholeOrNotAtAll() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        for (const QString& name : kResultsFiles) {
            QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::remove(name);
            QDir().rmdir(name);
            Write(name, "old " + name.toLatin1());
        }
        const QString& last = kResultsFiles.last();
        if (fault == "folder") {
            QFile::remove(last);
            QVERIFY(QDir().mkdir(last));
        } else if (fault == "read-only") {
            QVERIFY(QFile::setPermissions(last, QFileDevice::ReadOwner));
#ifdef Q_OS_UNIX
        } else if (fault == "pipe") {
            QFile::remove(last);
            QCOMPARE(::mkfifo(QFile::encodeName(last).constData(), 0600), 0);
#endif
        }
        std::vector<std::pair<QString, std::string>> set;
        for (const QString& name : kResultsFiles) set.emplace_back(name, std::string(4096, 'n'));
        QString message;
        {
#ifdef Q_OS_UNIX
            // Room for the first new file only.
            std::optional<SizeLimit> full;
            if (fault == "full disk") full.emplace(4096 + 100);
            if (fault == "full disk") set[1].second = std::string(8192, 'n');
#endif
            message = ErrorOf([&] { zuzhra::WriteFilesAtomically(set); });
        }
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("nelze")), qPrintable(message));
        for (const QString& name : kResultsFiles) {
            if (QFileInfo(name).isFile() && name != last)
                QCOMPARE(Read(name), "old " + name.toLatin1());
        }
        if (fault == "read-only" || fault == "full disk")
            QCOMPARE(Read(last), "old " + last.toLatin1());
        QCOMPARE(Leftovers(), QStringList());
        QFile::setPermissions(last, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(last);
        QDir().rmdir(last);
    }

    void aSetThatFitsReplacesEveryFile() {
        std::vector<std::pair<QString, std::string>> set;
        for (const QString& name : kResultsFiles) {
            Write(name, "old");
            set.emplace_back(name, "new " + name.toStdString());
        }
        zuzhra::WriteFilesAtomically(set);
        for (const QString& name : kResultsFiles) QCOMPARE(Read(name), "new " + name.toLatin1());
        QCOMPARE(Leftovers(), QStringList());
    }

#ifdef Q_OS_UNIX
    // A row that the disk cuts at any byte is taken back whole: the file ends
    // at its last whole row, so the next append never glues onto a cut.
    void anAppendCutAtAnyByteIsTakenBack() {
        const QString name = QStringLiteral("rows.csv");
        const QByteArray rows = "1;first row\r\n";
        const std::string row = "2;a second row, cut wherever the disk fills\r\n";
        for (size_t room = 0; room < row.size(); ++room) {
            Write(name, rows);
            QString message;
            {
                SizeLimit full(static_cast<rlim_t>(rows.size()) + room);
                message = ErrorOf([&] { zuzhra::AppendToFile(name, row); });
            }
            QVERIFY2(message.contains(QStringLiteral("disk je plný")), qPrintable(message));
            QCOMPARE(Read(name), rows);
            zuzhra::AppendToFile(name, row);
            QCOMPARE(Read(name), rows + QByteArray::fromStdString(row));
        }
    }
#endif
};

QTEST_MAIN(AtomicWriteTest)
#include "atomic_write_test.moc"
