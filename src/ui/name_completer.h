#pragma once

// A field that completes from the names of the services: what is typed is
// found anywhere in a name, letter case and diacritics aside ("hledac" finds
// "Hledač"), and choosing puts in the name exactly as the game stores it.

#include <QCompleter>
#include <QStandardItemModel>
#include <string>
#include <vector>

namespace zuzhra {

class NameCompleter : public QCompleter {
    Q_OBJECT
  public:
    explicit NameCompleter(QObject* parent = nullptr);

    // The names to choose from (Windows-1250), in their order; the list is
    // rebuilt only when they changed, so an open list is not closed for nothing.
    void SetNames(const std::vector<std::string>& names);

    // What is typed, as the names are compared.
    QStringList splitPath(const QString& path) const override;
    // The name as stored, never the form it is compared in.
    QString pathFromIndex(const QModelIndex& index) const override;

  protected:
    // A press outside the open list closes it and then goes where it was
    // aimed, so that one click on the button beside the field runs it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStandardItemModel model_;
    std::vector<std::string> names_;
};

}  // namespace zuzhra
