#include "ui/window_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <limits>

namespace zuzhra {

namespace {

constexpr int kFrameWatchInterval = 20;
constexpr qint64 kFrameWatchMs = 3000;
// How long after the fit a new window is held in its place.
constexpr qint64 kHoldMs = 400;
// When the panel is raised once more over a window opened behind it.
constexpr int kRaiseAgainMs = 200;

// The sizeable border cannot come back once the players' double-click has
// taken it away; these are the two styles they toggle between.
constexpr Qt::WindowFlags kNoBorderFlags = Qt::Window | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags kSingleBorderFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The words of the place line for the three border styles, in the order of
// Border.
constexpr const char* kBorderWords[] = {"sizeable", "none", "single"};

// Coordinates beyond the X11 limit are no place a window stood, and keep the
// arithmetic of a rectangle far from overflowing; a window smaller than the
// minimum is no window the players watched.
constexpr int kMaxCoordinate = 32767;
constexpr int kMinPlaceSide = 64;

// The players' window is drawn for a client of about 1024 x 768. Beside the
// panel it is shrunk no further than two thirds of that: the event log, the
// text the game master reads there, stays at 8 or 9 pixels and the category
// lists at 7, about the least at which their letters still stand apart. The
// 454 pixels beside the panel in the middle of a 1920 x 1080 screen left
// both at 5. Smaller, it stands behind the panel at a size one can read.
constexpr QSize kReadableClient(683, 512);

QString RectText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Four numbers from `words` at `first` on, as a rectangle a window can stand in.
std::optional<QRect> RectFrom(const QStringList& words, int first) {
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = words[first + i].toInt(&ok);
        if (!ok || numbers[i] < -kMaxCoordinate || numbers[i] > kMaxCoordinate) return {};
    }
    const QRect r(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (r.width() < kMinPlaceSide || r.height() < kMinPlaceSide) return {};
    return r;
}

qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The screen that holds most of `r`, or -1 when it is on none. Of screens
// that hold as much, the smallest: a monitor over the whole desktop holds the
// panel as the laptop's own does, and the laptop's is the one it stands on.
int ScreenHolding(const std::vector<ScreenArea>& screens, const QRect& r) {
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        const qint64 area = Area(screens[i].geometry.intersected(r));
        if (area > bestArea || (area > 0 && area == bestArea &&
                                Area(screens[i].geometry) < Area(screens[best].geometry))) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

// A screen besides the panel's shares no pixel with it. A monitor laid over
// the panel's screen, as the whole desktop that a display server can leave
// when a projector goes, is no projector: full screen there lies over the
// panel.
bool Apart(const ScreenArea& screen, const ScreenArea& panelScreen) {
    return !screen.geometry.intersects(panelScreen.geometry);
}

// A window fitted into a part of the screen can be read there: its client
// is no smaller than the readable one, or than the players made it.
bool Readable(const QRect& fitted, const QRect& windowed, const QMargins& frame) {
    const QSize least = kReadableClient.boundedTo(windowed.size().shrunkBy(frame));
    const QSize client = fitted.size().shrunkBy(frame);
    return client.width() >= least.width() && client.height() >= least.height();
}

// On the panel's screen alone: never over the panel.
OpeningPlace BesidePanel(const QRect& available, const QRect& panel, const QRect& windowed,
                         const QMargins& frame) {
    const QRect here = FitToScreen(windowed, frame, available);
    if (!here.intersects(panel)) return {here};
    const QRect free = available.intersected(panel);
    const QRect parts[] = {
        QRect(available.topLeft(), QPoint(free.left() - 1, available.bottom())),
        QRect(QPoint(free.right() + 1, available.top()), available.bottomRight()),
        QRect(available.topLeft(), QPoint(available.right(), free.top() - 1)),
        QRect(QPoint(available.left(), free.bottom() + 1), available.bottomRight()),
    };
    QRect best;
    for (const QRect& part : parts) {
        if (part.width() <= frame.left() + frame.right() ||
            part.height() <= frame.top() + frame.bottom())
            continue;
        const QRect fitted = FitToScreen(windowed, frame, part);
        if (part.contains(fitted) && Area(fitted) > Area(best)) best = fitted;
    }
    if (!best.isEmpty() && Readable(best, windowed, frame)) return {best};
    return {here, false, true};
}

}  // namespace

std::vector<ScreenArea> SeenScreens(const std::vector<ScreenArea>& listed,
                                    const std::vector<ScreenArea>& before) {
    std::vector<ScreenArea> seen;
    const auto add = [&](const ScreenArea& screen) {
        if (std::none_of(seen.begin(), seen.end(),
                         [&](const ScreenArea& s) { return s.geometry == screen.geometry; }))
            seen.push_back(screen);
    };
    for (const ScreenArea& screen : listed) {
        std::vector<ScreenArea> parts;
        for (const ScreenArea& earlier : before)
            if (earlier.geometry != screen.geometry && screen.geometry.contains(earlier.geometry))
                parts.push_back(
                    {earlier.geometry, earlier.available.intersected(screen.available)});
        // One screen inside a bigger one is the same screen grown.
        if (parts.size() < 2) {
            add(screen);
            continue;
        }
        for (const ScreenArea& part : parts) add(part);
    }
    return seen;
}

OpeningPlace ChooseOpeningPlace(const std::vector<ScreenArea>& screens, const QRect& panel,
                                const LeftPlace& place, const QMargins& frame, bool toProjector) {
    const QRect& windowed = place.windowed;
    const std::optional<QRect>& fullOn = place.fullOn;
    if (screens.empty()) return {windowed};
    const ScreenArea& panelScreen = screens[std::max(0, ScreenHolding(screens, panel))];
    if (!toProjector) {
        if (fullOn) {
            for (const ScreenArea& screen : screens)
                if (Apart(screen, panelScreen) && screen.geometry == *fullOn)
                    return {*fullOn, true};
        } else if (place.left) {
            const int on = ScreenHolding(screens, windowed);
            if (on >= 0 && Apart(screens[on], panelScreen))
                return {FitToScreen(windowed, frame, screens[on].available)};
        }
    }
    int largest = -1;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        if (!Apart(screens[i], panelScreen)) continue;
        if (largest < 0 || Area(screens[i].geometry) > Area(screens[largest].geometry)) largest = i;
    }
    if (largest >= 0) return {screens[largest].geometry, true};
    return BesidePanel(panelScreen.available, panel, windowed, frame);
}

std::vector<ScreenArea> CurrentScreens() {
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->geometry(), screen->availableGeometry()});
    return screens;
}

