// The board in a real browser: Debian's Chromium, headless, shows the page
// the console serves on loopback, and after each command of a game played
// through the real panel the figures it shows are the ones the players'
// window shows; again after the console is closed and started anew, the page
// taking up the link by itself. Pictures of the page at a phone's and a
// television's size are left in the test's folder.

#include <QButtonGroup>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <array>

#include "board/evaluate.h"
#include "board/results.h"
#include "chromium.h"
#include "panel_fixture.h"
#include "ui/board_web.h"

using zuzhra::FromCp1250;

namespace {

// The test's own folder, where the pictures stay: the panel works in a
// scratch folder of its own.
const QString kTestFolder = QDir::currentPath();

// What the board's page shows, read from its document.
const QString kBoardFigures = QStringLiteral(R"(JSON.stringify({
  link: document.getElementById("spojeni").className,
  players: [...document.querySelectorAll("#skore .hrac")].map(
      e => e.dataset.pismeno + " " + e.querySelector(".penize").textContent),
  lists: [...document.querySelectorAll("#seznamy .seznam")].map(
      s => [s.querySelector(".hlavicka").textContent].concat([...s.querySelectorAll(".sluzba")].flatMap(
          r => [r.querySelector(".radek").textContent, r.querySelector(".zakladatele").textContent]))),
  log: [...document.querySelectorAll("#zaznam li")].map(
      l => (l.classList.contains("skrtnuto") ? "struck " : "") + l.textContent),
  message: (document.getElementById("zprava") || {textContent: ""}).textContent,
  clock: document.getElementById("hodiny").textContent
}))");

// What a player's page shows.
const QString kPlayerFigures = QStringLiteral(R"(JSON.stringify({
  link: document.getElementById("spojeni").className,
  money: (document.getElementById("hracPenize") || {textContent: ""}).textContent,
  trees: [...document.querySelectorAll(".strom")].map(t => t.firstChild.textContent),
  services: [...document.querySelectorAll(".karta.sluzba")].map(
      c => c.dataset.nazev + " " + c.querySelector(".vynos").textContent)
}))");

// An amount as the page writes it: its thousands apart, by a space that never breaks.
QString Grouped(QString amount) {
    for (qsizetype at = amount.size() - 3; at > (amount.startsWith('-') ? 1 : 0); at -= 3)
        amount.insert(at, QChar(0x00A0));
    return amount;
}

QJsonArray Strings(const QStringList& texts) {
    QJsonArray array;
    for (const QString& text : texts) array.append(text);
    return array;
}

// One command of the game: fields filled, a button pressed.
struct Command {
    const char* what;
    std::vector<std::pair<QLineEdit * TfControl::*, QString>> fields;
    int category;  // the founding's category to select; -1: none
    QPushButton* TfControl::*button;
};

// A founding: the name, the multiplier, the category's item (0 E-mail .. 4
// Sociální síť) and up to three founders, each a letter, a share and the
// number of his trees.
Command Founding(const char* what, const QString& name, const char* multiplier, int category,
                 std::vector<std::array<const char*, 3>> founders) {
    using T = TfControl;
    QLineEdit* T::*const rows[3][3] = {{&T::Edit5, &T::Edit6, &T::Edit4},
                                       {&T::Edit7, &T::Edit8, &T::Edit22},
                                       {&T::Edit9, &T::Edit10, &T::Edit23}};
    Command command{what, {{&T::Edit3, name}, {&T::Edit21, multiplier}}, category, &T::Button3};
    founders.resize(3, {"", "", ""});
    for (int row = 0; row < 3; ++row)
        for (int field = 0; field < 3; ++field)
            command.fields.push_back({rows[row][field], QString::fromUtf8(founders[row][field])});
    return command;
}

