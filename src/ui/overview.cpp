#include "ui/overview.h"

#include <QBrush>
#include <QCollator>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "console/console.h"
#include "console/roster.h"
#include "game/texts.h"
#include "ui/program_icon.h"
#include "ui/qt_platform.h"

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
            switch (index.column()) {
                case Number:
                    return row.number > 0 ? QVariant(row.number) : QVariant();
                case Time:
                    // The clock only; the date stands in the file.
                    return FromCp1250(JournalTimeText(row.time)).right(8);
                case Period:
                    return row.period;
                case Action:
                    // Who entered it, when a station did: the console's own need no name.
                    if (!row.station.empty())
                        return FromCp1250(row.action) + QStringLiteral(" (") +
                               FromCp1250(row.station) + QLatin1Char(')');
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

// ---------------------------------------------------------------- where it opens

namespace {

// As wide as the overview opens where the screen has room for it; the
// narrowest and the lowest one still worth opening beside the panel (a
// journal of a few columns, or of five rows) rather than over it.
constexpr int kOverviewWidth = 760, kLeastWidth = 240, kLeastHeight = 200;

enum class Side { Right, Left, Below, Above };
constexpr Side kSides[] = {Side::Right, Side::Left, Side::Below, Side::Above};

// The overview in the free part of `available` on `side` of `panel`: beside
// it as tall as the screen, below or above it as wide; nothing where that
// part is too small for one.
std::optional<QRect> Room(const QRect& panel, const QRect& available, Side side) {
    QRect room = available;
    switch (side) {
        case Side::Right:
            room.setLeft(std::max(available.left(), panel.right() + 1));
            if (room.width() > kOverviewWidth) room.setWidth(kOverviewWidth);
            break;
        case Side::Left:
            room.setRight(std::min(available.right(), panel.left() - 1));
            if (room.width() > kOverviewWidth) room.setLeft(room.right() + 1 - kOverviewWidth);
            break;
        case Side::Below:
            room.setTop(std::max(available.top(), panel.bottom() + 1));
            break;
        case Side::Above:
            room.setBottom(std::min(available.bottom(), panel.top() - 1));
            break;
    }
    if (room.width() < kLeastWidth || room.height() < kLeastHeight) return std::nullopt;
    return room;
}

// The panel slid to the edge of the screen away from `side`, leaving the
// most room there.
QRect SlidAway(QRect panel, const QRect& available, Side side) {
    switch (side) {
        case Side::Right:
            panel.moveLeft(available.left());
            break;
        case Side::Left:
            panel.moveRight(available.right());
            break;
        case Side::Below:
            panel.moveTop(available.top());
            break;
        case Side::Above:
            panel.moveBottom(available.bottom());
            break;
    }
    return panel;
}

}  // namespace

OverviewPlaces ArrangeOverview(const QRect& panel, const QRect& wanted, const QRect& available) {
    if (!wanted.isEmpty()) {
        if (!wanted.intersects(panel)) return {panel, wanted};
        // Where it stood is the game master's choice: the panel makes way,
        // by the shortest slide that keeps it whole on the screen.
        const QRect slides[] = {panel.translated(wanted.left() - 1 - panel.right(), 0),
                                panel.translated(wanted.right() + 1 - panel.left(), 0),
                                panel.translated(0, wanted.top() - 1 - panel.bottom()),
                                panel.translated(0, wanted.bottom() + 1 - panel.top())};
        std::optional<QRect> slid;
        const auto distance = [&panel](const QRect& moved) {
            return (moved.topLeft() - panel.topLeft()).manhattanLength();
        };
        for (const QRect& moved : slides)
            if (available.contains(moved) && (!slid || distance(moved) < distance(*slid)))
                slid = moved;
        if (slid) return {*slid, wanted};
    }
    for (const Side side : kSides)
        if (const std::optional<QRect> room = Room(panel, available, side)) return {panel, *room};
    // A laptop's screen: the panel slides to an edge, where it leaves the
    // biggest overview beside or below it.
    std::optional<OverviewPlaces> best;
    const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
    for (const Side side : kSides) {
        const QRect moved = SlidAway(panel, available, side);
        const std::optional<QRect> room = Room(moved, available, side);
        if (room && (!best || area(*room) > area(best->overview))) best = {moved, *room};
    }
    if (best) return *best;
    // No room for both: over the panel's right part, as tall as the screen.
    const int width = std::min(available.width(), kOverviewWidth);
    return {panel,
            QRect(available.right() + 1 - width, available.top(), width, available.height())};
}

// ---------------------------------------------------------------- the window

namespace {

// A cut cell's whole text as its tooltip's.
QString CellTip(const QString& text, const QRect& screen) {
    // A line no wider than the screen, and no longer than reads easily; a
    // tooltip is put where all of it is on the screen only when it fits.
    const QFontMetrics metrics(QToolTip::font());
    const int width = std::min(screen.width() * 3 / 4, metrics.averageCharWidth() * 72);
    // Never inside a number: "4 288" stays on one line.
    QString unbroken = text;
    for (qsizetype i = 1; i + 1 < unbroken.size(); ++i)
        if (unbroken[i] == QLatin1Char(' ') && unbroken[i - 1].isDigit() &&
            unbroken[i + 1].isDigit())
            unbroken[i] = QChar::Nbsp;
    QStringList lines;
    QString line;
    for (const QString& word : unbroken.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line = word;
        // A word wider than the line (a long name without a blank) is broken where it fills one.
        while (metrics.horizontalAdvance(line) > width) {
            int fits = 1;
            while (fits < line.size() && metrics.horizontalAdvance(line.left(fits + 1)) <= width)
                ++fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
    }
    lines << line;
    // As rich text of its own making, so that a name typed with "<b>" in it
    // is shown as typed, and kept from wrapping again, which a tooltip's rich
    // text does at every hyphen to a width of its own choosing.
    return QStringLiteral("<p style='white-space:pre'>") +
           lines.join(QLatin1Char('\n')).toHtmlEscaped() + QStringLiteral("</p>");
}

// A cell too narrow for its text shows all of it as a tooltip, broken into
// lines that fit the screen; a cell that shows everything has none.
class CutCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // An uncut cell leaves the event to the table, and to its own tooltip.
        if (!IsCut(cell, view)) return false;
        const QScreen* screen = QGuiApplication::screenAt(event->globalPos());
        if (!screen) screen = view->screen();
        QToolTip::showText(event->globalPos(), CellTip(cell.text, screen->availableGeometry()),
                           view->viewport(), option.rect);
        return true;
    }

  private:
    // As the style draws a cell's text: within its text rectangle, less a
    // margin on either side, cut with an ellipsis where it is wider.
    static bool IsCut(const QStyleOptionViewItem& cell, const QAbstractItemView* view) {
        if (cell.text.isEmpty()) return false;
        const QStyle* style = view->style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return cell.fontMetrics.horizontalAdvance(cell.text) > text.width() - 2 * margin;
    }
};

// Czech order, in which "ch" comes after "h" and "č" after "c", with numbers
// inside names taken as numbers ("Chat 2" before "Chat 10").
const QCollator& CzechOrder() {
    static const QCollator collator = [] {
        QCollator czech{QLocale(QLocale::Czech)};
        czech.setNumericMode(true);
        return czech;
    }();
    return collator;
}

struct CzechLess {
    bool operator()(const QString& a, const QString& b) const {
        return CzechOrder().compare(a, b) < 0;
    }
};

// A cell that sorts by a key of its own, not by the text it shows: a number
// as a number, the trees by the first of them and then the rest, a text in
// Czech order.
template <typename Key, typename Less = std::less<Key>>
class KeyedCell : public QTableWidgetItem {
  public:
    KeyedCell(const QString& text, Key key) : QTableWidgetItem(text), key_(std::move(key)) {}
    bool operator<(const QTableWidgetItem& other) const override {
        if (const auto* keyed = dynamic_cast<const KeyedCell*>(&other))
            return Less{}(key_, keyed->key_);
        return QTableWidgetItem::operator<(other);
    }

  private:
    Key key_;
};

// A number shown as money is read ("1 240"), its value kept beside it.
QTableWidgetItem* NumberItem(long long value) {
    auto* cell = new KeyedCell<long long>(FromCp1250(GroupedNumber(value)), value);
    cell->setData(Qt::UserRole, value);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

QTableWidgetItem* TextItem(const std::string& bytes) {
    const QString text = FromCp1250(bytes);
    return new KeyedCell<QString, CzechLess>(text, text);
}

QTableWidgetItem* TreesItem(const std::vector<int>& trees) {
    return new KeyedCell<std::vector<int>>(FromCp1250(TreeList(trees)), trees);
}

// A player's letter, in the order of the players (A to Z).
QTableWidgetItem* PlayerItem(int player) {
    return new KeyedCell<int>(QString(QChar(PlayerLetter(player))), player);
}

// Every table's rows of one height, its cut cells' tooltips, its columns
// fitted by FitColumns.
void SetUpTable(QTableView* table) {
    table->setWordWrap(false);
    table->setItemDelegate(new CutCellDelegate(table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    // Rows of one height are never measured: ten thousand of them cost
    // nothing until they are scrolled to.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// A column as wide as its `sample` text (a number's widest) shows whole, or,
// for a text without one, `digits` wide where the window has room for it.
struct ColumnWidth {
    const char* sample;
    int digits;
};

std::vector<TableColumn> Columns(const QTableView* table,
                                 std::initializer_list<ColumnWidth> widths) {
    const QFontMetrics metrics = table->fontMetrics();
    // The margins the style keeps on either side of a cell's text, and the grid line.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    std::vector<TableColumn> columns;
    for (const ColumnWidth& width : widths) {
        if (width.sample)
            columns.push_back(
                {metrics.horizontalAdvance(QString::fromUtf8(width.sample)) + margins, false});
        else
            columns.push_back({metrics.horizontalAdvance(QLatin1Char('0')) * width.digits, true});
    }
    return columns;
}

QTableWidget* MakeTable(const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
    SetUpTable(table);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // By the first column (A to Z, the services by name) until the game master sorts otherwise.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSortingEnabled(true);
    return table;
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
    SetUpTable(Journal);
    Journal->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    journalLayout->addWidget(Journal);
    Tabs->addTab(journalPage, QStringLiteral("Deník"));
    connect(Filter, &QLineEdit::textChanged, this, &TfOverview::FilterJournal);
    fitted_.push_back(
        {Journal,
         Columns(Journal,
                 {{"99999", 0}, {"00:00:00", 0}, {"99", 0}, {nullptr, 24}, {nullptr, 30}})});

    Players = MakeTable({QStringLiteral("Hráč"), QStringLiteral("Peníze"), QStringLiteral("Pořadí"),
                         QStringLiteral("Stromy"), QStringLiteral("Volné"),
                         QStringLiteral("Založené služby")});
    Tabs->addTab(Players, QStringLiteral("Hráči"));
    fitted_.push_back(
        {Players,
         Columns(
             Players,
             {{"W", 0}, {"-999 999", 0}, {"26", 0}, {nullptr, 18}, {"255", 0}, {nullptr, 20}})});

    Services =
        MakeTable({QStringLiteral("Služba"), QStringLiteral("Kategorie"), QStringLiteral("Násobek"),
                   QStringLiteral("Stromy"), QStringLiteral("Váha"), QStringLiteral("Stav"),
                   QStringLiteral("Zakladatelé")});
    Services->setToolTip(
        QStringLiteral("Dvojklik vloží přesný název služby do pole Ochrana nebo Zrušení."));
    Tabs->addTab(Services, QStringLiteral("Služby"));
    fitted_.push_back({Services, Columns(Services, {{nullptr, 14},
                                                    {nullptr, 11},
                                                    {"999", 0},
                                                    {nullptr, 14},
                                                    {"99 999", 0},
                                                    {nullptr, 9},
                                                    {nullptr, 14}})});
    connect(Services, &QTableWidget::itemDoubleClicked, this, &TfOverview::ChooseService);
    connect(Tabs, &QTabWidget::currentChanged, this, &TfOverview::FillShownTab);

    for (const FittedTable& table : fitted_) {
        FitColumns(table);
        table.view->viewport()->installEventFilter(this);
    }

    // The overview only shows; Esc hands the keyboard back to the panel.
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, &TfOverview::KeyboardBack);
}

bool TfOverview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (const FittedTable& table : fitted_)
            if (watched == table.view->viewport()) FitColumns(table);
    return QWidget::eventFilter(watched, event);
}

// Every column as designed where the table is wide enough; where it is not,
// all of them narrower alike, but never below their headers (the text, in
// the bold of a selected row, and the sort arrow), so that the header reads
// whole and a cut cell's tooltip tells the rest.
void TfOverview::FitColumns(const FittedTable& table) {
    const QHeaderView* header = table.view->horizontalHeader();
    const int count = static_cast<int>(table.columns.size());
    if (count == 0) return;
    std::vector<int> least(table.columns.size()), most(table.columns.size());
    int leastSum = 0, mostSum = 0;
    for (int c = 0; c < count; ++c) {
        const TableColumn& column = table.columns[static_cast<size_t>(c)];
        most[c] = std::max(header->sectionSizeHint(c), column.width);
        least[c] = column.shrinks ? header->sectionSizeHint(c) : most[c];
        leastSum += least[c];
        mostSum += most[c];
    }
    const int room = table.view->viewport()->width();
    const double share =
        mostSum > leastSum
            ? std::clamp(static_cast<double>(room - leastSum) / (mostSum - leastSum), 0.0, 1.0)
            : 1.0;
    int used = 0;
    for (int c = 0; c + 1 < count; ++c) {
        const int width = least[c] + static_cast<int>(std::lround((most[c] - least[c]) * share));
        table.view->setColumnWidth(c, width);
        used += width;
    }
    // The last column takes whatever is left, or, where that is less than
    // its header, as much as that, and the table scrolls. (A stretched last
    // section never shrinks below the header's default section size.)
    table.view->setColumnWidth(count - 1, std::max(least[count - 1], room - used));
}

void TfOverview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void TfOverview::OpenAt(const QRect& outer, const QMargins& frame) {
    place_.PutAt(outer, frame);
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
        Players->setItem(r, 0, PlayerItem(row.player));
        Players->setItem(r, 1, NumberItem(row.money));
        Players->setItem(r, 2, NumberItem(row.rank));
        Players->setItem(r, 3, TreesItem(row.trees));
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
        Services->setItem(r, 3, TreesItem(row.trees));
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