QRect FitToScreen(const QRect& outer, const QMargins& frame, const QRect& available) {
    if (available.isEmpty()) return outer;
    const QSize client = outer.size().shrunkBy(frame);
    const QSize room = available.size().shrunkBy(frame);
    if (client.isEmpty() || room.isEmpty()) return outer;
    QSize fitted = client;
    // In whole numbers, so that the side that limits the window meets the
    // screen's edge exactly and the other is rounded down.
    if (client.width() > room.width() || client.height() > room.height()) {
        if (qint64(room.width()) * client.height() <= qint64(room.height()) * client.width()) {
            fitted =
                QSize(room.width(), int(qint64(client.height()) * room.width() / client.width()));
        } else {
            fitted =
                QSize(int(qint64(client.width()) * room.height() / client.height()), room.height());
        }
    }
    QRect result(outer.topLeft(), fitted.grownBy(frame));
    result.moveLeft(std::clamp(result.left(), available.left(),
                               available.left() + available.width() - result.width()));
    result.moveTop(std::clamp(result.top(), available.top(),
                              available.top() + available.height() - result.height()));
    return result;
}

QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle) return {};
    const QMargins frame = handle->frameMargins();
    // Read while the window manager is still putting its frame around the
    // window, the frame can be smaller than the window it is to hold (Qt
    // then tells a side of minus the window's width): no frame told yet.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) return {};
    return frame;
}

