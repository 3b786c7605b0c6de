#pragma once

// Reading rendered pictures the way a person looks at them: where the ink of
// a text is, how tall it stands, and whether it keeps to its place.

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>

namespace inktest {

// A run of pixel rows (or columns) that hold ink: its first and how many.
struct Run {
    int first = 0;
    int length = 0;
    int last() const { return first + length - 1; }
};

// The runs of rows of `region` that hold a pixel `ink` takes for ink.
template <typename Ink>
std::vector<Run> RowRuns(const QImage& picture, const QRect& region, Ink ink) {
    std::vector<Run> runs;
    const QRect r = region.intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool any = false;
        for (int x = r.left(); x <= r.right() && !any; ++x) any = ink(picture.pixelColor(x, y));
        if (!any) continue;
        if (!runs.empty() && runs.back().last() == y - 1)
            ++runs.back().length;
        else
            runs.push_back({y, 1});
    }
    return runs;
}

// The same for columns.
template <typename Ink>
std::vector<Run> ColumnRuns(const QImage& picture, const QRect& region, Ink ink) {
    return RowRuns(picture.transformed(QTransform(0, 1, 1, 0, 0, 0)),
                   QRect(region.top(), region.left(), region.height(), region.width()), ink);
}

// The rows from the first ink to the last in `region`: a text's height.
template <typename Ink>
int InkHeight(const QImage& picture, const QRect& region, Ink ink) {
    const std::vector<Run> runs = RowRuns(picture, region, ink);
    return runs.empty() ? 0 : runs.back().last() - runs.front().first + 1;
}

// Whether any pixel of `region` is ink.
template <typename Ink>
bool AnyInk(const QImage& picture, const QRect& region, Ink ink) {
    return !RowRuns(picture, region, ink).empty();
}

inline bool Dark(const QColor& c) {
    return qGray(c.rgb()) < 128;
}

// Half covered at least by a text whose colour has a channel at nought (the
// category colours, black): how tall a text stands is measured at this.
inline bool HalfInk(const QColor& c) {
    return std::min({c.red(), c.green(), c.blue()}) < 128;
}

// Not the white ground, nor the light grey of a stripe: any ink at all.
inline bool NotGround(const QColor& c) {
    return std::min({c.red(), c.green(), c.blue()}) < 200;
}

// Close to `colour` in every channel: the face of an outlined text, not its
// outline's blend at the edges.
inline auto Near(const QColor& colour, int tolerance = 40) {
    return [colour, tolerance](const QColor& c) {
        return std::abs(c.red() - colour.red()) <= tolerance &&
               std::abs(c.green() - colour.green()) <= tolerance &&
               std::abs(c.blue() - colour.blue()) <= tolerance;
    };
}

}  // namespace inktest
