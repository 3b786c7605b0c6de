// The period clock and the hack timer of the control panel, on a clock that
// moves only when the test moves it.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "panel_fixture.h"

using zuzhra::BoxKind;

namespace {

constexpr double kMinute = 1.0 / 1440.0;

// One E-mail service "Posta" of A with one tree and a 100 % share: it takes
// the whole E-mail yield of every period (1000 in period 0, 1100 in period 1).
void PrepareService(zuzhra::GameState& s) {
    s.TreeOwner[1] = 1;
    s.TreeService[1] = 100;
    s.ServiceName[100] = "Posta";
    s.ServiceType[100] = 1;
    s.ServiceMultiplier[100] = 1;
    s.ServiceFounder[100][1] = 1;
    s.ServiceShare[100][1] = 100;
}

}  // namespace

class ClockTest : public QObject {
    Q_OBJECT
  private slots:
    void nextPeriodPaysTheEndingPeriodAndHidesTheCover();
    void nextPeriodWrapsAfter255();
    void startVisualizationTwiceDuplicatesNothing();
    void nextPeriodWorksWithTheWindowHidden();
    void startTwiceCountsFromTheSecondPress();
    void zeroMinutesEndAPeriodAtEveryTick();
    void countdownExpiredWhileHiddenEndsExactlyOnePeriod();
    void nextPeriodStopsTheCountdown();
    void badMinutesAtAutomaticEndStopTheRolling();
    void badMinutesOnStartKeepTheCountdown();
    void commaIsADecimalSeparator();
    void hackAtTheFirstPassAtOrAfterItsMoment();
    void unwritableTreeListStillEndsThePeriodOnce();
    void timerErrorBoxesDoNotStack();
};

void ClockTest::nextPeriodPaysTheEndingPeriodAndHidesTheCover() {
    PanelFixture f;
    f.StartGame();
    PrepareService(f.panel->state);
    f.panel->Button1->click();
    QWidget* cover = f.vis->findChild<QWidget*>("Panel2");
    QVERIFY(cover && cover->isVisibleTo(f.vis.get()));
    f.panel->Button6->click();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QCOMPARE(f.panel->state.Money[1], 2000);  // 1000 of period 0, paid once
    QVERIFY(!cover->isVisibleTo(f.vis.get()));
    QVERIFY(f.boxes.empty());
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Money[1], 2000);  // a display pass pays nothing
}

void ClockTest::startVisualizationTwiceDuplicatesNothing() {
    PanelFixture f;
    f.StartGame();
    PrepareService(f.panel->state);
    f.panel->Button1->click();
    const QString log = f.vis->LogText();
    const auto list = f.vis->CategoryItems(1);
    const zuzhra::GameState state = f.panel->state;
    f.panel->Button1->click();
    QVERIFY(f.vis->isVisible());
    QCOMPARE(f.vis->LogText(), log);
    QVERIFY(f.vis->CategoryItems(1) == list);
    QVERIFY(f.panel->state == state);  // nothing credited
    QVERIFY(f.boxes.empty());
}

void ClockTest::nextPeriodWrapsAfter255() {
    PanelFixture f;
    f.StartGame();
    f.panel->state.Period = 255;
    f.panel->Button6->click();
    QCOMPARE(f.panel->state.Period, uint8_t{0});
}

void ClockTest::nextPeriodWorksWithTheWindowHidden() {
    PanelFixture f;
    f.StartGame();
    PrepareService(f.panel->state);
    f.panel->Button6->click();
    QVERIFY(!f.vis->isVisible());
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QCOMPARE(f.panel->state.Money[1], 2000);
    QWidget* banner = f.vis->findChild<QWidget*>("Panel1");
    QVERIFY(banner);
    QCOMPARE(banner->x(), 31);
}

void ClockTest::startTwiceCountsFromTheSecondPress() {
    PanelFixture f;
    f.StartGame();
    f.panel->Edit17->setText("10");
    f.panel->Button7->click();
    f.now += 3 * kMinute;
    f.panel->Edit17->setText("5");
    f.panel->Button7->click();
    QCOMPARE(f.panel->state.PeriodEnd, f.now + 5.0 * kMinute);
}

void ClockTest::zeroMinutesEndAPeriodAtEveryTick() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button1->click();
    f.panel->Edit17->setText("0");
    f.panel->Button7->click();
    QCOMPARE(f.panel->state.Period, uint8_t{0});
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{2});
    QCOMPARE(f.panel->state.PeriodEnd, f.now);
}

