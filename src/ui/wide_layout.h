#pragma once

// The players' window's layout for a window clearly wider than the design's
// shape (a 16:9 or 16:10 projector): the design's parts, in their order and
// look, each moved and scaled into its share of the whole area.

#include <QPointF>
#include <QRect>
#include <QSize>

namespace zuzhra {

// Where one part of the design goes: a design point `from` lands on `to`,
// and design lengths are multiplied by `sx` and `sy`.
struct PartMap {
    QPointF from;
    QPointF to;
    double sx = 1.0;
    double sy = 1.0;

    // Edges are rounded, not sizes, so that elements that touch or overlap
    // by a pixel at the design size still do when scaled.
    QRect Map(const QRect& design) const;
    double Uniform() const { return sx < sy ? sx : sy; }
};

// The parts of the window, in the design's coordinates.
enum class WindowPart { Scoreboard, Chart, Lists, Log, Status, Cover, Count };

// Each part's frame at the design size, in design pixels: the design's
// layout draws the frames here, and the widescreen one maps each part from
// its frame into its share of the window.
inline constexpr QRect kDesignFrames[static_cast<int>(WindowPart::Count)] = {
    {8, 8, 1009, 137},     // the scoreboard, twelve columns
    {8, 152, 793, 153},    // the yield chart
    {8, 312, 793, 393},    // the category lists
    {808, 152, 209, 553},  // the event log
    {8, 712, 1009, 49},    // the status bar
    {8, 152, 793, 553},    // the phase cover, over the chart and the lists
};

constexpr QRect DesignFrame(WindowPart part) {
    return kDesignFrames[static_cast<int>(part)];
}

// Whether a client of `client` takes the widescreen layout: a shape clearly
// wider than the design's `design` client.
bool IsWide(const QSize& client, const QSize& design);

struct WideLayout {
    PartMap parts[static_cast<int>(WindowPart::Count)];
    // No text is smaller than this: 2 % of the window's height.
    int textFloor = 1;
    // The event log's text.
    int logPixels = 1;
    // The largest list text that still looks like a list.
    int listCeiling = 1;

    const PartMap& operator[](WindowPart part) const { return parts[static_cast<int>(part)]; }
};

// The widescreen scoreboard's thirteen columns: its frame and rows are one
// column wider in design pixels than the design's twelve.
inline constexpr int kWideScoreboardExtra = 84;

// A part's frame in the widescreen layout before it is mapped: the
// scoreboard's a column wider, every other one as at the design size.
constexpr QRect WideFrame(WindowPart part) {
    return part == WindowPart::Scoreboard
               ? DesignFrame(part).adjusted(0, 0, kWideScoreboardExtra, 0)
               : DesignFrame(part);
}

WideLayout LayOutWide(const QSize& client);

// The list text, in pixels, that fits `lines` lines of the widest line
// `widestAt100` pixels wide at a 100-pixel font into a list of `list`: as
// large as fits, never above the ceiling nor below the floor.
int FitListPixels(const QSize& list, int lines, double widestAt100, const WideLayout& layout);

}  // namespace zuzhra
