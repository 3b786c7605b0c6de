// The players' window on a hall's projector, in the widescreen layout: every
// kind of text as tall as the back rows need, measured on the rendered
// picture; in the largest game no line cut or run into another; the
// scoreboard for 2, 13 and 26 players; the lists taking turns with the chart
// and the log. The measured heights are printed for the record.

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>
#include <QtTest>
#include <cstring>
#include <memory>
#include <string>

#include "board/evaluate.h"
#include "game_builder.h"
#include "ink.h"
#include "offscreen_screens.h"
#include "ui/ZUZhra_vis.h"
#include "ui/art_label.h"
#include "ui/fonts.h"
#include "ui/qt_platform.h"
#include "ui/score_grid.h"
#include "ui/wide_layout.h"
#include "ui/wide_lists.h"
#include "vis_samples.h"

using inktest::Run;

namespace {

std::string Bytes(const char* utf8) {
    return zuzhra::ToCp1250(QString::fromUtf8(utf8));
}

// The kinds of text of the game's view.
enum Kind {
    ScoreLetter,
    ScoreMoney,
    SpareTrees,
    Countdown,
    ListHeader,
    ServiceLine,
    FoundersLine,
    LogLine,
    Banner,
    BannerTag,
    PhaseCover,
};

struct KindRow {
    Kind kind;
    const char* name;
    bool main;  // the scoreboard's and the countdown's floor, else every other text's
};

const KindRow kKinds[] = {
    {ScoreLetter, "scoreboard letter", true}, {ScoreMoney, "scoreboard money", true},
    {SpareTrees, "spare trees", false},       {Countdown, "status line", true},
    {ListHeader, "list header", false},       {ServiceLine, "service line", false},
    {FoundersLine, "founders' line", false},  {LogLine, "event log", false},
    {Banner, "period banner", false},         {BannerTag, "banner tag", false},
    {PhaseCover, "phase cover", false},
};

// A known text of capitals only, flat at their tops and feet: its ink is
// as tall as the face's capitals.
const char kCapitals[] = "HEZKY DEN";

QRect InWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect InWindow(const QRectF& box, const QWidget* widget, const QWidget* window) {
    return box.toAlignedRect().translated(widget->mapTo(window, QPoint(0, 0)));
}

// Where a label's ink falls in the window, drawn by itself: none of it may
// lie outside the frame that clips it.
QRect LabelInk(QWidget* label, const QWidget* window) {
    QImage alone(label->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    label->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (qAlpha(alone.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
    return ink.translated(label->mapTo(window, QPoint(0, 0)));
}

}  // namespace

class ProjectorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfVis> vis;

    template <typename T = QWidget>
    T* Element(const char* name) {
        T* widget = vis->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no element %s", name);
        return widget;
    }
    void Open(const QSize& size) {
        vis->show();
        QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
        vis->resize(size);
        QCOMPARE(vis->size(), size);
        QVERIFY(zuzhra::IsWide(size, QSize(1040, 804)));
    }
    void ToChart() {
        for (int i = 0; i < 100 && !vis->ChartPageShown(); ++i) vis->TurnPage();
        QVERIFY(vis->ChartPageShown());
    }
    int Measure(Kind kind, QString* how);
    int MeasureScoreboard(Kind kind);
    int MeasureList(Kind kind);
    int MeasureCentredCapital(QLabel* label, const QString& text, QString* how);
    void CheckListsPage(zuzhra::WideLists& lists, const QImage& picture);
    int CheckCell(zuzhra::ScoreGrid& grid, int index, const QImage& picture, const QWidget* host);

  private slots:
    void init() { vis = std::make_unique<TfVis>(); }
    void cleanup() { vis.reset(); }

    void textHeights_data();
    void textHeights();
    void biggestGameKeepsEveryLineWhole_data();
    void biggestGameKeepsEveryLineWhole();
    void hacksWarningTakesTwoWholeLines_data();
    void hacksWarningTakesTwoWholeLines();
    void scoreCellsAreThePlayersInTheGame();
    void scoreboardOfPlayers_data();
    void scoreboardOfPlayers();
    void listsTakeTurnsWithTheChart();
};

void ProjectorTest::textHeights_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("main");
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)})
        for (const KindRow& row : kKinds)
            QTest::addRow("%dx%d %s", size.width(), size.height(), row.name)
                << size << int(row.kind) << row.main;
}

