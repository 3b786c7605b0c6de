#pragma once

// What the room is told over the board: a notice at a period's end or the
// hack, flashing for a few seconds; the game master's message until he hides
// it; the board's web address with its QR code, on a white card at the right
// end of the middle, until he hides it; or the whole window dark but for the
// countdown. The scoreboard and the status line stay in sight under a
// notice, a message or the address.

#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "board/qr_code.h"

class QPainter;

namespace zuzhra {

class RoomOverlay : public QWidget {
  public:
    static constexpr int kNoticeMs = 6000;
    static constexpr int kFlashMs = 500;

    explicit RoomOverlay(QWidget& board);

    // The parts of the board, in its coordinates: where a notice or message
    // stands (over the lists, the chart and the log), the status line, which
    // darkening leaves lit, and the frames of the middle, at whose right end
    // the address's card stands.
    void Fit(const QRect& lists, const QRect& status, const QRect& frames);
    void SetMessage(const QString& text);  // empty: none
    void ShowNotice(const QString& text);  // empty: the notice is over
    void SetBlank(bool blank);
    // The board's address and its code; empty: none. A notice hides the
    // card while it flashes, darkening while it lasts; a message takes the
    // middle beside it.
    void SetAddress(const QString& url);

    QString Message() const { return message_; }
    QString Notice() const { return notice_; }
    bool Blank() const { return blank_; }
    QString Address() const { return address_; }
    // In the overlay's coordinates, at a display scale of 100 %: the white
    // card, and on it the code with its quiet zone of four modules; empty
    // when nothing of the address is shown.
    QRect AddressCard() const;
    QRect AddressCode() const;
    // The largest pixel size at which `text` fits `area` (wrapped when
    // `wrap`), for the tests that read it from the screen.
    static int FittingPixels(const QString& text, const QRect& area, bool wrap);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Update();
    bool AddressShown() const;
    // Where the card and its parts stand; the code's modules are laid out
    // on the device's pixels when painted.
    struct CardLook {
        QRect card;
        QRect codeRoom;  // none for an address too long for a code
        QRect text;
        int textPixels = 0;
    };
    CardLook LayOutCard() const;
    void PaintCard(QPainter& painter) const;

    QRect lists_;
    QRect status_;
    QRect frames_;
    QString message_;
    QString notice_;
    QString address_;
    std::optional<QrCode> code_;  // none for an address too long for a code
    bool blank_ = false;
    bool flash_ = false;
    QTimer noticeEnd_;
    QTimer flashTimer_;
};

}  // namespace zuzhra
