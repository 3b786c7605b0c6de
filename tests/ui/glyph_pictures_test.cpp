// Large text drawn from pictures of its glyphs looks as the painter draws it:
// the same ink in the same place, a glyph's edge at most half a pixel off;
// text the painter keeps in its own cache is drawn by the painter itself.

#include "ui/glyph_pictures.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "ui/fonts.h"

namespace {

const QString kText = QString::fromUtf8("Žluťoučký kůň (2x5) 3A=2220 Ů¤€");

QImage Drawn(int pixels, bool bold, const QColor& colour, bool fromPictures, double ratio) {
    const QFont font = zuzhra::SansFont(pixels, bold);
    const QSize size(qRound(pixels * 18 * ratio), qRound(pixels * 2 * ratio));
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF baseline(pixels * 0.3 + 0.37, pixels * 1.4);
    // Twice, so that the second is drawn from pictures the first made.
    for (int i = 0; i < 2; ++i) {
        if (fromPictures) {
            zuzhra::DrawLargeText(painter, baseline, kText, font, colour);
        } else {
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(baseline, kText);
        }
    }
    return image;
}

}  // namespace

class GlyphPicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void looksAsThePainterDrawsIt_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("same");  // the painter's own glyphs, pixel for pixel
        QTest::newRow("in the painter's cache") << 52 << false << 1.0 << true;
        QTest::newRow("a 4K projector's lists") << 102 << false << 1.0 << false;
        QTest::newRow("its status line") << 150 << true << 1.0 << false;
        QTest::newRow("full HD's lists at 200 %") << 52 << false << 2.0 << false;
    }
    void looksAsThePainterDrawsIt() {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(double, ratio);
        QFETCH(bool, same);
        const QColor colour(0, 128, 0);
        const QImage painted = Drawn(pixels, bold, colour, false, ratio);
        const QImage pictured = Drawn(pixels, bold, colour, true, ratio);
        QCOMPARE(pictured.size(), painted.size());
        long long inkPainted = 0, inkPictured = 0;
        int apart = 0, inked = 0;
        QRect boxPainted, boxPictured;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const int a = 255 - qRed(painted.pixel(x, y));
                const int b = 255 - qRed(pictured.pixel(x, y));
                inkPainted += a;
                inkPictured += b;
                if (a > 64) boxPainted |= QRect(x, y, 1, 1), ++inked;
                if (b > 64) boxPictured |= QRect(x, y, 1, 1);
                // An edge half a pixel off is half a pixel's ink; more
                // is a glyph out of place.
                apart += std::abs(a - b) > 200;
            }
        QVERIFY(inked > 1000);
        if (same) {
            QCOMPARE(pictured, painted);
            return;
        }
        QVERIFY2(std::abs(inkPictured - inkPainted) <= inkPainted / 50,
                 qPrintable(QStringLiteral("%1 against %2").arg(inkPictured).arg(inkPainted)));
        for (const auto& [p, q] : {std::pair{boxPictured.left(), boxPainted.left()},
                                   std::pair{boxPictured.right(), boxPainted.right()},
                                   std::pair{boxPictured.top(), boxPainted.top()},
                                   std::pair{boxPictured.bottom(), boxPainted.bottom()}})
            QVERIFY2(std::abs(p - q) <= 1,
                     qPrintable(QStringLiteral("%1 against %2").arg(p).arg(q)));
        QVERIFY2(apart <= inked / 100,
                 qPrintable(QStringLiteral("%1 of %2").arg(apart).arg(inked)));
    }
};

QTEST_MAIN(GlyphPicturesTest)
#include "glyph_pictures_test.moc"
