#include "ui/wide_layout.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/fonts.h"

namespace zuzhra {

namespace {

// 4:3 and 5:4 screens keep the design's layout; 16:10 (1.6) and 16:9 take
// the wide one.
constexpr double kWideAspectFactor = 1.15;

// The height the floors are given for, and their capitals there.
constexpr double kFloorHeight = 1080;
constexpr double kMainCaps = 48;
constexpr double kOtherCaps = 32;
// No scoreboard letter above this, however few the players: the lists
// below keep their room.
constexpr double kMostCaps = 72;
// The scoreboard's most share of the window's height.
constexpr double kScoreboardMost = 0.42;
constexpr double kScoreboardMostAtFloor = 0.56;
// The margin between the parts, at the floors' height.
constexpr double kMargin = 10;
// The chart's share of the middle's width beside the log.
constexpr double kChartShare = 0.56;

// The scoreboard's cell in pixels of WideScoreboardFont(), the art labels'
// unscaled size: the money's figures, the shadow's reach beyond the last,
// the gaps and margins between cells, rows and the frame.
constexpr double kShadowReach = 2;
constexpr double kOutlineReach = 1;
constexpr double kCellGap = 5;
constexpr double kFramePadX = 3;
constexpr double kFramePadY = 3;
constexpr double kLineGap = 2.5;
constexpr double kRowGap = 5;
// The spare trees' figures stand this much smaller than the letter, at
// least as high as every other text.
constexpr double kSpareShare = 0.62;

constexpr int kLeastMoneyChars = 4;
constexpr int kSpareChars = 3;
constexpr int kMostMoneyChars = 5;

// The status line's room above and below its ink, and between its lines, in
// parts of its font's size.
constexpr double kStatusPad = 0.12;
constexpr double kLineAir = 0.06;

// The status bar's room at its ends, in pixels.
int StatusRoom(int pixels) {
    return static_cast<int>(std::ceil(kStatusPad * pixels));
}

double Margin(const QSize& client) {
    return std::max(4.0, std::round(client.height() * kMargin / kFloorHeight));
}

// The scoreboard's metrics at scale 1: its figures' and capitals' height.
struct ArtMetrics {
    double caps = 1;
    double ink = 1;  // the taller of capitals and figures
    double widestLetter = 1;
};

ArtMetrics MeasureArt() {
    const QFontMetricsF metrics(WideScoreboardFont());
    const double figures = -metrics.tightBoundingRect(QStringLiteral("0123456789")).top();
    double widest = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(letter)));
    return {metrics.capHeight(), std::max(metrics.capHeight(), figures), widest};
}

// The scoreboard at scale 1 for `columns` columns and `rows` rows.
struct ArtGrid {
    double cellWidth, lineBox, rowHeight;
    double Width(int columns) const {
        return 2 * kFramePadX + columns * cellWidth + (columns - 1) * kCellGap;
    }
    double Height(int rows) const {
        return 2 * kFramePadY + rows * rowHeight + (rows - 1) * kRowGap;
    }
};

// The scale of the letters and money, and the rows and columns that give
// the largest: as many rows as give the largest letters, the fewer of equal
// ones.
void FitGrid(const QSize& client, const ArtGrid& grid, int cells, double most, double heightShare,
             ScoreboardLayout& board) {
    const double g = Margin(client);
    board.scale = 0;
    for (int rows = 1; rows <= cells; ++rows) {
        const int columns = (cells + rows - 1) / rows;
        const double scale = std::min({(client.width() - 2 * g) / grid.Width(columns),
                                       client.height() * heightShare / grid.Height(rows), most});
        if (scale > board.scale) {
            board.scale = scale;
            board.rows = rows;
            board.columns = columns;
        }
    }
}

