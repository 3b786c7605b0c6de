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
    // layers of 71 glyphs were most of what a new board cost.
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
    // Whether the cell pictures show exactly what drawing the layers onto
    // the ground shows on `painter`'s device; else the layers are drawn.
    bool CellsFit(QPainter& painter) const;
    const QImage& Cell(qsizetype index);
    void BuildPicture();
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
    QImage::Format pictureFormat_ = QImage::Format_Invalid;
    // A cell's picture depends on its character and its two neighbours,
    // whose layers reach into it; keyed by the three.
    QHash<quint64, QImage> cells_;
    QImage picture_;
    QColor fontColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    double scale_ = 1.0;
};

}  // namespace zuzhra