// Each kind of text at the least size it takes: the lists of the largest
// game, one of them given a known text.
void ProjectorTest::textHeights() {
    QFETCH(QSize, size);
    QFETCH(int, kind);
    QFETCH(bool, main);
    zuzhra::FillBigWindow(*vis);
    Open(size);
    const zuzhra::TextFloors floors = zuzhra::FloorsFor(size.height());
    const int floor = main ? floors.main : floors.other;
    QString how = QStringLiteral("ink of a known text of capitals");
    const int height = Measure(static_cast<Kind>(kind), &how);
    qInfo("%s: capitals %d px (floor %d; %s)", QTest::currentDataTag(), height, floor,
          qPrintable(how));
    QVERIFY2(height >= floor, qPrintable(QStringLiteral("%1 px").arg(height)));
}

int ProjectorTest::Measure(Kind kind, QString* how) {
    switch (kind) {
        case ScoreLetter:
        case ScoreMoney:
        case SpareTrees:
            *how = QStringLiteral("ink of the face of H's cell");
            return MeasureScoreboard(kind);
        case Countdown: {
            vis->SetStatus(Bytes(kCapitals), zuzhra::StatusColour::Yellow);
            const QImage picture = vis->grab().toImage();
            return inktest::InkHeight(picture, InWindow(Element("Label1"), vis.get()),
                                      inktest::Dark);
        }
        case ListHeader:
        case ServiceLine:
        case FoundersLine:
            return MeasureList(kind);
        case LogLine: {
            vis->InsertLogLine(Bytes(kCapitals));
            ToChart();
            // The newest line's ink: the first run of rows of the log.
            const std::vector<Run> runs = inktest::RowRuns(
                vis->grab().toImage(), InWindow(Element("Memo1"), vis.get()), inktest::Dark);
            return runs.empty() ? 0 : runs.front().length;
        }
        case Banner:
            ToChart();
            return MeasureCentredCapital(Element<QLabel>("Panel1"), QStringLiteral("12/50"), how);
        case BannerTag:
            vis->UpdatePeriodBanner(50);
            ToChart();
            return MeasureCentredCapital(Element<QLabel>("BannerCaption"), QStringLiteral("50/50"),
                                         how);
        case PhaseCover:
            vis->UpdatePeriodBanner(0);
            return MeasureCentredCapital(Element<QLabel>("Panel2"), QStringLiteral("FÁZE I"), how);
    }
    return 0;
}

// H's cell: the face of his letter, of his money and of his spare trees.
int ProjectorTest::MeasureScoreboard(Kind kind) {
    auto* grid = Element<zuzhra::ScoreGrid>("ScoreGrid");
    constexpr int kH = 7;
    const zuzhra::ScoreGrid::CellLabels& labels = grid->Labels(kH);
    if (grid->Cells()[kH].letter != QLatin1String("H")) qFatal("H's cell is not the eighth");
    const zuzhra::TArtLabel* label = kind == ScoreLetter  ? labels.letter
                                     : kind == ScoreMoney ? labels.money
                                                          : labels.spare;
    const QColor face = kind == ScoreMoney ? zuzhra::kMoneyLook.face : zuzhra::kLettersLook.face;
    const QImage picture = vis->grab().toImage();
    return inktest::InkHeight(picture, InWindow(label, vis.get()), inktest::Near(face));
}