QRect OuterOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->geometry().marginsAdded(FrameOf(window)) : window.frameGeometry();
}

QScreen* ScreenFor(const QRect& outer) {
    if (QScreen* under = QGuiApplication::screenAt(outer.center())) return under;
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    const QPoint centre = outer.center();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

// ---------------------------------------------------------------- the place line

QString PlaceText(const WindowPlace& place) {
    QString text = RectText(place.outer) + QLatin1Char(' ') +
                   QLatin1String(kBorderWords[static_cast<int>(place.border)]);
    if (place.fullOn) text += QStringLiteral(" full ") + RectText(*place.fullOn);
    return text;
}

std::optional<WindowPlace> ReadPlace(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '));
    // Five words, or ten with the screen the window filled.
    if (words.size() != 5 && !(words.size() == 10 && words[5] == QLatin1String("full"))) return {};
    WindowPlace place;
    const std::optional<QRect> outer = RectFrom(words, 0);
    if (!outer) return {};
    place.outer = *outer;
    if (words.size() == 10 && !(place.fullOn = RectFrom(words, 6))) return {};
    const auto word = std::find_if(std::begin(kBorderWords), std::end(kBorderWords),
                                   [&](const char* w) { return words[4] == QLatin1String(w); });
    if (word == std::end(kBorderWords)) return {};
    place.border = static_cast<Border>(word - std::begin(kBorderWords));
    return place;
}

// ---------------------------------------------------------------- the watch

FrameWatch::FrameWatch(std::function<bool(bool lastLook)> look) : look_(std::move(look)) {
    timer_.setInterval(kFrameWatchInterval);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (look_(clock_.hasExpired(kFrameWatchMs))) timer_.stop();
    });
}

void FrameWatch::Start() {
    clock_.start();
    timer_.start();
}

void FrameWatch::Stop() {
    timer_.stop();
}

// ---------------------------------------------------------------- an ordinary window

PlaceKeeper::PlaceKeeper(QWidget& window)
    : window_(window), frameWatch_([this](bool lastLook) { return Fit(lastLook); }) {
    window_.installEventFilter(this);
}

QString PlaceKeeper::Place() const {
    QRect outer = fitTo_;
    if (outer.isNull()) outer = window_.isVisible() ? OuterOf(window_) : closedOuter_;
    if (outer.isNull()) outer = OuterOf(window_);
    return PlaceText({outer, Border::Sizeable, {}});
}

bool PlaceKeeper::SetPlace(const QString& text, const QMargins& frameGuess) {
    const std::optional<WindowPlace> place = ReadPlace(text);
    if (!place) return false;
    PutAt(place->outer, frameGuess);
    return true;
}

void PlaceKeeper::PutAt(const QRect& outer, const QMargins& frameGuess) {
    const QMargins told = FrameOf(window_);
    const QMargins frame = told.isNull() ? frameGuess : told;
    fitTo_ = outer;
    if (const QScreen* screen = ScreenFor(fitTo_))
        fitTo_ = FitToScreen(fitTo_, frame, screen->availableGeometry());
    // A window's position is its frame's.
    window_.move(fitTo_.topLeft());
    window_.resize(fitTo_.size().shrunkBy(frame));
    putSize_ = window_.size();
    if (window_.isVisible()) frameWatch_.Start();
}

bool PlaceKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show && !fitTo_.isNull())
        frameWatch_.Start();
    if (watched == &window_ && event->type() == QEvent::Hide)
        closedOuter_ = fitTo_.isNull() ? OuterOf(window_) : fitTo_;
    return false;
}

bool PlaceKeeper::Fit(bool lastLook) {
    if (fitTo_.isNull() || !window_.isVisible()) return true;
    const QMargins frame = FrameOf(window_);
    if (frame.isNull() && !lastLook) return false;
    // Unless the game master has resized it meanwhile.
    if (window_.size() == putSize_) window_.resize(fitTo_.size().shrunkBy(frame));
    fitTo_ = {};
    return true;
}

