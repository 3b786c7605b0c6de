#include "guide_pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <utility>

#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/overview.h"
#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

// A picture of a window, in few colours so that the guide stays small.
bool SavePicture(QWidget& window, const QString& path) {
    QCoreApplication::processEvents();
    const QImage image =
        window.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    return image.save(path, "PNG", 9);
}

class SampleGame {
  public:
    explicit SampleGame(TfControl& panel) : p_(panel) {}

    void Register(const char* player, const char* address) {
        Press(p_.Button2, {{p_.Edit1, player}, {p_.Edit2, address}});
    }
    void Buy(const char* player, const char* price) {
        Press(p_.Button12, {{p_.Edit24, player}, {p_.Edit25, price}});
    }
    void Found(const char* name, int category, const char* multiplier,
               std::initializer_list<std::array<const char*, 3>> founders) {
        p_.RadioGroup1Items->button(category - 1)->setChecked(true);
        QLineEdit* rows[3][3] = {{p_.Edit5, p_.Edit6, p_.Edit4},
                                 {p_.Edit7, p_.Edit8, p_.Edit22},
                                 {p_.Edit9, p_.Edit10, p_.Edit23}};
        for (auto& row : rows)
            for (QLineEdit* edit : row) edit->clear();
        int r = 0;
        for (const auto& founder : founders) {
            for (int i = 0; i < 3; ++i) rows[r][i]->setText(QString::fromUtf8(founder[i]));
            ++r;
        }
        Press(p_.Button3, {{p_.Edit3, name}, {p_.Edit21, multiplier}});
    }
    void Send(const char* from, const char* to, const char* amount) {
        Press(p_.Button4, {{p_.Edit11, from}, {p_.Edit12, to}, {p_.Edit13, amount}});
    }
    void Sell(const char* from, const char* to, const char* tree) {
        Press(p_.Button5, {{p_.Edit14, from}, {p_.Edit15, to}, {p_.Edit16, tree}});
    }
    void Protect(const char* name) { Press(p_.Button9, {{p_.Edit19, name}}); }
    void Press(QPushButton* button,
               std::initializer_list<std::pair<QLineEdit*, const char*>> fields) {
        for (const auto& [edit, text] : fields) edit->setText(QString::fromUtf8(text));
        button->click();
    }

  private:
    TfControl& p_;
};

}  // namespace

