#include "ui/art_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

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
    picture_ = QImage();
    update();
}

void TArtLabel::SetFontColour(const QColor& colour) {
    if (colour == fontColour_) return;
    fontColour_ = colour;
    ForgetPictures();
    update();
}

void TArtLabel::SetOutlineColour(const QColor& colour) {
    if (colour == outlineColour_) return;
    outlineColour_ = colour;
    ForgetPictures();
    update();
}

void TArtLabel::SetScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    ForgetPictures();
    update();
}

void TArtLabel::SetGround(const QColor& colour) {
    if (colour == ground_) return;
    ground_ = colour;
    ForgetPictures();
    update();
}

void TArtLabel::ForgetPictures() {
    cells_.clear();
    picture_ = QImage();
}

void TArtLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        shaped_ = false;
        ForgetPictures();
    }
}

void TArtLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height moves the baseline of every cell.
    ForgetPictures();
}

void TArtLabel::Shape() {
    // Each character in its own cell of the scoreboard's advance. Shaped as
    // one string, Windows under display scaling (125 %, 150 %) measures a
    // blank narrower than a digit, and a row of letters, blanks and counts
    // drifts off the separators.
    glyphs_.clear();
    shaped_ = true;
    oneFont_ = false;
    glyphInk_ = QRectF();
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
        oneFont_ = true;
        for (const quint32 index : indexes) glyphInk_ |= raw.boundingRect(index);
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

QPointF TArtLabel::Origin() const {
    const QFontMetrics metrics(font());
    const double designHeight = height() / scale_;
    const int top = std::max(2, static_cast<int>((designHeight - metrics.height()) / 2));
    // The glyphs stand on their baseline at the layout's ascent.
    return QPointF(2, top + metrics.ascent() - ascent_);
}

void TArtLabel::DrawLayers(QPainter& painter, const QList<QGlyphRun>& glyphs) const {
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    painter.setFont(font());
    const QPointF origin = Origin();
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
        for (const QGlyphRun& run : glyphs) painter.drawGlyphRun(origin + layer.shift, run);
    }
}

namespace {

// A pixel's worth of room around a glyph's measured box, for the edge that
// antialiasing softens.
constexpr int kInkMargin = 2;

}  // namespace

QRect TArtLabel::InkRect() {
    if (caption_.isEmpty() || isHidden()) return {};
    if (!shaped_) Shape();
    if (!oneFont_) return geometry();
    const double s = kShadowLength;
    const double baseline = Origin().y();
    const int top = static_cast<int>(std::floor(scale_ * (baseline + glyphInk_.top() - 1)));
    const int bottom = static_cast<int>(std::ceil(scale_ * (baseline + glyphInk_.bottom() + s)));
    const QRect rows(0, top - kInkMargin, width(), bottom - top + 2 * kInkMargin);
    return rows.intersected(rect()).translated(pos());
}

bool TArtLabel::CellsFit(QPainter& painter) const {
    if (!ground_.isValid() || ground_.alpha() != 255 || !oneFont_) return false;
    // Every cell at the same whole-pixel offset from its neighbour and at the
    // same fraction of a pixel within it: a half-pixel scale and no more. Up
    // to twice the design only: above it the layers' rounding was seen to
    // differ from the cells' by a step in one channel.
    const double doubled = 2 * scale_;
    if (doubled < 1 || doubled > 4 || doubled != std::floor(doubled)) return false;
    // The device the pictures are copied to blends as they were drawn: the
    // window's own picture, pixel for pixel, not scaled on the way.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image) return false;
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (target->devicePixelRatioF() != 1.0 || devicePixelRatioF() != 1.0) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()))
        return false;
    // A cell's layers may reach no further than into its two neighbours.
    const double cell = kScoreboardAdvance;
    const double left = scale_ * (glyphInk_.left() - 1) - kInkMargin;
    const double right = scale_ * (glyphInk_.right() + kShadowLength) + kInkMargin;
    return left >= -scale_ * cell && right <= 2 * scale_ * cell;
}

