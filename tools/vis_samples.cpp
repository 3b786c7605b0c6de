/*
 * Builds invented, repeatable games and saves pictures of the players' window and the results
 * screen from them. A GameState is filled field by field instead of by playing commands; Evaluate
 * turns it into the board that TfVis shows, while the yield chart and the log are handed to the
 * window separately. The results pictures need no window: their numbers are computed directly and
 * painted onto an image. WriteSamplePictures drives both paths and builds fresh data for each
 * picture, so one picture cannot affect the next.
 */
#include "vis_samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "console/screen_text.h"
#include "game/game_state.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"
#include "ui/results_view.h"

namespace zuzhra {
namespace {

// The literals here are UTF-8, while the state and the log take CP1250 bytes, so accented text has
// to pass through this first.
std::string Bytes(const char* utf8) {
    return ToCp1250(QString::fromUtf8(utf8));
}

// A fixed moment in days. The period's end and the evaluation both use it, so the countdown stands
// at the same 12.5 minutes in every run.
constexpr double kNow = 45000.5;

// One row of the sample table. The shares of a service's founders add up to 100, and its trees are
// the sum of what the founders bring: Posta has 3 + 2 = 5.
struct SampleService {
    int category;
    int multiplier;
    uint8_t state;
    const char* name;  // UTF-8
    // Every founder owns the trees he brings: player, trees, share.
    std::vector<std::array<int, 3>> founders;
};

// A game in progress as the pass sees it: 24 players with their money and
// spare trees, services of every kind in every category (protected, hacked,
// tied, one with markup in its name) and enough social networks to need the
// list's scroll bar.
GameState SampleGame(int period) {
    // Trees that work in no service, one entry per player from A to X. They add up to 82, on top
    // of the 34 trees in the services listed below and the 136 in the social networks, so 252
    // trees are handed out.
    static constexpr int kSpare[] = {3, 0, 5, 1, 12, 0,  2, 7, 0, 4, 1, 9,
                                     0, 6, 2, 0, 3,  11, 1, 0, 8, 2, 0, 5};
    static constexpr int kMoney[] = {1000, 1250, 870,  2310, 45,   99999, 1000, 640,
                                     3020, 1000, 15,   7777, 1000, 1000,  560,  12480,
                                     1000, 330,  1000, 905,  1000, 2000,  1000, 1};
    constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, K = 11,
                  L = 12;
    std::vector<SampleService> services = {
        {1, 1, kStateNormal, "Posta", {{A, 3, 60}, {B, 2, 40}}},
        // Of equal weight with Spam and in a lower slot, so listed before it.
        {1, 2, kStateProtected, "Schranka", {{C, 2, 100}}},
        {1, 1, kStateHacked, "Spam", {{D, 4, 100}}},
        {1, 1, kStateNormal, "Dopis", {{D, 1, 100}}},
        {2, 1, kStateNormal, "Hledač", {{E, 4, 75}, {F, 2, 25}}},
        {2, 2, kStateNormal, "Najdi", {{G, 2, 100}}},
        {3, 3, kStateProtected, "Kecal", {{H, 3, 100}}},
        {3, 1, kStateHacked, "Pokec", {{I, 2, 100}}},
        {4, 2, kStateNormal, "Obchod", {{I, 2, 50}, {J, 1, 25}, {K, 1, 25}}},
        {4, 1, kStateNormal, "Trh", {{L, 3, 100}}},
        {4, 1, kStateNormal, "Bazar <b>levně</b>", {{A, 2, 100}}},
    };
    static const char* const kSocial[] = {
        "Kamos",  "Lajk",    "Sdilej", "Fotky",  "Deník",   "Klub",  "Parta",  "Zed",
        "Profil", "Skupina", "Blog",   "Cvrlik", "Sousede", "Trida", "Spolek", "Fanklub"};
    // The networks get 16, 15, ... down to 1 tree, so no two of them are the same size. The first
    // founder is 13 + 16 % 12 = 17, which is Q.
    int trees = 16;
    for (const char* name : kSocial) {
        const int founder = 13 + trees % 12;  // M to X
        services.push_back({5, 1, kStateNormal, name, {{founder, trees, 100}}});
        --trees;
    }

    GameState state;
    ResetGame(state);
    state.YieldTable = SampleYieldTable();
    state.Period = static_cast<uint8_t>(period);
    state.PeriodEnd = kNow + 12.5 / 1440;
    for (int p = 1; p <= 24; ++p) state.Money[p] = kMoney[p - 1];
    // Both counters start at 1, as the players do, and run on through all services. Posta in slot
    // 1 takes trees 1 to 3 for A and 4 to 5 for B, then Schranka in slot 2 takes 6 and 7 for C.
    int tree = 1;
    int slot = 1;
    for (const SampleService& service : services) {
        state.ServiceName[slot] = Bytes(service.name);
        state.ServiceType[slot] = static_cast<uint8_t>(service.category);
        state.ServiceMultiplier[slot] = static_cast<uint8_t>(service.multiplier);
        state.ServiceState[slot] = service.state;
        for (size_t j = 0; j < service.founders.size(); ++j) {
            const auto [player, count, share] = service.founders[j];
            // The founder's place is counted from 1 in the state but from 0 in the sample row,
            // hence j + 1.
            state.ServiceFounder[slot][j + 1] = static_cast<uint8_t>(player);
            state.ServiceShare[slot][j + 1] = static_cast<uint8_t>(share);
            for (int i = 0; i < count; ++i, ++tree) {
                state.TreeOwner[tree] = static_cast<uint8_t>(player);
                state.TreeService[tree] = static_cast<uint8_t>(slot);
            }
        }
        ++slot;
    }
    // Goes on from the tree number where the services stopped: A gets 171 to 173, B none, C 174 to
    // 178. TreeService is left as ResetGame set it, which keeps these trees out of the services.
    for (int p = 1; p <= 24; ++p)
        for (int i = 0; i < kSpare[p - 1]; ++i) state.TreeOwner[tree++] = static_cast<uint8_t>(p);
    return state;
}

// Scoreboard, lists and status line as the evaluation pass makes them.
void FillFromPass(TfVis& vis, int period) {
    GameState state = SampleGame(period);
    vis.ShowBoard(Evaluate(state, kNow, false));
}

// A name of 30 characters with the capitals, accents and tails of the
// game's texts, numbered.
std::string LongName(int service) {
    static const char* const kStems[] = {"Pošta", "Hledač", "Kecálek", "Obchůdek", "Přátelé"};
    QString name = QString::fromUtf8(kStems[service % 5]) +
                   QString::fromUtf8(" Žluťoučký Kůň Úpěl Ódy ") +
                   QString::number(service).rightJustified(3, QLatin1Char('0'));
    // The length is cut on the QString, where an accented letter counts as one character; in the
    // UTF-8 literals it takes two bytes.
    return ToCp1250(name.left(30).rightJustified(30, QLatin1Char('g')));
}

void FillLog(TfVis& vis) {
    static const char* const kLines[] = {
        "A zaregistroval strom 12",
        "B zaregistroval strom 007",
        "Posta založen",
        "A koupil strom 4",
        "C prodal A strom 31",
        "Schranka založen",
        "Schranka ochráněn",
        "A poslal B 200",
        "Spam založen",
        "Spam hacknuta!",
        "Pokec hacknuta!",
        "Bazar <b>levně</b> založen",
        "Dopis zrušen",
    };
    for (const char* line : kLines) vis.InsertLogLine(Bytes(line));
}

}  // namespace

LineList SampleYieldTable() {
    LineList table;
    for (int k = 0; k <= 50; ++k) {
        // A repeatable ripple between -5 and 5 that comes round every 11 rows: -5 for k = 0, -1
        // for k = 1. Each category weighs it differently, so the curves do not bend alike.
        const int wiggle = (k * 37) % 11 - 5;
        const int yields[] = {6000 + 120 * k + 40 * wiggle, 4500 + 200 * k - 30 * wiggle,
                              3000 + 60 * k + 25 * wiggle, 8000 + 150 * k + 60 * wiggle,
                              2000 + 380 * k + 80 * wiggle};
        std::string line;
        // One row is the yields joined by tabs, without a trailing one; row 0 is 5800, 4650, 2875,
        // 7700, 1600. The yields array has five entries, so kCategories must not exceed five.
        for (int c = 0; c < kCategories; ++c) line += (c ? "\t" : "") + std::to_string(yields[c]);
        table.push_back(line);
    }
    return table;
}

void FillSampleWindow(TfVis& vis, int period) {
    // SampleGame puts the same table into its state, so the chart and the evaluated game agree.
    vis.SetYieldChart(SampleYieldTable());
    FillFromPass(vis, period);
    FillLog(vis);
}

GameState BigGame() {
    GameState state;
    ResetGame(state);
    state.YieldTable = SampleYieldTable();
    state.Period = 12;
    state.PeriodEnd = kNow + 12.5 / 1440;
    static constexpr int32_t kMoney[] = {99999, 12480, 100000, 1000, 45, 7777, 10001};
    // Seven amounts are dealt out in turn, and adding p keeps players with the same base apart: A
    // has 12480 + 1 and H 12480 + 8.
    for (int p = 1; p <= kPlayers; ++p) state.Money[p] = kMoney[p % 7] + p;
    int tree = 1;
    for (int s = 1; s <= kSlots; ++s) {
        state.ServiceName[s] = LongName(s);
        state.ServiceType[s] = static_cast<uint8_t>(1 + s % kCategories);
        state.ServiceMultiplier[s] = static_cast<uint8_t>(1 + s % 5);
        // The hacked test comes first, so slot 36, divisible by both 9 and 4, is hacked and not
        // protected.
        state.ServiceState[s] = s % 9 == 0 ? kStateHacked : s % 4 == 0 ? kStateProtected : 0;
        // Three founders for the first 55, two for the rest: every tree works.
        const int founders = s <= 55 ? 3 : 2;
        // Each founder brings one tree, which gives 55 * 3 + 45 * 2 = 255 trees for 100 slots. A
        // change to the founder counts changes that total and has to stay within the tree arrays.
        for (int j = 1; j <= founders; ++j) {
            // The steps of 7 keep the founders of one service different with 26 players: slot 1
            // gets players 9, 16 and 23.
            state.ServiceFounder[s][j] = static_cast<uint8_t>(1 + (s + 7 * j) % kPlayers);
            // The first founder takes what the others leave, so the shares make 100: 40, 30, 30
            // for three founders and 70, 30 for two.
            state.ServiceShare[s][j] =
                static_cast<uint8_t>(j == 1 ? 100 - 30 * (founders - 1) : 30);
            // The tree's owner is copied from the founder just stored, so the tree and service
            // tables cannot disagree.
            state.TreeOwner[tree] = state.ServiceFounder[s][j];
            state.TreeService[tree] = static_cast<uint8_t>(s);
            ++tree;
        }
    }
    return state;
}

void FillBigWindow(TfVis& vis) {
    vis.SetYieldChart(SampleYieldTable());
    GameState state = BigGame();
    vis.ShowBoard(Evaluate(state, kNow, false));
    std::vector<std::string> log;
    // Founding, registration and hack lines take turns, so the longest names alternate with short
    // lines until the log holds as many as the window keeps. The tree number wraps after 255.
    for (int i = 0; i < static_cast<int>(kLogLinesKept); ++i) {
        const int s = 1 + i % kSlots;
        log.push_back(i % 3 == 0 ? LongName(s) + Bytes(" založen")
                      : i % 3 == 1
                          ? std::string(1, PlayerLetter(1 + i % kPlayers)) +
                                Bytes(" zaregistroval strom ") + std::to_string(1 + i % 255)
                          : LongName(s) + Bytes(" hacknuta!"));
    }
    vis.SetLog(log);
}

// Needs at least one period, because the ranking reads the last row, and no more players than a
// row of money can hold. Player A gains 14 * 40 = 560 a period and starts from 1015, so the first
// row gives A 1575.
Results SampleResults(int players, int periods) {
    Results results;
    for (int period = 1; period <= periods; ++period) {
        PeriodMoney row{period, {}};
        // Lines that rise at their own pace, some ending together.
        for (int p = 1; p <= players; ++p)
            row.money[p] = 1000 + period * (p * 37 % 23) * 40 + (p % 3 == 0 ? 0 : p * 15);
        results.periods.push_back(row);
    }
    // The rank stays 0 until the sort has fixed the order; only then can the places be numbered
    // from 1.
    for (int p = 1; p <= players; ++p)
        results.ranking.push_back({0, p, results.periods.back().money[p]});
    // The richest first; a sample needs no shared places.
    std::stable_sort(results.ranking.begin(), results.ranking.end(),
                     [](const auto& a, const auto& b) { return a.money > b.money; });
    for (size_t i = 0; i < results.ranking.size(); ++i)
        results.ranking[i].rank = static_cast<int>(i) + 1;
    return results;
}

QStringList WriteSamplePictures(const QString& dir) {
    struct Shot {
        const char* file;
        int period;  // -1: the biggest game
        QSize size;
        bool chart;  // widescreen: the chart and the log's turn
    };
    // An empty size makes an invalid QSize, which leaves the window at its own size. The chart
    // flag belongs only on a size where turning pages reaches the chart, since the loop that turns
    // them has no other end.
    static const Shot kShots[] = {
        {"vis_period0.png", 0, {}, false},
        {"vis_period12.png", 12, {}, false},
        {"vis_period12_1920x1080.png", 12, {1920, 1080}, false},
        {"vis_period12_1920x1080_chart.png", 12, {1920, 1080}, true},
        {"vis_period12_1280x800.png", 12, {1280, 800}, false},
        {"vis_period12_3840x2160.png", 12, {3840, 2160}, false},
        {"vis_period12_3840x2160_chart.png", 12, {3840, 2160}, true},
        {"vis_biggest_1920x1080.png", -1, {1920, 1080}, false},
        {"vis_biggest_1920x1080_chart.png", -1, {1920, 1080}, true},
    };
    QDir().mkpath(dir);
    // Takes only the paths whose save succeeded. The nine window shots and six results make the 15
    // that the pictures tool expects, so adding a shot means changing that number too.
    QStringList written;
    for (const Shot& shot : kShots) {
        TfVis vis;
        if (shot.period < 0)
            FillBigWindow(vis);
        else
            FillSampleWindow(vis, shot.period);
        vis.show();
        // After the window system has put its frame around the window.
        if (shot.size.isValid()) vis.resize(shot.size);
        while (shot.chart && !vis.ChartPageShown()) vis.TurnPage();
        // Lets the pending resize and layout events run before the window is grabbed.
        QCoreApplication::processEvents();
        const QString path = QDir(dir).filePath(QString::fromLatin1(shot.file));
        if (vis.grab().toImage().save(path)) written << path;
    }
    struct ResultsShot {
        int players;
        QSize size;
    };
    static const ResultsShot kResults[] = {
        {26, {1920, 1080}}, {13, {1920, 1080}}, {2, {1920, 1080}},
        {26, {993, 745}},   {26, {800, 600}},   {26, {3840, 2160}},
    };
    for (const ResultsShot& shot : kResults) {
        // A new QImage has undefined pixels, so PaintResults has to cover the whole rectangle.
        QImage image(shot.size, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            PaintResults(painter, image.rect(), SampleResults(shot.players, 12));
        }
        // The size is part of the name because 26 players appear at four sizes, for example
        // results_26_800x600.png.
        const QString path = QDir(dir).filePath(QStringLiteral("results_%1_%2x%3.png")
                                                    .arg(shot.players)
                                                    .arg(shot.size.width())
                                                    .arg(shot.size.height()));
        if (image.save(path)) written << path;
    }
    return written;
}

}  // namespace zuzhra
