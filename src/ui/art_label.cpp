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
#include <vector>

#include "ui/fonts.h"

namespace zuzhra {

namespace {

// A pixel's worth of room around a glyph's measured box, for the edge that
// antialiasing softens.
constexpr int kInkMargin = 2;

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
    const QString old = caption_;
    if (!shaped_) Shape();
    const bool wasOneFont = oneFont_ && !old.isEmpty();
    caption_ = caption;
    shaped_ = false;
    stale_ = true;
    Shape();
    if (!wasOneFont || !oneFont_ || caption_.isEmpty()) {
        update();
        return;
    }
    // Only the columns whose characters changed, with two cells either side
    // for the outline and shadow that reach into their neighbours: a new
    // amount of money repaints its own column, not the whole row.
    const qsizetype longer = std::max(old.size(), caption_.size());
    const auto at = [](const QString& text, qsizetype i) {
        return i < text.size() ? text[i] : QChar();
    };
    qsizetype first = 0;
    while (first < longer && at(old, first) == at(caption_, first)) ++first;
    qsizetype last = longer - 1;
    while (last > first && at(old, last) == at(caption_, last)) --last;
    const auto edge = [this](qsizetype cell) {
        return scale_ * (Origin().x() + static_cast<double>(cell * kScoreboardAdvance));
    };
    const int left = static_cast<int>(std::floor(edge(first - 2))) - kInkMargin;
    const int right = static_cast<int>(std::ceil(edge(last + 3))) + kInkMargin;
    update(QRect(left, 0, right - left, height()).intersected(rect()));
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
    // The cells of the old scale are kept with their fall, for the way back.
    picture_ = QImage();
    update();
}

void TArtLabel::SetGround(const QColor& colour) {
    if (colour == ground_) return;
    ground_ = colour;
    ForgetPictures();
    update();
}

void TArtLabel::ForgetPictures() {
    for (Cells& look : looks_) look = Cells();
    for (Sprites& sprites : sprites_) sprites = Sprites();
    picture_ = QImage();
    lastPicture_ = QImage();
    drawnKeys_.clear();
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
    // The height moves the baseline of every cell, which the cells' fall
    // tells; the width only the picture's.
    picture_ = QImage();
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
    if (DrawSprites(painter, glyphs)) return;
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

// A glyph's pictures of one size are kept up to this many bytes: the
// characters of a scoreboard at a few places each, at a 4K projector's size.
constexpr qsizetype kMostSpriteBytes = 16 << 20;
constexpr double kSpriteSteps = 4;

}  // namespace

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

bool TArtLabel::DrawSprites(QPainter& painter, const QList<QGlyphRun>& glyphs) const {
    if (!oneFont_ || glyphs.size() != 1) return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
        return false;
    const double perDesign = device.m11() * scale_;
    if (!GlyphPictures(perDesign)) return false;
    if (sprites_[1].perDesign == perDesign) std::swap(sprites_[0], sprites_[1]);
    if (sprites_[0].perDesign != perDesign) {
        sprites_[1] = std::move(sprites_[0]);
        sprites_[0] = Sprites();
        sprites_[0].perDesign = perDesign;
    }
    Sprites& sprites = sprites_[0];
    if (sprites.bytes > kMostSpriteBytes) {
        sprites.pictures.clear();
        sprites.bytes = 0;
    }
    const QGlyphRun& run = glyphs.front();
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QTransform toDevice = QTransform::fromScale(scale_, scale_) * device;
    const QPointF origin = Origin();
    painter.save();
    // Drawn in the device's own pixels, whatever the painter's transform.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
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
    // Layer by layer, as the glyphs are drawn: a glyph's face stays above its
    // neighbour's outline.
    for (size_t layer = 0; layer < 3; ++layer)
        for (const auto& [corner, sprite] : placed) painter.drawImage(corner, sprite.layers[layer]);
    painter.restore();
    return true;
}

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

namespace {

// A cell picture's share of the label's fall: how many device columns the
// picture reaches beyond the label on either side, for the outline left of
// the first character and the shadow right of the last.
int CellMargin(double devicePerDesign) {
    return static_cast<int>(std::ceil(devicePerDesign * kScoreboardAdvance)) + 2;
}

// Cell pictures of one fall are kept up to this many bytes: a few hundred
// threes of characters at a 4K projector's size, and a bound for a label
// that is shown everything.
constexpr qsizetype kMostCellBytes = 8 << 20;

}  // namespace

std::optional<TArtLabel::Fall> TArtLabel::CellsFit(QPainter& painter) const {
    if (!ground_.isValid() || ground_.alpha() != 255 || !oneFont_) return {};
    // The device the pictures are copied to blends as they were drawn: the
    // window's own picture, pixel for pixel, not rotated on the way.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image) return {};
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return {};
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
        return {};
    // A cell's layers may reach no further than into its two neighbours,
    // wherever within a device pixel its glyph begins.
    const double perDesign = device.m11() * scale_;
    const double cell = perDesign * kScoreboardAdvance;
    const double left = perDesign * (glyphInk_.left() - 1) - kInkMargin;
    const double right = perDesign * (glyphInk_.right() + kShadowLength) + kInkMargin;
    if (left < -cell || right > 2 * cell - 1) return {};
    Fall fall;
    fall.format = format;
    fall.ratio = device.m11();
    fall.fractionX = device.dx() - std::floor(device.dx());
    fall.fractionY = device.dy() - std::floor(device.dy());
    fall.scale = scale_;
    fall.height = height();
    return fall;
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

bool TArtLabel::GlyphPictures(double devicePerDesign) const {
    return oneFont_ && OutlinesFilled(devicePerDesign);
}

double TArtLabel::CellOrigin(qsizetype index) const {
    const double perDesign = fall_.ratio * scale_;
    return CellMargin(perDesign) + fall_.fractionX +
           perDesign * (Origin().x() + static_cast<double>(index * kScoreboardAdvance));
}

namespace {

// Three neighbouring characters of `text` around `index`, one number.
quint64 CharactersAround(const QString& text, qsizetype index) {
    const auto code = [&text](qsizetype i) -> quint64 {
        return i >= 0 && i < text.size() ? text[i].unicode() + 1u : 0u;
    };
    return code(index - 1) << 34 | code(index) << 17 | code(index + 1);
}

// `cell` copied into `picture` at `at`, as many columns as both hold, over
// the picture's whole height.
void CopyCell(QImage& picture, const QRect& at, const QImage& cell) {
    const auto pixel = static_cast<size_t>(picture.depth() / 8);
    const int columns = std::min(at.width(), cell.width());
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(picture.scanLine(y) + static_cast<size_t>(at.left()) * pixel,
                    cell.constScanLine(y), static_cast<size_t>(columns) * pixel);
    }
}

// The pixels of `area` in `picture` taken from `from`, whose rows stand
// `rowsDown` lower in the picture.
void CopyArea(QImage& picture, const QImage& from, const QRect& area, int rowsDown) {
    const auto pixel = static_cast<size_t>(picture.depth() / 8);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memcpy(picture.scanLine(y) + static_cast<size_t>(area.left()) * pixel,
                    from.constScanLine(y - rowsDown) + static_cast<size_t>(area.left()) * pixel,
                    static_cast<size_t>(area.width()) * pixel);
    }
}

}  // namespace

