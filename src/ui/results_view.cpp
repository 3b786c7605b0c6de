#include "ui/results_view.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/texts.h"
#include "ui/fonts.h"

namespace zuzhra {
namespace {

const QColor kGround(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kGrid(200, 200, 200);

QString Money(int32_t money) {
    // Digits, a sign and the no-break space read the same in Latin-1.
    const std::string text = GroupedNumber(money, kNoBreakSpace);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The ranking, one line per player, in one column or two, whichever gives
// the larger text: 26 lines in one column of a 16:9 screen stay small, in two
// they read from the back of the room.
void PaintRanking(QPainter& painter, const QRectF& area, const Results& results) {
    const int count = static_cast<int>(results.ranking.size());
    if (count == 0) return;
    int moneyChars = 1;
    for (const Results::Place& place : results.ranking)
        moneyChars = std::max(moneyChars, static_cast<int>(Money(place.money).size()));
    // In character advances: "26.", the colour, the letter, the money, and room between.
    const double rowChars = 3 + 0.5 + 1 + 0.5 + 1 + 1.5 + moneyChars;
    const double advanceRatio =
        QFontMetricsF(MonoFont(100, true)).horizontalAdvance(QLatin1Char('0')) / 100.0;
    const double columnGap = 2.0;  // advances between two columns
    int columns = 1, pixels = 1;
    for (int c = 1; c <= 2; ++c) {
        const int rows = (count + c - 1) / c;
        const double byHeight = area.height() / rows * 0.75;
        const double byWidth = area.width() / (c * rowChars + (c - 1) * columnGap) / advanceRatio;
        const int fits = std::max(1, static_cast<int>(std::min(byHeight, byWidth)));
        if (fits > pixels) columns = c, pixels = fits;
    }
    const int rows = (count + columns - 1) / columns;
    const double line = area.height() / rows;
    const QFont font = MonoFont(pixels, true);
    painter.setFont(font);
    const double a = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    const double columnWidth = rowChars * a;
    for (int i = 0; i < count; ++i) {
        const Results::Place& place = results.ranking[static_cast<size_t>(i)];
        const double left = area.left() + (i / rows) * (columnWidth + columnGap * a);
        const QRectF row(left, area.top() + (i % rows) * line, columnWidth, line);
        if (i % 2 == 1) painter.fillRect(row, QColor(235, 235, 235));
        painter.setPen(kInk);
        painter.drawText(QRectF(row.left(), row.top(), 3 * a, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(place.rank) + QLatin1Char('.'));
        const double swatch = std::min(a, line * 0.7);
        painter.fillRect(
            QRectF(row.left() + 3.5 * a, row.center().y() - swatch / 2, swatch, swatch),
            PlayerColour(place.player));
        painter.drawText(QRectF(row.left() + 5 * a, row.top(), a, line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString(QChar(PlayerLetter(place.player))));
        painter.drawText(row.adjusted(0, 0, -0.5 * a, 0), Qt::AlignRight | Qt::AlignVCenter,
                         Money(place.money));
    }
}

// Where the chart's money and periods fall in its plot.
struct ChartAxes {
    QRectF plot;
    int64_t low = 0, high = 1;
    int first = 0, last = 0;

    double X(int period) const {
        return last == first ? plot.center().x()
                             : plot.left() + plot.width() * (period - first) / (last - first);
    }
    double Y(int64_t money) const {
        return plot.bottom() -
               plot.height() * static_cast<double>(money - low) / static_cast<double>(high - low);
    }
};

// The money's range over the periods, nought and one at least, and the plot
// inside `area`: the amounts to its left, the letters (`labels` wide) to its
// right, the periods below it.
ChartAxes MeasureAxes(const QRectF& area, const std::vector<PeriodMoney>& periods,
                      const QFontMetricsF& metrics, double labels) {
    ChartAxes axes;
    for (const PeriodMoney& row : periods)
        for (int p = 1; p <= kPlayers; ++p) {
            axes.low = std::min<int64_t>(axes.low, row.money[p]);
            axes.high = std::max<int64_t>(axes.high, row.money[p]);
        }
    // Room on the left for the widest amount the axis can name.
    const double amounts = std::max(
        metrics.horizontalAdvance(Money(static_cast<int32_t>(axes.low)) + QLatin1Char(' ')),
        metrics.horizontalAdvance(Money(static_cast<int32_t>(axes.high)) + QLatin1Char(' ')));
    axes.plot = area.adjusted(amounts, metrics.height() * 0.5, -labels, -metrics.height() * 1.6);
    axes.first = periods.front().period;
    axes.last = periods.back().period;
    return axes;
}

// The axes and a few round amounts across.
void PaintAmounts(QPainter& painter, const QRectF& area, const ChartAxes& axes,
                  const QFontMetricsF& metrics) {
    const QRectF& plot = axes.plot;
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const double span = static_cast<double>(axes.high - axes.low);
    // Whole amounts only: a game of tiny sums gets a line per unit, not fractions.
    const double step = std::max(1.0, std::pow(10.0, std::floor(std::log10(span / 4))));
    const double nice = span / step > 20 ? step * 5 : span / step > 8 ? step * 2 : step;
    for (double amount = std::ceil(axes.low / nice) * nice; amount <= axes.high; amount += nice) {
        const double at = axes.Y(static_cast<int64_t>(amount));
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(kInk);
        painter.drawText(QRectF(area.left(), at - metrics.height() / 2,
                                plot.left() - area.left() - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Money(static_cast<int32_t>(amount)));
    }
}

// The periods' numbers under the plot, about ten of them and the last, and
// the axis' name.
void PaintPeriods(QPainter& painter, const std::vector<PeriodMoney>& periods, const ChartAxes& axes,
                  const QFontMetricsF& metrics, double labels) {
    const QRectF& plot = axes.plot;
    const int every = std::max(1, (axes.last - axes.first) / 10 + 1);
    for (const PeriodMoney& row : periods) {
        if ((row.period - axes.first) % every != 0 && row.period != axes.last) continue;
        painter.drawText(
            QRectF(axes.X(row.period) - labels, plot.bottom() + 2, 2 * labels, metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, QString::number(row.period));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height(), plot.width(),
                            metrics.height() * 0.6 + metrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8("období"));
}

// Where a player's line ends, and his letter stands.
struct LineEnd {
    double y;
    int player;
};

// Every player's line over the periods, in his colour.
std::vector<LineEnd> PaintLines(QPainter& painter, const std::vector<PeriodMoney>& periods,
                                const ChartAxes& axes, int textPixels) {
    std::vector<LineEnd> ends;
    // Not antialiased: 26 wide antialiased lines cost the raster engine a
    // quarter of a second on a full-HD screen, and a second on a 4K one.
    std::vector<QPointF> points(periods.size());
    for (int p = 1; p <= kPlayers; ++p) {
        for (size_t i = 0; i < periods.size(); ++i)
            points[i] = QPointF(axes.X(periods[i].period), axes.Y(periods[i].money[p]));
        painter.setPen(QPen(PlayerColour(p), std::max(2.0, textPixels / 6.0), Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        if (points.size() == 1)
            painter.drawPoint(points[0]);
        else
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        ends.push_back({axes.Y(periods.back().money[p]), p});
    }
    return ends;
}

// The letters `gap` apart at least, in the order their lines end, between
// `top` and `bottom`.
void SpreadLetters(std::vector<LineEnd>& ends, double top, double bottom, double gap) {
    std::stable_sort(ends.begin(), ends.end(),
                     [](const LineEnd& a, const LineEnd& b) { return a.y < b.y; });
    double next = top;
    for (LineEnd& end : ends) next = end.y = std::max(end.y, next), next += gap;
    // Pushed past the bottom: the whole column goes up as far as it must.
    double over = ends.empty() ? 0 : ends.back().y - bottom;
    for (auto it = ends.rbegin(); it != ends.rend() && over > 0; ++it) {
        it->y -= over;
        const double room = it + 1 != ends.rend() ? it->y - (it + 1)->y - gap : it->y - top;
        over = room < 0 ? -room : 0;
    }
}

// Every player's money over the ended periods, each line ending in the
// player's letter; the letters are pushed apart where lines end together.
void PaintChart(QPainter& painter, const QRectF& area, const Results& results, int textPixels) {
    painter.setPen(QPen(kInk, std::max(1.0, textPixels / 12.0)));
    painter.setFont(SansFont(textPixels, true));
    const QFontMetricsF metrics(painter.font());
    const double labels = metrics.horizontalAdvance(QStringLiteral("W 00000"));
    const std::vector<PeriodMoney>& periods = results.periods;
    if (periods.empty()) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromUtf8("Zatím neskončilo žádné období."));
        return;
    }
    const ChartAxes axes = MeasureAxes(area, periods, metrics, labels);
    PaintAmounts(painter, area, axes, metrics);
    PaintPeriods(painter, periods, axes, metrics, labels);

    // The lines, and the letters at their ends kept a line's height apart.
    std::vector<LineEnd> ends = PaintLines(painter, periods, axes, textPixels);
    const double gap = metrics.height() * 0.8;
    SpreadLetters(ends, area.top() + gap / 2, area.bottom() - gap / 2, gap);
    painter.setFont(SansFont(static_cast<int>(gap / 1.05), true));
    for (const LineEnd& end : ends) {
        painter.setPen(PlayerColour(end.player));
        painter.drawText(QRectF(axes.plot.right() + metrics.horizontalAdvance(QStringLiteral("00")),
                                end.y - gap / 2, labels, gap),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString(QChar(PlayerLetter(end.player))));
    }
}

void Render(QPaintDevice& device, const Results& results) {
    QPainter painter(&device);
    PaintResults(painter, QRect(0, 0, device.width(), device.height()), results);
}

}  // namespace

QColor PlayerColour(int player) {
    // Hues 7 steps apart round the wheel of 26, so that letters next to each
    // other differ; every other one darker, for a white ground.
    const int hue = ((player - 1) * 7 % 26) * 360 / 26;
    return QColor::fromHsv(hue, 255, player % 2 ? 200 : 140);
}

void PaintResults(QPainter& painter, const QRect& area, const Results& results) {
    painter.save();
    painter.fillRect(area, kGround);
    const double h = area.height();
    const int title = std::max(1, static_cast<int>(h * 0.07));
    painter.setPen(kInk);
    painter.setFont(SansFont(title, true));
    const QRectF titleArea(area.left(), area.top() + h * 0.01, area.width(), h * 0.09);
    painter.drawText(titleArea, Qt::AlignCenter, QString::fromUtf8("Výsledky hry"));
    const double margin = h * 0.02;
    const QRectF body(area.left() + margin, titleArea.bottom() + margin, area.width() - 2 * margin,
                      area.bottom() - titleArea.bottom() - 2 * margin);
    // The ranking takes the left part, the chart the rest.
    const double rankingWidth = body.width() * 0.42;
    PaintRanking(painter, QRectF(body.left(), body.top(), rankingWidth, body.height()), results);
    PaintChart(painter,
               QRectF(body.left() + rankingWidth + margin, body.top(),
                      body.width() - rankingWidth - margin, body.height()),
               results, std::max(1, static_cast<int>(h * 0.028)));
    painter.restore();
}

QByteArray ResultsPng(const Results& results) {
    QImage image(1920, 1080, QImage::Format_RGB32);
    Render(image, results);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ResultsPdf(const Results& results) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromUtf8("Výsledky hry"));
        pdf.setResolution(150);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        Render(pdf, results);
    }
    return bytes;
}

ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResultsView::SetResults(const Results& results) {
    if (results == results_) return;
    results_ = results;
    update();
}

void ResultsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintResults(painter, rect(), results_);
}

}  // namespace zuzhra
