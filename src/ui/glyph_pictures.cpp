#include "ui/glyph_pictures.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace zuzhra {

namespace {

// The raster engine's own limit, and a pixel's margin on the side of its
// cache, whose pictures differ a little from filled outlines.
constexpr double kCachedGlyphSize = 64 + 1;
// A glyph's pictures of every size and colour are kept up to this many
// bytes: the lists, log and status line of a 4K projector and room to spare.
constexpr qsizetype kMostBytes = 48 << 20;
// Lines shaped before: the lists' lines are painted at every page turn.
constexpr qsizetype kMostLines = 4096;
// Room round a glyph's measured box for the edge that antialiasing softens.
constexpr int kInkMargin = 2;

struct Key {
    QString face;  // family, style and size on the device
    quint32 glyph = 0;
    QRgb colour = 0;
    friend bool operator==(const Key&, const Key&) = default;
    friend size_t qHash(const Key& key, size_t seed = 0) {
        return qHashMulti(seed, key.face, key.glyph, key.colour);
    }
};

struct Picture {
    QImage image;   // none for a glyph without ink
    QPoint corner;  // from the pixel of the glyph's origin
};

struct Store {
    QHash<Key, Picture> pictures;
    qsizetype bytes = 0;
    QHash<QString, QList<QGlyphRun>> lines;  // by the font's key and the text
};

Store& Kept() {
    static Store store;
    return store;
}

QList<QGlyphRun> Shaped(const QString& text, const QFont& font) {
    Store& store = Kept();
    const QString key = font.key() + QChar(0) + text;
    auto found = store.lines.constFind(key);
    if (found != store.lines.constEnd()) return *found;
    if (store.lines.size() > kMostLines) store.lines.clear();
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Glyph positions from the baseline's start.
    QList<QGlyphRun> runs = layout.glyphRuns();
    if (line.isValid())
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions) at.ry() -= line.ascent();
            run.setPositions(positions);
        }
    return *store.lines.insert(key, runs);
}

// The glyph at the device's own size, as the painter would shape it there.
Picture Draw(QRawFont raw, quint32 glyph, double scale, const QColor& colour) {
    raw.setPixelSize(raw.pixelSize() * scale);
    const QRectF ink = raw.boundingRect(glyph);
    if (ink.isEmpty()) return {};
    const int left = static_cast<int>(std::floor(ink.left())) - kInkMargin;
    const int top = static_cast<int>(std::floor(ink.top())) - kInkMargin;
    const int right = static_cast<int>(std::ceil(ink.right())) + kInkMargin;
    const int bottom = static_cast<int>(std::ceil(ink.bottom())) + kInkMargin;
    Picture picture{QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied),
                    QPoint(left, top)};
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-left, -top);
    painter.setPen(colour);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(0, 0), run);
    return picture;
}

const Picture& PictureOf(const QRawFont& raw, const QString& face, quint32 glyph, double scale,
                         const QColor& colour) {
    Store& store = Kept();
    const Key key{face, glyph, colour.rgba()};
    auto found = store.pictures.constFind(key);
    if (found != store.pictures.constEnd()) return *found;
    if (store.bytes > kMostBytes) {
        store.pictures.clear();
        store.bytes = 0;
    }
    Picture picture = Draw(raw, glyph, scale, colour);
    store.bytes += picture.image.sizeInBytes();
    return *store.pictures.insert(key, std::move(picture));
}

// Whether the painter fills this font's glyphs as outlines, and so whether
// pictures are worth it; its scale to the device where they are.
bool Filled(const QPainter& painter, const QFont& font, double* scale) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
        return false;
    *scale = device.m11();
    return font.pixelSize() * *scale > kCachedGlyphSize;
}

}  // namespace

void DrawLargeText(QPainter& painter, const QPointF& baseline, const QString& text,
                   const QFont& font, const QColor& colour) {
    double scale = 1;
    if (!Filled(painter, font, &scale)) {
        painter.save();
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
        painter.restore();
        return;
    }
    const QTransform device = painter.deviceTransform();
    painter.save();
    // Copied in the device's own pixels.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    for (const QGlyphRun& run : Shaped(text, font)) {
        const QRawFont raw = run.rawFont();
        const QString face = raw.familyName() + QChar(0) + raw.styleName() + QChar(0) +
                             QString::number(raw.weight()) + QChar(0) +
                             QString::number(raw.pixelSize() * scale);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const Picture& picture = PictureOf(raw, face, glyphs[i], scale, colour);
            if (picture.image.isNull()) continue;
            const QPointF at = device.map(baseline + positions[i]);
            painter.drawImage(QPoint(qRound(at.x()), qRound(at.y())) + picture.corner,
                              picture.image);
        }
    }
    painter.restore();
}

}  // namespace zuzhra
