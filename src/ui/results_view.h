#pragma once

// The results screen of the players' window: the final ranking of the ranked
// players with their money, and a chart of their money over the ended
// periods, each line ending in its player's letter.

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <vector>

#include "board/results.h"

namespace zuzhra {

// A place's colour, the same in the ranking and the chart: the colours of
// Okabe and Ito, which projectors and colour-blind eyes tell apart, for
// every place of a small game and the first five of a larger one; grey for
// the rest.
struct PlaceLook {
    QColor colour;
    bool highlighted = false;
};
std::vector<PlaceLook> PlaceLooks(const Results& results);  // one per place, in its order

// Positions as near `wanted` (ascending) as they can be, in their order, at
// least `gap` apart and inside [top, bottom]: the least total of squared
// moves. Where the span cannot hold them, they stand `gap` apart from `top`.
std::vector<double> SpreadApart(const std::vector<double>& wanted, double gap, double top,
                                double bottom);

// Where everything of the results screen stands in `area`.
struct ResultsLayout {
    QRectF title;
    QRectF ranking;  // every line of the ranking inside
    int rankingPixels = 1;
    int rankingColumns = 1;
    int rankingRows = 1;
    QRectF chart;  // the chart's amounts, plot, periods and letters inside
    QRectF plot;
    int chartPixels = 1;
    // Each ranked player's letter: where his line ends, and the letter's box.
    struct Letter {
        int player = 0;
        QPointF lineEnd;
        QRectF box;
        PlaceLook look;
    };
    std::vector<Letter> letters;
};
ResultsLayout LayOutResults(const QRect& area, const Results& results);

// The whole results screen into `area`, sized by the area's height so that
// the smallest text is readable from the back of the room.
void PaintResults(QPainter& painter, const QRect& area, const Results& results);

// The results screen as a 1920 x 1080 PNG picture and as a printable A4 page
// (landscape) of a PDF document.
QByteArray ResultsPng(const Results& results);
QByteArray ResultsPdf(const Results& results);

class ResultsView : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsView(QWidget* parent = nullptr);
    // Repainted only when the figures changed.
    void SetResults(const Results& results);
    const Results& Shown() const { return results_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Results results_;
};

}  // namespace zuzhra
