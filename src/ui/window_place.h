#pragma once

// Where the program's windows stand on the screens, and the frame the window
// manager puts around them, which it tells only a while after a show.

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

class QScreen;
class QWidget;

namespace zuzhra {

// The outer rectangle a window of `outer` (with `frame` around its client)
// gets on a screen whose free area is `available`: the same when it fits;
// otherwise the client shrunk uniformly until the window fits, and the window
// moved the least that puts all of it on the screen.
QRect FitToScreen(const QRect& outer, const QMargins& frame, const QRect& available);

// The window system's word on the frame. QWidget::frameGeometry() can keep
// the frame of a style that a border toggle has already replaced.
QMargins FrameOf(const QWidget& window);
QRect OuterOf(const QWidget& window);

// The screen a window at `outer` is fitted to: the one under its centre, else
// the nearest one, so that a window left on a screen that has since gone
// comes back on the one beside it.
QScreen* ScreenFor(const QRect& outer);

// A window manager tells the frame of a new window when it has put one
// around it, with no event to the window when its place stays the same; so
// after a show a window looks for it until it is told: a look every 20 ms,
// for three seconds at the most. `look` is told whether it is the last one
// and answers whether the watch is done.
class FrameWatch {
  public:
    explicit FrameWatch(std::function<bool(bool lastLook)> look);
    void Start();
    void Stop();

  private:
    std::function<bool(bool)> look_;
    QTimer timer_;
    QElapsedTimer clock_;
};

// The players' window's place and border: the fit of its first show to the
// frame it gets, the border toggled by the players' double-click, the place
// kept between runs, and the hold against a window manager that puts a
// window made anew elsewhere.
class WindowPlacement {
  public:
    enum class Border { Sizeable, None, Single };

    // `designOuter` is where the window stands at creation; `designFrameTold`
    // hears the frame of its first show (which decides its design client),
    // `relayout` is called whenever the fit has moved or resized the window.
    WindowPlacement(QWidget& window, const QRect& designOuter,
                    std::function<void(const QMargins&)> designFrameTold,
                    std::function<void()> relayout);

    // From the window's own events, after QWidget's handling of them.
    void Shown();
    void Moved();
    void Hidden();

    // The players' double-click: none becomes single, anything else none.
    void ToggleBorder();

    // Where the window stands, kept between runs: its outer rectangle (frame
    // included) and its border, as one line of ASCII, "left top width height
    // border" with the border "sizeable", "none" or "single". Until it is
    // shown, the place SetPlace gave it, or empty.
    QString Place() const;
    // Before the window is shown: it opens there instead of at its design
    // place (still shrunk to fit the screen it lands on). Anything that does
    // not read as a place is ignored.
    void SetPlace(const QString& place);

  private:
    void FitFrame(bool lastLook = false);
    bool LookForFrame(bool lastLook);
    void WatchForFrame();
    void HoldPlace(const QRect& outer);
    QMargins& FrameFor(Border style);
    QRect CurrentOuter() const;

    QWidget& window_;
    std::function<void(const QMargins&)> designFrameTold_;
    std::function<void()> relayout_;
    Border border_ = Border::Sizeable;
    // The outer rectangle the window should have once the window system has
    // told the size of its frame; empty when there is nothing left to fit.
    QRect pendingOuter_;
    // Whether that fit also decides the design client size (only the first,
    // with the frame of creation).
    bool fitSetsDesign_ = true;
    // The outer size of the first show: the design's, or the one of the last run.
    QSize openingSize_;
    bool everShown_ = false;
    QString givenPlace_;  // by SetPlace, until the first show
    // Where the window stood when it was last hidden.
    QRect hiddenOuter_;
    // The frame the window system last put around each border style.
    QMargins styleFrames_[3];
    // Where a new window is kept for a few looks after it was placed.
    QRect heldOuter_;
    QElapsedTimer heldClock_;
    FrameWatch frameWatch_;
};

}  // namespace zuzhra