QStringList WriteGuidePictures(const QString& examplesDir, const QString& outDir) {
    QTemporaryDir gameDir;
    const QString previousDir = QDir::currentPath();
    for (const char* name : {"ipcka.txt", "vynosy.txt"})
        QFile::copy(QDir(examplesDir).filePath(QString::fromLatin1(name)),
                    QDir(gameDir.path()).filePath(QString::fromLatin1(name)));
    QDir().mkpath(outDir);
    const QString out = QDir(outDir).absolutePath();
    QDir::setCurrent(gameDir.path());

    // An evening in December 2025, and every command of the sample game must
    // succeed, or the pictures would quietly show another game than the guide
    // describes.
    struct SamplePlatform : QtPlatform {
        double Now() override { return now; }
        void ShowBox(BoxKind kind, const std::string& bytes) override {
            if (std::exchange(refusalWanted, false)) return;
            static const char* const kSuccess[] = {"V pořádku", "Strom nakoupen.",
                                                   "Transakce provedena", "Ochrana provedena.",
                                                   "Služba zrušena."};
            const QString text = FromCp1250(bytes);
            bool ok = kind == BoxKind::Message;
            if (ok) {
                ok = false;
                for (const char* success : kSuccess)
                    ok = ok || text.startsWith(QString::fromUtf8(success));
            }
            if (!ok) unexpected << text;
        }
        bool Ask(const std::string&) override { return true; }
        double now = 46000.75;
        QStringList unexpected;
        bool refusalWanted = false;  // the one refusal the journal's picture shows
    } platform;
    double& now = platform.now;
    const QStringList& unexpected = platform.unexpected;

    QStringList written;
    {
        TfControl panel(platform);
        TfVis vis;
        panel.AttachVis(&vis);
        // The pictures show the window at its design size; where it would
        // open beside the panel on this tool's small screen is not theirs.
        vis.SetPanel(nullptr);
        panel.show();
        panel.FormShow();
        SampleGame game(panel);

        const char* players = "ABCDEFGHIJ";
        for (int i = 0; i < 10; ++i) {
            for (int k = 0; k < 4; ++k) {
                const QByteArray address = "192.168.1." + QByteArray::number(1 + i * 4 + k);
                const char letter[2] = {players[i], 0};
                game.Register(letter, address.constData());
            }
        }
        game.Buy("E", "150");
        game.Found("Pošta", 1, "2", {{"A", "60", "2"}, {"B", "40", "2"}});
        game.Found("Schránka", 1, "1", {{"C", "100", "3"}});
        game.Found("Hledač", 2, "3", {{"D", "50", "2"}, {"E", "50", "3"}});
        game.Found("Najdi", 2, "1", {{"D", "100", "2"}});
        game.Found("Kecal", 3, "1", {{"F", "100", "3"}});
        game.Found("Pokec", 3, "2", {{"G", "70", "2"}, {"@", "", ""}, {"H", "30", "1"}});
        game.Found("Obchod", 4, "2", {{"I", "100", "3"}});
        game.Found("Trh", 4, "1", {{"J", "100", "2"}});
        game.Found("Kamoš", 5, "3", {{"J", "80", "2"}, {"A", "20", "1"}});
        game.Found("Lajk", 5, "1", {{"I", "60", "1"}, {"B", "40", "1"}});

        panel.Button1->click();  // the players' window, still in phase I
        if (SavePicture(vis, out + "/vis-faze1.png")) written << out + "/vis-faze1.png";

        for (int period = 0; period < 6; ++period) {
            now += 10 * kMinute;
            panel.Button6->click();
        }
        game.Send("B", "C", "200");
        game.Sell("H", "G", "31");
        game.Protect("Schránka");
        game.Protect("Hledač");
        panel.Edit18->setText("0");
        panel.Button8->click();
        now += kMinute;
        panel.Button6->click();  // the end of a period that is also the hack

        game.Found("Bazar", 4, "1", {{"H", "100", "1"}});
        panel.Edit17->setText("15");
        panel.Button7->click();
        now += 3 * kMinute + 20.0 / 86400.0;
        panel.Timer1Timer();
        // Long after the last period's notice, which stands a few seconds.
        vis.ShowNotice({});
        if (SavePicture(vis, out + "/vis-hra.png")) written << out + "/vis-hra.png";
        // The same game full screen on a 16:9 projector: the widescreen layout.
        const QSize windowed = vis.size();
        vis.resize(1920, 1080);
        if (SavePicture(vis, out + "/vis-projektor.png")) written << out + "/vis-projektor.png";
        // The game master's message over the lists, then the darkened window.
        panel.Game().ShowMessage(zuzhra::ToCp1250(QStringLiteral("Tým K do banky")));
        if (SavePicture(vis, out + "/vis-zprava.png")) written << out + "/vis-zprava.png";
        panel.Game().HideMessage();
        panel.Game().ToggleBlank();
        if (SavePicture(vis, out + "/vis-zatemneno.png")) written << out + "/vis-zatemneno.png";
        panel.Game().ToggleBlank();
        // The results screen of the game so far, from the panel's menu, and back.
        panel.ToggleResults();
        if (SavePicture(vis, out + "/vysledky.png")) written << out + "/vysledky.png";
        panel.ToggleResults();
        vis.resize(windowed);

        // The panel as the game master sees it while entering a founding.
        game.Found("Chatík", 3, "1", {{"C", "50", "1"}, {"B", "50", "1"}});
        if (SavePicture(panel, out + "/panel.png")) written << out + "/panel.png";

        // Thirteen players, a refusal and a take-back, then the overview as it
        // opens on the game master's laptop beside the panel.
        for (const char* player : {"K", "L", "M"}) {
            const int first = 61 + 4 * (player[0] - 'K');
            for (int k = 0; k < 3; ++k) {
                const QByteArray address = "192.168.1." + QByteArray::number(first + k);
                game.Register(player, address.constData());
            }
        }
        game.Found("Kupto", 4, "2", {{"K", "60", "2"}, {"L", "40", "2"}});
        game.Send("M", "K", "300");
        platform.refusalWanted = true;
        game.Send("M", "k", "300");
        game.Send("L", "M", "120");
        panel.Game().Undo();
        now += kMinute;
        const QRect laptop(0, 0, 1366, 768 - 40);  // a taskbar at the bottom
        panel.move(0, 0);
        panel.ShowOverview();
        TfOverview& overview = *panel.Overview();
        overview.setGeometry(
            ArrangeOverview(QRect(0, 0, 1012 + 2, 554 + 24), QRect(), laptop).overview);
        const char* const tabs[] = {"prehled-denik.png", "prehled-hraci.png", "prehled-sluzby.png"};
        for (int tab = 0; tab < 3; ++tab) {
            overview.Tabs->setCurrentIndex(tab);
            if (SavePicture(overview, out + '/' + tabs[tab])) written << out + '/' + tabs[tab];
        }
        overview.Tabs->setCurrentIndex(0);
        // Both windows where they stand on the laptop's screen, without the
        // window manager's frames.
        QCoreApplication::processEvents();
        QImage screen(laptop.width(), 768, QImage::Format_RGB32);
        screen.fill(QColor(0x2e, 0x34, 0x40));
        {
            QPainter painter(&screen);
            painter.drawPixmap(0, 24, panel.grab());
            painter.drawPixmap(overview.geometry().topLeft(), overview.grab());
        }
        if (screen.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                .save(out + "/prehled-notebook.png", "PNG", 9))
            written << out + "/prehled-notebook.png";
        overview.hide();
        panel.FormClose();
    }
    // Where a look at the real program wants this very game folder.
    if (const QString keep = qEnvironmentVariable("ZUZHRA_GUIDE_GAME"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        for (const QString& name : QDir(gameDir.path()).entryList(QDir::Files))
            QFile::copy(QDir(gameDir.path()).filePath(name), QDir(keep).filePath(name));
    }
    QDir::setCurrent(previousDir);
    if (!unexpected.isEmpty()) {
        qWarning("The sample game was refused: %s",
                 qPrintable(unexpected.join(QStringLiteral(" | "))));
        return {};
    }
    return written;
}

}  // namespace zuzhra