TArtLabel::CellKey TArtLabel::KeyOf(qsizetype index) const {
    CellKey key;
    key.chars = CharactersAround(caption_, index);
    if (fall_.under) key.under = CharactersAround(fall_.under->caption_, index);
    // The glyph's place within its first device pixel, to the last bit:
    // outlines filled a fraction of a pixel apart are not the same pixels.
    const double origin = CellOrigin(index);
    const double within = origin - std::floor(origin);
    static_assert(sizeof key.within == sizeof within);
    std::memcpy(&key.within, &within, sizeof within);
    return key;
}

const TArtLabel* TArtLabel::UnderFor(const Fall& fall) const {
    const QWidget* parent = parentWidget();
    if (!parent || fall.fractionX != 0 || fall.fractionY != 0) return nullptr;
    const TArtLabel* under = nullptr;
    for (const QObject* child : parent->children()) {
        if (child == this) break;
        const auto* label = dynamic_cast<const TArtLabel*>(child);
        if (!label || label->isHidden() || label->caption_.isEmpty() ||
            !label->geometry().intersects(geometry()))
            continue;
        // Two beneath are left to the blending.
        if (under) return nullptr;
        under = label;
    }
    if (!under) return nullptr;
    // Its own picture is what it shows only where nothing lies beneath it.
    for (const QObject* child : parent->children()) {
        if (child == under) break;
        const auto* label = dynamic_cast<const TArtLabel*>(child);
        if (label && !label->isHidden() && label->geometry().intersects(under->geometry()))
            return nullptr;
    }
    // Its cells in the same device columns as this one's, its rows on whole
    // device pixels, and its picture made for the same device.
    const auto whole = [&fall](int logical) {
        const double device = fall.ratio * logical;
        return device == std::floor(device);
    };
    const Fall& theirs = under->fall_;
    if (under->x() != x() || under->scale_ != scale_ || under->picture_.isNull() || under->stale_ ||
        theirs.format != fall.format || theirs.ratio != fall.ratio || theirs.fractionX != 0 ||
        theirs.fractionY != 0 || !whole(under->y() - y()) || !whole(under->width()) ||
        !whole(under->height()))
        return nullptr;
    return under;
}

