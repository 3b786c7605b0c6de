#pragma once

// The yield chart: the categories' yields over the game's periods,
// drawn once at start-up and uncovered period by period by the banner.

#include <QColor>
#include <QImage>
#include <QSize>

#include "game/line_list.h"

namespace zuzhra {

inline constexpr int kChartWidth = 781;
inline constexpr int kChartHeight = 139;
inline constexpr int kChartPeriods = 50;  // periods 0..50 are drawn

// The column of period k; the banner of period P leaves columns 0..ChartX(P)+1
// uncovered, so nothing of period P+1 may be drawn left of ChartX(P)+2.
constexpr int ChartX(int period) {
    return 15 * period + 1;
}

// The colour of category 1..5, the same in its list and its curve.
QColor CategoryColour(int category);

// A 24-bit picture kChartWidth x kChartHeight: white ground, axes, and a
// curve per category scaled to the table's highest yield over periods
// 0..kChartPeriods. An empty table or one without a positive yield gives the
// axes alone.
QImage DrawYieldChart(const LineList& yieldTable);
// The same chart stretched to `size`, drawn at that size: a projector's
// chart is as sharp as its screen.
QImage DrawYieldChart(const LineList& yieldTable, const QSize& size);

}  // namespace zuzhra
