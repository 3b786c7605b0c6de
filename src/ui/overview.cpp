#include "ui/overview.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "console/console.h"
#include "console/roster.h"
#include "game/texts.h"
#include "ui/qt_platform.h"
#include "ui/program_icon.h"

using namespace zuzhra;

// ---------------------------------------------------------------- the journal's rows

void JournalModel::Show(const std::vector<JournalRow>& rows, const std::string& filter) {
    // After an action the journal has only grown at its end, and a take-back
    // marked an older row: the new rows are filtered and put on top, and the
    // rest keep their places (and the view its scrolling).
    if (rows_ == &rows && filter == filter_ && rows.size() >= filtered_) {
        std::vector<size_t> added;
        const std::vector<JournalRow> tail(rows.begin() + static_cast<std::ptrdiff_t>(filtered_),
                                           rows.end());
        const bool takeBack = std::any_of(tail.begin(), tail.end(), [](const JournalRow& row) {
            return row.kind == JournalRow::Kind::Undo;
        });
        for (const size_t i : FilterJournal(tail, filter)) added.push_back(filtered_ + i);
        filtered_ = rows.size();
        if (!added.empty()) {
            beginInsertRows({}, 0, static_cast<int>(added.size()) - 1);
            found_.insert(found_.end(), added.begin(), added.end());
            endInsertRows();
        }
        // The row a take-back struck through may be any of them; the view
        // paints again only what is in sight.
        if (takeBack && !found_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1), {Qt::FontRole});
        return;
    }
    beginResetModel();
    rows_ = &rows;
    filter_ = filter;
    filtered_ = rows.size();
    found_ = FilterJournal(rows, filter);
    endResetModel();
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(found_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const JournalRow& row = RowAt(index.row());
    const bool aside = row.kind == JournalRow::Kind::Refused || row.kind == JournalRow::Kind::Note;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            switch (index.column()) {
                case Number:
                    return row.number > 0 ? QVariant(row.number) : QVariant();
                case Time:
                    // The clock only; the date stands in the file.
                    return FromCp1250(JournalTimeText(row.time)).right(8);
                case Period:
                    return row.period;
                case Action:
                    return FromCp1250(row.action);
                case Effect:
                    return row.kind == JournalRow::Kind::Refused
                               ? QStringLiteral("ODMÍTNUTO: ") + FromCp1250(row.effect)
                               : FromCp1250(row.effect);
            }
            return {};
        case Qt::ForegroundRole:
            if (aside) return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
            return {};
        case Qt::FontRole:
            if (row.undone) {
                QFont font;
                font.setStrikeOut(true);
                return font;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() <= Period)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
    }
    return {};
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QString names[Columns] = {QStringLiteral("Č."), QStringLiteral("Čas"),
                                           QStringLiteral("Období"), QStringLiteral("Akce"),
                                           QStringLiteral("Účinek")};
    return section >= 0 && section < Columns ? names[section] : QVariant();
}

// ---------------------------------------------------------------- the window

namespace {

// `widths` in digits, for every column but the last, which takes the rest.
QTableWidget* MakeTable(const QStringList& headers, std::initializer_list<int> widths) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
    const int digit = table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int column = 0;
    for (const int width : widths) table->setColumnWidth(column++, digit * width);
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // By the first column (A to Z, the services by name) until the game master sorts otherwise.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);
    return table;
}

// A cell that shows its number as money is read ("1 240") and sorts by the
// number, not by its text.
class NumberCell : public QTableWidgetItem {
  public:
    explicit NumberCell(long long value)
        : QTableWidgetItem(FromCp1250(GroupedNumber(value))), value_(value) {
        setData(Qt::UserRole, value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        return value_ < other.data(Qt::UserRole).toLongLong();
    }

  private:
    long long value_;
};

QTableWidgetItem* NumberItem(long long value) {
    return new NumberCell(value);
}

QTableWidgetItem* TextItem(const std::string& bytes) {
    return new QTableWidgetItem(FromCp1250(bytes));
}

// Filled with sorting off, or every cell set would move its row; the
// column the game master sorted by is kept.
template <typename Rows, typename FillRow>
void Fill(QTableWidget* table, const Rows& rows, FillRow fill) {
    table->setSortingEnabled(false);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) fill(r, rows[static_cast<size_t>(r)]);
    table->setSortingEnabled(true);
}

}  // namespace

