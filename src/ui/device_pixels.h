#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zuzhra {

// Lines a whole number of device pixels wide on whole device pixels, so
// that at a display scale of 125 % or 150 % none falls between two pixels
// and vanishes, or covers two and doubles. The painter is set to paint in
// the device's pixels, counted from the window's corner.
class DevicePixels {
  public:
    // The painter's own word on where the widget's pixels fall: a widget's
    // place on the device need not be a whole number of device pixels.
    explicit DevicePixels(QPainter& painter)
        : painter_(painter),
          toDevice_(painter.deviceTransform()),
          ratio_(painter.device()->devicePixelRatioF()) {
        painter_.setWorldTransform(toDevice_.inverted());
    }
    // The device pixels wholly inside the widget's logical rectangle `r`.
    QRect Inside(const QRect& r) const {
        const QRectF d = toDevice_.mapRect(QRectF(r));
        const int left = int(std::ceil(d.left() - 1e-6));
        const int top = int(std::ceil(d.top() - 1e-6));
        const int right = int(std::floor(d.right() + 1e-6));
        const int bottom = int(std::floor(d.bottom() + 1e-6));
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    // Where the widget's logical rectangle `r` falls on the device.
    QRectF OnDevice(const QRect& r) const { return toDevice_.mapRect(QRectF(r)); }
    // Black over exactly the device pixels of `r`: its edges drawn a little
    // inside, so that a painter that rounds them and one that fills the
    // pixels whose centres they hold fill the same pixels.
    void Fill(const QRect& r) const {
        constexpr double kInset = 0.05;
        painter_.fillRect(QRectF(r).adjusted(kInset, kInset, -kInset, -kInset), Qt::black);
    }
    // A line `scale` logical pixels wide, at least one device pixel.
    int Width(double scale) const { return std::max(1, qRound(scale * ratio_)); }

  private:
    QPainter& painter_;
    QTransform toDevice_;
    double ratio_;
};

}  // namespace zuzhra
