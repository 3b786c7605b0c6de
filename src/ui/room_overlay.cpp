#include "ui/room_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QTextOption>
#include <algorithm>

#include "ui/device_pixels.h"
#include "ui/fonts.h"
#include "ui/wide_layout.h"

namespace zuzhra {
namespace {

constexpr int kMargin = 24;

QFont OverlayFont(int pixels) {
    return SansFont(pixels, true);
}

int TextFlags(bool wrap) {
    return Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0);
}

// A reader needs four light modules around the code.
constexpr int kQuietModules = 4;

// The address is typed by hand where a phone cannot read the code: the
// monospaced face tells 0 from O and 1 from l.
QFont AddressFont(int pixels) {
    return MonoFont(pixels, true);
}

// The code with its quiet zone, whole modules of whole device pixels, as
// large as `room` holds, centred in it.
QRect CodeSquare(const QRect& room, int modules, int* module) {
    *module = std::max(1, std::min(room.width(), room.height()) / modules);
    const int side = *module * modules;
    return {room.left() + (room.width() - side) / 2, room.top() + (room.height() - side) / 2, side,
            side};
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

void RoomOverlay::Fit(const QRect& lists, const QRect& status, const QRect& frames) {
    lists_ = lists;
    status_ = status;
    frames_ = frames;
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

void RoomOverlay::SetAddress(const QString& url) {
    address_ = url;
    code_.reset();
    if (!url.isEmpty()) {
        const QByteArray bytes = url.toUtf8();
        code_ = MakeQrCode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    Update();
}

void RoomOverlay::Update() {
    const bool showing = blank_ || !notice_.isEmpty() || !message_.isEmpty() || !address_.isEmpty();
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

bool RoomOverlay::AddressShown() const {
    return !address_.isEmpty() && !blank_ && notice_.isEmpty() && !frames_.isEmpty();
}

// A card over the middle's frames at their right end, as tall as they are:
// the code as large as the card holds over the address in a line. The card
// is as wide as it is tall, wider where the address needs it; the address
// is as large as the game's other texts, smaller where it would take more
// than half the middle.
RoomOverlay::CardLook RoomOverlay::LayOutCard() const {
    CardLook look;
    if (!AddressShown()) return look;
    const QRect band = frames_;
    const int margin = std::max(2, band.height() / 40);
    const int room = band.width() / 2 - 4 * margin;
    int pixels = SansPixelsForCaps(FloorsFor(parentWidget()->height()).other, true);
    while (pixels > 1 && QFontMetrics(AddressFont(pixels)).horizontalAdvance(address_) > room)
        --pixels;
    const QFontMetrics metrics(AddressFont(pixels));
    const int textWidth = metrics.horizontalAdvance(address_);
    const int side = std::min(band.height(), band.width());
    const int width = std::min(band.width(), std::max(side, textWidth + 4 * margin));
    look.card = QRect(band.right() + 1 - width, band.top(), width, band.height());
    look.textPixels = pixels;
    look.text = QRect(look.card.left(), look.card.bottom() + 1 - margin - metrics.height(),
                      look.card.width(), metrics.height());
    if (code_)
        look.codeRoom =
            QRect(look.card.left() + margin, look.card.top() + margin,
                  look.card.width() - 2 * margin, look.text.top() - look.card.top() - margin);
    return look;
}

QRect RoomOverlay::AddressCard() const {
    return LayOutCard().card;
}

QRect RoomOverlay::AddressCode() const {
    const QRect room = LayOutCard().codeRoom;
    if (room.isEmpty()) return {};
    int module = 0;
    return CodeSquare(room, code_->size + 2 * kQuietModules, &module);
}

void RoomOverlay::PaintCard(QPainter& painter) const {
    const CardLook look = LayOutCard();
    painter.fillRect(look.card, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(AddressFont(look.textPixels));
    // A painted text is never read as markup.
    painter.drawText(look.text, Qt::AlignCenter | Qt::TextSingleLine, address_);
    painter.save();
    const DevicePixels device(painter);
    // The card's outline, as thick as the board's frames.
    const QRect edge = device.Inside(look.card);
    const int pen = device.Width(std::max(1.0, parentWidget()->height() / 1080.0));
    device.Fill({edge.left(), edge.top(), edge.width(), pen});
    device.Fill({edge.left(), edge.bottom() + 1 - pen, edge.width(), pen});
    device.Fill({edge.left(), edge.top(), pen, edge.height()});
    device.Fill({edge.right() + 1 - pen, edge.top(), pen, edge.height()});
    if (code_ && !look.codeRoom.isEmpty()) {
        // The modules on whole device pixels, whatever the display's scale.
        int module = 0;
        const QRect square =
            CodeSquare(device.Inside(look.codeRoom), code_->size + 2 * kQuietModules, &module);
        const QPoint origin = square.topLeft() + QPoint(kQuietModules, kQuietModules) * module;
        for (int y = 0; y < code_->size; ++y)
            for (int x = 0; x < code_->size; ++x)
                if (code_->Dark(x, y))
                    device.Fill(QRect(origin + QPoint(x, y) * module, QSize(module, module)));
    }
    painter.restore();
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
    // The message keeps to the middle left of the address's card.
    const QRect card = AddressCard();
    QRect area = lists_;
    if (!card.isEmpty()) area.setRight(card.left() - 1);
    if (!text.isEmpty()) {
        // A notice flashes between two strong colourings, readable in
        // either; a message stands calm, light on dark.
        const QColor ground =
            notice ? (flash_ ? QColor(255, 140, 0) : QColor(150, 0, 0)) : QColor(0, 40, 90);
        const QColor ink = notice && flash_ ? Qt::black : Qt::white;
        painter.fillRect(area, ground);
        painter.setPen(ink);
        const int pixels = FittingPixels(text, area, !notice);
        painter.setFont(OverlayFont(pixels));
        painter.drawText(area.adjusted(kMargin, kMargin, -kMargin, -kMargin), TextFlags(!notice),
                         text);
    }
    if (!card.isEmpty()) PaintCard(painter);
}

}  // namespace zuzhra
