#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "board/evaluate.h"
#include "game/game_state.h"
#include "game/line_list.h"
#include "ui/screen_awake.h"
#include "ui/wide_layout.h"
#include "ui/window_place.h"

class QLabel;
class QListWidget;
class QTextEdit;
class QTimer;

namespace zuzhra {
class RoomOverlay;
class TArtLabel;
class ResultsView;
class ScoreGrid;
class WideLists;
struct ScoreCell;
struct Results;
}  // namespace zuzhra

// The window the players watch on the projector.
class TfVis : public QWidget {
    Q_OBJECT
  public:
    explicit TfVis(QWidget* parent = nullptr);

    // Draws the yield chart from the game's yield table; fixed for the run.
    void SetYieldChart(const zuzhra::LineList& yieldTable);

    // Everything one evaluation pass shows, the period banner included (the
    // hack's log lines come through InsertLogLine).
    void ShowBoard(const zuzhra::Board& board);

    // The pieces of a board, and the commands' log lines. Texts are Windows-1250.
    // `lastMinute`: the period's countdown in its last minute, orange for the room.
    void SetStatus(const std::string& text, zuzhra::StatusColour colour, bool lastMinute = false);
    void SetScoreboard(int row, const std::string& text);  // row 1..4 = ArtLabel1..4
    void SetCategoryList(int category, const std::vector<std::string>& items);  // 1..kCategories
    void InsertLogLine(const std::string& line);  // on top of the event log
    void SetLog(const std::vector<std::string>& newestFirst);
    void StrikeLogLine(size_t newestFirst);  // its action was taken back
    void UpdatePeriodBanner(int period);
    // The room: a notice for a few seconds, the game master's message (empty:
    // none), the window dark but for the countdown (Windows-1250 texts).
    void ShowNotice(const std::string& text);
    void SetMessage(const std::string& text);
    void SetBlank(bool blank);
    // The board's web address with its QR code, as large as the middle of
    // the window holds, at its right end; empty hides it.
    void ShowBoardAddress(const QString& url);
    const zuzhra::RoomOverlay& Overlay() const { return *overlay_; }
    // Where the status line with the countdown stands, which darkening leaves lit.
    QRect StatusBar() const;
    // Held while the window fills a screen.
    bool KeptAwake() const { return awake_.Kept(); }
    void SetScreenAwake(zuzhra::ScreenAwake::Taker taker) {
        awake_ = zuzhra::ScreenAwake(std::move(taker));
    }
    // Visible and in front, the keyboard left where it was; the first time
    // in a run, opened where WindowPlacement chooses.
    void ShowInFront();
    // The control panel, which the window never opens over.
    void SetPanel(QWidget* panel);
    // Full screen on the largest screen the panel is not on, shown or not.
    void ToProjector();
    // F11: full screen on the screen the window is on, or back.
    void ToggleFullScreen();
    bool FullScreen() const;

    // Where the window stands, kept between runs as a place line
    // (zuzhra::PlaceText). Until it is shown, the place SetPlace gave it, or
    // empty.
    QString Place() const;
    // Before the window is shown: it opens there instead of at its design
    // place (still shrunk to fit the screen it lands on). Anything that does
    // not read as a place is ignored.
    void SetPlace(const QString& place);

    // The results screen over the whole window in place of the game, and back.
    void ShowResults(const zuzhra::Results& results);
    void HideResults();
    bool ResultsShown() const;
    zuzhra::ResultsView* ResultsScreen() const { return resultsView_; }

    // FormDblClick toggles the border; public so tests can drive it.
    void FormDblClick();
    // Widescreen, the lists take turns with the chart and the log: a few
    // pages of the lists, then the chart beside the log, then the lists'
    // next pages, each for a few seconds. Public so tests need not wait.
    void TurnPage();
    bool ChartPageShown() const { return chartShown_; }

    // Read access for tests and the picture tool.
    QString LogText() const;
    std::vector<std::string> CategoryItems(int category) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void KeepLogTopInView();
    class Shape;
    class Separators;
    class Picture;
    class StatusLine;

