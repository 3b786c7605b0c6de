/*
 * Keeps the display awake through an object whose lifetime is the request: constructing it asks
 * the system, destroying it takes the request back. ScreenAwake owns at most one such object, made
 * by its taker. Apart from that, PointerHider filters a widget's events and restarts a one-shot
 * timer at each mouse move; when the timer runs out the cursor goes blank, and the next move
 * brings it back.
 */
#include "ui/screen_awake.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(ZUZHRA_WITH_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#endif

namespace zuzhra {
namespace {

#ifdef Q_OS_WIN
struct ExecutionStateHold : ScreenAwake::Hold {
    ExecutionStateHold() { SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED); }
    // ES_CONTINUOUS alone clears the display requirement. The state belongs to the calling thread,
    // so a hold must end on the thread that made it.
    ~ExecutionStateHold() override { SetThreadExecutionState(ES_CONTINUOUS); }
};
#elif defined(ZUZHRA_WITH_DBUS)
// The desktop's screensaver is asked over the session bus, a call that waits
// half a second at most; a desktop without one, or without a bus, answers
// with an error, and nothing is held.
QDBusMessage CallScreenSaver(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                       QStringLiteral("/org/freedesktop/ScreenSaver"),
                                       QStringLiteral("org.freedesktop.ScreenSaver"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 500);
}

struct InhibitHold : ScreenAwake::Hold {
    InhibitHold() {
        const QDBusReply<uint> reply = CallScreenSaver(
            QStringLiteral("Inhibit"),
            {QApplication::applicationName(), QStringLiteral("Hra běží na projektoru")});
        // After an error reply the cookie stays empty, and the destructor then sends no UnInhibit.
        if (reply.isValid()) cookie = reply.value();
    }
    ~InhibitHold() override {
        if (cookie) CallScreenSaver(QStringLiteral("UnInhibit"), {*cookie});
    }
    std::optional<uint> cookie;
};
#endif

}  // namespace

ScreenAwake::Taker ScreenAwake::SystemTaker() {
    return []() -> std::unique_ptr<Hold> {
#ifdef Q_OS_WIN
        return std::make_unique<ExecutionStateHold>();
#elif defined(ZUZHRA_WITH_DBUS)
        return std::make_unique<InhibitHold>();
#else
        return std::make_unique<Hold>();
#endif
    };
}

void ScreenAwake::Keep(bool awake) {
    // Repeating the present state takes no second hold. A taker that returned null leaves Kept()
    // false, so the next Keep(true) tries again.
    if (awake == Kept()) return;
    if (awake)
        hold_ = taker_ ? taker_() : std::make_unique<Hold>();
    else
        hold_.reset();
}

PointerHider::PointerHider(QWidget& widget, int stillMs) : QObject(&widget), widget_(&widget) {
    still_.setSingleShot(true);
    still_.setInterval(stillMs);
    connect(&still_, &QTimer::timeout, this, &PointerHider::Hide);
    // Without tracking, Qt reports moves only while a button is pressed.
    widget.setMouseTracking(true);
    widget.installEventFilter(this);
}

void PointerHider::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (on_) {
        still_.start();
    } else {
        still_.stop();
        Show();
    }
}

bool PointerHider::eventFilter(QObject* watched, QEvent* event) {
    if (on_ && event->type() == QEvent::MouseMove) {
        Show();
        still_.start();
    }
    // The event is only watched, not consumed: the widget still gets it.
    return QObject::eventFilter(watched, event);
}

void PointerHider::Show() {
    if (!hidden_ || !widget_) return;
    hidden_ = false;
    widget_->unsetCursor();
}

void PointerHider::Hide() {
    if (!on_ || hidden_ || !widget_) return;
    hidden_ = true;
    widget_->setCursor(Qt::BlankCursor);
}

}  // namespace zuzhra
