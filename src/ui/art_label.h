#pragma once

// A one-line caption with a drop shadow and an outline, painted on a
// transparent ground so that whatever lies beneath shows through.

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QWidget>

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

    static constexpr int kShadowLength = 2;
    static QColor ShadowColour() { return QColor(128, 128, 128); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The caption shaped once into glyphs; its six layers are drawn from
    // them. Shaping 71 characters six times a paint was most of its cost.
    void Shape();

    QString caption_;
    QList<QGlyphRun> glyphs_;
    qreal ascent_ = 0;
    bool shaped_ = false;
    QColor fontColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    double scale_ = 1.0;
};

}  // namespace zuzhra
