#pragma once

// The game master's overview, a second window for the laptop's screen: the
// journal with a filter, the players and the services. It shows what the
// running game keeps and decides nothing itself.

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "console/journal.h"
#include "console/roster.h"
#include "ui/window_place.h"

class QLineEdit;
class QMenu;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace zuzhra {
class Console;
}

// The journal's rows that the filter finds, newest on top.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Number, Time, Period, Action, Effect, Columns };

    // The rows stay the journal's; the model holds which of them it shows.
    void Show(const std::vector<zuzhra::JournalRow>& rows, const std::string& filter);
    const zuzhra::JournalRow& RowAt(int row) const {
        return (*rows_)[found_[found_.size() - 1 - row]];
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<zuzhra::JournalRow>* rows_ = nullptr;
    std::vector<size_t> found_;  // oldest first
    std::string filter_;
    size_t filtered_ = 0;  // rows the filter has seen
};

class TfOverview : public QWidget {
    Q_OBJECT
  public:
    explicit TfOverview(const zuzhra::Console& console, QWidget* parent = nullptr);

    // Shows the journal and the game as they are now; cheap when nothing changed.
    void Refresh();
    // Where the window stands, as a place line (zuzhra::PlaceText) that
    // SetPlace reads back; the overview has the sizeable border alone.
    QString Place() const;
    // Puts the window where a place line says, `frameGuess` standing in for
    // its frame until it is shown. A run of an earlier version kept the place
    // as Qt's own description (saveGeometry), which is read too. False when
    // the text is neither.
    bool SetPlace(const QString& place, const QMargins& frameGuess);
    // What a double-click on a service offers: its name into either field.
    void FillServiceMenu(QMenu& menu, const QString& name);

    QTabWidget* Tabs = nullptr;
    QLineEdit* Filter = nullptr;
    QTableView* Journal = nullptr;
    JournalModel* JournalRows = nullptr;
    QTableWidget* Players = nullptr;
    QTableWidget* Services = nullptr;

  signals:
    // A service picked for the protect field (or, `cancel`, the cancel field),
    // by its exact stored name.
    void ServiceChosen(const QString& name, bool cancel);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FilterJournal();
    // Only the tab in sight is filled; the others when they are shown.
    void FillShownTab();
    void FillPlayers();
    void FillServices();
    void ChooseService(QTableWidgetItem* item);

    const zuzhra::Console& console_;
    uint64_t shownVersion_ = UINT64_MAX;
    // What the tables were last filled with, and whether the game moved on since.
    std::vector<zuzhra::PlayerRow> shownPlayers_;
    std::vector<zuzhra::ServiceRow> shownServices_;
    bool playersStale_ = true;
    bool servicesStale_ = true;
    zuzhra::PlaceKeeper place_{*this};
};
