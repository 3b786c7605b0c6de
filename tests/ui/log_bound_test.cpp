// The players' log on the window itself: it keeps the lines the game keeps,
// and a line laid out is never longer than a screen shows.

#include <QtTest>
#include <string>

#include "console/console_texts.h"
#include "console/screen_text.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"

class LogBoundTest : public QObject {
    Q_OBJECT
  private slots:
    void oldestLinesFallOffForGood();
    void hugeLinesAreLaidOutCut();
};

void LogBoundTest::oldestLinesFallOffForGood() {
    TfVis vis;
    const int kept = static_cast<int>(zuzhra::kLogLinesKept);
    for (int i = 1; i <= kept + 40; ++i) vis.InsertLogLine("A poslal B " + std::to_string(i));
    const QStringList lines = vis.LogText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), kept);
    QCOMPARE(lines.first(), QStringLiteral("A poslal B %1").arg(kept + 40));
    QCOMPARE(lines.last(), QStringLiteral("A poslal B 41"));
}

void LogBoundTest::hugeLinesAreLaidOutCut() {
    TfVis vis;
    const std::string huge(2 << 20, 'y');
    const QString shown = zuzhra::FromCp1250(zuzhra::FitForScreen(huge));
    QCOMPARE(shown.size(), qsizetype(zuzhra::kScreenLineBytes + 1));
    vis.SetLog({huge, "A poslal B 1"});
    QCOMPARE(vis.LogText(), shown + QStringLiteral("\nA poslal B 1"));
    vis.InsertLogLine(huge);
    QVERIFY(vis.LogText().startsWith(shown + QLatin1Char('\n') + shown + QLatin1Char('\n')));
}

QTEST_MAIN(LogBoundTest)
#include "log_bound_test.moc"
