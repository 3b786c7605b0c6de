// The real clock: days since 30 December 1899 in local time, as the game's
// moments count them, checked against a calendar date known independently.

#include <QDateTime>
#include <QtTest>
#include <cmath>

#include "ui/qt_platform.h"

class ClockTest : public QObject {
    Q_OBJECT

  private slots:
    void NowIsTheLocalMomentInTheGamesDays();
};

void ClockTest::NowIsTheLocalMomentInTheGamesDays() {
    zuzhra::QtPlatform platform;
    const QDateTime wall = QDateTime::currentDateTime();
    const double now = platform.Now();
    // 1 January 1970, the start of the system's own count, is day 25569.
    const qint64 localMs = wall.toMSecsSinceEpoch() + wall.offsetFromUtc() * 1000LL;
    const double expected = 25569.0 + static_cast<double>(localMs) / 86400000.0;
    const double seconds = std::abs(now - expected) * 86400.0;
    QVERIFY2(seconds < 1.0, qPrintable(QStringLiteral("%1 s apart").arg(seconds)));
}

QTEST_GUILESS_MAIN(ClockTest)
#include "clock_test.moc"