// ---------------------------------------------------------------- the players' window

WindowPlacement::Situation WindowPlacement::Next(Situation now, Event event) {
    using S = Situation;
    using E = Event;
    // Any other event leaves the window in the situation it is in. The first
    // fit waits for the first frame whatever happens to the window meanwhile,
    // since that frame decides the design's client.
    static constexpr struct {
        S from;
        E event;
        S to;
    } kSteps[] = {
        {S::Unshown, E::Shown, S::FirstFit},
        {S::Unshown, E::EnteredFullScreen, S::UnshownFullScreen},
        {S::UnshownFullScreen, E::Shown, S::FullScreen},
        {S::UnshownFullScreen, E::LeftFullScreen, S::Unshown},
        {S::FirstFit, E::FrameTold, S::Windowed},
        {S::FirstFit, E::EnteredFullScreen, S::FullScreen},
        {S::Refit, E::FrameTold, S::Held},
        {S::Refit, E::Placed, S::Held},
        {S::Refit, E::BorderTaken, S::Held},
        {S::Refit, E::Hidden, S::Windowed},
        {S::Refit, E::WatchOver, S::Windowed},
        {S::Refit, E::EnteredFullScreen, S::FullScreen},
        {S::Held, E::BorderGiven, S::Refit},
        {S::Held, E::Hidden, S::Windowed},
        {S::Held, E::WatchOver, S::Windowed},
        {S::Held, E::EnteredFullScreen, S::FullScreen},
        {S::Windowed, E::Placed, S::Held},
        {S::Windowed, E::BorderTaken, S::Held},
        {S::Windowed, E::BorderGiven, S::Refit},
        {S::Windowed, E::EnteredFullScreen, S::FullScreen},
        {S::FullScreen, E::LeftFullScreen, S::Windowed},
    };
    for (const auto& step : kSteps)
        if (step.from == now && step.event == event) return step.to;
    return now;
}

void WindowPlacement::Go(Event event) {
    situation_ = Next(situation_, event);
}

bool WindowPlacement::Unshown() const {
    return situation_ == Situation::Unshown || situation_ == Situation::UnshownFullScreen;
}

bool WindowPlacement::Watched() const {
    return situation_ == Situation::FirstFit || situation_ == Situation::Refit ||
           situation_ == Situation::Held;
}

WindowPlacement::WindowPlacement(QWidget& window, const QRect& designOuter,
                                 std::function<void(const QMargins&)> designFrameTold,
                                 std::function<void()> relayout)
    : window_(window),
      designFrameTold_(std::move(designFrameTold)),
      relayout_(std::move(relayout)),
      // The window system tells the frame only once the window is on screen;
      // then the client shrinks so that the outer size is the design's.
      openingSize_(designOuter.size()),
      frameWatch_([this](bool lastLook) { return LookForFrame(lastLook); }),
      screens_(CurrentScreens()) {
    // A projector unplugged mid-game takes the window back to the panel's
    // screen, and plugged in again, the window goes back to it.
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &window_,
                     [this](QScreen* screen) { ScreenGone(screen); });
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &window_,
                     [this](QScreen*) { ScreenCame(); });
}

void WindowPlacement::FitFrame(bool lastLook) {
    const bool first = situation_ == Situation::FirstFit;
    if ((!first && situation_ != Situation::Refit) || !window_.isVisible() ||
        !window_.windowHandle())
        return;
    const QMargins frame = FrameOf(window_);
    // Not told yet, or there is none: only the watch's last look takes it as
    // none, unless the window asked for none.
    if (frame.isNull() && !lastLook && border_ != Border::None) return;
    FrameFor(border_) = frame;
    QRect outer = target_;
    if (first) {
        // The design's client lies inside the sizeable border of creation,
        // whatever border the last run left it with.
        designFrameTold_(border_ == Border::Sizeable
                             ? frame
                             : SizeableFrameGuess(border_ == Border::Single ? frame : QMargins()));
        // A laptop or an old projector is smaller than the design, and the
        // screen of the last run may be smaller or gone: the whole layout
        // shrinks with the window, and the countdown stays in sight.
        if (const QScreen* screen = ScreenFor(outer))
            outer = FitToScreen(outer, frame, screen->availableGeometry());
    }
    // Before the window is moved, whose move comes back here.
    Go(Event::FrameTold);
    // The client's own rectangle, not a move of the frame: Qt moves a frame
    // by the offset it last knew, which after a border toggle is the old one.
    const QRect client = outer - frame;
    if (border_ == Border::Single) window_.setFixedSize(client.size());
    window_.setGeometry(client);
    relayout_();
    if (!first) HoldPlace(outer);
}

