// The results screen read at a glance: each line's letter at its line's end,
// moved no further than it must; colours a projector and colour-blind eyes
// tell apart, the rest grey; the ranking beside the chart, never over it, at
// every window size from 800 x 600 to 4K, for 2, 13 and 26 players.

#include "ui/results_view.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <vector>

#include "ink.h"
#include "ui/fonts.h"
#include "ui/wide_layout.h"
#include "vis_samples.h"

using zuzhra::ResultsLayout;

namespace {

// The relative luminance of a colour on a screen.
double Luminance(const QColor& c) {
    const auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

}  // namespace

class ResultsViewTest : public QObject {
    Q_OBJECT
  private slots:
    void placeLooks_data();
    void placeLooks();
    void spreadApart_data();
    void spreadApart();
    void rankingBesideTheChart_data();
    void rankingBesideTheChart();
};

void ResultsViewTest::placeLooks_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("7, every one in a colour") << 7 << 7;
    QTest::newRow("8, the first five") << 8 << 5;
    QTest::newRow("13") << 13 << 5;
    QTest::newRow("26") << 26 << 5;
}

void ResultsViewTest::placeLooks() {
    QFETCH(int, players);
    QFETCH(int, highlighted);
    const zuzhra::Results results = zuzhra::SampleResults(players, 3);
    const std::vector<zuzhra::PlaceLook> looks = zuzhra::PlaceLooks(results);
    QCOMPARE(int(looks.size()), players);
    for (int i = 0; i < players; ++i) {
        QCOMPARE(looks[i].highlighted, i < highlighted);
        if (!looks[i].highlighted) {
            QCOMPARE(looks[i].colour, looks.back().colour);
            QVERIFY(looks[i].colour.saturation() < 10);
            continue;
        }
        // Every two highlighted ones apart in hue or in lightness, which
        // eyes that confuse red and green still tell.
        for (int j = 0; j < i; ++j) {
            const QColor a = looks[i].colour, b = looks[j].colour;
            const int hue = std::abs(a.hslHue() - b.hslHue());
            const bool hues =
                a.saturation() > 100 && b.saturation() > 100 && std::min(hue, 360 - hue) >= 30;
            QVERIFY2(hues || std::abs(Luminance(a) - Luminance(b)) >= 0.1,
                     qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
        QVERIFY(looks[i].colour.saturation() > 100 || looks[i].colour.value() < 30);
    }
}

void ResultsViewTest::spreadApart_data() {
    QTest::addColumn<std::vector<double>>("wanted");
    QTest::addColumn<double>("gap");
    QTest::addColumn<std::vector<double>>("placed");
    using V = std::vector<double>;
    // All between 0 and 100.
    QTest::newRow("apart already stay") << V{10, 50, 90} << 20.0 << V{10, 50, 90};
    QTest::newRow("two together, half a gap each way") << V{50, 50} << 20.0 << V{40, 60};
    QTest::newRow("three together") << V{50, 50, 50} << 20.0 << V{30, 50, 70};
    QTest::newRow("a pair and one apart") << V{10, 12, 80} << 20.0 << V{1, 21, 80};
    QTest::newRow("against the top") << V{0, 0} << 20.0 << V{0, 20};
    QTest::newRow("against the bottom") << V{100, 100} << 20.0 << V{80, 100};
    QTest::newRow("a pair pushing a third") << V{40, 40, 55} << 20.0 << V{25, 45, 65};
    QTest::newRow("more than the span holds, from the top")
        << V{50, 50, 50, 50, 50} << 30.0 << V{0, 30, 60, 90, 120};
    QTest::newRow("none") << V{} << 20.0 << V{};
}

void ResultsViewTest::spreadApart() {
    QFETCH(std::vector<double>, wanted);
    QFETCH(double, gap);
    QFETCH(std::vector<double>, placed);
    const std::vector<double> at = zuzhra::SpreadApart(wanted, gap, 0, 100);
    QCOMPARE(at.size(), placed.size());
    for (size_t i = 0; i < at.size(); ++i)
        QVERIFY2(std::abs(at[i] - placed[i]) < 1e-9,
                 qPrintable(QStringLiteral("%1: %2, not %3").arg(i).arg(at[i]).arg(placed[i])));
}

void ResultsViewTest::rankingBesideTheChart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("players");
    for (const QSize size :
         {QSize(800, 600), QSize(993, 745), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)})
        for (int players : {2, 13, 26})
            QTest::addRow("%d players, %dx%d", players, size.width(), size.height())
                << size << players;
}