TfOverview::TfOverview(const Console& console, QWidget* parent)
    : QWidget(parent, Qt::Window), console_(console) {
    setWindowTitle(QStringLiteral("ZuZ Velká hra - Přehled"));
    setWindowIcon(ProgramIcon());
    // Closing only hides it; the program ends with the panel alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    Tabs = new QTabWidget;
    // The pages fill the window: no frame around them, which the window would
    // otherwise draw over the whole page's area (under the journal) at every paint.
    Tabs->setDocumentMode(true);
    layout->addWidget(Tabs);

    auto* journalPage = new QWidget;
    auto* journalLayout = new QVBoxLayout(journalPage);
    Filter = new QLineEdit;
    Filter->setPlaceholderText(
        QStringLiteral("Hledat: písmeno hráče, číslo stromu, název služby…"));
    Filter->setClearButtonEnabled(true);
    journalLayout->addWidget(Filter);
    Journal = new QTableView;
    JournalRows = new JournalModel;
    JournalRows->setParent(Journal);
    Journal->setModel(JournalRows);
    Journal->setSelectionBehavior(QAbstractItemView::SelectRows);
    Journal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Journal->setWordWrap(false);
    Journal->verticalHeader()->hide();
    // Rows of one height are never measured: ten thousand of them cost
    // nothing until they are scrolled to.
    Journal->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Journal->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    Journal->horizontalHeader()->setStretchLastSection(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    Journal->setColumnWidth(JournalModel::Number, digit * 6);
    Journal->setColumnWidth(JournalModel::Time, digit * 10);
    Journal->setColumnWidth(JournalModel::Period, digit * 7);
    Journal->setColumnWidth(JournalModel::Action, digit * 24);
    journalLayout->addWidget(Journal);
    Tabs->addTab(journalPage, QStringLiteral("Deník"));
    connect(Filter, &QLineEdit::textChanged, this, &TfOverview::FilterJournal);

    Players = MakeTable(
        {QStringLiteral("Hráč"), QStringLiteral("Peníze"), QStringLiteral("Pořadí"),
         QStringLiteral("Stromy"), QStringLiteral("Volné"), QStringLiteral("Založené služby")},
        {5, 9, 7, 18, 6});
    Tabs->addTab(Players, QStringLiteral("Hráči"));

    Services =
        MakeTable({QStringLiteral("Služba"), QStringLiteral("Kategorie"), QStringLiteral("Násobek"),
                   QStringLiteral("Stromy"), QStringLiteral("Váha"), QStringLiteral("Stav"),
                   QStringLiteral("Zakladatelé")},
                  {14, 11, 8, 14, 6, 9});
    Services->setToolTip(
        QStringLiteral("Dvojklik vloží přesný název služby do pole Ochrana nebo Zrušení."));
    Tabs->addTab(Services, QStringLiteral("Služby"));
    connect(Services, &QTableWidget::itemDoubleClicked, this, &TfOverview::ChooseService);
    connect(Tabs, &QTabWidget::currentChanged, this, &TfOverview::FillShownTab);
}

void TfOverview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void TfOverview::Refresh() {
    // A hidden window is filled when it is shown again.
    if (!isVisible()) return;
    const uint64_t version = console_.GameJournal().Version();
    if (version == shownVersion_) return;
    shownVersion_ = version;
    FilterJournal();
    playersStale_ = servicesStale_ = true;
    FillShownTab();
}

void TfOverview::FillShownTab() {
    if (Tabs->currentWidget() == Players && playersStale_) FillPlayers();
    if (Tabs->currentWidget() == Services && servicesStale_) FillServices();
}

void TfOverview::FilterJournal() {
    JournalRows->Show(console_.GameJournal().Rows(), ToCp1250(Filter->text()));
}

void TfOverview::FillPlayers() {
    playersStale_ = false;
    std::vector<PlayerRow> fresh = PlayerRows(console_.State());
    // Many actions leave a table as it was: no new cells, no sorting again.
    if (fresh == shownPlayers_) return;
    shownPlayers_ = std::move(fresh);
    const std::vector<PlayerRow>& rows = shownPlayers_;
    Fill(Players, rows, [this](int r, const PlayerRow& row) {
        Players->setItem(r, 0, new QTableWidgetItem(QChar(PlayerLetter(row.player))));
        Players->setItem(r, 1, NumberItem(row.money));
        Players->setItem(r, 2, NumberItem(row.rank));
        Players->setItem(r, 3, TextItem(TreeList(row.trees)));
        Players->setItem(r, 4, NumberItem(row.spare));
        Players->setItem(r, 5, TextItem(row.founded));
    });
}

void TfOverview::FillServices() {
    servicesStale_ = false;
    std::vector<ServiceRow> fresh = ServiceRows(console_.State());
    if (fresh == shownServices_) return;
    shownServices_ = std::move(fresh);
    const std::vector<ServiceRow>& rows = shownServices_;
    Fill(Services, rows, [this](int r, const ServiceRow& row) {
        auto* name = TextItem(row.name);
        name->setData(Qt::UserRole, FromCp1250(row.name));  // the exact name, whatever is shown
        Services->setItem(r, 0, name);
        Services->setItem(r, 1, TextItem(CategoryText(row.category)));
        Services->setItem(r, 2, NumberItem(row.multiplier));
        Services->setItem(r, 3, TextItem(TreeList(row.trees)));
        Services->setItem(r, 4, NumberItem(row.weight));
        Services->setItem(r, 5, TextItem(ServiceStateText(row.state)));
        Services->setItem(r, 6, TextItem(row.founders));
    });
}

void TfOverview::ChooseService(QTableWidgetItem* item) {
    if (!item) return;
    const QTableWidgetItem* nameItem = Services->item(item->row(), 0);
    if (!nameItem) return;
    const QString name = nameItem->data(Qt::UserRole).toString();
    QMenu menu(this);
    FillServiceMenu(menu, name);
    menu.exec(QCursor::pos());
}

void TfOverview::FillServiceMenu(QMenu& menu, const QString& name) {
    connect(menu.addAction(QStringLiteral("Do pole Ochrana: ") + name), &QAction::triggered, this,
            [this, name] { emit ServiceChosen(name, false); });
    connect(menu.addAction(QStringLiteral("Do pole Zrušení: ") + name), &QAction::triggered, this,
            [this, name] { emit ServiceChosen(name, true); });
}

QString TfOverview::Place() const {
    return place_.Place();
}

bool TfOverview::SetPlace(const QString& place, const QMargins& frameGuess) {
    return place_.SetPlace(place, frameGuess) ||
           restoreGeometry(QByteArray::fromBase64(place.toLatin1()));
}
