#include "ui/room_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QTextOption>
#include <algorithm>

#include "ui/fonts.h"

namespace zuzhra {
namespace {

constexpr int kMargin = 24;

QFont OverlayFont(int pixels) {
    return SansFont(pixels, true);
}

int TextFlags(bool wrap) {
    return Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0);
}

}  // namespace

RoomOverlay::RoomOverlay(QWidget& board) : QWidget(&board) {
    // The players' double-click and the pointer go to the board beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    noticeEnd_.setSingleShot(true);
    noticeEnd_.setInterval(kNoticeMs);
    connect(&noticeEnd_, &QTimer::timeout, this, [this] {
        notice_.clear();
        flashTimer_.stop();
        Update();
    });
    flashTimer_.setInterval(kFlashMs);
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        flash_ = !flash_;
        update(lists_);
    });
    hide();
}

void RoomOverlay::Fit(const QRect& lists, const QRect& status) {
    lists_ = lists;
    status_ = status;
    setGeometry(parentWidget()->rect());
    update();
}

void RoomOverlay::SetMessage(const QString& text) {
    message_ = text;
    Update();
}

void RoomOverlay::ShowNotice(const QString& text) {
    notice_ = text;
    flash_ = false;
    if (notice_.isEmpty()) {
        noticeEnd_.stop();
        flashTimer_.stop();
    } else {
        noticeEnd_.start();
        flashTimer_.start();
    }
    Update();
}

void RoomOverlay::SetBlank(bool blank) {
    blank_ = blank;
    Update();
}

void RoomOverlay::Update() {
    const bool showing = blank_ || !notice_.isEmpty() || !message_.isEmpty();
    if (showing) raise();
    setVisible(showing);
    update();
}

int RoomOverlay::FittingPixels(const QString& text, const QRect& area, bool wrap) {
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (inner.isEmpty() || text.isEmpty()) return 0;
    // The largest size whose text fits, found by halving the range.
    int low = 1, high = std::max(1, inner.height());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QRect needed =
            QFontMetrics(OverlayFont(middle)).boundingRect(inner, TextFlags(wrap), text);
        if (needed.width() <= inner.width() && needed.height() <= inner.height())
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void RoomOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (blank_) {
        // Dark but for the countdown, which the room still needs.
        QRegion dark(rect());
        painter.setClipRegion(dark.subtracted(status_));
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const bool notice = !notice_.isEmpty();
    const QString& text = notice ? notice_ : message_;
    // A notice flashes between two strong colourings, readable in either;
    // a message stands calm, light on dark.
    const QColor ground =
        notice ? (flash_ ? QColor(255, 140, 0) : QColor(150, 0, 0)) : QColor(0, 40, 90);
    const QColor ink = notice && flash_ ? Qt::black : Qt::white;
    painter.fillRect(lists_, ground);
    painter.setPen(ink);
    const int pixels = FittingPixels(text, lists_, !notice);
    painter.setFont(OverlayFont(pixels));
    painter.drawText(lists_.adjusted(kMargin, kMargin, -kMargin, -kMargin), TextFlags(!notice),
                     text);
}

}  // namespace zuzhra
