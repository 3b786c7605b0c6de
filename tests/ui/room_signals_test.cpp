// The room's signals and the projector kept awake: the sounds are whole WAV
// files that differ, they go to the player they are given, the screen is held
// once and let go, and the pointer hides over a still window only while on.

#include <QLabel>
#include <QtEndian>
#include <QtTest>
#include <memory>
#include <vector>

#include "ui/screen_awake.h"
#include "ui/sound.h"

namespace {

quint32 Read32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 Read16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The loudest sample of a 16-bit mono WAV's data.
int Peak(const QByteArray& wave) {
    int peak = 0;
    for (int at = 44; at + 1 < wave.size(); at += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<qint16>(Read16(wave, at)))));
    return peak;
}

}  // namespace

class RoomSignalsTest : public QObject {
    Q_OBJECT
  private slots:
    void signalsAreWholeWaveFiles_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("period end") << static_cast<int>(zuzhra::Signal::PeriodEnd);
        QTest::newRow("hack") << static_cast<int>(zuzhra::Signal::Hack);
    }
    void signalsAreWholeWaveFiles() {
        QFETCH(int, signal);
        const QByteArray wave = zuzhra::SignalWave(static_cast<zuzhra::Signal>(signal));
        QCOMPARE(wave.left(4), QByteArray("RIFF"));
        QCOMPARE(Read32(wave, 4), static_cast<quint32>(wave.size() - 8));
        QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(Read16(wave, 20), quint16{1});  // PCM
        QCOMPARE(Read16(wave, 22), quint16{1});  // mono
        const quint32 rate = Read32(wave, 24);
        QCOMPARE(Read16(wave, 34), quint16{16});
        QCOMPARE(wave.mid(36, 4), QByteArray("data"));
        QCOMPARE(Read32(wave, 40), static_cast<quint32>(wave.size() - 44));
        // Short enough not to talk over the game master, long enough to hear.
        const double seconds = (wave.size() - 44) / 2.0 / rate;
        QVERIFY2(seconds >= 0.5 && seconds <= 1.5, qPrintable(QString::number(seconds)));
        // Loud, yet never clipped.
        QVERIFY(Peak(wave) > 16000);
        QVERIFY(Peak(wave) < 32767);
    }

    void theTwoSignalsDifferAndGoToThePlayer() {
        std::vector<QByteArray> played;
        const zuzhra::SoundOut out([&played](const QByteArray& wave) { played.push_back(wave); });
        out.Play(zuzhra::Signal::PeriodEnd);
        out.Play(zuzhra::Signal::Hack);
        QCOMPARE(played.size(), size_t{2});
        QCOMPARE(played[0], zuzhra::SignalWave(zuzhra::Signal::PeriodEnd));
        QCOMPARE(played[1], zuzhra::SignalWave(zuzhra::Signal::Hack));
        QVERIFY(played[0] != played[1]);
    }

    void theScreenIsHeldOnceAndLetGo() {
        int taken = 0, released = 0;
        struct Counted : zuzhra::ScreenAwake::Hold {
            int* released;
            explicit Counted(int* r) : released(r) {}
            ~Counted() override { ++*released; }
        };
        {
            zuzhra::ScreenAwake awake([&] {
                ++taken;
                return std::make_unique<Counted>(&released);
            });
            QVERIFY(!awake.Kept());
            awake.Keep(true);
            awake.Keep(true);
            QCOMPARE(taken, 1);
            QVERIFY(awake.Kept());
            awake.Keep(false);
            QCOMPARE(released, 1);
            awake.Keep(true);
            QCOMPARE(taken, 2);
        }
        // The program's end lets it go too.
        QCOMPARE(released, 2);
    }

    void thePointerHidesOverAStillWindowOnlyWhileOn() {
        QLabel window(QStringLiteral("board"));
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        zuzhra::PointerHider hider(window, 50);
        QTest::qWait(120);
        QVERIFY(!hider.Hidden());  // off: the pointer stays
        hider.SetOn(true);
        QTRY_VERIFY(hider.Hidden());
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
        QTest::mouseMove(&window, QPoint(50, 50));
        QVERIFY(!hider.Hidden());
        QVERIFY(window.cursor().shape() != Qt::BlankCursor);
        QTRY_VERIFY(hider.Hidden());
        hider.SetOn(false);
        QVERIFY(!hider.Hidden());
        QVERIFY(window.cursor().shape() != Qt::BlankCursor);
    }
};

QTEST_MAIN(RoomSignalsTest)
#include "room_signals_test.moc"