const QImage& TArtLabel::Cell(qsizetype index) {
    const auto code = [this](qsizetype i) -> quint64 {
        return i >= 0 && i < caption_.size() ? caption_[i].unicode() + 1u : 0u;
    };
    const quint64 key = code(index - 1) << 34 | code(index) << 17 | code(index + 1);
    if (const auto found = cells_.constFind(key); found != cells_.constEnd()) return *found;
    // A game shows a few hundred threes of characters; a bound keeps a
    // label that is shown everything from growing without end.
    constexpr qsizetype kMostCells = 4096;
    if (cells_.size() >= kMostCells) cells_.clear();

    const int cellWidth = static_cast<int>(scale_ * kScoreboardAdvance);
    QImage cell(cellWidth, height(), pictureFormat_);
    cell.fill(ground_);
    const QRawFont raw = glyphs_.front().rawFont();
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (int k = 0; k < 3; ++k) {
        const qsizetype i = index - 1 + k;
        if (i < 0 || i >= caption_.size()) continue;
        indexes.append(glyphs_.front().glyphIndexes()[i]);
        positions.append(QPointF(static_cast<double>(k * kScoreboardAdvance), 0));
    }
    if (!indexes.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        QPainter painter(&cell);
        // The middle one of the three at the picture's left edge, where the
        // caption's first cell stands the label's first cell further in.
        painter.translate(-scale_ * (2 + kScoreboardAdvance), 0);
        DrawLayers(painter, {run});
    }
    return *cells_.insert(key, cell);
}

void TArtLabel::BuildPicture() {
    picture_ = QImage(size(), pictureFormat_);
    picture_.fill(ground_);
    const int cellWidth = static_cast<int>(scale_ * kScoreboardAdvance);
    const int first = static_cast<int>(scale_ * 2);
    const auto bytesPerPixel = static_cast<size_t>(picture_.depth() / 8);
    // One cell before the caption for the outline reaching left of its
    // first character, one after for the shadow of its last.
    for (qsizetype i = -1; i <= caption_.size(); ++i) {
        const int x = first + static_cast<int>(i) * cellWidth;
        const int from = std::max(0, x);
        const int to = std::min(width(), x + cellWidth);
        if (from >= to) continue;
        const QImage& cell = Cell(i);
        for (int y = 0; y < height(); ++y) {
            std::memcpy(picture_.scanLine(y) + static_cast<size_t>(from) * bytesPerPixel,
                        cell.constScanLine(y) + static_cast<size_t>(from - x) * bytesPerPixel,
                        static_cast<size_t>(to - from) * bytesPerPixel);
        }
    }
}

void TArtLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    if (!shaped_) Shape();
    QPainter painter(this);
    if (!CellsFit(painter)) {
        DrawLayers(painter, glyphs_);
        return;
    }
    const auto* target = static_cast<const QImage*>(painter.paintEngine()->paintDevice());
    if (target->format() != pictureFormat_) {
        ForgetPictures();
        pictureFormat_ = target->format();
    }
    if (picture_.isNull()) BuildPicture();

    // Where an earlier label's caption lies beneath, the ground is not plain:
    // there the layers are blended onto it as they always were, and only
    // where the caption itself may colour.
    QRegion beneath;
    if (QWidget* parent = parentWidget()) {
        for (QObject* child : parent->children()) {
            if (child == this) break;
            if (auto* label = dynamic_cast<TArtLabel*>(child))
                beneath += label->InkRect().translated(-pos()).intersected(rect());
        }
    }
    if (beneath.isEmpty()) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    painter.save();
    painter.setClipRegion(QRegion(rect()) - beneath, Qt::IntersectClip);
    painter.drawImage(0, 0, picture_);
    painter.restore();
    const QRegion blended = beneath.intersected(InkRect().translated(-pos()));
    if (blended.isEmpty()) return;
    painter.setClipRegion(blended, Qt::IntersectClip);
    DrawLayers(painter, glyphs_);
}

}  // namespace zuzhra