std::vector<Command> Script() {
    using T = TfControl;
    const auto buy = [](const char* what, const char* letter, const char* price) {
        return Command{what, {{&T::Edit24, letter}, {&T::Edit25, price}}, -1, &T::Button12};
    };
    return {
        {"register A", {{&T::Edit1, "A"}, {&T::Edit2, "10.0.0.1"}}, -1, &T::Button2},
        {"register B", {{&T::Edit1, "B"}, {&T::Edit2, "10.0.0.2"}}, -1, &T::Button2},
        {"register C", {{&T::Edit1, "C"}, {&T::Edit2, "10.0.1.3"}}, -1, &T::Button2},
        buy("buy for A", "A", "100"),
        buy("buy for B", "B", "50"),
        buy("buy for D", "D", "80"),
        buy("buy for E", "E", "60"),
        buy("buy for F", "F", "60"),
        buy("buy for G", "G", "90"),
        buy("buy for H", "H", "70"),
        buy("buy for E again", "E", "60"),
        buy("buy for G again", "G", "90"),
        buy("buy for C", "C", "40"),
        buy("buy for F again", "F", "60"),
        {"sell tree 4 from A to D",
         {{&T::Edit14, "A"}, {&T::Edit15, "D"}, {&T::Edit16, "4"}},
         -1,
         &T::Button5},
        // A name that is markup, to be shown as it was typed.
        Founding("found Pošta", QStringLiteral("Pošta <b>&</b>"), "2", 0,
                 {{"A", "60", "1"}, {"B", "40", "2"}}),
        Founding("found Chat1", QStringLiteral("Chat1"), "1", 2, {{"C", "100", "2"}}),
        Founding("found Hledáček", QStringLiteral("Hledáček"), "3", 1, {{"G", "100", "2"}}),
        Founding("found Seznamka", QStringLiteral("Seznamka"), "1", 4,
                 {{"E", "50", "2"}, {"F", "50", "1"}}),
        Founding("found Obchůdek", QStringLiteral("Obchůdek"), "2", 3,
                 {{"D", "70", "2"}, {"H", "30", "1"}}),
        Founding("found Dopisy", QStringLiteral("Dopisy"), "1", 0, {{"F", "100", "1"}}),
        {"send B to A",
         {{&T::Edit11, "B"}, {&T::Edit12, "A"}, {&T::Edit13, "10"}},
         -1,
         &T::Button4},
        {"refused: send nothing",
         {{&T::Edit11, "B"}, {&T::Edit12, "A"}, {&T::Edit13, ""}},
         -1,
         &T::Button4},
        {"end the period", {}, -1, &T::Button6},
        {"protect Pošta", {{&T::Edit19, QStringLiteral("Pošta <b>&</b>")}}, -1, &T::Button9},
        // Due at once: the next pass hacks the largest service of each category.
        {"the hack", {{&T::Edit18, "0"}}, -1, &T::Button8},
        {"countdown", {{&T::Edit17, "30"}}, -1, &T::Button7},
    };
}

}  // namespace

class BoardBrowserTest : public QObject {
    Q_OBJECT

  private:
    PanelFixture f;
    HeadlessChromium chromium;
    QString boardTab, playerTab;
    quint16 port = 0;