ScoreboardLayout LayOutScoreboard(const QSize& client, const WideContent& content,
                                  const TextFloors& floors) {
    const double g = Margin(client);
    const ArtMetrics art = MeasureArt();
    ScoreboardLayout board;
    board.moneyChars = std::clamp(content.moneyChars, kLeastMoneyChars, kMostMoneyChars);
    const double lineBox = kOutlineReach + art.ink + kShadowReach;
    const double money = board.moneyChars * double(kScoreboardAdvance);
    ArtGrid grid{money + kShadowReach, lineBox, 2 * lineBox + kLineGap};
    const int cells = std::max(1, content.cells);
    const double most = kMostCaps * client.height() / kFloorHeight / art.caps;
    // The widest letter and the spare trees after it must fit the cell too:
    // where the spare trees' least size is more of the letter's than its
    // share, the cell widens.
    for (int round = 0; round < 4; ++round) {
        // Where the letters would fall under their floor (a wide face, many
        // players, five-figure money), the scoreboard takes more of the
        // height, as far as the lists can give, for another row.
        for (double share = kScoreboardMost; share <= kScoreboardMostAtFloor + 1e-9;
             share += 0.02) {
            FitGrid(client, grid, cells, most, share, board);
            if (board.scale * art.caps >= floors.main + 1) break;
        }
        board.smallScale = std::max(kSpareShare * board.scale, (floors.other + 1) / art.caps);
        const double letters = art.widestLetter + kShadowReach + kCellGap / 2 +
                               kSpareChars * kScoreboardAdvance * board.smallScale / board.scale;
        if (letters <= grid.cellWidth - kShadowReach + 1e-9) break;
        grid.cellWidth = letters + kShadowReach;
    }
    const double s = board.scale;
    board.frame = QRect(qRound(g), qRound(g), qRound(client.width() - 2 * g),
                        static_cast<int>(std::ceil(grid.Height(board.rows) * s)));
    board.cellWidth = grid.cellWidth * s;
    board.figuresEnd = (grid.cellWidth - kShadowReach) * s;
    board.columnPitch = (grid.cellWidth + kCellGap) * s;
    board.rowPitch = (grid.rowHeight + kRowGap) * s;
    board.moneyDrop = (lineBox + kLineGap) * s;
    board.padY = kFramePadY * s;
    const double used = (grid.Width(board.columns) - 2 * kFramePadX) * s;
    board.first = QPointF(board.frame.left() + (board.frame.width() - used) / 2,
                          board.frame.top() + (kFramePadY + kOutlineReach + art.ink) * s);
    return board;
}

}  // namespace

// Neighbours share a rounded edge: at a scale of 1.5 from origin 0, two 1-pixel cells get edges 0,
// 2 and 3, so widths 2 and 1, where rounding sizes would give 2 and 2 and an overlap. The far edge
// is x + width, since QRect::right() is one less.
QRect PartMap::Map(const QRect& design) const {
    const auto x = [&](double v) { return qRound(to.x() + (v - from.x()) * sx); };
    const auto y = [&](double v) { return qRound(to.y() + (v - from.y()) * sy); };
    const int left = x(design.x());
    const int top = y(design.y());
    return {left, top, x(design.x() + design.width()) - left,
            y(design.y() + design.height()) - top};
}

// Cross-multiplied, so no division by a height. Against a 4:3 design the limit is 1.15 * 4 / 3,
// about 1.53.
bool IsWide(const QSize& client, const QSize& design) {
    if (client.isEmpty() || design.isEmpty()) return false;
    return double(client.width()) * design.height() >
           kWideAspectFactor * double(design.width()) * client.height();
}

TextFloors FloorsFor(int height) {
    return {static_cast<int>(std::ceil(kMainCaps * height / kFloorHeight - 1e-9)),
            static_cast<int>(std::ceil(kOtherCaps * height / kFloorHeight - 1e-9))};
}

QPointF ScoreboardLayout::Cell(int index) const {
    return {first.x() + (index % columns) * columnPitch, first.y() + (index / columns) * rowPitch};
}

double ScoreboardLayout::SeparatorX(int column) const {
    return first.x() + column * columnPitch + cellWidth + (columnPitch - cellWidth) / 2;
}

