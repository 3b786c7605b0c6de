#pragma once

// The results screen of the players' window: the final ranking of every
// player with his money, and a chart of every player's money over the ended
// periods, each player in a colour of his own and named by his letter.

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include "board/results.h"

namespace zuzhra {

// A player's colour on the results screen, the same in the ranking and the
// chart; 26 hues far enough apart to tell neighbours in the ranking apart.
QColor PlayerColour(int player);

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
