// Where the players' window opens beside the panel and on a projector, and
// how it follows a projector that is unplugged and plugged in again.

#include "ui/window_place.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "panel_fixture.h"
#include "ui/ZUZhra_vis.h"
#include "ui/overview.h"
#include "window_manager.h"

using zuzhra::ChooseOpeningPlace;
using zuzhra::OpeningPlace;
using zuzhra::ScreenArea;

namespace {

const QRect kLaptop(0, 0, 1366, 768);
const QRect kProjector(1366, 0, 1920, 1080);
const QRect kSmallProjector(3286, 0, 1024, 768);
const QRect kLeftProjector(-1920, 0, 1920, 1080);
// The monitor a display server can leave over the whole desktop when the
// projector goes, and a single full-HD screen.
const QRect kWholeDesktop(0, 0, 3286, 1080);
const QRect kFullHd(0, 0, 1920, 1080);
// The panel centred on the laptop, and a smaller one in its corner.
const QRect kPanel(175, 84, 1017, 600);
const QRect kCornerPanel(0, 0, 600, 500);
const QRect kPanelOnProjector(1500, 100, 1017, 600);
const QRect kPanelOnFullHd(451, 240, 1017, 600);
const QRect kDesign(110, 181, 1040, 804);
// Where the window stood before it went full screen on the projector.
const QRect kOnProjector(1806, 138, 1040, 804);
// Two thirds of the design's client.
const QSize kReadableClient(683, 512);
const QMargins kFrame(5, 25, 5, 5);

QRect Outer(const QWidget& w) {
    return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry();
}

void Xrandr(const QStringList& args) {
    QProcess::execute(QStringLiteral("xrandr"), args);
}

// Each list one call of xrandr, in turn.
void XrandrCalls(const QList<QStringList>& calls) {
    for (const QStringList& args : calls) Xrandr(args);
}

bool ScreenNamed(const QString& name) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* s) { return s->name() == name; });
}

// Whether `upper` stands above `lower` in the window manager's stacking
// (its list runs from the bottom up).
bool Above(const QWidget& upper, const QWidget& lower) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished()) return false;
    const QString listed = QString::fromLatin1(xprop.readAllStandardOutput()).section('#', 1);
    qsizetype upperAt = -1, lowerAt = -1;
    const QStringList ids = listed.split(QLatin1Char(','));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const WId id = ids[i].trimmed().toULongLong(nullptr, 16);
        if (id == upper.winId()) upperAt = i;
        if (id == lower.winId()) lowerAt = i;
    }
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// The overview opened from the panel as the game master opens it, on screen
// with its frame told.
TfOverview* OpenOverview(PanelFixture& f) {
    f.panel->show();
    if (!QTest::qWaitForWindowExposed(f.panel.get())) return nullptr;
    f.panel->ShowOverview();
    TfOverview* overview = f.panel->Overview();
    // Its frame told and its opening place fitted to it, before anyone moves it.
    if (!overview || !QTest::qWaitForWindowExposed(overview) ||
        !QTest::qWaitFor([&] { return !zuzhra::FrameOf(*overview).isNull(); }) ||
        !QTest::qWaitFor([&] { return overview->OpeningFitted(); }))
        return nullptr;
    return overview;
}

// A stand-in for the control panel near the laptop's corner, on screen.
bool ShowPanel(QWidget& panel) {
    panel.setGeometry(20, 40, 600, 500);
    panel.show();
    return QTest::qWaitForWindowExposed(&panel);
}

// The players' window opened as the panel opens it, on screen.
bool OpenBeside(TfVis& vis, QWidget& panel) {
    vis.SetPanel(&panel);
    vis.ShowInFront();
    return QTest::qWaitForWindowExposed(&vis);
}

}  // namespace

class WindowPlaceTest : public QObject {
    Q_OBJECT

