#pragma once

// The players' window's layout for a window clearly wider than the design's
// shape (a 16:9 or 16:10 projector), made to be read across a hall: the
// scoreboard across the top as the main part, the status line with the
// countdown across the bottom, both always in sight, and between them the
// category lists, which take turns with the yield chart and the event log.

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "game/game_state.h"

class QFontMetricsF;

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
};

// The parts of the window, in the design's coordinates.
enum class WindowPart { Scoreboard, Chart, Lists, Log, Status, Cover, Count };

// Each part's frame at the design size, in design pixels.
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

// The least height of capitals, in pixels, at a window `height` pixels high.
// A text reads from 200 times its height away; on a 3 m screen 1.69 m high
// 48 px of 1080 are 75 mm, read from 15 m, and 32 px 50 mm, from 10 m.
struct TextFloors {
    int main = 1;   // the scoreboard's letters and money, the countdown
    int other = 1;  // every other text of the game
};
TextFloors FloorsFor(int height);

// What the widescreen layout makes room for, besides the window's size.
struct WideContent {
    int cells = kPlayers;  // players on the scoreboard
    int moneyChars = 5;    // the widest amount there, in characters
    int statusLines = 1;   // lines the status text takes at its size

    bool operator==(const WideContent&) const = default;
};

// The scoreboard: each player's cell holds his letter with his spare trees
// after it, over his money, the cells in `columns` columns and `rows` rows.
// Lengths in window pixels.
struct ScoreboardLayout {
    QRect frame;
    int columns = 1;
    int rows = 1;
    int moneyChars = 5;
    // The art labels' scales over WideScoreboardFont(): letters and money,
    // and the spare trees.
    double scale = 1;
    double smallScale = 1;
    // The first cell's left edge and its letter's baseline.
    QPointF first;
    double cellWidth = 0;
    // From a cell's left edge to where its money's figures and its spare
    // trees end, both right-aligned.
    double figuresEnd = 0;
    double columnPitch = 0;
    double rowPitch = 0;
    // From a letter's baseline to the baseline of the money under it.
    double moneyDrop = 0;
    // The frame's margin above the first row and below the last.
    double padY = 0;

    // Where cell `index` (from 0, row by row) begins: its left edge and its
    // letter's baseline.
    QPointF Cell(int index) const;
    // The middle of the gap after column `column` (from 0).
    double SeparatorX(int column) const;
};

struct WideLayout {
    TextFloors floors;
    ScoreboardLayout scoreboard;
    QRect status;
    QRect statusText;      // inside the bar, its room at the ends kept
    int statusPixels = 1;  // the status line's bold sans-serif
    int statusPitch = 1;   // between its lines, when it takes two
    // Between the scoreboard and the status bar: the category lists, or the
    // chart beside the log, or the phase cover over all of it.
    QRect middle;
    QRect chart;
    QRect log;
    int textPixels = 1;   // the lists', the log's and the banner's sans-serif
    int coverPixels = 1;  // "FÁZE I"
};

WideLayout LayOutWide(const QSize& client, const WideContent& content);

// One line of text broken into lines that fit `width` pixels of `metrics`:
// at blanks where it can, inside a word too long for a line where it must,
// never cut. Its leading blanks indent all of it; the lines after the first
// stand `continuation` further in.
struct WrappedLine {
    QString text;
    double indent = 0;
};
std::vector<WrappedLine> WrapLine(const QString& line, const QFontMetricsF& metrics, double width,
                                  double continuation);

// Lines of the sans-serif at `pixels`, regular or bold, this far apart
// never touch: the ink of any character a game's text holds, and some air.
int LinePitch(int pixels);

// The lines `status` takes in the status bar of a widescreen `client`.
int WideStatusLines(const QSize& client, const QString& status);

}  // namespace zuzhra
