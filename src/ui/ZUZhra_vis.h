#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "game/line_list.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QFrame;

namespace zuzhra {
class TArtLabel;
}

// The window the players watch on the projector.
class TfVis : public QWidget {
    Q_OBJECT
public:
    explicit TfVis(QWidget* parent = nullptr);

    // Draws the yield chart from the game's yield table; fixed for the run.
    void SetYieldChart(const zuzhra::LineList& yieldTable);

    // What the evaluation pass and the commands set. Texts are Windows-1250.
    void SetStatus(const std::string& text, zuzhra::StatusColour colour);
    void SetScoreboard(int row, const std::string& text);  // row 1..4 = ArtLabel1..4
    void SetCategoryList(int category, const std::vector<std::string>& items);  // 1..5
    void InsertLogLine(const std::string& line);  // on top of the event log
    void UpdatePeriodBanner(int period);
    // Visible and in front.
    void ShowInFront();

    // FormDblClick toggles the border; public so tests can drive it.
    void FormDblClick();

    // Read access for tests and the picture tool.
    QString LogText() const;
    std::vector<std::string> CategoryItems(int category) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The vis helper owns these members.
};
