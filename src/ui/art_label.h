#pragma once

// A one-line caption with a drop shadow and an outline, painted on a
// transparent ground so that whatever lies beneath shows through.

#include <QColor>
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

  private:
    QString caption_;
    QColor fontColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    double scale_ = 1.0;
};

}  // namespace zuzhra
