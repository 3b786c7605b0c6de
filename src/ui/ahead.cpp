#include "ui/ahead.h"

#include <QGuiApplication>
#include <QString>

#ifdef ZUZHRA_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace zuzhra {

AheadOfPanel::AheadOfPanel() {
#ifdef ZUZHRA_HAVE_QTDBUS
    // The bridge waits for the connection on the GUI thread, and where no
    // session bus runs, for the bus library's attempt to start one. A
    // connection made here is the one the bridge is given.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        thread_ = std::jthread([] { (void)QDBusConnection::sessionBus(); });
#endif
}

}  // namespace zuzhra