// E-mail's list given a known text, the others as the largest game has them.
int ProjectorTest::MeasureList(Kind kind) {
    const std::string capitals = Bytes(kCapitals);
    vis->SetCategoryList(1, {capitals, " ", capitals, " " + capitals});
    auto* lists = Element<zuzhra::WideLists>("WideLists");
    const QImage picture = vis->grab().toImage();
    int body = 0;
    for (const zuzhra::WideLists::ShownLine& line : lists->ShownLines()) {
        if (line.category != 1) continue;
        const bool wanted = kind == ListHeader
                                ? line.header
                                : !line.header && body++ == (kind == ServiceLine ? 0 : 1);
        if (wanted)
            return inktest::InkHeight(picture, InWindow(line.box, lists, vis.get()),
                                      inktest::HalfInk);
    }
    return 0;
}

// A caption the program sets, centred in its label: its first character's
// ink, where that is a capital ("FÁZE I"), else the face's capitals at the
// size the label paints with, which the ink of its figures must bear out.
int ProjectorTest::MeasureCentredCapital(QLabel* label, const QString& text, QString* how) {
    if (label->text() != text) qFatal("the caption is %s", qPrintable(label->text()));
    const QFontMetricsF metrics(label->font());
    const double left = (label->width() - metrics.horizontalAdvance(text)) / 2;
    const QString first = text.left(text.front().isDigit() ? 2 : 1);
    QRect ink = InWindow(label, vis.get());
    ink.setLeft(ink.left() + qRound(left) + 1);
    ink.setWidth(qRound(metrics.horizontalAdvance(first)) - 3);
    const int height = inktest::InkHeight(vis->grab().toImage(), ink, inktest::Dark);
    if (!text.front().isDigit()) {
        *how = QStringLiteral("ink of its capital %1").arg(first);
        return height;
    }
    const int figures = qRound(metrics.tightBoundingRect(first).height());
    *how = QStringLiteral("the face's capitals at %1 px; the ink of \"%2\" %3 px against %4")
               .arg(label->font().pixelSize())
               .arg(first)
               .arg(height)
               .arg(figures);
    if (std::abs(height - figures) > 2) return 0;
    return static_cast<int>(std::floor(metrics.capHeight()));
}

void ProjectorTest::biggestGameKeepsEveryLineWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

// 26 players, 100 services named 30 characters long, a full log: every page
// of the lists, the scoreboard and the chart's turn with the log.
void ProjectorTest::biggestGameKeepsEveryLineWhole() {
    QFETCH(QSize, size);
    zuzhra::FillBigWindow(*vis);
    Open(size);
    auto* lists = Element<zuzhra::WideLists>("WideLists");
    const int pages = lists->Pages();
    QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    for (int page = 0; page < pages; ++page) {
        lists->ShowPage(page);
        CheckListsPage(*lists, lists->grab().toImage());
        if (QTest::currentTestFailed()) return;
    }

    // The scoreboard: no face or outline reaches a line between columns.
    auto* grid = Element<zuzhra::ScoreGrid>("ScoreGrid");
    const QImage picture = vis->grab().toImage();
    const auto artInk = [](const QColor& c) {
        return c.saturation() > 100 && c.value() > 100;  // green, lime, blue, aqua
    };
    const zuzhra::ScoreboardLayout& board = grid->Layout();
    for (int c = 0; c + 1 < board.columns; ++c) {
        const int x = qRound(board.SeparatorX(c));
        const int reach = std::max(2, size.height() / 540);
        QVERIFY2(
            !inktest::AnyInk(
                picture, QRect(x - reach, board.frame.top(), 2 * reach + 1, board.frame.height()),
                artInk),
            qPrintable(QStringLiteral("ink at the line after column %1").arg(c + 1)));
    }
    for (int i = 0; i < static_cast<int>(grid->Cells().size()); ++i)
        for (zuzhra::TArtLabel* label :
             {grid->Labels(i).letter, grid->Labels(i).spare, grid->Labels(i).money})
            QVERIFY2(board.frame.contains(LabelInk(label, vis.get())),
                     qPrintable(QStringLiteral("cell %1, \"%2\"").arg(i).arg(label->Caption())));

    // The log: whole lines only, none cut at its bottom.
    ToChart();
    const QImage chart = vis->grab().toImage();
    const QRect log = InWindow(Element("Memo1"), vis.get());
    QVERIFY(Element("Shape13")->geometry().contains(log));
    const std::vector<Run> runs = inktest::RowRuns(chart, log, inktest::Dark);
    QVERIFY(runs.size() >= 5);
    QVERIFY2(
        runs.back().last() < log.bottom() - 1,
        qPrintable(QStringLiteral("ink at %1 of %2").arg(runs.back().last()).arg(log.bottom())));
}