// A fit left waiting would throw the window back to an old place at the next
// move.
void WindowPlacement::WatchForFrame() {
    if (Watched()) frameWatch_.Start();
}

// A window made anew by a border toggle can be placed by the window
// manager's own rule (openbox: the top-left corner) a moment after it stood
// where it was put; for a short while it is put back. The while counts from
// when the window is on screen again and from each putting back, since a
// busy window manager may get to it late. Before its first fit, the fit
// puts it there.
void WindowPlacement::HoldPlace(const QRect& outer) {
    target_ = outer;
    heldClock_.invalidate();
    // Its own while of looking, even when the watch of an earlier toggle is
    // still running and near its end.
    WatchForFrame();
}

void WindowPlacement::PutBack() {
    QWindow* handle = window_.windowHandle();
    if (!heldClock_.isValid() && handle && handle->isExposed()) heldClock_.start();
    if (heldClock_.isValid() && heldClock_.hasExpired(kHoldMs)) {
        Go(Event::WatchOver);
        return;
    }
    if (OuterOf(window_) == target_) return;
    // Its size too: a window made anew can come back at the size of the
    // client it replaced.
    const QRect client = target_ - FrameOf(window_);
    if (border_ == Border::Single) window_.setFixedSize(client.size());
    // Through the window itself: the widget can take itself to be there
    // already while the window manager has put the window elsewhere, and
    // would then ask for nothing.
    if (handle)
        handle->setGeometry(client);
    else
        window_.setGeometry(client);
    if (heldClock_.isValid()) heldClock_.start();
}

bool WindowPlacement::LookForFrame(bool lastLook) {
    FitFrame(lastLook);
    if (situation_ == Situation::Held) PutBack();
    if (!Watched()) return true;
    if (!window_.isVisible() || lastLook) {
        // A first fit not made yet is made at the next show.
        Go(Event::WatchOver);
        return true;
    }
    return false;
}

QMargins& WindowPlacement::FrameFor(Border style) {
    return styleFrames_[static_cast<int>(style)];
}

void WindowPlacement::Shown() {
    if (raisePanelAtShow_ && panel_) {
        raisePanelAtShow_ = false;
        // Again once the window manager has stacked the new window.
        KeepBehind();
    }
    const Situation before = situation_;
    Go(Event::Shown);
    if (situation_ == Situation::FullScreen) {
        // Opened full screen there is no frame to be told; the design's client
        // is still the one inside the sizeable border of creation, or the
        // whole design would be laid out in the frame's rows too and drawn
        // smaller than the screen, with a grey band below it.
        if (before == Situation::UnshownFullScreen) designFrameTold_(SizeableFrameGuess({}));
        relayout_();
        return;
    }
    // The first show fits the window where it stands then: at its place of
    // creation, or wherever it was moved to before it was ever shown.
    if (before == Situation::Unshown) target_ = QRect(window_.pos(), openingSize_);
    FitFrame();
    WatchForFrame();
}

void WindowPlacement::SetPanel(QWidget* panel) {
    panel_ = panel;
}

// The frame the window has or will have, as well as it is known.
QMargins WindowPlacement::FrameGuess() const {
    if (border_ == Border::None) return {};
    const QMargins& known = styleFrames_[static_cast<int>(border_)];
    if (!known.isNull()) return known;
    return panel_ ? FrameOf(*panel_) : QMargins();
}

