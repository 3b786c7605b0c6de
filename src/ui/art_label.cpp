#include "ui/art_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "ui/fonts.h"

namespace zuzhra {

TArtLabel::TArtLabel(QWidget* parent) : QWidget(parent) {
    // No background of its own: the frame beneath is the label's ground.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TArtLabel::SetCaption(const QString& caption) {
    // The pass sets every row once a second; an unchanged row must not
    // flicker or cost a repaint.
    if (caption == caption_) return;
    caption_ = caption;
    shaped_ = false;
    update();
}

void TArtLabel::SetFontColour(const QColor& colour) {
    if (colour == fontColour_) return;
    fontColour_ = colour;
    update();
}

void TArtLabel::SetOutlineColour(const QColor& colour) {
    if (colour == outlineColour_) return;
    outlineColour_ = colour;
    update();
}

void TArtLabel::SetScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void TArtLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) shaped_ = false;
}

void TArtLabel::Shape() {
    // Each character in its own cell of the scoreboard's advance. Shaped as
    // one string, Windows under display scaling (125 %, 150 %) measures a
    // blank narrower than a digit, and a row of letters, blanks and counts
    // drifts off the separators.
    glyphs_.clear();
    shaped_ = true;
    const QRawFont raw = QRawFont::fromFont(font());
    const QList<quint32> indexes = raw.glyphIndexesForString(caption_);
    const bool allInTheFont = indexes.size() == caption_.size() &&
                              std::find(indexes.begin(), indexes.end(), 0u) == indexes.end();
    if (allInTheFont) {
        // The usual row: every glyph from the one font, one run for all of
        // them, standing on the baseline at their cells.
        QList<QPointF> cells;
        cells.reserve(indexes.size());
        for (qsizetype i = 0; i < indexes.size(); ++i)
            cells.append(QPointF(static_cast<double>(i * kScoreboardAdvance), 0));
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(cells);
        glyphs_.append(run);
        ascent_ = 0;
        return;
    }
    // A character the font lacks takes its glyph from a fallback font, which
    // only the text layout finds.
    ascent_ = 0;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        QTextLayout layout(QString(caption_[i]), font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) continue;
        line.setPosition(QPointF(static_cast<double>(i * kScoreboardAdvance), 0));
        ascent_ = line.ascent();
        glyphs_ += layout.glyphRuns();
    }
}

void TArtLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    if (!shaped_) Shape();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    painter.setFont(font());

    const QFontMetrics metrics(font());
    const double designHeight = height() / scale_;
    const int top = std::max(2, static_cast<int>((designHeight - metrics.height()) / 2));
    // The glyphs stand on their baseline at the layout's ascent.
    const QPointF origin(2, top + metrics.ascent() - ascent_);

    struct Layer {
        QPointF shift;
        QColor colour;
    };
    const double s = kShadowLength;
    const Layer layers[] = {
        {{s, s}, ShadowColour()},  {{-1, -1}, outlineColour_}, {{1, -1}, outlineColour_},
        {{-1, 1}, outlineColour_}, {{1, 1}, outlineColour_},   {{0, 0}, fontColour_},
    };
    for (const Layer& layer : layers) {
        painter.setPen(layer.colour);
        for (const QGlyphRun& run : glyphs_) painter.drawGlyphRun(origin + layer.shift, run);
    }
}

}  // namespace zuzhra