void TArtLabel::DrawNewCells(const std::vector<int>& lefts, const QSize& size, const QRect& band) {
    const double perDesign = fall_.ratio * scale_;
    const int margin = CellMargin(perDesign);
    const qsizetype count = caption_.size();
    std::vector<CellKey> keys;
    keys.reserve(lefts.size());
    for (qsizetype i = -1; i <= count; ++i) keys.push_back(KeyOf(i));
    const TArtLabel* under = fall_.under;
    // Beyond the last cell the caption beneath is not kept track of.
    const bool inPlace = !picture_.isNull() && picture_.size() == size &&
                         picture_.format() == fall_.format && drawnKeys_.size() == keys.size() &&
                         (!under || under->caption_.size() == count);
    // No other picture shares the pixels: drawing into them copies none.
    lastPicture_ = QImage();
    const auto ground = [&](const QRect& area) {
        QPainter(&picture_).fillRect(area, ground_);
        const QRect from = area.intersected(band);
        if (!from.isEmpty()) CopyArea(picture_, under->picture_, from, fall_.underRows);
    };
    if (!inPlace) {
        picture_ = QImage(size, fall_.format);
        ground(picture_.rect());
    }
    const auto cellAt = [&](qsizetype i) {
        const auto slot = static_cast<size_t>(i + 1);
        return QRect(lefts[slot], 0, lefts[slot + 1] - lefts[slot], size.height());
    };
    // A changed cell seen before is copied, which is quicker than blending
    // its glyphs' pictures (figures a take-back puts back); the others are
    // drawn, and kept.
    Cells& look = looks_[0];
    if (look.bytes > kMostCellBytes) {
        look.pictures.clear();
        look.bytes = 0;
    }
    std::vector<qsizetype> freshCells;
    for (qsizetype i = -1; i <= count; ++i) {
        const auto slot = static_cast<size_t>(i + 1);
        if (inPlace && keys[slot] == drawnKeys_[slot]) continue;
        const QRect at = cellAt(i);
        const auto found = look.pictures.constFind(keys[slot]);
        if (found != look.pictures.constEnd()) {
            CopyCell(picture_, at, *found);
            continue;
        }
        if (inPlace) ground(at);
        freshCells.push_back(i);
    }
    // Each pixel shows only the glyphs that reach it: a run of new cells
    // needs only its own and its two neighbours' glyphs, drawn clipped to it
    // (a clip of one rectangle keeps the raster engine's quick blending).
    const QGlyphRun& all = glyphs_.front();
    QPainter painter(&picture_);
    const QTransform layers(fall_.ratio, 0, 0, fall_.ratio, margin + fall_.fractionX,
                            fall_.fractionY);
    for (size_t r = 0; r < freshCells.size();) {
        size_t end = r + 1;
        while (end < freshCells.size() && freshCells[end] == freshCells[end - 1] + 1) ++end;
        const qsizetype first = freshCells[r];
        const qsizetype last = freshCells[end - 1];
        r = end;
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (qsizetype g = std::max<qsizetype>(0, first - 1); g <= std::min(count - 1, last + 1);
             ++g) {
            indexes.append(all.glyphIndexes()[g]);
            positions.append(all.positions()[g]);
        }
        if (indexes.isEmpty()) continue;
        QGlyphRun run = all;
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.save();
        // The clip in the picture's own pixels.
        painter.setClipRect(cellAt(first).united(cellAt(last)));
        painter.setTransform(layers);
        DrawLayers(painter, {run});
        painter.restore();
    }
    painter.end();
    for (const qsizetype i : freshCells) {
        const QImage cell = picture_.copy(cellAt(i));
        look.bytes += cell.sizeInBytes();
        look.pictures.insert(keys[static_cast<size_t>(i + 1)], cell);
    }
    drawnKeys_ = std::move(keys);
}

