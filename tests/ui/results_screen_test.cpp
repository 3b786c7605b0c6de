// The results screen on the players' window: shown when the yield table's
// last period has been paid and from the panel's menu, back to the game by
// the same item, and saved as a spreadsheet, a picture and a printable page.

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QtTest>
#include <cstdint>
#include <limits>
#include <vector>

#include "board/results.h"
#include "console/game_folder.h"
#include "game_builder.h"
#include "panel_fixture.h"
#include "ui/results_view.h"

class ResultsScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void appearsWhenTheLastPeriodIsPaid();
    void theMenuItemShowsItAndGoesBack();
    void savesTheThreeFilesAndSaysWhere();
    void aFileThatCannotBeWrittenIsToldAndTheGameGoesOn();
    void oddFiguresArePaintedWhole_data();
    void oddFiguresArePaintedWhole();
};

namespace {

void Choose(TfControl& panel, const QString& text) {
    QMenu menu;
    panel.FillContextMenu(menu);
    for (QAction* action : menu.actions())
        if (action->text() == text) return action->trigger();
    QFAIL(qPrintable(text));
}

// A played game: A takes the whole E-mail yield.
void PlayGame(PanelFixture& f) {
    f.StartGame();
    zuzhra::GameState& state = f.panel->state;
    const zuzhra::LineList ipList = state.IpList, yields = state.YieldTable;
    state =
        zuzhra::testing::GameBuilder().Trees('A', {1}).Service(1, "Posta", 1, 1, {{'A', 100}}, {1});
    state.IpList = ipList;
    state.YieldTable = yields;
}

// Where the pictures go for a person to look at, when asked for.
void KeepPicture(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("ZUZHRA_PICTURES");
    if (!folder.isEmpty()) image.save(folder + QLatin1Char('/') + name);
}

// The heights of the lines of dark text in `region` of a picture: each a run
// of pixel rows that hold a dark pixel.
std::vector<int> TextLineHeights(const QImage& picture, const QRect& region) {
    std::vector<int> heights;
    int run = 0;
    for (int y = region.top(); y <= region.bottom() + 1; ++y) {
        bool dark = false;
        for (int x = region.left(); y <= region.bottom() && x <= region.right() && !dark; ++x)
            dark = qGray(picture.pixel(x, y)) < 64;
        if (dark) {
            ++run;
        } else if (run > 0) {
            heights.push_back(run);
            run = 0;
        }
    }
    return heights;
}

}  // namespace

void ResultsScreenTest::appearsWhenTheLastPeriodIsPaid() {
    PanelFixture f;
    PlayGame(f);
    f.panel->Button1Click();
    f.panel->Button6Click();
    QVERIFY(!f.vis->ResultsShown());
    f.panel->Button6Click();  // the second and last line of the yield table paid
    QVERIFY(f.vis->ResultsShown());
    const zuzhra::Results& shown = f.vis->ResultsScreen()->Shown();
    QCOMPARE(shown.ranking.front().player, 1);
    QCOMPARE(shown.ranking.front().money, 1000 + 1000 + 1100);
    QCOMPARE(shown.periods.size(), size_t{2});
    QCOMPARE(shown.periods[1].money[1], 3100);
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)}) {
        f.vis->resize(size);
        QCOMPARE(f.vis->ResultsScreen()->size(), size);
        const QImage picture = f.vis->grab().toImage();
        KeepPicture(picture, QStringLiteral("results-%1.png").arg(size.width()));
        // Not the game's silver board: the white results page over all of it.
        QCOMPARE(picture.pixelColor(size.width() / 2, size.height() - 3), QColor(Qt::white));
        // The ranking's first column, below the title: one line of figures,
        // A's, the one player in the game, not under 2 % of the window's
        // height, as a capital or a digit stands.
        QCOMPARE(shown.ranking.size(), size_t{1});
        const std::vector<int> lines = TextLineHeights(
            picture, QRect(0, size.height() / 9, size.width() / 5, size.height() * 8 / 9 - 1));
        QCOMPARE(lines.size(), size_t{1});
        for (const int height : lines)
            QVERIFY2(height >= size.height() / 50, qPrintable(QString::number(height)));
    }
}

void ResultsScreenTest::theMenuItemShowsItAndGoesBack() {
    PanelFixture f;
    PlayGame(f);
    Choose(*f.panel, QStringLiteral("Výsledky"));
    QVERIFY(f.vis->isVisible());
    QVERIFY(f.vis->ResultsShown());
    QVERIFY(f.vis->ResultsScreen()->Shown().periods.empty());
    f.panel->Button6Click();
    QCOMPARE(f.vis->ResultsScreen()->Shown().periods.size(), size_t{1});
    Choose(*f.panel, QStringLiteral("Výsledky"));
    QVERIFY(!f.vis->ResultsShown());
}