    // Where an element stands in the window at its creation size, and the
    // pixel height of its font there (0: it scales its own painting).
    struct Placement {
        QWidget* widget;
        QRect design;
        int fontPixels;
    };

    QWidget* Place(QWidget* widget, const char* name, QRect design, int fontPixels = 0);
    Shape* AddShape(const char* name, QRect design, QColor fill, bool outline);
    // A part's white frame, outlined.
    Shape* AddFrame(const char* name, zuzhra::WindowPart part);
    zuzhra::TArtLabel* AddArtLabel(const char* name, QRect design, QColor text, QColor outline);
    QListWidget* AddList(int category, QRect design);
    QLabel* AddPanel(const char* name, QRect design, int fontPixels);

    // The constructor's steps, in the elements' stacking order.
    void MakeScoreboard();
    void MakeFrames();
    void MakeBanner();
    void MakeEventLog();

    void ApplyLayout();
    void FitOverlay();
    void KeepRoomAwake();
    void ApplyPlacement(const Placement& placement);
    // The widescreen layout's places, over the design's scaled ones.
    void ApplyWide();
    void ApplyWideChart();
    void ApplyWideLog();
    // Which elements the layout, the page and the banner show.
    void ShowParts();
    void PlaceBanner();
    void SetLogLineHeight();
    void SetScoreCells(const std::vector<zuzhra::ScoreCell>& cells);
    // Lays the widescreen window out again when what it holds needs more or
    // less room than it was given.
    void FitContent(const zuzhra::WideContent& content);

    std::vector<Placement> placements_;
    // The client size at which every element stands at its own pixels.
    QSize designClient_;
    double scale_ = 1.0;
    QPointF offset_;
    // Set while the window is in the widescreen layout.
    std::optional<zuzhra::WideLayout> wide_;
    zuzhra::WideContent wideContent_;
    zuzhra::LineList yieldTable_;
    // Widescreen, the chart's stretch from the design's frame to its own,
    // and the size it was last drawn at.
    zuzhra::PartMap chartMap_;
    QSize chartDrawn_;
    zuzhra::ScoreGrid* scoreGrid_ = nullptr;
    zuzhra::WideLists* wideLists_ = nullptr;
    QTimer* pageTimer_ = nullptr;
    int listPage_ = 0;
    int pagesThisTurn_ = 1;
    bool chartShown_ = false;
    // The banner and its tag, where the chart is shown.
    bool bannerWanted_ = true;
    bool tagWanted_ = false;
    zuzhra::WindowPlacement placement_;
    // The window that had the keyboard when this one was last shown.
    QPointer<QWidget> keyboardOwner_;
    QElapsedTimer shownClock_;
    // The window that has the keyboard now gets it back should this one be
    // activated in the next moment.
    void HoldKeyboard();

    Shape* Shape1 = nullptr;
    Shape* Shape13 = nullptr;
    Shape* Shape14 = nullptr;
    Shape* Shape15 = nullptr;
    Shape* Shape16 = nullptr;
    QWidget* scoreboardLines_ = nullptr;
    std::vector<QWidget*> separators_;    // Shape2 to Shape12
    zuzhra::TArtLabel* ArtLabel[5] = {};  // [1..4]
    Picture* Image1 = nullptr;
    StatusLine* Label1 = nullptr;
    QLabel* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QListWidget* ListBox[zuzhra::kCategories + 1] = {};  // [1..kCategories]
    QTextEdit* eventLog_ = nullptr;                      // the element named Memo1
    zuzhra::RoomOverlay* overlay_ = nullptr;
    zuzhra::PointerHider* pointer_ = nullptr;
    zuzhra::ScreenAwake awake_;
    std::size_t bannerPlacement_ = 0;
    // The banner's caption where the banner is too narrow to hold it.
    QLabel* bannerCaption_ = nullptr;
    std::size_t captionPlacement_ = 0;
    int bannerPeriod_ = 0;
    zuzhra::ResultsView* resultsView_ = nullptr;  // made the first time it is shown
};
