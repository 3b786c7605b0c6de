#pragma once

// A one-line caption with a drop shadow and an outline, painted on a
// transparent ground so that whatever lies beneath shows through.

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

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

    // The plain colour the label stands on wherever no earlier label lies
    // beneath it. Known, the caption is put together from pictures of its
    // cells, each drawn once on that colour, and copied at a paint; the six
    // layers of 71 glyphs were most of what a new board cost, and above
    // twice the design size, where the glyphs are filled as outlines, nearly
    // all of a tick's time.
    void SetGround(const QColor& colour);

    // The part of the label, in its parent's coordinates, that its caption
    // may colour: a later label over it leaves those pixels to be blended.
    QRect InkRect();

    static constexpr int kShadowLength = 2;
    static QColor ShadowColour() { return QColor(128, 128, 128); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The caption shaped once into glyphs; its six layers are drawn from
    // them. Shaping 71 characters six times a paint was most of its cost.
    void Shape();
    // Where the glyphs' baseline starts, in design pixels.
    QPointF Origin() const;
    void DrawLayers(QPainter& painter, const QList<QGlyphRun>& glyphs) const;
    // Above the glyph cache's size the raster engine fills every glyph's
    // outline at every draw, six times over: a projector's new amounts of
    // money cost a fifth of a second. There a glyph's shadow, outline (its
    // four shifts are of one colour, so blended once as they blend four
    // times) and face are drawn once into pictures of their own, at its place
    // within a device pixel to a quarter, and copied layer by layer; false
    // where that does not apply.
    bool DrawSprites(QPainter& painter, const QList<QGlyphRun>& glyphs) const;
    // How the label's pixels fall on the device a paint goes to: the cell
    // pictures are drawn for one such fall and copied only onto the same.
    struct Fall {
        QImage::Format format = QImage::Format_Invalid;
        // Device pixels per logical pixel, and where the label's corner lies
        // within its first device pixel.
        double ratio = 1;
        double fractionX = 0;
        double fractionY = 0;
        // The label's own scale and height, which place the glyphs too.
        double scale = 1;
        int height = 0;
        // The earlier label beneath, whose caption the picture stands on
        // where the two rows overlap, and how many device rows its top lies
        // below this one's; or none, and the layers are blended there.
        const TArtLabel* under = nullptr;
        int underRows = 0;
        friend bool operator==(const Fall&, const Fall&) = default;
    };
    // Where the cell pictures show exactly what drawing the layers onto the
    // ground shows on `painter`'s device, how the label falls on it; else
    // nothing, and the layers are drawn.
    std::optional<Fall> CellsFit(QPainter& painter) const;
    // Device columns, from the picture's left edge, where cell `index`
    // begins, and its glyph's origin's distance from there.
    double CellOrigin(qsizetype index) const;
    // Whether the glyphs, at this many device pixels per design pixel, are
    // filled as outlines rather than copied from the glyph cache.
    bool OutlinesFilled(double devicePerDesign) const;
    // Whether they are drawn from their own pictures at that size: then each
    // pixel shows only the glyphs that reach it, whatever else the run holds.
    bool GlyphPictures(double devicePerDesign) const;
    // The label beneath whose picture this one may stand on, if it stands
    // in the same columns on whole device pixels; `fall` is this one's.
    const TArtLabel* UnderFor(const Fall& fall) const;
    struct CellKey {
        quint64 chars = 0;
        quint64 under = 0;
        quint64 within = 0;
        friend bool operator==(const CellKey&, const CellKey&) = default;
        friend size_t qHash(const CellKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.chars, key.under, key.within);
        }
    };
    CellKey KeyOf(qsizetype index) const;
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
    void BuildPicture();
    // Where the glyphs are drawn from their pictures: the picture kept and
    // only the cells whose neighbourhood changed drawn again, each run of
    // them with its own and its neighbours' glyphs; the cells' left edges,
    // the picture's size and the rows the label beneath shows in given.
    void DrawNewCells(const std::vector<int>& lefts, const QSize& size, const QRect& band);
    void ForgetPictures();

    QString caption_;
    QList<QGlyphRun> glyphs_;
    qreal ascent_ = 0;
    bool shaped_ = false;
    // The glyphs' extent around their cell's origin on the baseline, in
    // design pixels; known only for a caption of one font's glyphs.
    bool oneFont_ = false;
    QRectF glyphInk_;

    QColor ground_;
    // A cell's picture depends on its character, its two neighbours, whose
    // layers reach into it, and the fraction of a device pixel its glyph
    // stands at; keyed by the four. The pictures of the last two falls are
    // kept, so that a window that goes full screen and back draws nothing
    // anew.
    struct Cells {
        Fall fall;
        QHash<CellKey, QImage> pictures;
        qsizetype bytes = 0;
    };
    std::array<Cells, 2> looks_;
    // The glyphs' pictures of the last two sizes, for the same reason.
    mutable std::array<Sprites, 2> sprites_;
    Fall fall_;
    QImage picture_;
    // The caption or the one beneath has changed since the picture was put
    // together.
    bool stale_ = false;
    // What each cell of the picture was drawn for, where the glyphs are
    // drawn from their pictures (a new fall drops the picture).
    std::vector<CellKey> drawnKeys_;
    // The caption of the label beneath when the picture was put together.
    QString underCaption_;
    // The last picture put together, with its caption and fall: when only
    // the caption beneath has changed since, only its rows are drawn again.
    QImage lastPicture_;
    QString lastCaption_;
    Fall lastFall_;
    QColor fontColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    double scale_ = 1.0;
};

}  // namespace zuzhra
