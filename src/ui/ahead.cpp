#include "ui/ahead.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#ifdef ZUZHRA_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace zuzhra {
namespace {

void Ahead() {
#ifdef ZUZHRA_HAVE_QTDBUS
    // The bridge waits for the connection on the GUI thread, and where no
    // session bus runs, for the bus library's attempt to start one. A
    // connection made here is the one the bridge is given.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        (void)QDBusConnection::sessionBus();
#endif
}

}  // namespace

AheadOfPanel::AheadOfPanel() : thread_(Ahead) {}

AheadOfPanel::~AheadOfPanel() {
    thread_.join();
}

void LoadFonts(std::initializer_list<QFont> fonts) {
    // The height loads the engine; a measured text also readies the shaping
    // and the glyphs' advances that the first caption measured would.
    const QString latin = QStringLiteral("Hráč");
    for (const QFont& font : fonts) {
        const QFontMetrics metrics(font);
        (void)metrics.height();
        (void)metrics.horizontalAdvance(latin);
    }
}

}  // namespace zuzhra
