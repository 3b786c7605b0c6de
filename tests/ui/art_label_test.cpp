// The shadowed, outlined scoreboard label.

#include "ui/art_label.h"

#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <utility>

#include "paint_counter.h"
#include "ui/fonts.h"

using zuzhra::TArtLabel;

namespace {

int Distance(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The label painted alone onto a fully transparent picture.
QImage Render(TArtLabel& label) {
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// How many pixels two pictures differ in; -1 where their sizes differ.
int DifferingPixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) return -1;
    int count = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            count += actual.pixel(x, y) != expected.pixel(x, y);
    return count;
}

// The largest difference of a colour channel between two pictures of one
// size, premultiplied.
int MostApart(const QImage& actual, const QImage& expected) {
    int most = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = qPremultiply(actual.pixel(x, y));
            const QRgb e = qPremultiply(expected.pixel(x, y));
            most = std::max({most, qAbs(qRed(a) - qRed(e)), qAbs(qGreen(a) - qGreen(e)),
                             qAbs(qBlue(a) - qBlue(e)), qAbs(qAlpha(a) - qAlpha(e))});
        }
    }
    return most;
}

// The scoreboard's two rows at `scale` on a white frame, the second over the
// first's top by seven design pixels, in the colours of the money and the
// letters, as the window has them.
std::unique_ptr<QWidget> ScoreboardRows(double scale) {
    auto window = std::make_unique<QWidget>();
    window->resize(qRound(1120 * scale), qRound(90 * scale));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    const struct {
        QRect design;
        QColor text;
        QColor outline;
    } rows[] = {{{14, 40, 1082, 33}, QColor(0, 0, 255), QColor(0, 255, 255)},
                {{14, 14, 1082, 33}, QColor(0, 128, 0), QColor(0, 255, 0)}};
    for (const auto& [row, text, outline] : rows) {
        auto* label = new TArtLabel(window.get());
        label->setFont(zuzhra::ScoreboardFont());
        label->setGeometry(QRect(qRound(row.x() * scale), qRound(row.y() * scale),
                                 qRound(row.width() * scale), qRound(row.height() * scale)));
        label->SetScale(scale);
        label->SetFontColour(text);
        label->SetOutlineColour(outline);
    }
    return window;
}

// `window` with its rows' captions, rendered at a display's `ratio`.
QImage Rendered(QWidget& window, double ratio) {
    QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    window.render(&image);
    return image;
}

// What the rows of `window` should show, drawn without them: the white
// frame, then each row within its own rectangle, its text drawn as the look
// is told: a grey shadow two design pixels right and down, the outline a
// pixel off in each diagonal, the face on top; each character in its
// 14-pixel cell from 2 px in, on the baseline of a line centred in the
// 33 design pixels of the row (half a pixel up, never above 2 px).
QImage DrawnByHand(QWidget& window, double scale, double ratio) {
    QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TArtLabel* row : window.findChildren<TArtLabel*>()) {
        const QFontMetrics metrics(row->font());
        const double baseline = std::max(2, (33 - metrics.height()) / 2) + metrics.ascent();
        const std::pair<QPointF, QColor> layers[] = {
            {{2, 2}, QColor(128, 128, 128)}, {{-1, -1}, row->OutlineColour()},
            {{1, -1}, row->OutlineColour()}, {{-1, 1}, row->OutlineColour()},
            {{1, 1}, row->OutlineColour()},  {{0, 0}, row->FontColour()}};
        painter.save();
        painter.setClipRect(row->geometry());
        painter.translate(row->pos());
        painter.scale(scale, scale);
        painter.setFont(row->font());
        for (const auto& [shift, colour] : layers) {
            painter.setPen(colour);
            const QString& text = row->Caption();
            for (qsizetype cell = 0; cell < text.size(); ++cell)
                painter.drawText(QPointF(2 + 14.0 * cell, baseline) + shift, QString(text[cell]));
        }
        painter.restore();
    }
    return image;
}

// Bounding box of the opaque pixels close to `colour`.
QRect Where(const QImage& image, const QColor& colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && Distance(c, colour) < 60) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace

class ArtLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void repaintsOnlyOnNewCaption() {
        QWidget window;
        window.resize(300, 60);
        auto* label = new TArtLabel(&window);
        label->setGeometry(10, 10, 280, 33);
        label->SetCaption(QStringLiteral("A   3"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter;
        label->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;

        label->SetCaption(QStringLiteral("A   3"));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);

        label->SetCaption(QStringLiteral("A   4"));
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QCOMPARE(label->Caption(), QStringLiteral("A   4"));

        counter.paints = 0;
        label->SetCaption(QString());
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);  // clearing the row is a change too
    }

    // Shadow right and below, outline around, text on top, nothing else:
    // the scoreboard's two rows, the second over the first's top as on the
    // board, must show what drawing their text layer by layer shows, after
    // an earlier caption, at any scale (the widescreen projectors' among
    // them, where the glyphs are filled as outlines and come from their own
    // pictures) and at a display scale.
    void looksAsTheTextDrawnEachTime_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        // The largest difference of a pixel's colour, or none. Where the
        // glyphs' layers are copied from pictures made at a quarter of a
        // device pixel, an edge may stand an eighth of a pixel off: a glyph
        // a quarter off, or a layer out of its order, is more. Measured: 54-57
        // with this system's fonts, 78 under wine with its own at 4K and
        // 125 %; pictures made at half a pixel give 94, at a whole one 159.
        QTest::addColumn<int>("tolerance");
        constexpr int kEighth = 80;
        const QString money = QStringLiteral(" 1000  2111 99999     1 -5000 12345 67890 ");
        const QString letters = QStringLiteral("A   0 Q  12 J   3 W 255 M   1 X   2 Y   3 ");
        const QString digits = QStringLiteral("A   3 B  12 C   0 D 255 X   1 Y   2 Z   3 E   5 H");
        const QString czech = QStringLiteral("Č   0 Ž 255 Ř   1 ďť€… ");
        // The widescreen scoreboard's scale on a full-HD and a 4K projector.
        const double fullHd = 1898.0 / 1093;
        const double fourK = 3796.0 / 1093;
        QTest::newRow("design size") << 1.0 << 1.0 << money << letters << 0;
        QTest::newRow("all the figures") << 1.0 << 1.0 << money << digits << 0;
        QTest::newRow("tails over tops")
            << 1.0 << 1.0 << QStringLiteral("ÁČŠŽŘ ĚÉÍ ÓÚŮ") << letters << 0;
        QTest::newRow("letters the font may lack") << 1.0 << 1.0 << czech << money << 0;
        QTest::newRow("small screen") << 0.7675 << 1.0 << money << letters << 0;
        QTest::newRow("half again") << 1.5 << 1.0 << money << letters << 0;
        QTest::newRow("projector") << 1.85 << 1.0 << money << digits << 0;
        QTest::newRow("double") << 2.0 << 1.0 << letters << money << 0;
        QTest::newRow("beyond double") << 2.5 << 1.0 << money << letters << kEighth;
        QTest::newRow("triple") << 3.0 << 1.0 << letters << money << kEighth;
        QTest::newRow("full HD widescreen") << fullHd << 1.0 << money << letters << 0;
        QTest::newRow("4K widescreen") << fourK << 1.0 << letters << digits << kEighth;
        QTest::newRow("design size at 125 %") << 1.0 << 1.25 << money << letters << 0;
        QTest::newRow("full HD widescreen at 125 %")
            << fullHd / 1.25 << 1.25 << letters << money << 0;
        QTest::newRow("4K widescreen at 125 %") << fourK / 1.25 << 1.25 << letters << money << kEighth;
        QTest::newRow("4K widescreen at 150 %") << fourK / 1.5 << 1.5 << money << letters << kEighth;
    }
    void looksAsTheTextDrawnEachTime() {
        QFETCH(double, scale);
        QFETCH(double, ratio);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(int, tolerance);
        auto window = ScoreboardRows(scale);
        const QList<TArtLabel*> rows = window->findChildren<TArtLabel*>();
        rows[0]->SetCaption(QStringLiteral("old caption"));
        rows[1]->SetCaption(upper.left(7));
        (void)Rendered(*window, ratio);
        rows[0]->SetCaption(lower);
        rows[1]->SetCaption(upper);
        const QImage actual = Rendered(*window, ratio);
        const QImage expected = DrawnByHand(*window, scale, ratio);
        QCOMPARE(actual.size(), expected.size());
        // The rows were drawn at all.
        int coloured = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                coloured += expected.pixel(x, y) != QColor(Qt::white).rgb();
        QVERIFY(coloured > 1000);
        if (tolerance == 0) {
            QCOMPARE(DifferingPixels(actual, expected), 0);
            return;
        }
        const int most = MostApart(actual, expected);
        QVERIFY2(most <= tolerance, qPrintable(QString("a pixel %1 apart").arg(most)));
    }

    // A new amount repaints the row: what the window then shows is what a
    // fresh window of the new captions shows, at the design's size and a 4K
    // projector's, the row beneath changed too.
    void newFigureRepaintsItsRow_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("design size") << 1.0;
        QTest::newRow("4K widescreen") << 3796.0 / 1093;
    }
    void newFigureRepaintsItsRow() {
        QFETCH(double, scale);
        const auto board = [scale](const QString& lower, const QString& upper) {
            auto window = ScoreboardRows(scale);
            const QList<TArtLabel*> labels = window->findChildren<TArtLabel*>();
            labels[0]->SetCaption(lower);
            labels[1]->SetCaption(upper);
            window->show();
            return window;
        };
        // What the window's own picture holds, not a repaint of it.
        const auto shown = [](QWidget& window) {
            QCoreApplication::processEvents();
            return window.screen()
                ->grabWindow(window.winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QString money = QStringLiteral(" 1000  2111 99999     1 -5000 12345 ");
        const QString letters = QStringLiteral("A   0 Q  12 J   3 W 255 M   1 X   2 ");
        QString richer = money;
        richer[8] = QLatin1Char('5');
        QString more = letters;
        more[15] = QLatin1Char('4');
        auto changed = board(money, letters);
        QVERIFY(QTest::qWaitForWindowExposed(changed.get()));
        const QImage before = shown(*changed);
        const QList<TArtLabel*> labels = changed->findChildren<TArtLabel*>();
        labels[0]->SetCaption(richer);
        labels[1]->SetCaption(more);
        const QImage after = shown(*changed);
        auto fresh = board(richer, more);
        QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
        const QImage expected = shown(*fresh);
        QCOMPARE(after.size(), expected.size());
        QCOMPARE(DifferingPixels(after, expected), 0);
        QVERIFY(before != after);  // the new figures were painted at all
    }

    void layers_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("money row") << QColor(0, 0, 255) << QColor(0, 255, 255);
        QTest::newRow("letters row") << QColor(0, 128, 0) << QColor(0, 255, 0);
    }
    void layers() {
        QFETCH(QColor, text);
        QFETCH(QColor, outline);
        TArtLabel label;
        label.setFont(zuzhra::ScoreboardFont());
        label.resize(200, 33);
        label.SetFontColour(text);
        label.SetOutlineColour(outline);
        label.SetCaption(QStringLiteral("MW"));
        const QImage image = Render(label);

        const QRect core = Where(image, text);
        const QRect ring = Where(image, outline);
        const QRect shadow = Where(image, TArtLabel::ShadowColour());
        QRect painted;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() > 0) painted |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!core.isEmpty());
        QVERIFY(!ring.isEmpty());
        QVERIFY(!shadow.isEmpty());
        // The outline reaches beyond the text up and left, the shadow two
        // pixels further right and down.
        QVERIFY(painted.left() < core.left());
        QVERIFY(painted.top() < core.top());
        QVERIFY(ring.left() < core.left());
        QVERIFY(shadow.right() > core.right());
        QVERIFY(shadow.bottom() > core.bottom());
        QVERIFY(painted.right() >= core.right() + 2);
        QVERIFY(painted.bottom() >= core.bottom() + 2);
        // Left-aligned 2 px in, less the outline's pixel.
        QVERIFY(painted.left() >= 1 && painted.left() <= 4);
        // Transparent everywhere else: the far right is untouched.
        for (int y = 0; y < image.height(); ++y) QCOMPARE(image.pixelColor(199, y).alpha(), 0);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    // Every character stands in its own cell of the scoreboard's advance,
    // whatever the face measures for it: a font that makes a blank or an "i"
    // narrower than a digit (a proportional one here, Windows' metrics under
    // display scaling in the game) must not move the count that follows.
    void everyCharacterInItsOwnCell_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("blanks") << QStringLiteral("  0");
        QTest::newRow("narrow letters") << QStringLiteral("ii0");
        QTest::newRow("wide letters") << QStringLiteral("WW0");
    }
    void everyCharacterInItsOwnCell() {
        QFETCH(QString, caption);
        const auto lastDigit = [](const QString& text) {
            TArtLabel label;
            label.setFont(zuzhra::SansFont(25, true));
            label.resize(200, 33);
            label.SetFontColour(Qt::black);
            label.SetOutlineColour(Qt::black);
            label.SetCaption(text);
            return Where(Render(label), Qt::black);
        };
        const QRect digits = lastDigit(QStringLiteral("000"));
        const QRect zero = lastDigit(QStringLiteral("  0"));
        // The third cell begins 2 + 2 * 14 px in, less the outline's pixel.
        QVERIFY2(zero.left() >= 2 + 2 * zuzhra::kScoreboardAdvance - 2,
                 qPrintable(QString::number(zero.left())));
        QCOMPARE(lastDigit(caption).right(), digits.right());
    }

    // Vertically centred, but never closer than 2 px to the top: a row too
    // low for its font is cut at the bottom, not at the top.
    void neverAboveTwoPixels_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("design height") << 33;
        QTest::newRow("too low") << 12;
    }
    void neverAboveTwoPixels() {
        QFETCH(int, height);
        TArtLabel label;
        label.setFont(zuzhra::ScoreboardFont());
        label.resize(100, height);
        label.SetFontColour(Qt::black);
        label.SetOutlineColour(Qt::black);
        label.SetCaption(QStringLiteral("M"));
        const QImage image = Render(label);
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() > 0) {
                    top = y;
                    break;
                }
            }
        }
        const QFontMetrics metrics(label.font());
        const int lineTop = std::max(2, (height - metrics.height()) / 2);
        // The outline stands one pixel above the letter's top.
        const int expected = lineTop + metrics.ascent() + metrics.tightBoundingRect("M").top() - 1;
        QVERIFY2(qAbs(top - expected) <= 1,
                 qPrintable(QString("top %1, expected %2").arg(top).arg(expected)));
    }
};

QTEST_MAIN(ArtLabelTest)
#include "art_label_test.moc"