// Every line of the page shown stays in its column and its own line's box;
// nothing crosses into the next column; the last line ends above the
// bottom.
void ProjectorTest::CheckListsPage(zuzhra::WideLists& lists, const QImage& picture) {
    const std::vector<zuzhra::WideLists::ShownLine> shown = lists.ShownLines();
    for (int c = 1; c <= zuzhra::kCategories; ++c) {
        const QRectF column = lists.Column(c);
        std::vector<QRectF> boxes;
        for (const auto& line : shown) {
            if (line.category != c) continue;
            QVERIFY2(
                line.box.left() >= column.left() - 0.5 && line.box.right() <= column.right() + 0.5,
                qPrintable(line.text));
            QVERIFY2(line.box.bottom() <= lists.height(), qPrintable(line.text));
            boxes.push_back(line.box);
        }
        // Every run of ink rows within one line's box, a pixel's softening
        // aside; the header's rule between the header and the body.
        for (const Run& run :
             inktest::RowRuns(picture, column.toAlignedRect(), inktest::NotGround)) {
            const double middle = run.first + run.length / 2.0;
            const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const QRectF& b) {
                return b.top() <= middle && middle < b.bottom();
            });
            if (box == boxes.end()) {
                // The header's rule, two pixels wide at full HD.
                const int rule = 2 * std::max(1, qRound(lists.window()->height() / 1080.0)) + 1;
                QVERIFY2(run.length <= rule,
                         qPrintable(QStringLiteral("ink of rows %1 to %2 in no line, column %3")
                                        .arg(run.first)
                                        .arg(run.last())
                                        .arg(c)));
                continue;
            }
            QVERIFY2(run.first >= box->top() - 1 && run.last() <= box->bottom() + 1,
                     qPrintable(QStringLiteral("rows %1 to %2 across a line's box, column %3")
                                    .arg(run.first)
                                    .arg(run.last())
                                    .arg(c)));
        }
        if (c == zuzhra::kCategories) break;
        const QRectF next = lists.Column(c + 1);
        const QRect between(qCeil(column.right()) + 1, 0,
                            qFloor(next.left()) - qCeil(column.right()) - 2, lists.height());
        QVERIFY2(!inktest::AnyInk(picture, between, inktest::NotGround),
                 qPrintable(QStringLiteral("ink between columns %1 and %2").arg(c).arg(c + 1)));
    }
}

void ProjectorTest::hacksWarningTakesTwoWholeLines_data() {
    biggestGameKeepsEveryLineWhole_data();
}

// The hack's warning is too long for one line at the countdown's size: it
// takes two, whole, inside the bar, and the lists keep what room is left.
void ProjectorTest::hacksWarningTakesTwoWholeLines() {
    QFETCH(QSize, size);
    zuzhra::FillBigWindow(*vis);
    Open(size);
    const int oneLine = Element("Shape16")->height();
    vis->SetStatus(Bytes("ZA 12 MINUT BUDE NEJVĚTŠÍ SLUŽBA KAŽDÉ KATEGORIE HACKNUTA. CHRAŇTE SE!"),
                   zuzhra::StatusColour::Red);
    const QRect bar = Element("Shape16")->geometry();
    QVERIFY(bar.height() > oneLine);
    QVERIFY(vis->rect().contains(bar));
    const QImage picture = vis->grab().toImage();
    const QRect text = InWindow(Element("Label1"), vis.get());
    const auto black = [](const QColor& c) { return c.value() < 100; };
    // Accents stand apart from their letters: lines are the runs taller than
    // half the countdown's least capitals.
    int lines = 0;
    for (const Run& run : inktest::RowRuns(picture, text, black))
        lines += run.length > zuzhra::FloorsFor(size.height()).main / 2;
    QCOMPARE(lines, 2);
    const std::vector<Run> rows = inktest::RowRuns(picture, text, black);
    QVERIFY(rows.front().first > bar.top() + 1 && rows.back().last() < bar.bottom() - 1);
    const std::vector<Run> columns = inktest::ColumnRuns(picture, text, black);
    QVERIFY(columns.front().first > text.left() && columns.back().last() < text.right());
    QVERIFY(Element("WideLists")->geometry().bottom() < bar.top());
}

