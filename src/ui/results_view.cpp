#include "ui/results_view.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/texts.h"
#include "ui/fonts.h"

namespace zuzhra {
namespace {

const QColor kGround(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kGrid(200, 200, 200);
const QColor kStripe(235, 235, 235);
const QColor kGreyLine(165, 165, 165);
const QColor kGreyLetter(110, 110, 110);

// Okabe and Ito's colours without their yellow, which a projector washes
// out on white; black last.
const QColor kOkabeIto[] = {{213, 94, 0},  {0, 114, 178},  {0, 158, 115}, {204, 121, 167},
                            {230, 159, 0}, {86, 180, 233}, {0, 0, 0}};
constexpr size_t kAllColoured = std::size(kOkabeIto);
constexpr size_t kHighlighted = 5;

// Capitals of every text at least this part of the area's height: on a
// 1080-pixel screen, a pixel over the players' window's least.
constexpr double kTextCaps = 33.0 / 1080;
constexpr double kTitleShare = 0.07;
constexpr double kMarginShare = 0.02;
// The ranking's most share of the width; the chart takes the rest.
constexpr double kRankingMost = 0.45;
// A ranking line's height for its text's size, and the gap between two
// columns of lines, in parts of the text's size.
constexpr double kRankingLine = 1.3;
constexpr double kColumnGap = 0.6;
// Two columns of 13 read from the back of the room; a third would leave the
// chart too little.
constexpr int kMostColumns = 2;
// No ranking text larger than this part of the area's height, however few
// the players: a single line of two players is read at a glance as it is.
constexpr double kRankingMostText = 0.09;
// Letters at the lines' ends this many capitals' heights apart.
constexpr double kLetterGap = 1.3;
constexpr double kLetterBox = 1.2;

QString Money(int32_t money) {
    // Digits, a sign and the no-break space read the same in Latin-1.
    const std::string text = GroupedNumber(money, kNoBreakSpace);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A ranking line's parts at one text size, left to right: the place, the
// colour's swatch, the letter and the money, each as wide as its widest.
struct RowParts {
    double space = 0, rank = 0, swatch = 0, letter = 0, money = 0;
    double Width() const { return rank + space + swatch + space + letter + 2 * space + money; }
};

RowParts MeasureRow(const QFont& font, const Results& results) {
    const QFontMetricsF metrics(font);
    RowParts parts;
    parts.space = metrics.horizontalAdvance(QLatin1Char(' '));
    parts.swatch = metrics.capHeight();
    parts.letter = metrics.horizontalAdvance(QLatin1Char('W'));
    for (const Results::Place& place : results.ranking) {
        parts.rank = std::max(
            parts.rank, metrics.horizontalAdvance(QString::number(place.rank) + QLatin1Char('.')));
        parts.money = std::max(parts.money, metrics.horizontalAdvance(Money(place.money)));
    }
    return parts;
}

struct RankingFit {
    int pixels = 0, columns = 1, rows = 1;
    double width = 0;
};

// The ranking in as many columns as give it the largest text that fits
// `room`, fewer of equal ones; measured at the size it is drawn at.
RankingFit FitRanking(const QSizeF& room, double mostPixels, const Results& results) {
    RankingFit best;
    const int count = static_cast<int>(results.ranking.size());
    for (int columns = 1; columns <= kMostColumns && columns <= std::max(1, count); ++columns) {
        const int rows = std::max(1, (count + columns - 1) / columns);
        int pixels = std::max(
            1, static_cast<int>(std::min(mostPixels, room.height() / rows / kRankingLine)));
        double width = 0;
        for (;;) {
            const RowParts parts = MeasureRow(SansFont(pixels, true), results);
            width = columns * parts.Width() + (columns - 1) * kColumnGap * pixels;
            if (width <= room.width() || pixels == 1) break;
            pixels =
                std::max(1, std::min(pixels - 1, static_cast<int>(pixels * room.width() / width)));
        }
        if (pixels > best.pixels) best = {pixels, columns, rows, width};
    }
    return best;
}

void PaintRanking(QPainter& painter, const ResultsLayout& layout, const Results& results,
                  const std::vector<PlaceLook>& looks) {
    const QFont font = SansFont(layout.rankingPixels, true);
    painter.setFont(font);
    const RowParts parts = MeasureRow(font, results);
    const double line = layout.ranking.height() / layout.rankingRows;
    const double columnWidth = parts.Width();
    for (size_t i = 0; i < results.ranking.size(); ++i) {
        const Results::Place& place = results.ranking[i];
        const int column = static_cast<int>(i) / layout.rankingRows;
        const int row = static_cast<int>(i) % layout.rankingRows;
        const double left =
            layout.ranking.left() + column * (columnWidth + kColumnGap * layout.rankingPixels);
        const QRectF box(left, layout.ranking.top() + row * line, columnWidth, line);
        if (row % 2 == 1) painter.fillRect(box, kStripe);
        painter.setPen(kInk);
        painter.drawText(QRectF(box.left(), box.top(), parts.rank, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(place.rank) + QLatin1Char('.'));
        const double swatchLeft = box.left() + parts.rank + parts.space;
        painter.fillRect(
            QRectF(swatchLeft, box.center().y() - parts.swatch / 2, parts.swatch, parts.swatch),
            looks[i].colour);
        painter.drawText(
            QRectF(swatchLeft + parts.swatch + parts.space, box.top(), parts.letter, line),
            Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(PlayerLetter(place.player))));
        painter.drawText(QRectF(box.right() - parts.money, box.top(), parts.money, line),
                         Qt::AlignRight | Qt::AlignVCenter, Money(place.money));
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

// The ranked players' money's range over the periods, nought and one at
// least, and the plot inside `area`: the amounts to its left, the letters
// (`labels` wide) to its right, the periods below it.
ChartAxes MeasureAxes(const QRectF& area, const Results& results, const QFontMetricsF& metrics,
                      double labels) {
    ChartAxes axes;
    for (const PeriodMoney& row : results.periods)
        for (const Results::Place& place : results.ranking) {
            axes.low = std::min<int64_t>(axes.low, row.money[place.player]);
            axes.high = std::max<int64_t>(axes.high, row.money[place.player]);
        }
    // Room on the left for the widest amount the axis can name.
    const double amounts = std::max(
        metrics.horizontalAdvance(Money(static_cast<int32_t>(axes.low)) + QLatin1Char(' ')),
        metrics.horizontalAdvance(Money(static_cast<int32_t>(axes.high)) + QLatin1Char(' ')));
    axes.plot = area.adjusted(amounts, metrics.height() * 0.5, -labels, -metrics.height() * 2.2);
    axes.first = results.periods.front().period;
    axes.last = results.periods.back().period;
    return axes;
}

// The axes and a few round amounts across.
void PaintAmounts(QPainter& painter, const QRectF& area, const ChartAxes& axes,
                  const QFontMetricsF& metrics, double pen) {
    const QRectF& plot = axes.plot;
    painter.setPen(QPen(kInk, pen));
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
        painter.drawText(
            QRectF(area.left(), at - metrics.height() / 2,
                   plot.left() - area.left() - metrics.averageCharWidth() / 2, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, Money(static_cast<int32_t>(amount)));
    }
}

// The periods' numbers under the plot, about ten of them and the last, and
// the axis' name.
void PaintPeriods(QPainter& painter, const Results& results, const ChartAxes& axes,
                  const QFontMetricsF& metrics) {
    const QRectF& plot = axes.plot;
    const int every = std::max(1, (axes.last - axes.first) / 10 + 1);
    const double half = metrics.horizontalAdvance(QStringLiteral("000"));
    for (const PeriodMoney& row : results.periods) {
        if ((row.period - axes.first) % every != 0 && row.period != axes.last) continue;
        // The last period's number is always there; one too near it gives way.
        if (row.period != axes.last && axes.X(axes.last) - axes.X(row.period) < 2 * half) continue;
        painter.drawText(
            QRectF(axes.X(row.period) - half, plot.bottom() + 2, 2 * half, metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, QString::number(row.period));
    }
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height(), plot.width(), metrics.height() * 1.2),
        Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8("období"));
}

// Every ranked player's line over the periods: the grey ones beneath, the
// highlighted ones over them, the winner's on top.
void PaintLines(QPainter& painter, const Results& results, const ChartAxes& axes,
                const std::vector<PlaceLook>& looks, int textPixels) {
    // Not antialiased: 26 wide antialiased lines cost the raster engine a
    // quarter of a second on a full-HD screen, and a second on a 4K one.
    std::vector<QPointF> points(results.periods.size());
    for (bool highlighted : {false, true}) {
        for (size_t i = results.ranking.size(); i-- > 0;) {
            if (looks[i].highlighted != highlighted) continue;
            const int p = results.ranking[i].player;
            for (size_t k = 0; k < results.periods.size(); ++k)
                points[k] =
                    QPointF(axes.X(results.periods[k].period), axes.Y(results.periods[k].money[p]));
            const double width = std::max(2.0, textPixels / (highlighted ? 6.0 : 12.0));
            painter.setPen(
                QPen(looks[i].colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            if (points.size() == 1)
                painter.drawPoint(points[0]);
            else
                painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        }
    }
}

// Each line's letter at its line's end, moved apart from its neighbours only
// as far as they must be not to overlap; in two columns side by side, each
// letter in turn, where one column cannot hold them all.
std::vector<ResultsLayout::Letter> PlaceLetters(const Results& results, const ChartAxes& axes,
                                                const QFontMetricsF& metrics, bool twoColumns,
                                                const std::vector<PlaceLook>& looks) {
    std::vector<ResultsLayout::Letter> letters;
    for (size_t i = 0; i < results.ranking.size(); ++i) {
        const int p = results.ranking[i].player;
        const QPointF end(axes.plot.right(), axes.Y(results.periods.back().money[p]));
        letters.push_back({p, end, QRectF(), looks[i]});
    }
    std::stable_sort(letters.begin(), letters.end(),
                     [](const auto& a, const auto& b) { return a.lineEnd.y() < b.lineEnd.y(); });
    const double gap = metrics.capHeight() * kLetterGap;
    std::vector<double> wanted;
    for (const auto& letter : letters) wanted.push_back(letter.lineEnd.y());
    // Above the axis, whose last period's number reaches under them.
    const std::vector<double> at = SpreadApart(wanted, twoColumns ? gap / 2 : gap, axes.plot.top(),
                                               axes.plot.bottom() - gap / 2);
    const double width = metrics.horizontalAdvance(QLatin1Char('W'));
    const double lead = metrics.averageCharWidth();
    // A letter's box holds its capital and a little: a gap's height holds
    // more, so that neighbours' boxes never meet.
    const double box = metrics.capHeight() * kLetterBox;
    for (size_t k = 0; k < letters.size(); ++k) {
        const double left = axes.plot.right() + lead + (twoColumns && k % 2 ? width + lead / 2 : 0);
        letters[k].box = QRectF(left, at[k] - box / 2, width, box);
    }
    return letters;
}

void PaintLetters(QPainter& painter, const ResultsLayout& layout, int textPixels) {
    painter.setFont(SansFont(textPixels, true));
    for (const ResultsLayout::Letter& letter : layout.letters) {
        const QColor colour = letter.look.highlighted ? letter.look.colour : kGreyLetter;
        // A thin lead from the line's end to its letter.
        painter.setPen(QPen(letter.look.colour, std::max(1.0, textPixels / 16.0)));
        painter.drawLine(letter.lineEnd,
                         QPointF(letter.box.left() - textPixels / 8.0, letter.box.center().y()));
        painter.setPen(colour);
        painter.drawText(letter.box, Qt::AlignLeft | Qt::AlignVCenter,
                         QString(QChar(PlayerLetter(letter.player))));
    }
}

// The chart's plot in its area and its letters placed: in one column if the
// plot's height holds them, else in two, which the plot leaves room for.
void LayOutChart(ResultsLayout& layout, const Results& results,
                 const std::vector<PlaceLook>& looks) {
    const QFontMetricsF metrics(SansFont(layout.chartPixels, true));
    if (results.periods.empty() || results.ranking.empty()) return;
    const double width = metrics.horizontalAdvance(QLatin1Char('W'));
    const double lead = metrics.averageCharWidth();
    ChartAxes axes = MeasureAxes(layout.chart, results, metrics, 2 * lead + width);
    const double gap = metrics.capHeight() * kLetterGap;
    const bool two =
        static_cast<double>(results.ranking.size()) * gap > axes.plot.height() - gap / 2 + gap;
    if (two) axes = MeasureAxes(layout.chart, results, metrics, 2.5 * lead + 2 * width);
    layout.plot = axes.plot;
    layout.letters = PlaceLetters(results, axes, metrics, two, looks);
}

void PaintChart(QPainter& painter, const ResultsLayout& layout, const Results& results,
                const std::vector<PlaceLook>& looks) {
    const int pixels = layout.chartPixels;
    painter.setFont(SansFont(pixels, true));
    painter.setPen(kInk);
    const QFontMetricsF metrics(painter.font());
    if (results.periods.empty() || results.ranking.empty()) {
        painter.drawText(layout.chart, Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromUtf8("Zatím neskončilo žádné období."));
        return;
    }
    const double labels = layout.chart.right() - layout.plot.right();
    const ChartAxes axes = MeasureAxes(layout.chart, results, metrics, labels);
    PaintAmounts(painter, layout.chart, axes, metrics, std::max(1.0, pixels / 12.0));
    PaintPeriods(painter, results, axes, metrics);
    PaintLines(painter, results, axes, looks, pixels);
    PaintLetters(painter, layout, pixels);
}

void Render(QPaintDevice& device, const Results& results) {
    QPainter painter(&device);
    PaintResults(painter, QRect(0, 0, device.width(), device.height()), results);
}

}  // namespace

std::vector<PlaceLook> PlaceLooks(const Results& results) {
    const size_t count = results.ranking.size();
    const size_t coloured = count <= kAllColoured ? count : kHighlighted;
    std::vector<PlaceLook> looks;
    for (size_t i = 0; i < count; ++i)
        looks.push_back(i < coloured ? PlaceLook{kOkabeIto[i], true} : PlaceLook{kGreyLine, false});
    return looks;
}

std::vector<double> SpreadApart(const std::vector<double>& wanted, double gap, double top,
                                double bottom) {
    const size_t n = wanted.size();
    // Less each one's share of the gaps, the positions need only keep their
    // order; the nearest such are the pooled means of the runs that break it.
    struct Pool {
        double sum;
        size_t count;
        double Mean() const { return sum / static_cast<double>(count); }
    };
    std::vector<Pool> pools;
    for (size_t i = 0; i < n; ++i) {
        pools.push_back({wanted[i] - static_cast<double>(i) * gap, 1});
        while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    const double last = std::max(top, bottom - static_cast<double>(n ? n - 1 : 0) * gap);
    std::vector<double> at;
    for (const Pool& pool : pools)
        for (size_t k = 0; k < pool.count; ++k)
            at.push_back(std::clamp(pool.Mean(), top, last) + static_cast<double>(at.size()) * gap);
    return at;
}

ResultsLayout LayOutResults(const QRect& area, const Results& results) {
    ResultsLayout layout;
    const double h = area.height();
    layout.title =
        QRectF(area.left(), area.top() + h * 0.01, area.width(), h * (kTitleShare + 0.02));
    const double margin = h * kMarginShare;
    const QRectF body(area.left() + margin, layout.title.bottom() + margin,
                      area.width() - 2 * margin,
                      area.bottom() - layout.title.bottom() - 2 * margin);
    const RankingFit fit = FitRanking(QSizeF(body.width() * kRankingMost, body.height()),
                                      h * kRankingMostText, results);
    layout.rankingPixels = fit.pixels;
    layout.rankingColumns = fit.columns;
    layout.rankingRows = fit.rows;
    const double line = body.height() / fit.rows;
    layout.ranking = QRectF(body.left(), body.top(), results.ranking.empty() ? 0 : fit.width,
                            results.ranking.empty() ? 0 : line * fit.rows);
    const double chartLeft = layout.ranking.right() + (results.ranking.empty() ? 0 : 2 * margin);
    layout.chart = QRectF(chartLeft, body.top(), body.right() - chartLeft, body.height());
    layout.chartPixels = SansPixelsForCaps(std::max(1.0, h * kTextCaps), true);
    LayOutChart(layout, results, PlaceLooks(results));
    return layout;
}

void PaintResults(QPainter& painter, const QRect& area, const Results& results) {
    painter.save();
    painter.fillRect(area, kGround);
    const ResultsLayout layout = LayOutResults(area, results);
    const std::vector<PlaceLook> looks = PlaceLooks(results);
    painter.setPen(kInk);
    painter.setFont(SansFont(std::max(1, static_cast<int>(area.height() * kTitleShare)), true));
    painter.drawText(layout.title, Qt::AlignCenter, QString::fromUtf8("Výsledky hry"));
    PaintRanking(painter, layout, results, looks);
    PaintChart(painter, layout, results, looks);
    painter.restore();
}

QByteArray ResultsPng(const Results& results) {
    // A new QImage holds undefined pixels; the ground painted by PaintResults covers them all.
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
        // The block destroys the writer before the bytes are returned; the document itself is
        // finished when the painter in Render ends.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromUtf8("Výsledky hry"));
        // Resolution and page layout must be set before Render, which takes its area from the
        // device: about 1636 by 1122 units inside the margins.
        pdf.setResolution(150);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        Render(pdf, results);
    }
    return bytes;
}

ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to erase the background before painting, which holds only while PaintResults
    // fills the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResultsView::SetResults(const Results& results) {
    // Unchanged results cost no repaint, so this may be called freely; update() merely schedules
    // one.
    if (results == results_) return;
    results_ = results;
    update();
}

void ResultsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintResults(painter, rect(), results_);
}

}  // namespace zuzhra