void ClockTest::countdownExpiredWhileHiddenEndsExactlyOnePeriod() {
    PanelFixture f;
    f.StartGame();
    f.panel->Edit17->setText("1");
    f.panel->Button7->click();
    f.now += 90 * kMinute;
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{0});  // hidden: no period ends
    f.panel->Button1->click();
    QCOMPARE(f.panel->state.Period, uint8_t{0});
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QCOMPARE(f.panel->state.PeriodEnd, f.now + 1.0 * kMinute);
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
}

void ClockTest::nextPeriodStopsTheCountdown() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button1->click();
    f.panel->Button7->click();
    f.panel->Button6->click();
    QCOMPARE(f.panel->state.PeriodEnd, 0.0);
    f.now += 60 * kMinute;
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
}

void ClockTest::badMinutesAtAutomaticEndStopTheRolling() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button1->click();
    f.panel->Edit17->setText("0");
    f.panel->Button7->click();
    f.panel->Edit17->setText("pět");
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QCOMPARE(f.panel->state.PeriodEnd, 0.0);
    QCOMPARE(f.Messages(),
             QStringList{QStringLiteral("'pět' is not a valid floating point value")});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
}

void ClockTest::badMinutesOnStartKeepTheCountdown() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button7->click();
    f.panel->Button8->click();
    const double periodEnd = f.panel->state.PeriodEnd;
    const double hackTime = f.panel->state.HackTime;
    f.panel->Edit17->setText("");
    f.panel->Edit18->setText("1 5");
    f.panel->Button7->click();
    f.panel->Button8->click();
    QCOMPARE(f.Messages(), (QStringList{"'' is not a valid floating point value",
                                        "'1 5' is not a valid floating point value"}));
    QCOMPARE(f.panel->state.PeriodEnd, periodEnd);
    QCOMPARE(f.panel->state.HackTime, hackTime);
}

void ClockTest::commaIsADecimalSeparator() {
    PanelFixture f;
    f.StartGame();
    f.panel->Edit18->setText("1,5");
    f.panel->Button8->click();
    QCOMPARE(f.panel->state.HackTime, f.now + 1.5 * kMinute);
}

void ClockTest::hackAtTheFirstPassAtOrAfterItsMoment() {
    PanelFixture f;
    f.StartGame();
    PrepareService(f.panel->state);
    f.panel->Button1->click();
    f.panel->Edit18->setText("1");
    f.panel->Button8->click();
    f.now += 0.5 * kMinute;
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.ServiceState[100], uint8_t{0});
    QVERIFY(f.panel->state.HackTime != 0.0);
    f.now = f.panel->state.HackTime;
    f.panel->Timer1Timer();
    QCOMPARE(f.panel->state.ServiceState[100], uint8_t{2});
    QCOMPARE(f.panel->state.HackTime, 0.0);
    QVERIFY2(f.vis->LogText().startsWith("Posta hacknuta!\n"), qPrintable(f.vis->LogText()));
}

void ClockTest::unwritableTreeListStillEndsThePeriodOnce() {
    PanelFixture f;
    f.StartGame();
    PrepareService(f.panel->state);
    QVERIFY(QDir().mkdir("curtrees.txt"));  // a folder in its place cannot be replaced
    f.panel->Button6->click();
    QCOMPARE(f.panel->state.Period, uint8_t{1});
    QCOMPARE(f.panel->state.PeriodEnd, 0.0);
    QCOMPARE(f.panel->state.Money[1], 2000);
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains("curtrees.txt"), qPrintable(f.boxes[0].text));
}

void ClockTest::timerErrorBoxesDoNotStack() {
    PanelFixture f;
    f.StartGame();
    f.panel->Button1->click();
    QVERIFY(QFile::remove("curtrees.txt"));
    QVERIFY(QDir().mkdir("curtrees.txt"));
    f.boxes.clear();
    int nestedTicks = 0;
    f.onBox = [&](BoxKind, const QString&) {
        // Ticks served inside the open box go on, but open no box of their own.
        for (; nestedTicks < 3; ++nestedTicks) f.panel->Timer1Timer();
    };
    f.panel->Timer1Timer();
    QCOMPARE(nestedTicks, 3);
    QCOMPARE(f.boxes.size(), size_t{1});
    f.onBox = nullptr;
    f.panel->Timer1Timer();  // the box is closed: the next error shows again
    QCOMPARE(f.boxes.size(), size_t{2});
}

QTEST_MAIN(ClockTest)
#include "clock_test.moc"
