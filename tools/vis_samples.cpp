#include "vis_samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <string>
#include <vector>

#include "ui/ZUZhra_vis.h"
#include "ui/platform.h"

namespace zuzhra {
namespace {

std::string Bytes(const char* utf8) {
    return ToCp1250(QString::fromUtf8(utf8));
}

std::string RightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// The four scoreboard rows as the pass cuts them: 24 players, six characters
// each, twelve to a row.
void FillScoreboard(TfVis& vis) {
    static constexpr int kSpare[] = {3, 0, 5, 1, 12, 0,  2, 7, 0, 4, 1, 9,
                                     0, 6, 2, 0, 3,  11, 1, 0, 8, 2, 0, 5};
    static constexpr int kMoney[] = {1000, 1250, 870,  2310, 45,   99999, 1000, 640,
                                     3020, 1000, 15,   7777, 1000, 1000,  560,  12480,
                                     1000, 330,  1000, 905,  1000, 2000,  1000, 1};
    std::string letters;
    std::string money;
    for (int p = 0; p < 24; ++p) {
        letters += static_cast<char>('A' + p);
        letters += RightAligned(kSpare[p], 4) + ' ';
        money += RightAligned(kMoney[p], 5) + ' ';
    }
    vis.SetScoreboard(2, letters.substr(0, 71));
    vis.SetScoreboard(1, money.substr(0, 71));
    vis.SetScoreboard(3, letters.substr(72, 71));
    vis.SetScoreboard(4, money.substr(72, 71));
}

void FillLists(TfVis& vis) {
    vis.SetCategoryList(
        1, {Bytes("E-MAIL : 6000"), " ", "Posta (1x5)", " 3A=2000 2B=1333", "*Schranka (2x2)",
            " 2C=1333", "Spam (1x4)", " !!HACKNUTA!!", "Dopis (1x1)", " 1D=333"});
    vis.SetCategoryList(2, {Bytes("VYHLEDÁVAČ : 4500"), " ", Bytes("Hledač (1x6)"),
                            " 4E=2025 2F=675", "Najdi (2x2)", " 2G=1800"});
    vis.SetCategoryList(
        3, {"CHAT : 3000", " ", "*Kecal (3x3)", " 3H=3000", "Pokec (1x2)", " !!HACKNUTA!!"});
    vis.SetCategoryList(
        4, {"E-SHOP : 8000", " ", "Obchod (2x4)", " 2I=2666 1J=1333 1K=1333", "Trh (1x3)",
            " 3L=2000", Bytes("Bazar <b>levně</b> (1x2)"), " 2A=1333"});
    // Enough services to need the scroll bar.
    std::vector<std::string> social = {Bytes("SOC.SÍŤ : 12000"), " "};
    static const char* const kNames[] = {"Kamos",   "Lajk",  "Sdilej", "Fotky",   "Deník", "Klub",
                                         "Parta",   "Zed",   "Profil", "Skupina", "Blog",  "Cvrlik",
                                         "Sousede", "Trida", "Spolek", "Fanklub"};
    int trees = 16;
    for (const char* name : kNames) {
        social.push_back(Bytes(name) + " (1x" + std::to_string(trees) + ")");
        social.push_back(" " + std::to_string(trees) + "M=" + std::to_string(trees * 88));
        --trees;
    }
    vis.SetCategoryList(5, social);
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
        const int wiggle = (k * 37) % 11 - 5;
        const int yields[] = {6000 + 120 * k + 40 * wiggle, 4500 + 200 * k - 30 * wiggle,
                              3000 + 60 * k + 25 * wiggle, 8000 + 150 * k + 60 * wiggle,
                              2000 + 380 * k + 80 * wiggle};
        std::string line;
        for (int c = 0; c < 5; ++c) line += (c ? "\t" : "") + std::to_string(yields[c]);
        table.push_back(line);
    }
    return table;
}

void FillSampleWindow(TfVis& vis, int period) {
    vis.SetYieldChart(SampleYieldTable());
    FillScoreboard(vis);
    FillLists(vis);
    FillLog(vis);
    vis.SetStatus(Bytes("ZA 12 MINUT BUDE UKONČENO OBDOBÍ"), StatusColour::Yellow);
    vis.UpdatePeriodBanner(period);
}

QStringList WriteSamplePictures(const QString& dir) {
    struct Shot {
        const char* file;
        int period;
        QSize size;
    };
    static const Shot kShots[] = {
        {"vis_period0.png", 0, {}},
        {"vis_period12.png", 12, {}},
        {"vis_period12_1920x1080.png", 12, {1920, 1080}},
    };
    QDir().mkpath(dir);
    QStringList written;
    for (const Shot& shot : kShots) {
        TfVis vis;
        FillSampleWindow(vis, shot.period);
        vis.show();
        // After the window system has put its frame around the window.
        if (shot.size.isValid()) vis.resize(shot.size);
        QCoreApplication::processEvents();
        const QString path = QDir(dir).filePath(QString::fromLatin1(shot.file));
        if (vis.grab().toImage().save(path)) written << path;
    }
    return written;
}

}  // namespace zuzhra
