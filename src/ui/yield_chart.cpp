#include "ui/yield_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/game_state.h"
#include "game/input_lists.h"
#include "ui/category_looks.h"

namespace zuzhra {
namespace {

constexpr int kAxisX = 0;
constexpr int kAxisY = kChartHeight - 1;
constexpr int kPlotTop = 5;
constexpr int kPlotBottom = kAxisY - 3;
// Each period's value is held flat this far either side of its column. The
// slope towards the next period therefore starts to the right of what the
// banner uncovers, and the players cannot read the next yield's direction
// from the last visible pixels.
constexpr double kPlateau = 3.0;
constexpr double kPenWidth = 2.0;

using Yields = std::array<int32_t, kChartPeriods + 1>;

double ValueY(int32_t value, int32_t top) {
    const double clamped = std::clamp<double>(value, 0.0, top);
    return kPlotBottom + 0.5 - (kPlotBottom - kPlotTop) * clamped / top;
}

// The chart's own pixels stretched `sx` wide and `sy` high; a line of the
// chart keeps a whole number of pixels however it is stretched.
struct Stretch {
    double sx = 1;
    double sy = 1;
    double Line() const { return std::max(1.0, std::round(std::min(sx, sy))); }
    // A rectangle of the chart's pixels, its thin side a line's width.
    QRectF Rect(double x, double y, double w, double h) const {
        return {std::round(x * sx), std::round(y * sy), w == 1 ? Line() : std::round(w * sx),
                h == 1 ? Line() : std::round(h * sy)};
    }
};

void DrawAxes(QPainter& painter, const Stretch& at) {
    const QColor grid(224, 224, 224);
    const QColor axis(128, 128, 128);
    for (int k = 10; k <= kChartPeriods; k += 10) {
        painter.fillRect(at.Rect(ChartX(k), kPlotTop, 1, kAxisY - kPlotTop), grid);
    }
    painter.fillRect(at.Rect(kAxisX, 0, 1, kChartHeight), axis);
    painter.fillRect(at.Rect(0, kAxisY, kChartWidth, 1), axis);
    for (int k = 0; k <= kChartPeriods; ++k) {
        const int tick = k % 5 == 0 ? 5 : 2;
        painter.fillRect(at.Rect(ChartX(k), kAxisY - tick, 1, tick), axis);
    }
}

void DrawCurve(QPainter& painter, const Yields& yields, int32_t top, const QColor& colour,
               const Stretch& at) {
    QPainterPath path;
    for (int k = 0; k <= kChartPeriods; ++k) {
        const double centre = ChartX(k) + 0.5;
        const double y = ValueY(yields[k], top) * at.sy;
        if (k == 0) {
            path.moveTo((centre - kPlateau) * at.sx, y);
        } else {
            path.lineTo((centre - kPlateau) * at.sx, y);
        }
        path.lineTo((centre + kPlateau) * at.sx, y);
    }
    QPen pen(colour, kPenWidth * std::min(at.sx, at.sy));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
}

}  // namespace

QColor CategoryColour(int category) {
    return kCategoryLooks[category >= 1 && category <= kCategories ? category : 0].Colour();
}

QImage DrawYieldChart(const LineList& yieldTable) {
    return DrawYieldChart(yieldTable, QSize(kChartWidth, kChartHeight));
}

QImage DrawYieldChart(const LineList& yieldTable, const QSize& size) {
    std::array<Yields, kCategories + 1> yields{};
    int32_t top = 0;
    for (int c = 1; c <= kCategories; ++c) {
        for (int k = 0; k <= kChartPeriods; ++k) {
            yields[c][k] = GetYield(yieldTable, k, c);
            top = std::max(top, yields[c][k]);
        }
    }

    const Stretch at{double(size.width()) / kChartWidth, double(size.height()) / kChartHeight};
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawAxes(painter, at);
    if (top > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Category 1 last, so the first list's curve stays on top where
        // curves meet.
        for (int c = kCategories; c >= 1; --c)
            DrawCurve(painter, yields[c], top, CategoryColour(c), at);
    }
    return image;
}

}  // namespace zuzhra