// Every ink of the screen stands in the title, the ranking or the chart;
// nothing between the ranking and the chart; each letter in the chart, clear
// of the others, at its line's end where no other line ends near it.
void ResultsViewTest::rankingBesideTheChart() {
    QFETCH(QSize, size);
    QFETCH(int, players);
    const zuzhra::Results results = zuzhra::SampleResults(players, 12);
    const QRect area(QPoint(), size);
    const ResultsLayout layout = zuzhra::LayOutResults(area, results);
    QVERIFY(area.contains(layout.ranking.toAlignedRect()));
    QVERIFY(area.contains(layout.chart.toAlignedRect()));
    QVERIFY(layout.ranking.right() < layout.chart.left());
    QVERIFY(layout.rankingRows * layout.rankingColumns >= players);
    QVERIFY(layout.rankingColumns <= 2);
    QImage picture(size, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        zuzhra::PaintResults(painter, area, results);
    }
    const QRect band(qCeil(layout.ranking.right()) + 1, qRound(layout.chart.top()),
                     qFloor(layout.chart.left()) - qCeil(layout.ranking.right()) - 1,
                     qRound(layout.chart.height()));
    QVERIFY2(band.width() > 0 && !inktest::AnyInk(picture, band, inktest::NotGround),
             "ink between the ranking and the chart");
    const QRectF parts[] = {layout.title, layout.ranking, layout.chart};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (!inktest::NotGround(picture.pixelColor(x, y))) continue;
            const QPointF at(x + 0.5, y + 0.5);
            const bool inside =
                std::any_of(std::begin(parts), std::end(parts),
                            [&](const QRectF& r) { return r.adjusted(-1, -1, 1, 1).contains(at); });
            QVERIFY2(inside, qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
        }

    QCOMPARE(int(layout.letters.size()), players);
    const QFontMetricsF metrics(zuzhra::SansFont(layout.chartPixels, true));
    const double gap = metrics.capHeight();
    for (size_t i = 0; i < layout.letters.size(); ++i) {
        const ResultsLayout::Letter& letter = layout.letters[i];
        QVERIFY(layout.chart.contains(letter.box));
        QVERIFY(letter.box.left() > layout.plot.right());
        bool alone = true;
        for (size_t j = 0; j < layout.letters.size(); ++j) {
            if (j == i) continue;
            QVERIFY2(!letter.box.intersects(layout.letters[j].box),
                     qPrintable(QStringLiteral("letters %1 and %2").arg(i).arg(j)));
            // Farther than all the letters stacked could push it.
            alone = alone && std::abs(layout.letters[j].lineEnd.y() - letter.lineEnd.y()) >
                                 static_cast<double>(players) * 1.3 * gap;
        }
        const bool roomy = letter.lineEnd.y() > layout.plot.top() + gap &&
                           letter.lineEnd.y() < layout.plot.bottom() - gap;
        if (alone && roomy)
            QVERIFY2(std::abs(letter.box.center().y() - letter.lineEnd.y()) < 0.5,
                     qPrintable(QStringLiteral("letter %1 moved").arg(i)));
    }
    // Letters in the order their lines end.
    for (size_t i = 1; i < layout.letters.size(); ++i)
        QVERIFY(layout.letters[i - 1].box.center().y() <= layout.letters[i].box.center().y());
    // On a projector's screen, text the back of the hall reads.
    if (size.width() * 9 == size.height() * 16) {
        const int floor = zuzhra::FloorsFor(size.height()).other;
        QVERIFY(QFontMetricsF(zuzhra::SansFont(layout.chartPixels, true)).capHeight() >= floor);
        QVERIFY(QFontMetricsF(zuzhra::SansFont(layout.rankingPixels, true)).capHeight() >= floor);
    }
}

QTEST_MAIN(ResultsViewTest)
#include "results_view_test.moc"
