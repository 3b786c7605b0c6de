#include "ui/name_completer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "game/cp1250.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

// The form a name is compared in, held beside the name shown.
constexpr int kSearchRole = Qt::UserRole;

QString SearchForm(const std::string& bytes) {
    return FromCp1250(FoldForSearch(bytes));
}

}  // namespace

NameCompleter::NameCompleter(QObject* parent) : QCompleter(parent) {
    setModel(&model_);
    setCompletionRole(kSearchRole);
    setFilterMode(Qt::MatchContains);
    setCaseSensitivity(Qt::CaseSensitive);  // both sides are folded already
    setCompletionMode(QCompleter::PopupCompletion);
    setMaxVisibleItems(12);
    // The press is put through once, below; Qt's own replay, where a platform
    // has one, would put it through a second time.
    popup()->setAttribute(Qt::WA_NoMouseReplay);
}

void NameCompleter::SetNames(const std::vector<std::string>& names) {
    if (names == names_) return;
    names_ = names;
    model_.clear();
    for (const std::string& name : names_) {
        auto* item = new QStandardItem(FromCp1250(name));
        item->setData(SearchForm(name), kSearchRole);
        item->setEditable(false);
        model_.appendRow(item);
    }
}

QStringList NameCompleter::splitPath(const QString& path) const {
    // A single element makes the completer match the whole text, spaces included, against one flat
    // list.
    return {SearchForm(ToCp1250(path))};
}

bool NameCompleter::eventFilter(QObject* watched, QEvent* event) {
    // The type first: asking for the list makes one, whose making sends events here.
    if (event->type() != QEvent::MouseButtonPress || watched != popup())
        return QCompleter::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    if (popup()->rect().contains(popup()->mapFromGlobal(global)))
        return QCompleter::eventFilter(watched, event);
    // The list closes as it always did, without choosing anything; then the
    // press goes to the window under it as the window system would have sent
    // it, so that its release makes a whole click there.
    const bool eaten = QCompleter::eventFilter(watched, event);
    // A point of the field's window off every screen has no widget "at" it.
    QWidget* target = QApplication::widgetAt(global);
    if (!target && widget() && widget()->window()->geometry().contains(global))
        target = widget()->window();
    QWindow* window = target ? target->window()->windowHandle() : nullptr;
    if (!window || QApplication::activeModalWidget()) return eaten;
    const QPointF local = window->mapFromGlobal(press->globalPosition());
    // Sent, not posted: the window system's release may already wait behind
    // this press, and a press put after it would never make a click.
    QMouseEvent replay(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                       press->button(), press->buttons(), press->modifiers(),
                       press->pointingDevice());
    replay.setTimestamp(press->timestamp());
    QCoreApplication::sendEvent(window, &replay);
    return true;
}

// The base class would return the completion role's text, here the folded form.
QString NameCompleter::pathFromIndex(const QModelIndex& index) const {
    return index.data(Qt::DisplayRole).toString();
}

}  // namespace zuzhra