WideLayout LayOutWide(const QSize& client, const WideContent& content) {
    const int g = static_cast<int>(Margin(client));
    WideLayout layout;
    layout.floors = FloorsFor(client.height());
    layout.scoreboard = LayOutScoreboard(client, content, layout.floors);

    // A pixel over each floor: the edge of a capital that antialiasing
    // softens still counts.
    layout.statusPixels = SansPixelsForCaps(layout.floors.main + 1, true);
    const double statusInk = TextInkReach(SansFont(layout.statusPixels, true)).Span();
    layout.statusPitch = static_cast<int>(std::ceil(statusInk + kLineAir * layout.statusPixels));
    const int lines = std::max(1, content.statusLines);
    const int statusHeight = static_cast<int>(std::ceil(
        2 * kStatusPad * layout.statusPixels + (lines - 1) * layout.statusPitch + statusInk));
    layout.status =
        QRect(g, client.height() - g - statusHeight, client.width() - 2 * g, statusHeight);
    const int room = StatusRoom(layout.statusPixels);
    layout.statusText = layout.status.adjusted(room, room / 2, -room, -room / 2);

    const int top = layout.scoreboard.frame.bottom() + 1 + g;
    layout.middle = QRect(g, top, client.width() - 2 * g, layout.status.top() - g - top);
    const int chartWidth = qRound((layout.middle.width() - g) * kChartShare);
    layout.chart = QRect(layout.middle.left(), top, chartWidth, layout.middle.height());
    layout.log = QRect(layout.chart.right() + 1 + g, top,
                       layout.middle.right() - layout.chart.right() - g, layout.middle.height());

    layout.textPixels = SansPixelsForCaps(layout.floors.other + 1, false);
    layout.coverPixels = SansPixelsForCaps(3 * layout.floors.other, true);
    return layout;
}

namespace {

// How many characters of `word` from `from` on fit `room` pixels; one at
// least, so that a line too narrow for a letter still moves on.
qsizetype FittingPrefix(const QString& word, qsizetype from, const QFontMetricsF& metrics,
                        double room) {
    qsizetype low = 1, high = word.size() - from;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(word.mid(from, mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

}  // namespace

std::vector<WrappedLine> WrapLine(const QString& line, const QFontMetricsF& metrics, double width,
                                  double continuation) {
    qsizetype start = 0;
    while (start < line.size() && line[start] == QLatin1Char(' ')) ++start;
    const double indent = metrics.horizontalAdvance(line.left(start));
    std::vector<WrappedLine> lines(1, WrappedLine{QString(), indent});
    const auto room = [&] { return width - lines.back().indent; };
    const auto next = [&] { lines.push_back({QString(), indent + continuation}); };
    for (const QString& word : line.mid(start).split(QLatin1Char(' '))) {
        QString& current = lines.back().text;
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= room()) {
            current = joined;
            continue;
        }
        if (!current.isEmpty()) next();
        // A word wider than a whole line goes on in pieces.
        for (qsizetype from = 0; from < word.size();) {
            if (!lines.back().text.isEmpty()) next();
            const qsizetype take = FittingPrefix(word, from, metrics, room());
            lines.back().text = word.mid(from, take);
            from += take;
        }
    }
    return lines;
}

int LinePitch(int pixels) {
    const double span = std::max(TextInkReach(SansFont(pixels, false)).Span(),
                                 TextInkReach(SansFont(pixels, true)).Span());
    return static_cast<int>(std::ceil(span + kLineAir * pixels));
}

int WideStatusLines(const QSize& client, const QString& status) {
    const int pixels = SansPixelsForCaps(FloorsFor(client.height()).main + 1, true);
    const double room = client.width() - 2 * Margin(client) - 2 * StatusRoom(pixels);
    const QFontMetricsF metrics(SansFont(pixels, true));
    return std::max(1, static_cast<int>(WrapLine(status, metrics, room, 0).size()));
}

}  // namespace zuzhra