// The panel has the window system's sizeable border too.
QMargins WindowPlacement::SizeableFrameGuess(const QMargins& otherwise) const {
    const QMargins& known = styleFrames_[static_cast<int>(Border::Sizeable)];
    if (!known.isNull()) return known;
    const QMargins panel = panel_ ? FrameOf(*panel_) : QMargins();
    return panel.isNull() ? otherwise : panel;
}

QRect WindowPlacement::WindowedOuter() const {
    if (fullOn_) return windowedOuter_;
    if (window_.isVisible()) return CurrentOuter();
    if (situation_ == Situation::Unshown) return QRect(window_.pos(), openingSize_);
    return closedOuter_;
}

void WindowPlacement::Open(bool toProjector) {
    // Alone, without a panel (the window's own tests), it opens where it stands.
    if (!panel_) return;
    // The game master's choice, whatever went before.
    if (toProjector) displacedFrom_.reset();
    // Shown again after the players closed it: where they left it, unless
    // the projector it was taken from came back meanwhile.
    if (!Unshown() && !toProjector) {
        TakeBack();
        return;
    }
    std::optional<QRect> fullOn = fullOn_;
    if (situation_ == Situation::Unshown && given_) fullOn = given_->fullOn;
    const bool left = !Unshown() || given_;
    Apply(ChooseOpeningPlace(CurrentScreens(), OuterOf(*panel_), {WindowedOuter(), fullOn, left},
                             FrameGuess(), toProjector));
}

bool WindowPlacement::FullScreen() const {
    return fullOn_.has_value();
}

void WindowPlacement::ToggleFullScreen() {
    if (fullOn_) {
        const QScreen* screen = ScreenFor(windowedOuter_);
        LeaveFullScreen(screen
                            ? FitToScreen(windowedOuter_, FrameGuess(), screen->availableGeometry())
                            : windowedOuter_);
        return;
    }
    if (const QScreen* screen = ScreenFor(WindowedOuter())) EnterFullScreen(screen->geometry());
}

void WindowPlacement::Apply(const OpeningPlace& place) {
    if (place.fullScreen) {
        EnterFullScreen(place.outer);
    } else if (fullOn_) {
        LeaveFullScreen(place.outer);
    } else if (window_.isVisible()) {
        const QRect client = place.outer - FrameOf(window_);
        if (border_ == Border::Single) window_.setFixedSize(client.size());
        window_.setGeometry(client);
        Go(Event::Placed);
        HoldPlace(place.outer);
    } else {
        // The first show fits it to its frame from there.
        window_.move(place.outer.topLeft());
        if (border_ == Border::Single) window_.setFixedSize(place.outer.size());
        window_.resize(place.outer.size());
        openingSize_ = place.outer.size();
    }
    raisePanelAtShow_ = place.panelInFront;
    if (raisePanelAtShow_ && panel_ && window_.isVisible()) {
        raisePanelAtShow_ = false;
        PutBehind();
    }
}

// A window manager may leave a raise alone unless the window is activated
// too (openbox does, after the game master's click on the panel): the panel,
// when it has the keyboard, is activated again, which keeps the keyboard
// where it is.
void WindowPlacement::RaisePanel() {
    if (!panel_) return;
    panel_->raise();
    if (QApplication::activeWindow() == panel_) panel_->activateWindow();
}

// Lowered rather than the others raised: the overview, which the game master
// may be reading, stays over it as the panel does, and boxes keep their own
// order over the panel.
void WindowPlacement::PutBehind() {
    window_.lower();
    RaisePanel();
}

void WindowPlacement::KeepBehind() {
    PutBehind();
    QTimer::singleShot(kRaiseAgainMs, &window_, [this] {
        if (window_.isVisible()) PutBehind();
    });
}

