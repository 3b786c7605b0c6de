#pragma once

// What the room is told over the board: a notice at a period's end or the
// hack, flashing for a few seconds; the game master's message until he hides
// it; or the whole window dark but for the countdown. The scoreboard and the
// status line stay in sight under a notice or a message.

#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace zuzhra {

class RoomOverlay : public QWidget {
  public:
    static constexpr int kNoticeMs = 6000;
    static constexpr int kFlashMs = 500;

    explicit RoomOverlay(QWidget& board);

    // The parts of the board, in its coordinates: where a notice or message
    // stands (over the lists, the chart and the log), and the status line,
    // which darkening leaves lit.
    void Fit(const QRect& lists, const QRect& status);
    void SetMessage(const QString& text);  // empty: none
    void ShowNotice(const QString& text);  // empty: the notice is over
    void SetBlank(bool blank);

    QString Message() const { return message_; }
    QString Notice() const { return notice_; }
    bool Blank() const { return blank_; }
    // The largest pixel size at which `text` fits `area` (wrapped when
    // `wrap`), for the tests that read it from the screen.
    static int FittingPixels(const QString& text, const QRect& area, bool wrap);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Update();

    QRect lists_;
    QRect status_;
    QString message_;
    QString notice_;
    bool blank_ = false;
    bool flash_ = false;
    QTimer noticeEnd_;
    QTimer flashTimer_;
};

}  // namespace zuzhra
