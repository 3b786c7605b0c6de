// The room on the real windows: a period's end flashes over the lists and
// plays its signal, the message stands large over the lists with the
// scoreboard and the countdown in sight, darkening leaves only the countdown,
// and the projector is held awake only while the window fills a screen.

#include <QImage>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "panel_fixture.h"
#include "ui/room_overlay.h"

namespace {

// The window as the players see it.
QImage Shown(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class RoomScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void aPeriodsEndFlashesOverTheListsAndSounds() {
        PanelFixture f;
        f.StartGame();
        std::vector<QByteArray> played;
        f.panel->SetSoundPlayer([&played](const QByteArray& wave) { played.push_back(wave); });
        f.panel->Button1->click();
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        f.panel->Button6->click();  // Další období
        QCOMPARE(f.vis->Overlay().Notice(), QStringLiteral("KONEC OBDOBÍ 0"));
        QVERIFY(f.vis->Overlay().isVisible());
        QCOMPARE(played.size(), size_t{1});
        QCOMPARE(played[0], zuzhra::SignalWave(zuzhra::Signal::PeriodEnd));
        QVERIFY(f.vis->LogText().startsWith(QStringLiteral("Konec období 0")));
        // Gone after a few seconds, by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!f.vis->Overlay().isVisible(),
                                 zuzhra::RoomOverlay::kNoticeMs + 2000);
    }

    void theMessageStandsLargeAndTheScoreboardAndCountdownStay() {
        PanelFixture f;
        f.StartGame();
        f.panel->Button1->click();
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        f.vis->resize(1920, 1080);
        const QImage before = Shown(*f.vis);
        f.panel->ShowMessage("Tym K do banky");
        QCOMPARE(f.vis->Overlay().Message(), QStringLiteral("Tym K do banky"));
        const QImage after = Shown(*f.vis);
        // The scoreboard's top rows and the status line are as before.
        for (int y : {5, f.vis->StatusBar().center().y()})
            for (int x = 0; x < after.width(); x += 7)
                QCOMPARE(after.pixel(x, y), before.pixel(x, y));
        // Between the scoreboard and the status line, the message's.
        const QPoint inside(after.width() / 2, f.vis->StatusBar().top() - 30);
        QVERIFY(after.pixel(inside) != before.pixel(inside));
        // As large as fits: far above the 32 px the room reads from 10 m.
        const QRect middle(0, 200, 1920, 700);
        QVERIFY(zuzhra::RoomOverlay::FittingPixels(QStringLiteral("Tym K do banky"), middle, true) >
                100);
        f.panel->SetBlank(true);
        const QImage dark = Shown(*f.vis);
        QCOMPARE(dark.pixel(dark.width() / 2, dark.height() / 2), qRgb(0, 0, 0));
        QCOMPARE(dark.pixel(dark.width() / 2, 5), qRgb(0, 0, 0));
        // The countdown's bar stays as it was.
        const QRect status = f.vis->StatusBar();
        QCOMPARE(dark.pixel(status.left() + 3, status.center().y()),
                 before.pixel(status.left() + 3, status.center().y()));
    }

    // In the countdown's last minute the projector's status bar turns orange;
    // the design's layout keeps the yellow of every countdown.
    void theLastMinuteIsOrangeOnTheProjector_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("projector") << QSize(1920, 1080) << qRgb(255, 140, 0);
        QTest::newRow("design") << QSize(1040, 804) << qRgb(255, 255, 0);
    }
    void theLastMinuteIsOrangeOnTheProjector() {
        QFETCH(QSize, size);
        QFETCH(QRgb, fill);
        PanelFixture f;
        f.StartGame();
        f.panel->Button1->click();
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        f.vis->resize(size);
        zuzhra::Board board;
        board.status = "ZA 59 SEKUND";
        board.statusColour = zuzhra::StatusColour::Yellow;
        board.lastMinute = true;
        f.vis->ShowBoard(board);
        const QImage shown = Shown(*f.vis);
        const QRect bar = f.vis->StatusBar();
        QCOMPARE(QColor(shown.pixel(bar.left() + 4, bar.top() + 4)).rgb(), fill);
    }

    void theProjectorIsHeldAwakeOnlyWhileFullScreen() {
        PanelFixture f;
        f.StartGame();
        int held = 0;
        struct Hold : zuzhra::ScreenAwake::Hold {
            int* held;
            explicit Hold(int* h) : held(h) { ++*held; }
            ~Hold() override { --*held; }
        };
        f.vis->SetScreenAwake([&held] { return std::make_unique<Hold>(&held); });
        f.panel->Button1->click();
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        QVERIFY(!f.vis->KeptAwake());
        f.vis->ToggleFullScreen();
        QTRY_VERIFY(f.vis->KeptAwake());
        QCOMPARE(held, 1);
        f.vis->ToggleFullScreen();
        QTRY_VERIFY(!f.vis->KeptAwake());
        QCOMPARE(held, 0);
    }
};

QTEST_MAIN(RoomScreenTest)
#include "room_screen_test.moc"