// The projector's scoreboard holds the players in the game, in their
// letters' order: A and C hold trees, D has money other than the start, the
// rest of the letters are no one yet.
void ProjectorTest::scoreCellsAreThePlayersInTheGame() {
    zuzhra::GameState state = zuzhra::testing::GameBuilder().Trees('A', {1}).Trees('C', {2});
    state.Money[4] = 900;
    const std::vector<zuzhra::ScoreCell> cells =
        zuzhra::ScoreCells(zuzhra::Evaluate(state, 46000.5, false));
    QStringList letters;
    for (const zuzhra::ScoreCell& cell : cells) letters << cell.letter;
    QCOMPARE(letters, (QStringList{"A", "C", "D"}));
}

void ProjectorTest::scoreboardOfPlayers_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("money");
    QTest::addColumn<int>("rows");
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160), QSize(1280, 800)}) {
        for (const auto& [players, rows] : {std::pair{2, 1}, std::pair{13, 2}, std::pair{26, 3}})
            for (const char* money : {"99999", "9999"})
                QTest::addRow("%d players, %s, %dx%d", players, money, size.width(), size.height())
                    << size << players << QString::fromLatin1(money) << rows;
    }
}

// Whoever the board names: 2, 13 or 26 players, each with the widest money
// and spare trees; on a 16:9 projector every letter and amount at the
// countdown's floor or above; on any screen every cell in the frame, its
// letter clear of its spare trees and its letters' line clear of its money's.
void ProjectorTest::scoreboardOfPlayers() {
    QFETCH(QSize, size);
    QFETCH(int, players);
    QFETCH(QString, money);
    QFETCH(int, rows);
    std::vector<zuzhra::ScoreCell> cells;
    for (int p = 1; p <= players; ++p)
        cells.push_back({QString(QChar('A' + p - 1)), QStringLiteral("255"),
                         p % 2 ? money : QLatin1Char('-') + money.mid(1)});
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette white = host.palette();
    white.setColor(QPalette::Window, Qt::white);
    host.setPalette(white);
    host.resize(size);
    auto* grid = new zuzhra::ScoreGrid(&host);
    grid->SetCells(cells);
    const zuzhra::WideLayout layout =
        zuzhra::LayOutWide(size, {players, zuzhra::MoneyChars(cells), 1});
    grid->SetLayout(layout.scoreboard, 1);
    // A row more where a wide face would leave 26 players' letters under a
    // pixel over their floor (the widest money, or wine's fonts).
    QVERIFY2(
        layout.scoreboard.rows == rows || (players == 26 && layout.scoreboard.rows == rows + 1),
        qPrintable(QString::number(layout.scoreboard.rows)));
    QVERIFY(layout.scoreboard.rows * layout.scoreboard.columns >= players);
    QVERIFY(QRect(QPoint(), size).contains(layout.scoreboard.frame));
    const QImage picture = host.grab().toImage();
    int least = 1 << 20;
    for (int i = 0; i < players; ++i) {
        least = std::min(least, CheckCell(*grid, i, picture, &host));
        if (QTest::currentTestFailed()) return;
    }
    const int floor = zuzhra::FloorsFor(size.height()).main;
    qInfo("%s: the least letter or amount %d px (floor %d)", QTest::currentDataTag(), least, floor);
    if (size.width() * 9 == size.height() * 16) QVERIFY(least >= floor);
}

