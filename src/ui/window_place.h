#pragma once

// Where the program's windows stand on the screens, and the frame the window
// manager puts around them, which it tells only a while after a show.

#include <QElapsedTimer>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QScreen;
class QWidget;

namespace zuzhra {

// The outer rectangle a window of `outer` (with `frame` around its client)
// gets on a screen whose free area is `available`: the same when it fits;
// otherwise the client shrunk uniformly until the window fits, and the window
// moved the least that puts all of it on the screen.
QRect FitToScreen(const QRect& outer, const QMargins& frame, const QRect& available);

// The window system's word on the frame. QWidget::frameGeometry() can keep
// the frame of a style that a border toggle has already replaced. Null while
// none is told, or the one told cannot hold the window yet.
QMargins FrameOf(const QWidget& window);
QRect OuterOf(const QWidget& window);

// The screen a window at `outer` is fitted to: the one under its centre, else
// the nearest one, so that a window left on a screen that has since gone
// comes back on the one beside it.
QScreen* ScreenFor(const QRect& outer);

// A screen as the players' window's placement sees it.
struct ScreenArea {
    QRect geometry;
    QRect available;  // without the desktop's panels
};

// Where the players' window opens: windowed at `outer` (frame included), or
// full screen on the screen whose geometry is `outer`.
struct OpeningPlace {
    QRect outer;
    bool fullScreen = false;
    // One screen with no room beside the panel: the window opens where it
    // stood, behind the panel, which is raised over it.
    bool panelInFront = false;
    friend bool operator==(const OpeningPlace&, const OpeningPlace&) = default;
};

// Where the players' window goes when it is opened on `screens` with the
// panel at `panel`: a window left full screen on a screen the panel is not
// on goes back to it, and one left windowed on such a screen (`left`: the
// place is one a run or the players left, not the design's) stays there;
// otherwise, where a screen other than the panel's exists, full screen on the
// largest of them (`toProjector` asks for this whatever was left); on the
// panel's screen alone it never opens over the panel: where it stood if that
// is clear of the panel, else in the largest free part beside the panel if a
// readable window fits there, else where it stood, behind the panel.
// `place.windowed` is where it stood windowed (frame `frame` included),
// `place.fullOn` the geometry of the screen it filled, if it did.
struct LeftPlace {
    QRect windowed;
    std::optional<QRect> fullOn;
    bool left = false;
};
OpeningPlace ChooseOpeningPlace(const std::vector<ScreenArea>& screens, const QRect& panel,
                                const LeftPlace& place, const QMargins& frame,
                                bool toProjector = false);

// The screens as they are now.
std::vector<ScreenArea> CurrentScreens();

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

    // The control panel, which the window is never opened over.
    void SetPanel(QWidget* panel);
    // Before a show: where the window opens, by ChooseOpeningPlace. The
    // first show of a run opens it so; `toProjector` opens it full screen
    // on the largest screen the panel is not on, visible or not.
    void Open(bool toProjector = false);
    // Full screen on the screen the window is on, or back to its windowed place.
    void ToggleFullScreen();
    bool FullScreen() const;

    // Where the window stands, kept between runs: its outer rectangle (frame
    // included) and its border, as one line of ASCII, "left top width height
    // border" with the border "sizeable", "none" or "single". Until it is
    // shown, the place SetPlace gave it, or empty.
    // Full screen, the line goes on with "full" and the screen's left, top,
    // width and height; the rectangle before it is then where the window
    // goes back to when it leaves full screen.
    QString Place() const;
    // Before the window is shown: it opens there instead of at its design
    // place (still shrunk to fit the screen it lands on). Anything that does
    // not read as a place is ignored.
    void SetPlace(const QString& place);

  private:
    void Apply(const OpeningPlace& place);
    void EnterFullScreen(const QRect& screen);
    void LeaveFullScreen(const QRect& outer);
    // The windowed outer rectangle.
    QRect WindowedOuter() const;
    QMargins FrameGuess() const;
    // The frame of the sizeable border, which decides the design's client:
    // as last told, else the panel's, else `otherwise`.
    QMargins SizeableFrameGuess(const QMargins& otherwise) const;
    void ScreenGone(QScreen* screen);
    void ScreenCame();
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
    QPointer<QWidget> panel_;
    // The screen the last run left the window full screen on, by SetPlace.
    std::optional<QRect> keptFullOn_;
    // Full screen: the screen it fills, and where it goes back to.
    std::optional<QRect> fullOn_;
    QRect windowedOuter_;
    // Put back on the panel's screen when the screen it was on went away:
    // where it stood then, to go back to when a screen comes back.
    bool displaced_ = false;
    // The panel put back in front of a window opened behind it.
    void RaisePanel();
    bool raisePanel_ = false;
    QRect lostWindowed_;
    std::optional<QRect> lostFullOn_;
};

}  // namespace zuzhra
