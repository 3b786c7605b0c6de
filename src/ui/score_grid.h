#pragma once

// The widescreen scoreboard: a cell for each player shown, his letter with
// his spare trees after it over his money, in the art look of the design's
// rows, with a line between every two columns. As many cells as it is
// given, so that the players shown are whoever the board names.

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "board/evaluate.h"
#include "ui/wide_layout.h"

namespace zuzhra {

class TArtLabel;

// The colours of the design's rows: the letters' and the money's.
struct RowLook {
    QColor face;
    QColor outline;
};
inline const RowLook kLettersLook{QColor(0, 128, 0), QColor(0, 255, 0)};
inline const RowLook kMoneyLook{QColor(0, 0, 255), QColor(0, 255, 255)};

struct ScoreCell {
    QString letter;  // none: a column left blank
    QString spare;
    QString money;

    bool operator==(const ScoreCell&) const = default;
};

// The cells of a board's widescreen rows: the players in the game in their
// letters' order, one without money a blank cell.
std::vector<ScoreCell> ScoreCells(const Board& board);
// The widest amount of the cells, in characters.
int MoneyChars(const std::vector<ScoreCell>& cells);

class ScoreGrid : public QWidget {
  public:
    explicit ScoreGrid(QWidget* parent = nullptr);

    // Only the labels whose text changed repaint.
    void SetCells(const std::vector<ScoreCell>& cells);
    const std::vector<ScoreCell>& Cells() const { return cells_; }
    // Stands over the layout's frame, in the parent's coordinates.
    void SetLayout(const ScoreboardLayout& layout, double lineScale);
    const ScoreboardLayout& Layout() const { return layout_; }

    // A cell's three labels, for tests.
    struct CellLabels {
        TArtLabel* letter;
        TArtLabel* spare;
        TArtLabel* money;
    };
    const CellLabels& Labels(int index) const { return labels_[static_cast<size_t>(index)]; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TArtLabel* MakeLabel(const RowLook& look);
    void PlaceCell(int index);
    void ShowCell(int index);

    std::vector<ScoreCell> cells_;
    std::vector<CellLabels> labels_;
    ScoreboardLayout layout_;
    double lineScale_ = 1;
};

}  // namespace zuzhra
