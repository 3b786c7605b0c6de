#include "ui/wide_layout.h"

#include <algorithm>
#include <cmath>

namespace zuzhra {

namespace {

// 4:3 and 5:4 screens keep the design's layout; 16:10 (1.6) and 16:9 take
// the wide one.
constexpr double kWideAspectFactor = 1.15;

// Shares of the window's height.
constexpr double kMargin = 0.01;
constexpr double kTextFloor = 0.02;
constexpr double kScoreboardMost = 0.30;
constexpr double kChartMost = 0.24;
constexpr double kStatus = 0.075;
constexpr double kLog = 0.026;
constexpr double kListCeiling = 0.05;
// The chart and lists' share of the width beside the event log.
constexpr double kLeftColumn = 0.76;

// The list's line is 13 pixels for an 11-pixel text.
constexpr double kListLineFactor = 13.0 / 11.0;
constexpr double kListIndent = 2;

}  // namespace

QRect PartMap::Map(const QRect& design) const {
    const auto x = [&](double v) { return qRound(to.x() + (v - from.x()) * sx); };
    const auto y = [&](double v) { return qRound(to.y() + (v - from.y()) * sy); };
    const int left = x(design.x());
    const int top = y(design.y());
    return {left, top, x(design.x() + design.width()) - left,
            y(design.y() + design.height()) - top};
}

bool IsWide(const QSize& client, const QSize& design) {
    if (client.isEmpty() || design.isEmpty()) return false;
    return double(client.width()) * design.height() >
           kWideAspectFactor * double(design.width()) * client.height();
}

WideLayout LayOutWide(const QSize& client) {
    const double w = client.width();
    const double h = client.height();
    const double g = std::max(4.0, std::round(h * kMargin));
    WideLayout layout;
    layout.textFloor = std::max(1, int(std::ceil(h * kTextFloor)));
    layout.logPixels = std::max(layout.textFloor, qRound(h * kLog));
    layout.listCeiling = std::max(layout.textFloor, qRound(h * kListCeiling));
    // Each part's frame corner lands on `to`, its lengths times `sx` and `sy`.
    const auto set = [&](WindowPart part, QPointF to, double sx, double sy) {
        layout.parts[static_cast<int>(part)] = {WideFrame(part).topLeft(), to, sx, sy};
    };
    constexpr QRect scoreboard = WideFrame(WindowPart::Scoreboard);
    constexpr QRect chart = WideFrame(WindowPart::Chart);
    constexpr QRect lists = WideFrame(WindowPart::Lists);
    constexpr QRect log = WideFrame(WindowPart::Log);
    constexpr QRect status = WideFrame(WindowPart::Status);
    constexpr QRect cover = WideFrame(WindowPart::Cover);

    // Across the top, as wide as it may be, centred where its height holds it.
    const double s =
        std::min((w - 2 * g) / scoreboard.width(), h * kScoreboardMost / scoreboard.height());
    set(WindowPart::Scoreboard, {(w - scoreboard.width() * s) / 2, g}, s, s);
    const double top = g + scoreboard.height() * s + g;

    const double statusHeight = std::round(h * kStatus);
    const double statusTop = h - g - statusHeight;
    set(WindowPart::Status, {g, statusTop}, (w - 2 * g) / status.width(),
        statusHeight / status.height());

    const double bottom = statusTop - g;
    const double leftWidth = std::round((w - 3 * g) * kLeftColumn);
    const double rightLeft = 2 * g + leftWidth;
    const double rightWidth = w - g - rightLeft;
    set(WindowPart::Log, {rightLeft, top}, rightWidth / log.width(), (bottom - top) / log.height());
    set(WindowPart::Cover, {g, top}, leftWidth / cover.width(), (bottom - top) / cover.height());

    const double c = std::min(leftWidth / chart.width(), h * kChartMost / chart.height());
    set(WindowPart::Chart, {g + (leftWidth - chart.width() * c) / 2, top}, c, c);
    // The lists keep their distance below the chart's top, scaled with the chart.
    const double listsTop = top + (lists.top() - chart.top()) * c;
    set(WindowPart::Lists, {g, listsTop}, leftWidth / lists.width(),
        (bottom - listsTop) / lists.height());
    return layout;
}

int FitListPixels(const QSize& list, int lines, double widestAt100, const WideLayout& layout) {
    int pixels = layout.listCeiling;
    if (lines > 0)
        pixels = std::min(pixels, int(std::floor(list.height() / (kListLineFactor * lines))));
    if (widestAt100 > 0)
        pixels =
            std::min(pixels, int(std::floor((list.width() - 2 * kListIndent) * 100 / widestAt100)));
    return std::max(layout.textFloor, pixels);
}

}  // namespace zuzhra
