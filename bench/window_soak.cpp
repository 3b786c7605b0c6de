// A game played on the real windows for as long as asked, at the real clock:
// random actions through the panel's buttons (boxes closed at once), the
// one-second timer running, the players' window shown. Prints the process's
// resident memory once a minute, to see whether it stops growing.
//
//   zuzhra_window_soak [minutes [actions per minute]]

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"

namespace {

double ResidentMegabytes() {
    // The first two numbers of statm are the total and the resident size in pages, taken here as
    // 4096 bytes each: 25600 resident pages give 100 MB. Where the file can't be read, both stay 0
    // and so does the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1 << 20);
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Every box is answered at once, as a game master would close it.
struct AnsweringPlatform : zuzhra::QtPlatform {
    // Returning at once keeps the run unattended: no box holds up the timers while it waits for
    // somebody to close it.
    void ShowBox(zuzhra::BoxKind, const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 minutes, and the run then ends at its first report,
    // after one minute.
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 30;
    const int perMinute = argc > 2 ? std::atoi(argv[2]) : 267;  // 8,000 in half an hour
    QTemporaryDir dir;
    // From here on relative file names lead into the temporary folder, which is removed when dir
    // goes out of scope. The lists below are therefore written after this step.
    QDir::setCurrent(dir.path());
    QByteArray ips, yields;
    // Addresses 1 to 250, the same range from which the actions below draw theirs.
    for (int i = 1; i <= 250; ++i) ips += "10.0.0." + QByteArray::number(i) + "\r\n";
    // With a line for each period, 400 periods of two minutes last 800 minutes, far beyond the
    // default half hour.
    for (int p = 0; p < 400; ++p) yields += "1000\t2000\t3000\t4000\t5000\r\n";
    Write(QStringLiteral("ipcka.txt"), ips);
    Write(QStringLiteral("vynosy.txt"), yields);
    AnsweringPlatform platform;
    TfControl panel(platform);
    TfVis vis;
    panel.AttachVis(&vis);
    panel.show();
    panel.FormShow();
    panel.Button1Click();
    panel.Edit17->setText(QStringLiteral("2"));  // two-minute periods, rolling
    panel.Button7Click();

    // The fixed seed makes every run draw the same sequence of actions, though their timing
    // against the game's clock can differ.
    std::mt19937 random(2026);
    // Gives 0 to n - 1, so n must be above zero; callers add 1 where a field should not be zero.
    const auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
    // Just the letters A to H, so that the actions keep meeting the same few players.
    const auto letter = [&] { return QString(QChar('A' + pick(8))); };
    // Cases 6, 7 and 8 share these sixty names, so a name typed in one of them has often been
    // entered by another before.
    const auto name = [&] { return QStringLiteral("Sluzba %1").arg(pick(60)); };
    int actions = 0;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        // Counts attempts: an action that the game turns down is included too.
        ++actions;
        // Ten equal draws, where a pair of labels doubles the weight: cases 0 and 1 together come
        // up about 53 times in 267 actions, case 2 about 27 times.
        switch (pick(10)) {
            case 0:
            case 1:
                panel.Edit1->setText(letter());
                panel.Edit2->setText(QStringLiteral("10.0.0.%1").arg(1 + pick(250)));
                panel.Button2Click();
                break;
            case 2:
                panel.Edit24->setText(letter());
                panel.Edit25->setText(QString::number(10 + pick(90)));
                panel.Button12Click();
                break;
            case 3:
                // Drawn separately, so about one time in eight both fields hold the same letter.
                panel.Edit14->setText(letter());
                panel.Edit15->setText(letter());
                panel.Edit16->setText(QString::number(1 + pick(255)));
                panel.Button5Click();
                break;
            case 4:
            case 5:
                panel.Edit11->setText(letter());
                panel.Edit12->setText(letter());
                panel.Edit13->setText(QString::number(1 + pick(50)));
                panel.Button4Click();
                break;
            case 6:
                panel.Edit3->setText(name());
                panel.RadioGroup1Items->button(pick(5))->setChecked(true);
                panel.Edit21->setText(QString::number(1 + pick(3)));
                panel.Edit5->setText(letter());
                panel.Edit6->setText(QStringLiteral("100"));
                panel.Edit4->setText(QStringLiteral("1"));
                panel.Button3Click();
                break;
            case 7:
                panel.Edit19->setText(name());
                panel.Button9Click();
                break;
            case 8:
                panel.Edit20->setText(name());
                panel.Button11Click();
                break;
            case 9:
                // Goes straight to the game, with no field or button of the panel in between.
                panel.Game().Undo();
                break;
        }
    });
    // Whole milliseconds: 60000 / 267 gives 224, a shade quicker than asked. Nothing fires until
    // exec() below runs the event loop.
    act.start(60000 / perMinute);

    int minute = 0;
    // The starting point for the later figures, taken after the windows are set up but before the
    // first random action.
    std::printf("minute 0: %.1f MB\n", ResidentMegabytes());
    std::fflush(stdout);
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        ++minute;
        std::printf("minute %d: %.1f MB, %d actions, period %d\n", minute, ResidentMegabytes(),
                    actions, panel.state.Period);
        // Flushed line by line, so that a long run sent to a file or a pipe can be followed as it
        // goes.
        std::fflush(stdout);
        if (minute >= minutes) QApplication::quit();
    });
    report.start(60000);
    return QApplication::exec();
}
