// The real boxes belong to the window the game master works in: owned by it,
// modal to the whole program, wide enough for their title, and in front of
// the panel even after a click on it, under a real window manager.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "panel_fixture.h"
#include "ui/overview.h"
#include "window_manager.h"

namespace {

// What a box said while it was open: `look` is given it once it is shown,
// then it is closed. `open` returns once the box has been closed.
QString WithOpenBox(const std::function<void()>& open,
                    const std::function<void(QMessageBox&)>& look) {
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        text = box->text();
        look(*box);
        box->accept();
    });
    poll.start();
    open();
    return text;
}

// The "Špatný vstup!" box of a transfer from nobody.
void OpenRefusal(TfControl& p) {
    p.Edit11->setText("1");
    p.Edit12->setText("B");
    p.Edit13->setText("5");
    p.Button4->click();
}

// The panel on screen after the start-up, its boxes opening as the program
// opens them.
bool ShowWithRealBoxes(PanelFixture& f) {
    f.StartGame();
    f.platform.real = true;
    f.panel->show();
    return QTest::qWaitForWindowExposed(f.panel.get());
}

QString X11(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The window ids of an X11 property that lists windows ("... # 0x1a00007, 0x..."
// or "... window id # 0x1a00007"), of the root window or of `window`.
QList<WId> Windows(const QString& property, WId window = 0) {
    QList<WId> ids;
    const QStringList where =
        window ? QStringList{"-id", QString::number(window)} : QStringList{"-root"};
    const QString listed = X11("xprop", where + QStringList{property}).section('#', 1);
    for (const QString& id : listed.split(',', Qt::SkipEmptyParts))
        ids << static_cast<WId>(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

}  // namespace

class BoxOwnerTest : public QObject {
    Q_OBJECT
  private slots:
    void boxBelongsToThePanelAndShowsItsTitle() {
        // A title longer than the box's text: the version in it must show.
        QApplication::setApplicationName(QStringLiteral("ZUZhra"));
        QApplication::setApplicationVersion(QStringLiteral("2026.12.25-rc1+g1234567"));
        PanelFixture f;
        QVERIFY(ShowWithRealBoxes(f));
        TfControl& p = *f.panel;
        QWidget* owner = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        int width = 0, title = 0;
        const QString text =
            WithOpenBox([&p] { OpenRefusal(p); },
                        [&](QMessageBox& box) {
                            owner = box.parentWidget();
                            modality = box.windowModality();
                            width = box.width();
                            QFont bold = box.font();
                            bold.setBold(true);
                            title = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
                        });
        QCOMPARE(text,
                 QStringLiteral(
                     "Špatný vstup!\nPole „Kdo“ začíná znakem „1“, ne velkým písmenem A až Z."));
        QCOMPARE(owner, &p);
        QCOMPARE(modality, Qt::ApplicationModal);
        // The title with the frame's icon and three buttons beside it.
        QVERIFY2(width >= title + 3 * 24,
                 qPrintable(QStringLiteral("%1 for %2").arg(width).arg(title)));
    }

    // A box the timer raises while the game master is at the players' window
    // opens over that window.
    void tickBoxBelongsToThePlayersWindowWhileItIsActive() {
        PanelFixture f;
        QVERIFY(ShowWithRealBoxes(f));
        TfControl& p = *f.panel;
        p.Button1->click();  // the players' window, and its first pass
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        f.vis->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.vis.get()));
        // The next pass cannot write the tree list.
        QVERIFY(QFile::remove("curtrees.txt") && QDir().mkdir("curtrees.txt"));
        QWidget* owner = nullptr;
        const QString text = WithOpenBox(
            [&p] {
                p.Timer1Timer();
                // The box waits for the tick to return to the event loop.
                QTest::qWait(200);
            },
            [&owner](QMessageBox& box) { owner = box.parentWidget(); });
        QVERIFY2(text.contains(QStringLiteral("curtrees.txt")), qPrintable(text));
        QCOMPARE(owner, f.vis.get());
    }

    void clickOnAWindowKeepsTheBoxInFront_data() {
        QTest::addColumn<int>("clicked");  // 0 the panel, 1 the players' window, 2 the overview
        QTest::newRow("panel") << 0;
        QTest::newRow("players' window") << 1;
        QTest::newRow("overview") << 2;
    }
    // A click on a window of the program while a box is open, as the game
    // master's mouse gives it: the box stays the top window and keeps the
    // keyboard. With ZUZHRA_BOX_SCREENSHOT set, the screen is saved there
    // after the click.
    void clickOnAWindowKeepsTheBoxInFront() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        QFETCH(int, clicked);
        PanelFixture f;
        QVERIFY(ShowWithRealBoxes(f));
        TfControl& p = *f.panel;
        // The three windows apart, each with a corner that nothing covers.
        p.move(0, 0);
        p.Button1->click();
        QVERIFY(QTest::qWaitForWindowExposed(f.vis.get()));
        f.vis->setGeometry(1100, 40, 760, 560);
        p.ShowOverview();
        QVERIFY(QTest::qWaitForWindowExposed(p.Overview()));
        p.Overview()->setGeometry(40, 700, 900, 300);
        QTest::qWait(300);
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QWidget* const windows[] = {&p, f.vis.get(), p.Overview()};
        QWidget& target = *windows[clicked];
        WId boxId = 0;
        QList<WId> transientFor;
        QList<WId> stacking;
        QList<WId> active;
        WithOpenBox([&p] { OpenRefusal(p); },
                    [&](QMessageBox& box) {
                        QTest::qWait(300);  // the window manager maps and frames the box
                        boxId = box.winId();
                        transientFor = Windows(QStringLiteral("WM_TRANSIENT_FOR"), boxId);
                        // A corner of the window that the box does not cover.
                        const QPoint corner = target.mapToGlobal(QPoint(20, target.height() - 20));
                        X11("xdotool", {"mousemove", "--sync", QString::number(corner.x()),
                                        QString::number(corner.y()), "click", "1"});
                        // The window manager's answer to the click, however busy the machine.
                        (void)QTest::qWaitFor(
                            [&] {
                                stacking = Windows("_NET_CLIENT_LIST_STACKING");
                                active = Windows("_NET_ACTIVE_WINDOW");
                                return !stacking.isEmpty() && stacking.last() != boxId;
                            },
                            1000);
                        const QString picture = qEnvironmentVariable("ZUZHRA_BOX_SCREENSHOT");
                        if (!picture.isEmpty())
                            QGuiApplication::primaryScreen()->grabWindow(0).save(picture);
                    });
        QVERIFY(boxId != 0);
        // Kept above the panel by the window manager itself, not only above
        // the program's windows as a group: a box without an owner is that.
        QCOMPARE(transientFor, QList<WId>{p.winId()});
        QVERIFY(!stacking.isEmpty());
        QCOMPARE(stacking.last(), boxId);
        QCOMPARE(active, QList<WId>{boxId});
    }
};

QTEST_MAIN(BoxOwnerTest)
#include "box_owner_test.moc"
