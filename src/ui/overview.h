#pragma once

// The game master's overview, a second window for the laptop's screen: the
// journal with a filter, the players and the services. It shows what the
// running game keeps and decides nothing itself.

#include <QAbstractTableModel>
#include <QRect>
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

// Where the overview opens and where the panel then stands, as outer
// rectangles (frames included) on a screen whose free area is `available`.
// The overview never opens over the panel where the screen has room for both:
// at `wanted` (where it stood, or where the last run left it) when that is
// clear of the panel, or with the panel slid clear of it; else in the free
// part beside, then below or above the panel; else, on a screen as small as a
// laptop's, with the panel slid to an edge of the screen and the overview in
// the room this leaves. Only a screen too small for both puts it over the
// panel's right part (F2 then hides it again).
struct OverviewPlaces {
    QRect panel;
    QRect overview;
};
OverviewPlaces ArrangeOverview(const QRect& panel, const QRect& wanted, const QRect& available);

// A column of one of the overview's tables, as wide as designed, in pixels.
struct TableColumn {
    int width;
    bool shrinks;  // a text's column; a number's keeps its width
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
    // Before a show: the window with its frame at `outer`, the frame guessed
    // as `frame` until the window manager tells its own (a window that can
    // be resized may get a wider one than the panel's), then fitted to it.
    void OpenAt(const QRect& outer, const QMargins& frame);
    // Its opening place is fitted to the frame the window manager told.
    bool OpeningFitted() const { return place_.Fitted(); }
    // What a double-click on a service offers: its name into either field.
    void FillServiceMenu(QMenu& menu, const QString& name);

    QTabWidget* Tabs = nullptr;
    QLineEdit* Filter = nullptr;
    QTableView* Journal = nullptr;
    JournalModel* JournalRows = nullptr;
    QTableWidget* Players = nullptr;
    QTableWidget* Services = nullptr;

  signals:
    // Esc: the panel takes the keyboard back, to the field that had it.
    void KeyboardBack();
    // A service picked for the protect field (or, `cancel`, the cancel field),
    // by its exact stored name.
    void ServiceChosen(const QString& name, bool cancel);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FilterJournal();
    // Only the tab in sight is filled; the others when they are shown.
    void FillShownTab();
    void FillPlayers();
    void FillServices();
    void ChooseService(QTableWidgetItem* item);

    // Each table with its columns' widths as designed, in pixels, fitted to
    // the table's width whenever that changes.
    struct FittedTable {
        QTableView* view;
        std::vector<TableColumn> columns;
    };
    void FitColumns(const FittedTable& table);
    std::vector<FittedTable> fitted_;

    const zuzhra::Console& console_;
    uint64_t shownVersion_ = UINT64_MAX;
    // What the tables were last filled with, and whether the game moved on since.
    std::vector<zuzhra::PlayerRow> shownPlayers_;
    std::vector<zuzhra::ServiceRow> shownServices_;
    bool playersStale_ = true;
    bool servicesStale_ = true;
    zuzhra::PlaceKeeper place_{*this};
};
