// The board's web address on the players' window: a phone reads its QR code
// from the window as it is painted (zbarimg reads the grab), in the design's
// layout and the widescreen one; nothing but the card changes, so the
// scoreboard and the countdown stay as they were; the code has its quiet
// zone; and the window is as before once the address is hidden. With the
// room's other texts: a message keeps beside the card, a notice and the
// darkening take its place while they last.

#include <QImage>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>

#include "board/qr_code.h"
#include "ui/ZUZhra_vis.h"
#include "ui/room_overlay.h"
#include "ui/wide_layout.h"
#include "vis_samples.h"
#include "zbar_reader.h"

namespace {

const QString kUrl = QStringLiteral("http://192.168.1.20:8765/");

QImage Shown(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a phone reads from the window as painted; the picture stays in the
// test's folder for a person to look at.
std::optional<std::string> Scan(QWidget& window, const QString& name) {
    const QString path = QStringLiteral("address-%1.png").arg(name);
    if (!Shown(window).save(path)) qFatal("cannot write %s", qPrintable(path));
    return zbar_reader::Read(path.toStdString());
}

// The first pixel where `a` and `b` differ outside `except`, or none.
std::optional<QPoint> FirstChange(const QImage& a, const QImage& b, const QRect& except) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!except.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) return QPoint(x, y);
    return std::nullopt;
}

QByteArray Where(const std::optional<QPoint>& p) {
    return p ? QByteArray::number(p->x()) + "," + QByteArray::number(p->y()) : "";
}

}  // namespace

class BoardAddressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfVis> vis;

    void Open(const QSize& size) {
        zuzhra::FillSampleWindow(*vis, 12);
        vis->show();
        QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
        vis->resize(size);
        QCOMPARE(vis->size(), size);
    }

  private slots:
    void initTestCase() { QVERIFY2(zbar_reader::Installed(), zbar_reader::kMissing); }
    void init() { vis = std::make_unique<TfVis>(); }
    void cleanup() { vis.reset(); }

    void scansAndHidesAgain_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("design") << QSize(1040, 804) << false;
        QTest::newRow("old projector") << QSize(1024, 768) << false;
        QTest::newRow("laptop") << QSize(1366, 768) << true;
        QTest::newRow("full HD") << QSize(1920, 1080) << true;
        QTest::newRow("4K") << QSize(3840, 2160) << true;
    }
    void scansAndHidesAgain() {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        Open(size);
        QCOMPARE(zuzhra::IsWide(size, QSize(1040, 804)), wide);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        const QImage before = Shown(*vis);

        vis->ShowBoardAddress(kUrl);
        QCOMPARE(Scan(*vis, name), std::optional<std::string>(kUrl.toStdString()));
        const QImage shown = Shown(*vis);
        // Only the card is new: the scoreboard, the countdown's bar and
        // whatever the card leaves of the middle are as they were.
        const QRect card = vis->Overlay().AddressCard();
        QVERIFY(!card.isEmpty());
        const std::optional<QPoint> changed = FirstChange(before, shown, card);
        QVERIFY2(!changed, "changed outside the card at " + Where(changed));
        QVERIFY(!card.intersects(vis->StatusBar()));
        // The code: four light modules all round, then the finder's dark
        // corners.
        const QRect code = vis->Overlay().AddressCode();
        QVERIFY(card.contains(code));
        const int modules = zuzhra::MakeQrCode(kUrl.toStdString())->size;
        QCOMPARE(code.width() % (modules + 8), 0);
        const int module = code.width() / (modules + 8);
        const QRect symbol = code.adjusted(4 * module, 4 * module, -4 * module, -4 * module);
        for (int y = code.top(); y <= code.bottom(); ++y)
            for (int x = code.left(); x <= code.right(); ++x)
                if (!symbol.contains(x, y) && shown.pixel(x, y) != qRgb(255, 255, 255))
                    QFAIL(
                        qPrintable(QStringLiteral("quiet zone not white at %1,%2").arg(x).arg(y)));
        for (const QPoint corner : {symbol.topLeft(), symbol.topRight(), symbol.bottomLeft()})
            QCOMPARE(shown.pixel(corner), qRgb(0, 0, 0));
        // Under the code, the address in black for those who type it.
        int ink = 0;
        for (int y = code.bottom() + 1; y <= card.bottom() - 3; ++y)
            for (int x = card.left() + 3; x <= card.right() - 3; ++x)
                ink += qGray(shown.pixel(x, y)) < 100;
        QVERIFY(ink > 0);
        qInfo(
            "%dx%d: card %dx%d, code %d modules of %d px with the quiet zone: %d px, %.0f %% "
            "of the window's height",
            size.width(), size.height(), card.width(), card.height(), modules + 8, module,
            code.width(), 100.0 * code.width() / size.height());

        vis->ShowBoardAddress(QString());
        QVERIFY(vis->Overlay().AddressCard().isEmpty());
        QCOMPARE(Scan(*vis, name + "-hidden"), std::nullopt);
        const std::optional<QPoint> left = FirstChange(before, Shown(*vis), QRect());
        QVERIFY2(!left, "not as before at " + Where(left));
    }

    void keepsItsPlaceAmongTheRoomsTexts() {
        Open(QSize(1920, 1080));
        vis->ShowBoardAddress(kUrl);
        const QRect card = vis->Overlay().AddressCard();
        const std::optional<std::string> url(kUrl.toStdString());

        // The message fills the middle left of the card, which still scans.
        vis->SetMessage("Tym K do banky");
        QCOMPARE(vis->Overlay().AddressCard(), card);
        QCOMPARE(Scan(*vis, "with-message"), url);
        const QImage message = Shown(*vis);
        QCOMPARE(message.pixel(card.left() - 10, card.center().y()), qRgb(0, 40, 90));
        QCOMPARE(message.pixel(vis->Overlay().AddressCode().topLeft()), qRgb(255, 255, 255));

        // Darkened, nothing of it is seen but the countdown's bar.
        vis->SetBlank(true);
        QCOMPARE(Scan(*vis, "dark"), std::nullopt);
        QCOMPARE(Shown(*vis).pixel(card.center()), qRgb(0, 0, 0));
        vis->SetBlank(false);
        QCOMPARE(Scan(*vis, "lit-again"), url);

        // A period's notice flashes over all the middle while it lasts.
        vis->ShowNotice("KONEC OBDOBI 12");
        QVERIFY(vis->Overlay().AddressCard().isEmpty());
        QCOMPARE(Scan(*vis, "notice"), std::nullopt);
        vis->ShowNotice("");
        QCOMPARE(vis->Overlay().AddressCard(), card);
        QCOMPARE(Scan(*vis, "after-notice"), url);

        // The message goes, the address stays.
        vis->SetMessage("");
        QVERIFY(vis->Overlay().isVisible());
        QCOMPARE(Scan(*vis, "without-message"), url);
    }

    void longerAddressesScanToo_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("player page") << QStringLiteral("http://192.168.1.20:8765/hrac/Z");
        QTest::newRow("IPv6") << QStringLiteral("http://[fe80::1234:5678:9abc:def0]:65535/");
        QTest::newRow("host name") << QStringLiteral("http://hra-ucebna-12.skola.example.cz:8765/");
    }
    void longerAddressesScanToo() {
        QFETCH(QString, url);
        Open(QSize(1366, 768));
        vis->ShowBoardAddress(url);
        QCOMPARE(Scan(*vis, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')),
                 std::optional<std::string>(url.toStdString()));
        // A long address is set smaller rather than widen the card past
        // half the window.
        const QRect card = vis->Overlay().AddressCard();
        QVERIFY(card.left() >= vis->width() / 2 - 1);
    }
};

QTEST_MAIN(BoardAddressTest)
#include "board_address_test.moc"
