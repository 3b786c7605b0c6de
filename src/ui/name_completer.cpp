/*
 * Gives the completer two texts per name, the one shown and a folded one, and folds typed text the
 * same way, so a plain substring match finds it.
 */
#include "ui/name_completer.h"

#include "game/cp1250.h"
#include "ui/platform.h"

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

// The base class would return the completion role's text, here the folded form.
QString NameCompleter::pathFromIndex(const QModelIndex& index) const {
    return index.data(Qt::DisplayRole).toString();
}

}  // namespace zuzhra