void TArtLabel::BuildPicture() {
    const double perDesign = fall_.ratio * scale_;
    const int margin = CellMargin(perDesign);
    const qsizetype count = caption_.size();
    // One cell before the caption for the outline reaching left of its
    // first character, one after for the shadow of its last.
    std::vector<int> lefts;
    lefts.reserve(static_cast<size_t>(count + 3));
    for (qsizetype i = -1; i <= count + 1; ++i)
        lefts.push_back(static_cast<int>(std::floor(CellOrigin(i))));
    const int deviceWidth = static_cast<int>(std::ceil(fall_.fractionX + fall_.ratio * width()));
    const int deviceHeight = static_cast<int>(std::ceil(fall_.fractionY + fall_.ratio * height()));
    const QSize size(std::max(deviceWidth + 2 * margin, lefts.back() + 1), deviceHeight);
    // The rows where the label beneath stands, which show its caption
    // under this one's layers.
    const TArtLabel* under = fall_.under;
    QRect band;
    if (under) {
        const int top = std::max(0, fall_.underRows);
        const int bottom =
            std::min(size.height(), fall_.underRows + qRound(fall_.ratio * under->height()));
        band = QRect(margin, top,
                     std::min(qRound(fall_.ratio * under->width()), size.width() - margin),
                     bottom - top);
    }
    stale_ = false;
    if (GlyphPictures(perDesign)) {
        DrawNewCells(lefts, size, band);
        return;
    }
    drawnKeys_.clear();
    picture_ = QImage(size, fall_.format);
    picture_.fill(ground_);

    Cells& look = looks_[0];
    std::vector<CellKey> keys;
    keys.reserve(lefts.size());
    qsizetype missing = 0;
    for (qsizetype i = -1; i <= count; ++i) {
        keys.push_back(KeyOf(i));
        missing += !look.pictures.contains(keys.back());
    }
    if (look.bytes > kMostCellBytes) {
        look.pictures.clear();
        look.bytes = 0;
        missing = count + 2;
    }
    const auto keep = [&look](const CellKey& key, const QImage& cell) {
        look.bytes += cell.sizeInBytes();
        look.pictures.insert(key, cell);
    };
    const auto cellAt = [&](qsizetype i) {
        const auto slot = static_cast<size_t>(i + 1);
        return QRect(lefts[slot], 0, lefts[slot + 1] - lefts[slot], picture_.height());
    };
    const auto standOnUnder = [&] {
        if (!band.isEmpty()) CopyArea(picture_, under->picture_, band, fall_.underRows);
    };
    const auto drawLayers = [&](const QRect& clip) {
        QPainter painter(&picture_);
        if (!clip.isNull()) painter.setClipRect(clip);
        painter.setTransform(
            QTransform(fall_.ratio, 0, 0, fall_.ratio, margin + fall_.fractionX, fall_.fractionY));
        DrawLayers(painter, glyphs_);
    };
    const auto remember = [&] {
        lastPicture_ = picture_;
        lastCaption_ = caption_;
        lastFall_ = fall_;
    };
    if (missing > 0) {
        if (under && caption_ == lastCaption_ && fall_ == lastFall_ &&
            lastPicture_.size() == picture_.size()) {
            // Only the caption beneath is new: this one's layers drawn again
            // over its rows alone, as a blended paint clipped to them would.
            picture_ = lastPicture_;
            const QRect rows(0, band.top(), picture_.width(), std::max(0, band.height()));
            QPainter(&picture_).fillRect(rows, ground_);
            standOnUnder();
            drawLayers(rows);
        } else {
            // The cells seen before copied, the new ones cut from the whole
            // caption drawn over them: from the glyph cache, a run of some
            // glyphs alone was seen to stand a step off the whole run's
            // places.
            if (under) standOnUnder();
            QRegion fresh;
            for (qsizetype i = -1; i <= count; ++i) {
                const auto found = look.pictures.constFind(keys[static_cast<size_t>(i + 1)]);
                const QRect at = cellAt(i);
                if (found == look.pictures.constEnd()) {
                    fresh += at;
                    continue;
                }
                CopyCell(picture_, at, *found);
            }
            QPainter painter(&picture_);
            painter.setClipRegion(fresh);
            painter.setTransform(QTransform(fall_.ratio, 0, 0, fall_.ratio,
                                            margin + fall_.fractionX, fall_.fractionY));
            DrawLayers(painter, glyphs_);
        }
        for (qsizetype i = -1; i <= count; ++i) {
            const CellKey& key = keys[static_cast<size_t>(i + 1)];
            if (!look.pictures.contains(key)) keep(key, picture_.copy(cellAt(i)));
        }
        remember();
        return;
    }
    // Every cell seen before, in this place within a device pixel: copied,
    // onto the rows of the caption beneath as a new cell is, for beyond the
    // last cell that caption is not part of any cell's key.
    if (under) standOnUnder();
    for (qsizetype i = -1; i <= count; ++i)
        CopyCell(picture_, cellAt(i), *look.pictures.constFind(keys[static_cast<size_t>(i + 1)]));
    remember();
}

void TArtLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    if (!shaped_) Shape();
    QPainter painter(this);
    std::optional<Fall> fall = CellsFit(painter);
    if (!fall) {
        DrawLayers(painter, glyphs_);
        return;
    }
    if ((fall->under = UnderFor(*fall)))
        fall->underRows = qRound(fall->ratio * (fall->under->y() - y()));
    if (!(*fall == fall_)) {
        fall_ = *fall;
        picture_ = QImage();
        if (looks_[1].fall == fall_) {
            std::swap(looks_[0], looks_[1]);
        } else if (!(looks_[0].fall == fall_)) {
            looks_[1] = std::move(looks_[0]);
            looks_[0] = Cells();
            looks_[0].fall = fall_;
        }
    }
    if (fall_.under && fall_.under->caption_ != underCaption_) stale_ = true;
    if (picture_.isNull() || stale_) {
        underCaption_ = fall_.under ? fall_.under->caption_ : QString();
        BuildPicture();
    }

    // The picture in the device's own pixels, at the whole pixel the
    // label's corner lies in, less its margin.
    const QTransform toDevice = painter.deviceTransform();
    const QPoint corner(
        static_cast<int>(std::floor(toDevice.dx())) - CellMargin(fall_.ratio * scale_),
        static_cast<int>(std::floor(toDevice.dy())));
    const auto copy = [&] {
        painter.save();
        painter.setWorldTransform(toDevice.inverted());
        painter.drawImage(corner, picture_);
        painter.restore();
    };

    // Standing on the picture of the label beneath, the picture is whole.
    if (fall_.under) {
        copy();
        return;
    }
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
        copy();
        return;
    }
    painter.save();
    painter.setClipRegion(QRegion(rect()) - beneath, Qt::IntersectClip);
    copy();
    painter.restore();
    const QRegion blended = beneath.intersected(InkRect().translated(-pos()));
    if (blended.isEmpty()) return;
    painter.setClipRegion(blended, Qt::IntersectClip);
    DrawLayers(painter, glyphs_);
}

}  // namespace zuzhra