  private slots:
    void openingPlace_data() {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QRect>("windowed");  // the design's, or one left by a run
        QTest::addColumn<QRect>("fullOn");    // null: it was left windowed
        QTest::addColumn<bool>("toProjector");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("panelInFront");
        const QRect none;
        QTest::newRow("a projector: full screen on it")
            << QList{kLaptop, kProjector} << kPanel << kDesign << none << false << kProjector
            << true << false;
        QTest::newRow("the projector left of the laptop")
            << QList{kLeftProjector, kLaptop} << kPanel << kDesign << none << false
            << kLeftProjector << true << false;
        QTest::newRow("three screens: the largest the panel is not on")
            << QList{kLaptop, kSmallProjector, kProjector} << kPanel << kDesign << none << false
            << kProjector << true << false;
        QTest::newRow("the panel on the largest, the design's place on the laptop: full on it")
            << QList{kLaptop, kProjector, kSmallProjector} << kPanelOnProjector << kDesign << none
            << false << kLaptop << true << false;
        QTest::newRow("left full screen on a screen: back on it")
            << QList{kLaptop, kProjector, kSmallProjector} << kPanel << kDesign << kSmallProjector
            << false << kSmallProjector << true << false;
        QTest::newRow("left windowed on the panel's screen: full on the other")
            << QList{kLaptop, kProjector} << kPanelOnProjector << QRect(1400, 100, 1040, 804)
            << none << false << kLaptop << true << false;
        QTest::newRow("left full screen where the panel is now: on the other")
            << QList{kLaptop, kProjector} << kPanelOnProjector << kDesign << kProjector << false
            << kLaptop << true << false;
        QTest::newRow("left windowed on the projector: stays")
            << QList{kLaptop, kProjector} << kPanel << QRect(1500, 100, 1040, 804) << none << false
            << QRect(1500, 100, 1040, 804) << false << false;
        QTest::newRow("to the projector, whatever was left")
            << QList{kLaptop, kProjector, kSmallProjector} << kPanel << QRect(3300, 0, 1000, 700)
            << kSmallProjector << true << kProjector << true << false;
        QTest::newRow("one screen, clear of the panel: where it stood")
            << QList{kLaptop} << kCornerPanel << QRect(700, 50, 600, 450) << none << false
            << QRect(700, 50, 600, 450) << false << false;
        // The part right of the panel is as good a place for it, and would
        // be chosen first, were the window not left clear below it already.
        QTest::newRow("one screen, clear below the panel: stays, not beside it")
            << QList{kLaptop} << kCornerPanel << QRect(50, 520, 300, 200) << none << false
            << QRect(50, 520, 300, 200) << false << false;
        QTest::newRow("one screen: beside the panel, fitted")
            << QList{kLaptop} << kCornerPanel << kDesign << none << false
            << QRect(600, 170, 766, 598) << false << false;
        QTest::newRow("left full screen on a screen now gone: beside the panel")
            << QList{kLaptop} << kCornerPanel << QRect(3300, 10, 1040, 804) << kSmallProjector
            << false << QRect(600, 10, 766, 598) << false << false;
        QTest::newRow("one screen, no room beside: behind the panel, on the screen")
            << QList{kLaptop} << kPanel << kDesign << none << false << QRect(110, 0, 992, 768)
            << false << true;
        // The 452 pixels right of the panel would hold the window at 452 x 362,
        // its event log 5 pixels high.
        QTest::newRow("one full-HD screen, too little beside: behind the panel, the design's size")
            << QList{kFullHd} << kPanelOnFullHd << kDesign << none << false << kDesign << false
            << true;
        QTest::newRow("one full-HD screen, a window the players made small: beside, as it was")
            << QList{kFullHd} << kPanelOnFullHd << QRect(700, 400, 420, 330) << none << false
            << QRect(31, 400, 420, 330) << false << false;
        // The projector unplugged: the display server lists a monitor over
        // the whole desktop, beside the laptop's own or before it.
        QTest::newRow("unplugged, the laptop and the whole desktop: behind the panel, windowed")
            << QList{kLaptop, kWholeDesktop} << kPanel << kOnProjector << none << false
            << QRect(374, 0, 992, 768) << false << true;
        QTest::newRow("unplugged, the whole desktop listed first: behind the panel, windowed")
            << QList{kWholeDesktop, kLaptop} << kPanel << kOnProjector << none << false
            << QRect(374, 0, 992, 768) << false << true;
        QTest::newRow("left full screen on the whole desktop: behind the panel, windowed")
            << QList{kLaptop, kWholeDesktop} << kPanel << kDesign << kWholeDesktop << false
            << QRect(110, 0, 992, 768) << false << true;
        QTest::newRow(
            "the whole desktop listed besides the projector: full screen on the projector")
            << QList{kLaptop, kProjector, kWholeDesktop} << kPanel << kDesign << none << true
            << kProjector << true << false;
    }
    void openingPlace() {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, panel);
        QFETCH(QRect, windowed);
        QFETCH(QRect, fullOn);
        QFETCH(bool, toProjector);
        QFETCH(QRect, outer);
        QFETCH(bool, fullScreen);
        QFETCH(bool, panelInFront);
        std::vector<ScreenArea> areas;
        for (const QRect& s : screens) areas.push_back({s, s});
        zuzhra::LeftPlace left{windowed, std::nullopt, windowed != kDesign};
        if (!fullOn.isNull()) left.fullOn = fullOn;
        const OpeningPlace place = ChooseOpeningPlace(areas, panel, left, kFrame, toProjector);
        QCOMPARE(place.outer, outer);
        QCOMPARE(place.fullScreen, fullScreen);
        QCOMPARE(place.panelInFront, panelInFront);
        // Whatever the choice, the window is on a screen and clear of the
        // panel, full screen or not, unless the panel is in front; behind
        // it, the window is readable.
        bool onAScreen = false;
        for (const QRect& s : screens) onAScreen = onAScreen || s.contains(place.outer);
        QVERIFY(onAScreen);
        if (!place.panelInFront) QVERIFY(!place.outer.intersects(panel));
        if (place.panelInFront) {
            const QSize client = place.outer.size().shrunkBy(kFrame);
            QVERIFY(client.width() >= kReadableClient.width());
            QVERIFY(client.height() >= kReadableClient.height());
        }
    }

    // The screens a person sees: a monitor over two screens seen before
    // stands for them; a screen that merely grew is itself.
    void seenScreens_data() {
        QTest::addColumn<QList<QRect>>("listed");
        QTest::addColumn<QList<QRect>>("before");
        QTest::addColumn<QList<QRect>>("seen");
        QTest::newRow("the projector unplugged")
            << QList{kLaptop} << QList{kLaptop, kProjector} << QList{kLaptop};
        QTest::newRow("the whole desktop left alone")
            << QList{kWholeDesktop} << QList{kLaptop, kProjector} << QList{kLaptop, kProjector};
        QTest::newRow("the whole desktop beside the laptop")
            << QList{kLaptop, kWholeDesktop} << QList{kLaptop, kProjector}
            << QList{kLaptop, kProjector};
        QTest::newRow("the laptop's screen grown")
            << QList{kFullHd} << QList{kLaptop} << QList{kFullHd};
        QTest::newRow("a projector plugged in")
            << QList{kLaptop, kProjector} << QList{kLaptop} << QList{kLaptop, kProjector};
    }
    void seenScreens() {
        QFETCH(QList<QRect>, listed);
        QFETCH(QList<QRect>, before);
        QFETCH(QList<QRect>, seen);
        // The desktop's own panel along the bottom of every listed screen.
        std::vector<ScreenArea> now, earlier;
        for (const QRect& s : listed) now.push_back({s, s.adjusted(0, 0, 0, -30)});
        for (const QRect& s : before) earlier.push_back({s, s});
        QList<QRect> got;
        for (const ScreenArea& s : zuzhra::SeenScreens(now, earlier)) {
            got << s.geometry;
            // Where a listed screen stands for those before, its panel too.
            QVERIFY(std::any_of(now.begin(), now.end(), [&](const ScreenArea& n) {
                return n.available.contains(s.available);
            }));
        }
        QCOMPARE(got, seen);
    }

    // The place line of the last run, with the screen a full-screen window
    // filled; the line of five words still reads as it did.
    void placeLine_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("windowed") << "300 120 1400 900 sizeable"
                                  << "300 120 1400 900 sizeable";
        QTest::newRow("full screen") << "1400 100 1040 804 none full 1366 0 1920 1080"
                                     << "1400 100 1040 804 none full 1366 0 1920 1080";
        QTest::newRow("full screen on no screen of a window")
            << "1400 100 1040 804 none full 1366 0 10 1080"
            << "";
        QTest::newRow("a word that is not full") << "1400 100 1040 804 none half 1 2 300 400"
                                                 << "";
        QTest::newRow("full without its screen") << "1400 100 1040 804 none full"
                                                 << "";
    }
    void placeLine() {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        TfVis vis;
        vis.SetPlace(given);
        QCOMPARE(vis.Place(), kept);
    }

    // The overview moved and resized by the game master stands there again
    // in the next run, frame and all: its place is a place line in the run
    // file, as the players' window's is. On the offscreen platform here, and
    // under a window manager as a CTest entry of its own.
    void overviewComesBackWhereItStood() {
        PanelFixture f;
        f.StartGame();
        TfOverview* overview = OpenOverview(f);
        QVERIFY(overview);
        // A place is kept only where it leaves the panel clear, which a screen
        // narrower than the panel (the offscreen one) has none of.
        if (!f.panel->screen()->availableGeometry().contains(zuzhra::OuterOf(*f.panel)))
            QSKIP("the screen is narrower than the panel; its CTest entry runs it on openbox");
        const QMargins frame = zuzhra::FrameOf(*overview);
        // Dragged within the room it opened in, so still clear of the panel.
        const QRect first = Outer(*overview);
        const QSize client(std::min(400, first.width() - 40) - frame.left() - frame.right(),
                           std::min(300, first.height() - 20) - frame.top() - frame.bottom());
        const QRect outer(first.topLeft() + QPoint(20, 10), client.grownBy(frame));
        // As the window manager moves and resizes it when it is dragged.
        overview->windowHandle()->setFramePosition(outer.topLeft());
        QTRY_COMPARE(Outer(*overview).topLeft(), outer.topLeft());
        overview->resize(client);
        QTRY_COMPARE(Outer(*overview), outer);
        QVERIFY(overview->close());
        const QString place = QStringLiteral("%1 %2 %3 %4 sizeable")
                                  .arg(outer.left())
                                  .arg(outer.top())
                                  .arg(outer.width())
                                  .arg(outer.height());
        QCOMPARE(overview->Place(), place);  // closed where it stood
        f.panel->Button10->click();          // any change of what the run keeps is written
        QVERIFY(f.panel->FormClose());
        QVERIFY2(PanelFixture::ReadFile("zuzhra.run").contains(place.toLatin1()),
                 PanelFixture::ReadFile("zuzhra.run").constData());
        f.vis.reset();
        f.panel.reset();

        f.Start();  // the next run
        overview = OpenOverview(f);
        QVERIFY(overview);
        QTRY_COMPARE(Outer(*overview), outer);
        QCOMPARE(overview->size(), client);
    }

    // What a run file of today or of an earlier version says of the
    // overview: a place line, Qt's own description, or nothing it can use,
    // when the overview opens beside the panel as in a first run.
    void overviewPlaceOfTheLastRun_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QRect>("client");  // null: beside the panel
        QWidget earlier;
        earlier.setGeometry(42, 32, 400, 300);
        const QString described = QString::fromLatin1(earlier.saveGeometry().toBase64());
        QTest::newRow("a place line") << "40 30 404 304 sizeable" << QRect(42, 32, 400, 300);
        QTest::newRow("described by an earlier version") << described << QRect(42, 32, 400, 300);
        // On the screen beside it, as it stood, which is gone.
        QTest::newRow("a place line right of the screen")
            << "5000 30 404 304 sizeable" << QRect(398, 32, 400, 300);
        QTest::newRow("damaged") << "links nahore" << QRect();
        QTest::newRow("nothing") << "" << QRect();
    }
    void overviewPlaceOfTheLastRun() {
        QFETCH(QString, place);
        QFETCH(QRect, client);
        PanelFixture f;
        f.StartGame();
        // Read as the run kept it, before the overview opens clear of the
        // panel (which a place over the panel gives way to); a place that
        // cannot be read is no place.
        f.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        TfOverview overview(f.panel->Game());
        QCOMPARE(overview.SetPlace(place, zuzhra::FrameOf(*f.panel)), !client.isNull());
        if (client.isNull()) return;
        overview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overview));
        QTRY_COMPARE(overview.geometry(), client);
    }

    // On two screens side by side under a window manager: full screen on the
    // projector at once, F11 there, back beside the panel on the laptop when
    // the projector is unplugged, and full screen on it again when it is back.
    void projectorComesAndGoes() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QWidget panel;
        QVERIFY(ShowPanel(panel));
        panel.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &panel);
        TfVis vis;
        QVERIFY(OpenBeside(vis, panel));
        QTRY_COMPARE(Outer(vis), kProjector);
        QVERIFY(vis.FullScreen());
        QCOMPARE(vis.screen()->name(), QStringLiteral("PROJ"));
        QVERIFY(vis.Place().endsWith(QStringLiteral(" full 1366 0 1920 1080")));

        vis.ToggleFullScreen();  // F11: a window on the projector
        QTRY_VERIFY(!vis.isFullScreen());
        QTRY_VERIFY(kProjector.contains(Outer(vis)) && Outer(vis) != kProjector);
        vis.ToggleFullScreen();
        QTRY_COMPARE(Outer(vis), kProjector);

        Xrandr({"--delmonitor", "PROJ"});
        QTRY_COMPARE(QGuiApplication::screens().size(), 1);
        QTRY_VERIFY(!vis.isFullScreen());
        QTRY_VERIFY(kLaptop.contains(Outer(vis)));
        QTRY_VERIFY(!Outer(vis).intersects(Outer(panel)));
        QVERIFY(!vis.FullScreen());

        Xrandr({"--setmonitor", "PROJ", "1920/500x1080/300+1366+0", "none"});
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        QTRY_COMPARE(Outer(vis), kProjector);
        QVERIFY(vis.isFullScreen());
        // The game master may be typing in the panel when it comes back.
        QTest::qWait(500);
        QCOMPARE(QApplication::activeWindow(), &panel);
    }

    // A window left full screen on a 4:3 projector (the design's layout,
    // scaled) opens full screen there in the next run with the layout it
    // had: the design's client is the one inside the sizeable border, not
    // the whole outer size the full screen tells, which drew everything
    // smaller with a grey band below it.
    void restartFullScreenKeepsTheScale() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        const QRect projector(1366, 0, 1024, 768);
        QWidget panel;
        QVERIFY(ShowPanel(panel));
        QTRY_VERIFY(!zuzhra::FrameOf(panel).isNull());
        // The first run: opened windowed on the projector, F11 there.
        QString place;
        std::vector<std::pair<QString, QRect>> first;
        {
            TfVis vis;
            vis.move(1400, 0);
            vis.show();
            QVERIFY(QTest::qWaitForWindowExposed(&vis));
            QTRY_VERIFY(!vis.windowHandle()->frameMargins().isNull());
            QTest::qWait(300);  // the fit to the frame
            vis.ToggleFullScreen();
            QTRY_COMPARE(Outer(vis), projector);
            QTest::qWait(300);
            for (const QWidget* w : vis.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                first.emplace_back(w->objectName(), w->geometry());
            place = vis.Place();
            QVERIFY2(place.endsWith(QStringLiteral(" full 1366 0 1024 768")), qPrintable(place));
        }
        // The next run, from the place line.
        TfVis vis;
        vis.SetPlace(place);
        QVERIFY(OpenBeside(vis, panel));
        QTRY_COMPARE(Outer(vis), projector);
        QTest::qWait(300);
        for (const auto& [name, geometry] : first) {
            if (name.isEmpty()) continue;
            const auto* w = vis.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(w->geometry() == geometry,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, was %6,%7 %8x%9")
                                    .arg(name)
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(geometry.x())
                                    .arg(geometry.y())
                                    .arg(geometry.width())
                                    .arg(geometry.height())));
        }
    }

    // The laptop alone: the window opens beside the panel, never over it.
    void opensBesideThePanel() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QWidget panel;
        QVERIFY(ShowPanel(panel));
        TfVis vis;
        QVERIFY(OpenBeside(vis, panel));
        QTest::qWait(500);  // the first fit and the window manager's say
        QVERIFY(!vis.FullScreen());
        QVERIFY(kLaptop.contains(Outer(vis)));
        QVERIFY2(!Outer(vis).intersects(Outer(panel)),
                 qPrintable(QStringLiteral("%1 over %2").arg(vis.Place()).arg(Outer(panel).x())));
    }

    // The laptop alone with the panel across the middle of it, as the real
    // one stands: no room beside it, so the window opens behind it, and the
    // panel stays in front, with the keyboard.
    void opensBehindThePanel() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QWidget panel;
        panel.setGeometry(kPanel - kFrame);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &panel);
        TfVis vis;
        QVERIFY(OpenBeside(vis, panel));
        QTest::qWait(500);  // the first fit and the window manager's say
        QVERIFY(Outer(vis).intersects(Outer(panel)));
        QVERIFY(Above(panel, vis));
        QCOMPARE(QApplication::activeWindow(), &panel);
    }

    // One full-HD screen with the real panel in its middle: too little room
    // beside it for a window one can read, so the window opens behind it at
    // the design's size, and the panel stays in front with the keyboard.
    void opensBehindThePanelOnAFullHdScreen() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        PanelFixture f;
        f.StartGame();
        f.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        f.panel->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), f.panel.get());
        f.panel->Button1->click();  // Spustit vizualizaci
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        QTest::qWait(500);  // the first fit and the window manager's say
        TfVis& vis = *f.vis;
        QVERIFY(!vis.FullScreen());
        QVERIFY(kFullHd.contains(Outer(vis)));
        QVERIFY2(vis.width() >= kReadableClient.width() && vis.height() >= kReadableClient.height(),
                 qPrintable(vis.Place()));
        QVERIFY(Above(*f.panel, vis));
        QCOMPARE(QApplication::activeWindow(), f.panel.get());
    }

    // The real panel on the laptop, the players' window full screen on the
    // projector and the overview open, mid-countdown. Unplugged, however the
    // display server lists what is left, the window comes back windowed on
    // the laptop, under the panel and the overview, and the panel keeps the
    // keyboard; plugged in again, the projector takes it back full screen.
    // A window closed meanwhile comes back so when it is opened again.
    void unpluggedProjectorLeavesThePanelInFront_data() {
        using Calls = QList<QStringList>;
        QTest::addColumn<Calls>("unplug");
        QTest::addColumn<Calls>("replug");
        QTest::addColumn<bool>("closed");
        const QStringList projector{"--setmonitor", "PROJ", "1920/500x1080/300+1366+0", "none"};
        const QStringList laptop{"--setmonitor", "LAPTOP", "1366/300x768/200+0+0", "screen"};
        const QStringList whole{"--setmonitor", "WHOLE", "3286/869x1080/286+0+0", "none"};
        const QStringList projectorGone{"--delmonitor", "PROJ"};
        QTest::newRow("the projector's monitor goes")
            << Calls{projectorGone} << Calls{projector} << false;
        QTest::newRow("the whole desktop is left beside the laptop")
            << Calls{projectorGone, whole} << Calls{{"--delmonitor", "WHOLE"}, projector} << false;
        // Both at once: the screen's own monitor over the whole desktop.
        QTest::newRow("the whole desktop is left alone")
            << Calls{{"--delmonitor", "PROJ", "--delmonitor", "LAPTOP"}} << Calls{laptop, projector}
            << false;
        QTest::newRow("closed while the projector goes")
            << Calls{projectorGone} << Calls{projector} << true;
    }
    void unpluggedProjectorLeavesThePanelInFront() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QFETCH(QList<QStringList>, unplug);
        QFETCH(QList<QStringList>, replug);
        QFETCH(bool, closed);
        // The next row starts with both monitors again, whatever this one
        // stopped at.
        struct MonitorsBack {
            ~MonitorsBack() {
                if (QGuiApplication::screens().size() == 2 && ScreenNamed("LAPTOP") &&
                    ScreenNamed("PROJ"))
                    return;
                for (const char* monitor : {"WHOLE", "PROJ", "LAPTOP"})
                    Xrandr({"--delmonitor", monitor});
                Xrandr({"--setmonitor", "LAPTOP", "1366/300x768/200+0+0", "screen"});
                Xrandr({"--setmonitor", "PROJ", "1920/500x1080/300+1366+0", "none"});
            }
        } monitorsBack;
        QTRY_VERIFY(QGuiApplication::screens().size() == 2 && ScreenNamed("LAPTOP") &&
                    ScreenNamed("PROJ"));
        PanelFixture f;
        f.StartGame();
        TfOverview* overview = OpenOverview(f);
        QVERIFY(overview);
        QVERIFY(kLaptop.contains(Outer(*f.panel)));
        f.panel->Button1->click();  // Spustit vizualizaci
        TfVis& vis = *f.vis;
        QTRY_COMPARE(Outer(vis), kProjector);
        f.panel->Button7->click();  // the countdown's Spustit
        f.panel->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), f.panel.get());
        if (closed) QVERIFY(vis.close());

        XrandrCalls(unplug);
        QTRY_VERIFY(!ScreenNamed(QStringLiteral("PROJ")));
        if (closed) f.panel->Button1->click();
        QTRY_VERIFY2(vis.isVisible() && !vis.isFullScreen() && kLaptop.contains(Outer(vis)),
                     qPrintable(vis.Place()));
        QTest::qWait(500);  // the window manager's say on a window leaving full screen
        QVERIFY2(!vis.isFullScreen() && !vis.FullScreen(), qPrintable(vis.Place()));
        QVERIFY2(kLaptop.contains(Outer(vis)), qPrintable(vis.Place()));
        QVERIFY(Above(*f.panel, vis));
        QVERIFY(Above(*overview, vis));
        QCOMPARE(QApplication::activeWindow(), f.panel.get());

        if (closed) QVERIFY(vis.close());
        XrandrCalls(replug);
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        if (closed) f.panel->Button1->click();
        QTRY_COMPARE(Outer(vis), kProjector);
        QVERIFY(vis.isFullScreen());
        QTest::qWait(500);
        QCOMPARE(QApplication::activeWindow(), f.panel.get());
    }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