    QUrl Url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
    }

    // The board as the players' window shows it now, in the page's terms.
    QJsonObject BoardOnTheProjector() {
        const zuzhra::GameState& s = f.panel->state;
        QStringList players;
        for (int p = 1; p <= zuzhra::kPlayers; ++p) {
            if (!zuzhra::InGame(s, p)) continue;
            const zuzhra::MoneyField money = zuzhra::ScoreboardMoney(s.Money[p]);
            players << QStringLiteral("%1 %2").arg(
                QChar(zuzhra::PlayerLetter(p)),
                s.Money[p] > 0 ? QString::fromLatin1(money.data(), money.size()).trimmed()
                               : QStringLiteral("\u2013"));
        }
        QJsonArray lists;
        for (int c = 1; c <= zuzhra::kCategories; ++c) {
            QStringList lines;
            const std::vector<std::string> items = f.vis->CategoryItems(c);
            for (size_t i = 0; i < items.size(); ++i)
                if (i != 1) lines << FromCp1250(items[i]);  // the blank under the header
            lists.append(Strings(lines));
        }
        QStringList log;
        const QStringList shown = f.vis->LogText().split(QLatin1Char('\n'));
        const std::vector<bool>& struck = f.panel->Game().LogStruck();
        for (qsizetype i = 0; i < shown.size(); ++i)
            log << (size_t(i) < struck.size() && struck[i] ? QStringLiteral("struck ")
                                                           : QString()) +
                       shown[i];
        return {{"link", ""},
                {"players", Strings(players)},
                {"lists", lists},
                {"log", Strings(log)},
                {"message", FromCp1250(f.panel->Game().Message())}};
    }

    // Player A's page as the game has him: his money, his trees, and what
    // each of his services' lines on the projector pays him.
    QJsonObject PlayerAInTheGame() {
        const zuzhra::GameState& s = f.panel->state;
        QStringList trees, services;
        for (int t = 1; t <= zuzhra::kTrees; ++t)
            if (s.TreeOwner[t] == 1) trees << QString::number(t);
        for (int slot = 1; slot <= zuzhra::kSlots; ++slot) {
            if (s.ServiceName[slot].empty() || s.ServiceFounder[slot][1] != 1) continue;
            const std::vector<std::string> items = f.vis->CategoryItems(s.ServiceType[slot]);
            QString paid = QStringLiteral("\u2013");
            for (size_t i = 2; i + 1 < items.size(); i += 2)
                if (FromCp1250(items[i]).contains(FromCp1250(s.ServiceName[slot]))) {
                    const auto match = QRegularExpression(QStringLiteral(" \\d+A=(-?\\d+)"))
                                           .match(FromCp1250(items[i + 1]));
                    if (match.hasMatch()) paid = Grouped(match.captured(1));
                }
            services << FromCp1250(s.ServiceName[slot]) + ' ' + paid;
        }
        return {{"link", ""},
                {"money", Grouped(QString::number(s.Money[1]))},
                {"trees", Strings(trees)},
                {"services", Strings(services)}};
    }

    // Waits for the page to show `expected`, and says where it differs when it does not.
    bool PageShows(const QString& tab, const QString& figures, const QJsonObject& expected,
                   QJsonObject* shown, QString* what) {
        QElapsedTimer clock;
        clock.start();
        do {
            *shown = chromium.Evaluate(tab, figures);
            bool same = true;
            for (auto key = expected.begin(); key != expected.end(); ++key)
                if (shown->value(key.key()) != key.value()) {
                    same = false;
                    *what = key.key() + QStringLiteral(": page ") +
                            QString::fromUtf8(
                                QJsonDocument(QJsonArray{shown->value(key.key())}).toJson()) +
                            QStringLiteral(" console ") +
                            QString::fromUtf8(QJsonDocument(QJsonArray{key.value()}).toJson());
                    break;
                }
            if (same) return true;
            QTest::qWait(20);
        } while (clock.elapsed() < 10000);
        return false;
    }

    void ExpectPagesAsTheConsole(const char* after) {
        QJsonObject shown;
        QString what;
        QVERIFY2(PageShows(boardTab, kBoardFigures, BoardOnTheProjector(), &shown, &what),
                 qPrintable(QStringLiteral("board after %1: %2").arg(after, what)));
        QVERIFY2(PageShows(playerTab, kPlayerFigures, PlayerAInTheGame(), &shown, &what),
                 qPrintable(QStringLiteral("player A after %1: %2").arg(after, what)));
    }

    void StartBoard() {
        f.Start();
        QVERIFY(f.panel->WebBoard().SwitchOn(QHostAddress::LocalHost, port));
        port = f.panel->WebBoard().Server().Port();
        f.panel->Timer1Timer();  // the first pass
    }

  private slots:
    void initTestCase() {
        const QString started = chromium.Start();
        if (!started.isEmpty()) QFAIL(qPrintable(started));
        f.answer = true;  // every question (the take-back's) is answered yes
        f.WriteInputLists();
        StartBoard();
        f.panel->Button1Click();  // the players' window, and its pass
        boardTab = chromium.Open(Url(QStringLiteral("/")));
        playerTab = chromium.Open(Url(QStringLiteral("/hrac/A")));
        QVERIFY(!boardTab.isEmpty() && !playerTab.isEmpty());
    }

    void pageShowsWhatTheConsoleShowsAfterEachCommand() {
        ExpectPagesAsTheConsole("the start");
        for (const Command& command : Script()) {
            for (const auto& [edit, text] : command.fields) (f.panel.get()->*edit)->setText(text);
            if (command.category >= 0)
                f.panel->RadioGroup1Items->button(command.category)->setChecked(true);
            f.boxes.clear();
            (f.panel.get()->*command.button)->click();
            // Each did what it says, the refusal refused.
            QVERIFY2(f.boxes.size() <= 1, command.what);
            const bool refused = QByteArray(command.what).startsWith("refused");
            QVERIFY2(
                f.boxes.empty() || refused == (f.boxes[0].kind == zuzhra::BoxKind::Error ||
                                               f.panel->Game().GameJournal().Rows().back().kind ==
                                                   zuzhra::JournalRow::Kind::Refused),
                qPrintable(QStringLiteral("%1: %2").arg(command.what, f.Messages().join(" | "))));
            f.panel->Timer1Timer();
            ExpectPagesAsTheConsole(command.what);
            f.now += 1.0 / 86400.0;
        }
        // The hack struck at the pass after it was armed: its lines red on
        // the page, as many as the projector shows.
        const QJsonObject hacked = chromium.Evaluate(
            boardTab,
            QStringLiteral(
                "JSON.stringify({n: document.querySelectorAll('.sluzba.hacknuta').length})"));
        int onTheProjector = 0;
        for (int c = 1; c <= zuzhra::kCategories; ++c)
            for (const std::string& item : f.vis->CategoryItems(c))
                onTheProjector += item == " !!HACKNUTA!!";
        QVERIFY(onTheProjector > 0);
        QCOMPARE(hacked.value("n").toInt(), onTheProjector);
        // Taken back, the action's line stays struck through.
        f.panel->Game().Undo();
        f.panel->Timer1Timer();
        ExpectPagesAsTheConsole("the take-back");
        QVERIFY(
            BoardOnTheProjector().value("log").toArray().at(0).toString().startsWith("struck "));
        f.panel->Game().ShowMessage(
            "Pauza na ob\xEC"
            "d");
        ExpectPagesAsTheConsole("the message");
        f.panel->Game().HideMessage();
        ExpectPagesAsTheConsole("the message hidden");
        // The countdown the page counts on by itself, within the half hour started.
        const QJsonObject shown = chromium.Evaluate(boardTab, kBoardFigures);
        QVERIFY2(QRegularExpression(QStringLiteral("^(30:00|29:[0-5]\\d)$"))
                     .match(shown.value("clock").toString())
                     .hasMatch(),
                 qPrintable(QStringLiteral("clock: ") + shown.value("clock").toString()));
    }

    void picturesAtAPhonesAndATelevisionsSize() {
        const struct {
            const char* path;
            QSize size;
            const char* file;
        } pictures[] = {{"/", {390, 844}, "tabule-telefon.png"},
                        {"/", {1920, 1080}, "tabule-tv.png"},
                        {"/hrac/A", {390, 844}, "hrac-telefon.png"}};
        for (const auto& picture : pictures) {
            const QString file = QDir(kTestFolder).filePath(QString::fromLatin1(picture.file));
            QFile::remove(file);
            const QString error =
                HeadlessChromium::Screenshot(Url(picture.path), picture.size, file);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QImage image(file);
            QCOMPARE(image.size(), picture.size);
        }
    }

    // Closed and started again, the console serves the same game; the pages
    // tell the link is lost meanwhile, and take it up again by themselves.
    void pagesComeBackAfterTheConsoleRestarts() {
        QVERIFY(f.panel->FormClose());
        f.vis.reset();
        f.panel.reset();
        QJsonObject shown;
        QString what;
        QVERIFY2(PageShows(boardTab, kBoardFigures, {{"link", "ztraceno"}}, &shown, &what),
                 qPrintable(what));
        QVERIFY2(PageShows(playerTab, kPlayerFigures, {{"link", "ztraceno"}}, &shown, &what),
                 qPrintable(what));
        StartBoard();
        ExpectPagesAsTheConsole("the restart");
        // And the restarted console's next command reaches them too.
        f.panel->Edit11->setText("A");
        f.panel->Edit12->setText("C");
        f.panel->Edit13->setText("25");
        f.panel->Button4->click();
        f.panel->Timer1Timer();
        ExpectPagesAsTheConsole("a command after the restart");
    }
};

QTEST_MAIN(BoardBrowserTest)
#include "board_browser_test.moc"