void WindowPlacement::EnterFullScreen(const QRect& screenGeometry) {
    QScreen* target = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == screenGeometry) target = screen;
    if (!target) return;
    QRect windowed = WindowedOuter();
    // Back from full screen it stands on the same screen.
    if (!screenGeometry.contains(windowed.center())) {
        const QRect available = target->availableGeometry();
        windowed.moveCenter(available.center());
        windowed = FitToScreen(windowed, FrameGuess(), available);
    }
    windowedOuter_ = windowed;
    fullOn_ = screenGeometry;
    // Full screen before its first frame was told: the design's client is
    // the one inside the sizeable border, as for a window opened full screen.
    if (situation_ == Situation::FirstFit) designFrameTold_(SizeableFrameGuess({}));
    Go(Event::EnteredFullScreen);
    frameWatch_.Stop();
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // On the screen first, so that the window manager fills that one.
    if (QWindow* handle = window_.windowHandle()) handle->setScreen(target);
    window_.setGeometry(screenGeometry);
    // Not showFullScreen(), which also takes the keyboard: a projector
    // plugged in again mid-entry would have the game master's typing go to
    // the players' window.
    window_.setWindowState((window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                           Qt::WindowFullScreen);
    if (window_.isVisible()) window_.show();
}

void WindowPlacement::LeaveFullScreen(const QRect& outer) {
    fullOn_.reset();
    Go(Event::LeftFullScreen);
    const bool visible = window_.isVisible();
    if (visible)
        window_.showNormal();
    else
        window_.setWindowState(window_.windowState() & ~Qt::WindowFullScreen);
    const QRect client = outer - FrameGuess();
    if (border_ == Border::Single) window_.setFixedSize(client.size());
    window_.setGeometry(client);
    closedOuter_ = outer;
    // The window manager puts a window that leaves full screen back where it
    // last stood windowed, which need not be here.
    if (visible) {
        Go(Event::Placed);
        HoldPlace(outer);
    }
}

void WindowPlacement::ScreenGone(QScreen* screen) {
    const QRect gone = screen->geometry();
    // Closed while full screen there, it would open full screen on the
    // laptop at the next show.
    const bool onIt =
        fullOn_ ? *fullOn_ == gone : window_.isVisible() && gone.contains(CurrentOuter().center());
    if (onIt && !Unshown()) {
        // The place to go back to is the projector's: a window the laptop
        // took when an earlier screen went keeps the one it had then.
        const bool again = displacedFrom_ && !fullOn_;
        if (!again) displacedFrom_ = LeftPlace{WindowedOuter(), fullOn_, true};
        unplugged_ = Unplugged{gone, WindowedOuter(), again};
    }
    ScreensChanging();
}

void WindowPlacement::ScreenCame() {
    ScreensChanging();
}

// Qt tells a change of the desktop one screen at a time, a new screen before
// the old one it replaces goes: the screens are looked at together once the
// list has settled.
void WindowPlacement::ScreensChanging() {
    if (changeTold_) return;
    changeTold_ = true;
    QTimer::singleShot(0, &window_, [this] { ScreensChanged(); });
}

void WindowPlacement::ScreensChanged() {
    changeTold_ = false;
    std::vector<ScreenArea> seen = SeenScreens(CurrentScreens(), screens_);
    const std::optional<Unplugged> unplugged = std::exchange(unplugged_, {});
    // No one sees the unplugged projector's part of a desktop listed whole.
    if (unplugged)
        std::erase_if(seen, [&](const ScreenArea& s) { return s.geometry == unplugged->screen; });
    screens_ = seen;
    // A desktop made anew as a projector comes back can take away the
    // monitor the window stood on meanwhile: the projector comes first.
    if ((!unplugged || unplugged->again) && window_.isVisible() && TakeBack()) return;
    if (!unplugged) return;
    const QRect panel = panel_ ? OuterOf(*panel_) : QRect();
    Apply(ChooseOpeningPlace(seen, panel, {unplugged->windowed, {}, true}, FrameGuess()));
    // The game master goes on with the panel and the overview, beside or
    // over the window that has come to his screen.
    if (window_.isVisible()) KeepBehind();
}

