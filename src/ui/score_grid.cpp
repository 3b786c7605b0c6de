#include "ui/score_grid.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/art_label.h"
#include "ui/device_pixels.h"
#include "ui/fonts.h"
#include "ui/qt_platform.h"

namespace zuzhra {

namespace {

// A board's widescreen row gives each player six characters: his letter
// and his spare trees in five, or his money in five, then a blank.
constexpr int kFieldPitch = 6;
constexpr int kFieldWidth = 5;
constexpr int kSpareChars = 3;
// An art label draws its text this far in from its left edge, in its
// unscaled pixels, and reaches this far beyond its last character.
constexpr int kLabelIndent = 2;
constexpr int kLabelReach = 4;

QString Field(const std::string& row, int player) {
    const size_t at = static_cast<size_t>((player - 1) % kPlayersByLetterRow) * kFieldPitch;
    if (at >= row.size()) return {};
    return FromCp1250(row.substr(at, kFieldWidth));
}

}  // namespace

std::vector<ScoreCell> ScoreCells(const Board& board) {
    std::vector<ScoreCell> cells;
    cells.reserve(kPlayers);
    for (int p = 1; p <= kPlayers; ++p) {
        // The room sees the players who play, in their letters' order.
        if (!board.inGame[p]) continue;
        const bool second = p > kPlayersByLetterRow;
        const QString letters = Field(board.scoreboardByLetter[second ? 3 : 2], p);
        const QString money = Field(board.scoreboardByLetter[second ? 4 : 1], p);
        ScoreCell& cell = cells.emplace_back();
        if (letters.trimmed().isEmpty()) continue;
        cell.letter = letters.left(1);
        cell.spare = letters.mid(1).trimmed();
        cell.money = money.trimmed();
    }
    return cells;
}

int MoneyChars(const std::vector<ScoreCell>& cells) {
    qsizetype widest = 1;
    for (const ScoreCell& cell : cells) widest = std::max(widest, cell.money.size());
    return static_cast<int>(widest);
}

ScoreGrid::ScoreGrid(QWidget* parent) : QWidget(parent) {}

TArtLabel* ScoreGrid::MakeLabel(const RowLook& look) {
    auto* label = new TArtLabel(this);
    label->setFont(WideScoreboardFont());
    label->SetFontColour(look.face);
    label->SetOutlineColour(look.outline);
    label->show();
    return label;
}

void ScoreGrid::SetCells(const std::vector<ScoreCell>& cells) {
    const bool grown = cells.size() != cells_.size();
    cells_ = cells;
    while (labels_.size() > cells_.size()) {
        const CellLabels gone = labels_.back();
        labels_.pop_back();
        delete gone.letter;
        delete gone.spare;
        delete gone.money;
    }
    while (labels_.size() < cells_.size())
        labels_.push_back(
            {MakeLabel(kLettersLook), MakeLabel(kLettersLook), MakeLabel(kMoneyLook)});
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        if (grown) PlaceCell(i);
        ShowCell(i);
    }
}

void ScoreGrid::ShowCell(int index) {
    const ScoreCell& cell = cells_[static_cast<size_t>(index)];
    const CellLabels& labels = labels_[static_cast<size_t>(index)];
    // Right-aligned in their characters, as the labels draw from the left.
    labels.letter->SetCaption(cell.letter);
    labels.spare->SetCaption(cell.spare.rightJustified(kSpareChars));
    labels.money->SetCaption(cell.money.rightJustified(layout_.moneyChars));
}

void ScoreGrid::SetLayout(const ScoreboardLayout& layout, double lineScale) {
    layout_ = layout;
    lineScale_ = lineScale;
    setGeometry(layout.frame);
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        PlaceCell(i);
        ShowCell(i);
    }
    update();
}

// Each label stands so that its text's baseline falls on the cell's line.
void ScoreGrid::PlaceCell(int index) {
    const CellLabels& labels = labels_[static_cast<size_t>(index)];
    const QFontMetrics metrics(WideScoreboardFont());
    const double origin = kLabelIndent + metrics.ascent();
    const double height = metrics.height() + 2 * kLabelIndent;
    const QPointF corner = layout_.Cell(index) - QPointF(pos());
    const auto place = [&](TArtLabel* label, double left, double baseline, double scale,
                           int chars) {
        const int x = static_cast<int>(std::floor(left - kLabelIndent * scale));
        const int y = static_cast<int>(std::floor(baseline - origin * scale));
        label->SetScale(scale);
        label->setGeometry(x, y,
                           static_cast<int>(std::ceil(
                               (kLabelIndent + kLabelReach + chars * kScoreboardAdvance) * scale)),
                           static_cast<int>(std::ceil(height * scale)));
    };
    const double s = layout_.scale;
    const double small = layout_.smallScale;
    const double end = corner.x() + layout_.figuresEnd;
    // The letter may be twice a figure's width (a W): two cells of room.
    place(labels.letter, corner.x(), corner.y(), s, 2);
    place(labels.spare, end - kSpareChars * kScoreboardAdvance * small, corner.y(), small,
          kSpareChars);
    place(labels.money, end - layout_.moneyChars * kScoreboardAdvance * s,
          corner.y() + layout_.moneyDrop, s, layout_.moneyChars);
}

void ScoreGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DevicePixels device(painter);
    const int width = device.Width(lineScale_);
    const int inset = qRound(layout_.padY);
    const QRectF inner = device.OnDevice(rect().adjusted(0, inset, 0, -inset));
    for (int c = 0; c + 1 < layout_.columns; ++c) {
        const int x = qRound(layout_.SeparatorX(c)) - pos().x();
        const double middle = device.OnDevice(QRect(x, 0, 1, 1)).center().x();
        device.Fill(QRect(qRound(middle - width / 2.0), qRound(inner.top()), width,
                          qRound(inner.bottom()) - qRound(inner.top())));
    }
}

}  // namespace zuzhra
