#include "ui/art_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/fonts.h"

namespace zuzhra {

namespace {

// A pixel's worth of room around a glyph's measured box, for the edge that
// antialiasing softens.
constexpr int kInkMargin = 2;

// A glyph's pictures of one size are kept up to this many bytes: the
// characters of a scoreboard at a few places each, at a 4K projector's size.
constexpr qsizetype kMostSpriteBytes = 16 << 20;
// The widescreen scoreboard's three looks and the design's two rows at two
// sizes each, and room to spare.
constexpr size_t kLooksKept = 12;
constexpr double kSpriteSteps = 4;

}  // namespace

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
    oneFont_ = false;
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

void TArtLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    if (!shaped_) Shape();
    QPainter painter(this);
    DrawLayers(painter);
}

void TArtLabel::DrawLayers(QPainter& painter) const {
    if (DrawSprites(painter)) return;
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
        for (const QGlyphRun& run : glyphs_) painter.drawGlyphRun(origin + layer.shift, run);
    }
}

bool TArtLabel::OutlinesFilled(double devicePerDesign) const {
    // The raster engine takes a glyph from its cache up to 64 device pixels
    // of font size (or what QT_MAX_CACHED_GLYPH_SIZE says), beyond that it
    // fills the glyph's outline; a colour font is always taken from the
    // cache.
    static const int limit = [] {
        const int told = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return told ? told : 64;
    }();
    if (glyphs_.size() != 1) return false;
    const QRawFont raw = glyphs_.front().rawFont();
    // Outlines at all (a bitmap face is always taken from the cache), and
    // no colour glyphs.
    if (!raw.isValid() || (raw.fontTable("glyf").isEmpty() && raw.fontTable("CFF ").isEmpty()) ||
        !raw.fontTable("COLR").isEmpty() || !raw.fontTable("CBDT").isEmpty() ||
        !raw.fontTable("sbix").isEmpty())
        return false;
    const double size = raw.pixelSize() * devicePerDesign;
    // A margin of a pixel on the side of the cache, whose pictures differ.
    return size > limit + 1;
}

TArtLabel::Sprite TArtLabel::MakeSprite(const QRawFont& raw, quint32 glyph, QPointF within,
                                        double perDesign) const {
    const QRectF ink = raw.boundingRect(glyph);
    if (ink.isEmpty()) return {};
    // The shadow's reach below and right, the outline's around.
    const double s = kShadowLength;
    const QRectF reach = ink.adjusted(-1, -1, s, s);
    const int left =
        static_cast<int>(std::floor(within.x() + perDesign * reach.left())) - kInkMargin;
    const int top = static_cast<int>(std::floor(within.y() + perDesign * reach.top())) - kInkMargin;
    const int right =
        static_cast<int>(std::ceil(within.x() + perDesign * reach.right())) + kInkMargin;
    const int bottom =
        static_cast<int>(std::ceil(within.y() + perDesign * reach.bottom())) + kInkMargin;
    Sprite sprite;
    sprite.corner = QPoint(left, top);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    const std::pair<std::vector<QPointF>, QColor> layers[] = {
        {{{s, s}}, ShadowColour()},
        {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, outlineColour_},
        {{{0, 0}}, fontColour_},
    };
    for (size_t i = 0; i < std::size(layers); ++i) {
        QImage& picture = sprite.layers[i];
        picture = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(within.x() - left, within.y() - top);
        painter.scale(perDesign, perDesign);
        painter.setPen(layers[i].second);
        for (const QPointF& shift : layers[i].first) painter.drawGlyphRun(shift, run);
    }
    return sprite;
}

TArtLabel::Sprites& TArtLabel::SpritesFor(double perDesign) const {
    using Look = std::tuple<QString, QRgb, QRgb, double>;
    struct Kept {
        Sprites sprites;
        quint64 used = 0;
    };
    static std::map<Look, Kept> kept;
    static quint64 uses = 0;
    Kept& look = kept[Look(font().key(), fontColour_.rgba(), outlineColour_.rgba(), perDesign)];
    look.used = ++uses;
    look.sprites.perDesign = perDesign;
    if (kept.size() > kLooksKept) {
        auto oldest = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->second.used < oldest->second.used) oldest = it;
        kept.erase(oldest);
    }
    Sprites& sprites = look.sprites;
    // A bound for a label that is shown everything.
    if (sprites.bytes > kMostSpriteBytes) {
        sprites.pictures.clear();
        sprites.bytes = 0;
    }
    return sprites;
}

bool TArtLabel::DrawSprites(QPainter& painter) const {
    if (!oneFont_) return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
        return false;
    const double perDesign = device.m11() * scale_;
    if (!OutlinesFilled(perDesign)) return false;
    Sprites& sprites = SpritesFor(perDesign);
    const QGlyphRun& run = glyphs_.front();
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QTransform toDevice = QTransform::fromScale(scale_, scale_) * device;
    const QPointF origin = Origin();
    // Shared copies: a picture added later may move the kept ones.
    std::vector<std::pair<QPoint, Sprite>> placed;
    placed.reserve(static_cast<size_t>(indexes.size()));
    for (qsizetype g = 0; g < indexes.size(); ++g) {
        const QPointF at = toDevice.map(origin + positions[g]);
        const double x = std::round(at.x() * kSpriteSteps) / kSpriteSteps;
        const double y = std::round(at.y() * kSpriteSteps) / kSpriteSteps;
        const QPointF pixel(std::floor(x), std::floor(y));
        const SpriteKey key{indexes[g], static_cast<int>((x - pixel.x()) * kSpriteSteps),
                            static_cast<int>((y - pixel.y()) * kSpriteSteps)};
        auto found = sprites.pictures.find(key);
        if (found == sprites.pictures.end()) {
            Sprite sprite = MakeSprite(raw, key.glyph, QPointF(x, y) - pixel, perDesign);
            for (const QImage& layer : sprite.layers) sprites.bytes += layer.sizeInBytes();
            found = sprites.pictures.insert(key, std::move(sprite));
        }
        if (!found->layers[0].isNull())
            placed.emplace_back(pixel.toPoint() + found->corner, *found);
    }
    painter.save();
    // Drawn in the device's own pixels, whatever the painter's transform.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    // Layer by layer, as the glyphs are drawn: a glyph's face stays above its
    // neighbour's outline.
    for (size_t layer = 0; layer < 3; ++layer)
        for (const auto& [corner, sprite] : placed) painter.drawImage(corner, sprite.layers[layer]);
    painter.restore();
    return true;
}

}  // namespace zuzhra
