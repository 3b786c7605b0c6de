#pragma once

// While the players' window fills the projector, the screen must neither
// blank nor go to sleep in the middle of a period, and the mouse pointer
// must not stand over the board.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zuzhra {

// Holds off the screensaver and the display's power saving while kept:
// SetThreadExecutionState on Windows, the freedesktop screensaver's Inhibit
// on Linux (nothing where neither answers). Let go when no longer kept, and
// when it ends with the program.
class ScreenAwake {
  public:
    // What keeps the screen awake while it lives.
    struct Hold {
        virtual ~Hold() = default;
    };
    using Taker = std::function<std::unique_ptr<Hold>()>;
    static Taker SystemTaker();

    explicit ScreenAwake(Taker taker = SystemTaker()) : taker_(std::move(taker)) {}
    void Keep(bool awake);
    bool Kept() const { return hold_ != nullptr; }

  private:
    Taker taker_;
    std::unique_ptr<Hold> hold_;
};

// Hides the mouse pointer over a widget after it has stood still for a
// while, and shows it again at the first movement; only while on.
class PointerHider : public QObject {
  public:
    static constexpr int kStillMs = 2000;
    explicit PointerHider(QWidget& widget, int stillMs = kStillMs);
    void SetOn(bool on);
    bool Hidden() const { return hidden_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show();
    void Hide();

    QPointer<QWidget> widget_;
    QTimer still_;
    bool on_ = false;
    bool hidden_ = false;
};

}  // namespace zuzhra
