// The yield chart picture and what the period banner uncovers of it.

#include "ui/yield_chart.h"

#include <QtTest>
#include <string>

using zuzhra::ChartX;
using zuzhra::DrawYieldChart;
using zuzhra::LineList;

namespace {

// Every period p gets the five yields of f(p, category).
template <typename F>
LineList Table(int periods, F f) {
    LineList table;
    for (int p = 0; p < periods; ++p) {
        std::string line;
        for (int c = 1; c <= 5; ++c) line += (c > 1 ? "\t" : "") + std::to_string(f(p, c));
        table.push_back(line);
    }
    return table;
}

bool IsCurveColour(const QColor& c) {
    return c.saturation() > 60;
}

int CurvePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += IsCurveColour(image.pixelColor(x, y));
    }
    return count;
}

// Middle row of the pixels nearest `colour` in column x, -1 when none.
int CurveRow(const QImage& image, int x, const QColor& colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                qAbs(c.blue() - colour.blue()) <
            40) {
            if (first < 0) first = y;
            last = y;
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

}  // namespace

class YieldChartTest : public QObject {
    Q_OBJECT

  private slots:
    void noYieldsGiveAxesAlone_data() {
        QTest::addColumn<LineList>("table");
        QTest::newRow("empty table") << LineList{};
        QTest::newRow("all zero") << Table(51, [](int, int) { return 0; });
        QTest::newRow("not numbers") << LineList(51, "x\ty\tz\tu\tv");
    }
    void noYieldsGiveAxesAlone() {
        QFETCH(LineList, table);
        const QImage chart = DrawYieldChart(table);
        QCOMPARE(chart.size(), QSize(781, 139));
        QCOMPARE(chart.format(), QImage::Format_RGB888);
        QCOMPARE(CurvePixels(chart), 0);
        QCOMPARE(chart.pixelColor(400, 60), QColor(Qt::white));
        QVERIFY(chart.pixelColor(0, 60) != QColor(Qt::white));     // the y axis
        QVERIFY(chart.pixelColor(400, 138) != QColor(Qt::white));  // the x axis
    }

    void curvesInListColours_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("E-mail") << 1 << QColor(0, 128, 0);
        QTest::newRow("search") << 2 << QColor(0, 0, 255);
        QTest::newRow("chat") << 3 << QColor(128, 128, 0);
        QTest::newRow("e-shop") << 4 << QColor(255, 0, 0);
        QTest::newRow("social") << 5 << QColor(255, 0, 255);
    }
    // Rising yields rise from the lower left; the highest yield of periods
    // 0..50 reaches the top, whatever comes after period 50.
    void curvesInListColours() {
        QFETCH(int, category);
        QFETCH(QColor, colour);
        QCOMPARE(zuzhra::CategoryColour(category), colour);
        const LineList table = Table(60, [category](int p, int c) {
            if (c != category) return 0;
            return p <= 50 ? 100 + 40 * p : 1000000;
        });
        const QImage chart = DrawYieldChart(table);
        const int start = CurveRow(chart, ChartX(0), colour);
        const int middle = CurveRow(chart, ChartX(25), colour);
        const int end = CurveRow(chart, ChartX(50), colour);
        QVERIFY(start > 0 && middle > 0 && end > 0);
        QVERIFY(start > middle);
        QVERIFY(middle > end);
        QVERIFY(start > 115);  // 100 of 2100: near the bottom
        QVERIFY(end < 12);     // the maximum: at the top
    }

    // The banner of period P leaves the chart's columns 0..ChartX(P)+1 open:
    // they must show periods 0..P and nothing of what follows.
    void bannerUncoversExactlyPeriodsUpToP_data() {
        QTest::addColumn<int>("period");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("12") << 12;
        QTest::newRow("49") << 49;
    }
    void bannerUncoversExactlyPeriodsUpToP() {
        QFETCH(int, period);
        // Category 5 holds the maximum throughout, so both charts share a scale;
        // after P the other categories jump to the top or drop to zero.
        auto known = [](int p, int c) { return c == 5 ? 5000 : 1000 + 300 * c + 20 * p; };
        const QImage up = DrawYieldChart(
            Table(51, [&](int p, int c) { return p <= period || c == 5 ? known(p, c) : 5000; }));
        const QImage down = DrawYieldChart(
            Table(51, [&](int p, int c) { return p <= period || c == 5 ? known(p, c) : 0; }));
        const int visible = 3 + 15 * period;  // columns left of the banner
        QCOMPARE(up.copy(0, 0, visible, 139), down.copy(0, 0, visible, 139));
        QVERIFY(up.copy(0, 0, ChartX(period + 1) + 1, 139) !=
                down.copy(0, 0, ChartX(period + 1) + 1, 139));
    }
};

QTEST_MAIN(YieldChartTest)
#include "yield_chart_test.moc"