void ResultsScreenTest::savesTheThreeFilesAndSaysWhere() {
    PanelFixture f;
    PlayGame(f);
    f.panel->Button6Click();
    Choose(*f.panel, QStringLiteral("Uložit výsledky"));
    const QByteArray csv = PanelFixture::ReadFile(zuzhra::kResultsCsvFileName);
    QCOMPARE(csv.toStdString(), zuzhra::ResultsCsvText(f.panel->Game().GameResults()));
    QVERIFY(
        zuzhra::FromCp1250(csv.toStdString()).startsWith(QStringLiteral("Pořadí;Hráč;Peníze;")));
    QVERIFY(csv.contains("\r\n1;A;2000;2000\r\n"));
    const QImage png(zuzhra::kResultsPngFileName);
    QCOMPARE(png.size(), QSize(1920, 1080));
    const QByteArray pdf = PanelFixture::ReadFile(zuzhra::kResultsPdfFileName);
    QVERIFY(pdf.size() > 1000);
    QVERIFY(pdf.startsWith("%PDF"));
    // One printable A4 page, lying.
    QCOMPARE(pdf.count("/Type /Page\n"), 1);
    QVERIFY2(pdf.contains("/MediaBox [0 0 842.000000 595.000000]"),
             pdf.mid(pdf.indexOf("MediaBox"), 60).constData());
    QVERIFY(!f.boxes.empty());
    QCOMPARE(f.boxes.back().kind, zuzhra::BoxKind::Message);
    QVERIFY2(f.boxes.back().text.contains(QDir::toNativeSeparators(f.Dir())),
             qPrintable(f.boxes.back().text));
}

void ResultsScreenTest::aFileThatCannotBeWrittenIsToldAndTheGameGoesOn() {
    PanelFixture f;
    PlayGame(f);
    QVERIFY(QDir(f.Dir()).mkdir(zuzhra::kResultsPdfFileName));  // a folder where the page goes
    Choose(*f.panel, QStringLiteral("Uložit výsledky"));
    QVERIFY(!f.boxes.empty());
    QCOMPARE(f.boxes.back().kind, zuzhra::BoxKind::Error);
    QVERIFY2(f.boxes.back().text.contains(zuzhra::kResultsPdfFileName),
             qPrintable(f.boxes.back().text));
    f.panel->Button6Click();
    QCOMPARE(f.panel->state.Period, 1);
}

void ResultsScreenTest::oddFiguresArePaintedWhole_data() {
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("one period, nobody has anything") << 1 << 0 << 0;
    QTest::newRow("the whole range of money")
        << 3 << std::numeric_limits<int32_t>::min() << std::numeric_limits<int32_t>::max();
    QTest::newRow("255 periods of small sums") << 255 << -3 << 7;
}

// Whatever the figures, the screen is painted whole: the ranking keeps its
// thirteen lines a column, none cut or run together.
void ResultsScreenTest::oddFiguresArePaintedWhole() {
    QFETCH(int, periods);
    QFETCH(int, low);
    QFETCH(int, high);
    zuzhra::GameState state;
    state.Period = static_cast<uint8_t>(periods);
    std::vector<zuzhra::PeriodMoney> rows;
    for (int period = 0; period < periods; ++period) {
        zuzhra::PeriodMoney row{period, {}};
        for (int p = 1; p <= zuzhra::kPlayers; ++p) row.money[p] = (p + period) % 2 ? low : high;
        rows.push_back(row);
    }
    for (int p = 1; p <= zuzhra::kPlayers; ++p) state.Money[p] = rows.back().money[p];
    if (periods == 255) state.Period = 255;  // the 255th period is still running
    const zuzhra::Results results = zuzhra::GameResults(state, rows);
    QImage picture(1366, 768, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        zuzhra::PaintResults(painter, picture.rect(), results);
    }
    KeepPicture(picture, QStringLiteral("results-odd-%1.png").arg(periods));
    const std::vector<int> lines = TextLineHeights(
        picture, QRect(0, picture.height() / 9, picture.width() / 5, picture.height() * 8 / 9 - 1));
    QCOMPARE(lines.size(), size_t{13});
}

QTEST_MAIN(ResultsScreenTest)
#include "results_screen_test.moc"
