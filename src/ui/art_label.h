#pragma once

// A one-line caption with a drop shadow and an outline, painted on a
// transparent ground so that whatever lies beneath shows through.

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

class QPainter;
class QRawFont;

namespace zuzhra {

class TArtLabel : public QWidget {
  public:
    explicit TArtLabel(QWidget* parent = nullptr);

    // Repaints only when the text differs from what is shown.
    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    void SetFontColour(const QColor& colour);
    void SetOutlineColour(const QColor& colour);
    QColor FontColour() const { return fontColour_; }
    QColor OutlineColour() const { return outlineColour_; }

    // The caption is laid out at the widget's font in design pixels and drawn
    // through a painter scaled by this factor, so a scaled window keeps the
    // text on the same columns as its scaled surroundings.
    void SetScale(double scale);
    double Scale() const { return scale_; }

    static constexpr int kShadowLength = 2;
    static QColor ShadowColour() { return QColor(128, 128, 128); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The caption shaped once into glyphs; its six layers are drawn from
    // them. Shaping 71 characters six times a paint was most of its cost.
    void Shape();
    // Where the glyphs' baseline starts, in design pixels.
    QPointF Origin() const;
    void DrawLayers(QPainter& painter) const;
    // Above the glyph cache's size the raster engine fills every glyph's
    // outline at every draw, six times over: a projector's new amounts of
    // money cost a fifth of a second. There a glyph's shadow, outline (its
    // four shifts are of one colour, so blended once as they blend four
    // times) and face are drawn once into pictures of their own, at its place
    // within a device pixel to a quarter, and copied layer by layer; false
    // where that does not apply.
    bool DrawSprites(QPainter& painter) const;
    // Whether the glyphs, at this many device pixels per design pixel, are
    // filled as outlines rather than copied from the glyph cache.
    bool OutlinesFilled(double devicePerDesign) const;

    struct SpriteKey {
        quint32 glyph = 0;
        // Quarters of a device pixel.
        int x = 0;
        int y = 0;
        friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
        friend size_t qHash(const SpriteKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.glyph, key.x, key.y);
        }
    };
    struct Sprite {
        // Shadow, outline, face; none for a glyph without ink.
        std::array<QImage, 3> layers;
        // Its top left corner from the device pixel the glyph's origin is in.
        QPoint corner;
    };
    struct Sprites {
        double perDesign = 0;
        QHash<SpriteKey, Sprite> pictures;
        qsizetype bytes = 0;
    };
    Sprite MakeSprite(const QRawFont& raw, quint32 glyph, QPointF within, double perDesign) const;
    // The pictures of this label's font and colours at this size, shared by
    // every label of that look: the widescreen scoreboard's cells are many
    // labels of three looks. The looks used last are kept, so that a window
    // that goes full screen and back draws none anew.
    Sprites& SpritesFor(double perDesign) const;

    QString caption_;
    QList<QGlyphRun> glyphs_;
    qreal ascent_ = 0;
    bool shaped_ = false;
    // Every glyph from the widget's own font, in one run.
    bool oneFont_ = false;
    QColor fontColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    double scale_ = 1.0;
};

}  // namespace zuzhra
