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
// panel at `panel`: a window left full screen on a screen apart from the
// panel's goes back to it, and one left windowed on such a screen (`left`:
// the place is one a run or the players left, not the design's) stays there;
// otherwise, where a screen apart from the panel's exists, full screen on the
// largest of them (`toProjector` asks for this whatever was left); on the
// panel's screen alone it never opens over the panel: where it stood if that
// is clear of the panel, else in the largest free part beside the panel if a
// readable window fits there (a client of two thirds of the design's, or as
// large as it was), else where it stood, behind the panel. The panel's screen
// is the smallest of those that hold most of the panel, and a screen apart
// from it shares none of its pixels: a monitor over the whole desktop is no
// projector.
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

// The screens a person sees, from those `listed` now and those seen before
// (`before`): a listed screen that holds two or more of the screens seen
// before, as the whole desktop a display server can list when a projector
// goes, stands for them (each cut to it), not for one screen over them.
std::vector<ScreenArea> SeenScreens(const std::vector<ScreenArea>& listed,
                                    const std::vector<ScreenArea>& before);

// The border a window stands with: the window system's sizeable one, none,
// or a single one of a fixed size.
enum class Border { Sizeable, None, Single };

// Where a window stood, kept between runs as one line of ASCII: its outer
// rectangle (frame included) and its border, "left top width height border"
// with the border "sizeable", "none" or "single". Full screen, the line goes
// on with "full" and the screen's left, top, width and height; the rectangle
// before it is then where the window goes back to when it leaves full screen.
struct WindowPlace {
    QRect outer;
    Border border = Border::Sizeable;
    std::optional<QRect> fullOn;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};
QString PlaceText(const WindowPlace& place);
// Nothing for a line that is not a place a window can stand in.
std::optional<WindowPlace> ReadPlace(const QString& text);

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

// The place of an ordinary window of the sizeable border (the game master's
// overview), kept between runs as a place line. Put at a place before its
// first show, the window stands there with its frame guessed, and once the
// window system has told the frame after the show, exactly.
class PlaceKeeper : public QObject {
  public:
    explicit PlaceKeeper(QWidget& window);
    // Where the window stands, or where it stood when it was closed.
    QString Place() const;
    // Puts the window there, moved and shrunk onto the screen under it;
    // `frameGuess` stands in for its frame until the window system tells it.
    // False when the text is no place line.
    bool SetPlace(const QString& place, const QMargins& frameGuess);
    // Puts the window with its frame at `outer`, the same way.
    void PutAt(const QRect& outer, const QMargins& frameGuess);
    // Its place is fitted to the frame the window system told.
    bool Fitted() const { return fitTo_.isNull(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Fit(bool lastLook);

    QWidget& window_;
    // Where it is put, until the fit to the frame told; then empty.
    QRect fitTo_;
    QSize putSize_;  // the client's size as put, before the frame was told
    // The window system forgets a closed window's frame.
    QRect closedOuter_;
    FrameWatch frameWatch_;
};

// The players' window's place and border: the fit of its first show to the
// frame it gets, the border toggled by the players' double-click, the place
// kept between runs, and the hold against a window manager that puts a
// window made anew elsewhere.
class WindowPlacement {
  public:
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

    // Where the window stands, kept between runs as a place line (PlaceText).
    // Until it is shown, the place SetPlace gave it, or empty.
    QString Place() const;
    // Before the window is shown: it opens there instead of at its design
    // place (still shrunk to fit the screen it lands on). Anything that does
    // not read as a place is ignored.
    void SetPlace(const QString& place);

  private:
    // What the window is going through. Only Go changes it, as Next says.
    enum class Situation {
        // Not shown yet in this run: it opens windowed where it stands, at
        // openingSize_ (the design's, or the one a run left)...
        Unshown,
        // ...or full screen on fullOn_.
        UnshownFullScreen,
        // Shown the first time, windowed: the fit to target_, which decides
        // the design's client, waits for the window manager's frame. Closed
        // before it is told, the fit waits for the next show.
        FirstFit,
        // Given a border: the fit to target_ waits for the new frame.
        Refit,
        // Windowed, and put back at target_ if the window manager places it
        // elsewhere, for a while after it is on screen there.
        Held,
        // Windowed where it stands, or, closed, at closedOuter_.
        Windowed,
        // Full screen on fullOn_, going back to windowedOuter_ when it leaves.
        FullScreen,
    };
    enum class Event {
        Shown,
        Hidden,
        FrameTold,    // the fit that waited for the frame is done
        WatchOver,    // the watch's last look, or the hold's while is over
        Placed,       // put windowed by the program while on screen
        BorderGiven,  // the single border, whose frame is told later
        BorderTaken,  // no border: no frame to wait for
        EnteredFullScreen,
        LeftFullScreen,
    };
    static Situation Next(Situation now, Event event);
    void Go(Event event);
    bool Unshown() const;
    // A fit or a hold under way, which the frame watch looks after.
    bool Watched() const;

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
    void ScreensChanging();
    void ScreensChanged();
    // Back to the projector it was displaced from, if one is there.
    bool TakeBack();
    void FitFrame(bool lastLook = false);
    bool LookForFrame(bool lastLook);
    void WatchForFrame();
    void HoldPlace(const QRect& outer);
    void PutBack();
    // The panel put back in front of a window opened behind it.
    void RaisePanel();
    // The window under the program's other windows, the panel in front.
    void PutBehind();
    // So now, and once more when the window manager has had its say.
    void KeepBehind();
    QMargins& FrameFor(Border style);
    QRect CurrentOuter() const;

    QWidget& window_;
    std::function<void(const QMargins&)> designFrameTold_;
    std::function<void()> relayout_;
    Situation situation_ = Situation::Unshown;
    Border border_ = Border::Sizeable;
    // Unshown: the outer size of the first show, the design's or the one of
    // the last run; and the place the last run left, by SetPlace.
    QSize openingSize_;
    std::optional<WindowPlace> given_;
    // FirstFit, Refit, Held: where the window is going, or is kept.
    QRect target_;
    // Held: since the window was on screen there, or last put back.
    QElapsedTimer heldClock_;
    // Windowed or FirstFit, closed: where the window stood when it was closed.
    QRect closedOuter_;
    // UnshownFullScreen, FullScreen: the screen it fills, and where it goes
    // back to.
    std::optional<QRect> fullOn_;
    QRect windowedOuter_;
    // The frame the window system last put around each border style.
    QMargins styleFrames_[3];
    FrameWatch frameWatch_;
    QPointer<QWidget> panel_;
    // Opened behind the panel while closed: the panel goes in front at the show.
    bool raisePanelAtShow_ = false;
    // Put elsewhere when the screen it was on went away, whatever it has gone
    // through since: where it stood then, to go back to when a screen comes.
    std::optional<LeftPlace> displacedFrom_;
    // The screens as last seen (SeenScreens), and a change of them being
    // told: the screen the window was on, gone, and where it stood on it.
    std::vector<ScreenArea> screens_;
    bool changeTold_ = false;
    struct Unplugged {
        QRect screen;
        QRect windowed;
        // It stood where an earlier screen that went had put it.
        bool again = false;
    };
    std::optional<Unplugged> unplugged_;
};

}  // namespace zuzhra