bool WindowPlacement::TakeBack() {
    if (!displacedFrom_) return false;
    const std::vector<ScreenArea> screens = CurrentScreens();
    const QRect panel = panel_ ? OuterOf(*panel_) : QRect();
    const LeftPlace back = *displacedFrom_;
    // A monitor that came over the laptop's own is no projector.
    if (!ChooseOpeningPlace(screens, panel, back, FrameGuess(), true).fullScreen) return false;
    displacedFrom_.reset();
    Apply(ChooseOpeningPlace(screens, panel, back, FrameGuess(), !back.fullOn));
    return true;
}

void WindowPlacement::Moved() {
    FitFrame();
}

// The window system may forget a hidden window's frame; the place the
// players left it at is the one kept.
void WindowPlacement::Hidden() {
    if (Unshown() || situation_ == Situation::FullScreen) return;
    closedOuter_ = CurrentOuter();
    Go(Event::Hidden);
}

// Where the window is, or is on its way to while a fit or a hold is under
// way, so that a place read in between is not a passing one.
QRect WindowPlacement::CurrentOuter() const {
    return Watched() ? target_ : OuterOf(window_);
}

QString WindowPlacement::Place() const {
    // A run that never shows the window keeps the place of the last one that
    // did, instead of forgetting it.
    if (Unshown()) return given_ ? PlaceText(*given_) : QString();
    if (fullOn_) return PlaceText({windowedOuter_, border_, fullOn_});
    return PlaceText({window_.isVisible() ? CurrentOuter() : closedOuter_, border_, {}});
}

void WindowPlacement::SetPlace(const QString& text) {
    // Once shown, the window is where the players put it.
    if (!Unshown()) return;
    const std::optional<WindowPlace> place = ReadPlace(text);
    if (!place) return;
    if (place->border != border_) {
        static constexpr Qt::WindowFlags kFlags[] = {Qt::Window, kNoBorderFlags,
                                                     kSingleBorderFlags};
        window_.setWindowFlags(kFlags[static_cast<int>(place->border)]);
        border_ = place->border;
    }
    // The frame is not known before the first show: the client stands in for
    // the whole window until the fit gives the frame its share.
    const QRect& outer = place->outer;
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.move(outer.topLeft());
    window_.resize(outer.size());
    if (border_ == Border::Single) window_.setFixedSize(outer.size());
    openingSize_ = outer.size();
    given_ = place;
}

void WindowPlacement::ToggleBorder() {
    if (fullOn_) {
        // Full screen has no frame to show; the border is the one the window
        // gets back when it leaves full screen.
        border_ = border_ == Border::None ? Border::Single : Border::None;
        window_.setWindowFlags(border_ == Border::None ? kNoBorderFlags : kSingleBorderFlags);
        window_.show();
        return;
    }
    // Before its first frame, the window stands where the first fit puts it.
    const QRect outer = situation_ == Situation::FirstFit ? target_ : OuterOf(window_);
    const bool wasVisible = window_.isVisible();
    const QMargins frame = FrameOf(window_);
    if (!frame.isNull()) FrameFor(border_) = frame;
    if (border_ == Border::None) {
        border_ = Border::Single;
        window_.setWindowFlags(kSingleBorderFlags);
        // Until the window system tells the new frame, the single frame of the
        // last time stands in for it (the sizeable one the first time); a
        // fixed window often gets a thinner frame than a sizeable one.
        const QMargins guess = FrameFor(Border::Single).isNull() ? FrameFor(Border::Sizeable)
                                                                 : FrameFor(Border::Single);
        const QRect client = outer - guess;
        window_.setFixedSize(client.size());
        window_.setGeometry(client);
        target_ = outer;
        Go(Event::BorderGiven);
    } else {
        border_ = Border::None;
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.setWindowFlags(kNoBorderFlags);
        window_.setGeometry(outer);
        Go(Event::BorderTaken);
        HoldPlace(outer);
    }
    if (wasVisible) window_.show();
}

}  // namespace zuzhra