// A cell's letter and money, how tall their faces stand; its letter's ink
// apart from its spare trees', its letters' line's from its money's.
int ProjectorTest::CheckCell(zuzhra::ScoreGrid& grid, int i, const QImage& picture,
                             const QWidget* host) {
    const zuzhra::ScoreboardLayout& layout = grid.Layout();
    const zuzhra::ScoreGrid::CellLabels& labels = grid.Labels(i);
    for (zuzhra::TArtLabel* label : {labels.letter, labels.spare, labels.money})
        if (!layout.frame.contains(LabelInk(label, host))) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" cut").arg(label->Caption())), __FILE__,
                         __LINE__);
            return 0;
        }
    const QRect letter = InWindow(labels.letter, host);
    const QRect money = InWindow(labels.money, host);
    const std::vector<Run> letters =
        inktest::RowRuns(picture, letter, inktest::Near(zuzhra::kLettersLook.face));
    const std::vector<Run> figures =
        inktest::RowRuns(picture, money, inktest::Near(zuzhra::kMoneyLook.face));
    if (letters.empty() || figures.empty()) {
        QTest::qFail("a cell without its letter or money", __FILE__, __LINE__);
        return 0;
    }
    // Every ink of the art: faces, outlines and the grey shadow.
    const auto art = [](const QColor& c) { return c.saturation() > 100 || c.value() < 200; };
    const QPointF cell = layout.Cell(i);
    const QRect within(qRound(cell.x()) + 1, layout.frame.top() + 1, qRound(layout.cellWidth) - 2,
                       layout.frame.height() - 2);
    if (inktest::RowRuns(picture, letter.united(money).intersected(within), art).size() < 2)
        QTest::qFail(qPrintable(QStringLiteral("cell %1's lines run together").arg(i)), __FILE__,
                     __LINE__);
    // Each drawn by itself, the letter's ink ends left of the trees'.
    if (LabelInk(labels.letter, host).right() >= LabelInk(labels.spare, host).left())
        QTest::qFail(qPrintable(QStringLiteral("cell %1's letter touches its trees").arg(i)),
                     __FILE__, __LINE__);
    return std::min(letters.back().last() - letters.front().first + 1,
                    figures.back().last() - figures.front().first + 1);
}

// A few pages of the lists, then the chart with the log, then the lists'
// next pages; the scoreboard and the status line in sight throughout.
void ProjectorTest::listsTakeTurnsWithTheChart() {
    zuzhra::FillBigWindow(*vis);
    Open(QSize(1920, 1080));
    auto* lists = Element<zuzhra::WideLists>("WideLists");
    const int pages = lists->Pages();
    QVERIFY(pages > 4);
    QString seen;
    for (int turn = 0; turn < 2 * pages; ++turn) {
        const bool chart = vis->ChartPageShown();
        seen += chart ? QStringLiteral("c ") : QString::number(lists->Page()) + QLatin1Char(' ');
        QCOMPARE(lists->isVisible(), !chart);
        QCOMPARE(Element("Memo1")->isVisible(), chart);
        QCOMPARE(Element("Image1")->isVisible(), chart);
        for (const char* always : {"ScoreGrid", "Shape1", "Shape16", "Label1"})
            QVERIFY2(Element(always)->isVisible(), always);
        vis->TurnPage();
    }
    QVERIFY2(seen.startsWith(QStringLiteral("0 1 2 c 3 4 5 c ")), qPrintable(seen));
    // Every page comes round.
    for (int page = 0; page < pages; ++page)
        QVERIFY2(seen.contains(QStringLiteral(" %1 ").arg(page)) ||
                     seen.startsWith(QStringLiteral("%1 ").arg(page)),
                 qPrintable(seen));
}

// A full-HD projector beside a 4K one, so that the window is never shrunk
// to the offscreen platform's own small screen.
int main(int argc, char* argv[]) {
    return RunOnScreens<ProjectorTest>(argc, argv, R"({"screens": [
            {"name": "full HD", "x": 0, "y": 0, "width": 1920, "height": 1080},
            {"name": "4K", "x": 1920, "y": 0, "width": 3840, "height": 2160}]})");
}

#include "projector_test.moc"
