// The save's one write and its checks against devices that fail as a full
// disk does: after so many bytes of the write, or only at the flush. None of
// it needs a small disk mounted; control_test's full-disk test does the same
// through a real file system where it may mount one.

#include <QFile>
#include <QIODevice>
#include <QtTest>
#include <algorithm>
#include <string>

#include "ui/platform.h"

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
};

QTEST_MAIN(AtomicWriteTest)
#include "atomic_write_test.moc"
