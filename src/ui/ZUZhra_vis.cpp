#include "ui/ZUZhra_vis.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "console/screen_text.h"
#include "ui/art_label.h"
#include "ui/category_looks.h"
#include "ui/device_pixels.h"
#include "ui/fonts.h"
#include "ui/glyph_pictures.h"
#include "ui/program_icon.h"
#include "ui/qt_platform.h"
#include "ui/results_view.h"
#include "ui/room_overlay.h"
#include "ui/score_grid.h"
#include "ui/wide_lists.h"
#include "ui/window_place.h"
#include "ui/yield_chart.h"

using zuzhra::DevicePixels;
using zuzhra::FromCp1250;
using zuzhra::TArtLabel;
using zuzhra::ToCp1250;
using zuzhra::WindowPart;

namespace {

const QColor kSilver(192, 192, 192);

constexpr QSize kOuterSize(1040, 804);
constexpr QPoint kOuterPosition(110, 181);

// How long after a show an activation is taken for the window manager's.
constexpr qint64 kGiveBackMs = 1500;

constexpr int kBannerFontPixels = 21;
constexpr int kBannerCaptionPadding = 4;

constexpr int kListItemHeight = 13;
// How long a widescreen page of the lists stays, and the chart with the log:
// long enough to find one's line in it from the back of the hall.
constexpr int kListPageMs = 6000;
constexpr int kChartPageMs = 8000;
// Lists longer than this many pages go on after the chart's turn, so that
// the chart and the log come round in half a minute in the largest game.
constexpr int kListPagesPerTurn = 3;
// The widescreen lists' text grows to this many times the least where few
// services leave room.
constexpr double kListGrowth = 1.6;
constexpr int kListTextIndent = 2;
constexpr int kLogMargin = 2;

// List lines drawn like the lists of the original look: plain text a little
// in from the left, in the list's own colour, cut at the edge instead of
// ending in an ellipsis, at one fixed line height.
class ListLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetScale(double scale) {
        scale_ = scale;
        // Never fewer whole lines than at the design size.
        itemHeight_ = std::max(1, static_cast<int>(std::floor(kListItemHeight * scale + 1e-9)));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), itemHeight_};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        const QRect text = option.rect.adjusted(qRound(kListTextIndent * scale_), 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

  private:
    double scale_ = 1.0;
    int itemHeight_ = kListItemHeight;
};

}  // namespace

// A rectangle with a fill and, if wanted, a one-pixel black outline inside
// its bounds; the outline thickens with the window's scale.
class TfVis::Shape : public QWidget {
  public:
    Shape(QWidget* parent, QColor fill, bool outline)
        : QWidget(parent), fill_(fill), outline_(outline) {}

    void SetFill(const QColor& fill) {
        if (fill == fill_) return;
        fill_ = fill;
        update();
    }
    void SetScale(double scale) {
        if (scale == scale_) return;
        scale_ = scale;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        if (!outline_) return;
        const DevicePixels device(painter);
        const QRect r = device.Inside(rect());
        const int pen = device.Width(scale_);
        device.Fill({r.left(), r.top(), r.width(), pen});
        device.Fill({r.left(), r.bottom() + 1 - pen, r.width(), pen});
        device.Fill({r.left(), r.top(), pen, r.height()});
        device.Fill({r.right() + 1 - pen, r.top(), pen, r.height()});
    }

  private:
    QColor fill_;
    bool outline_;
    double scale_ = 1.0;
};

// The scoreboard's separator lines, over its rows, each at the middle of its
// separator element and all of one width in device pixels.
class TfVis::Separators : public QWidget {
  public:
    using QWidget::QWidget;

    void SetLines(std::vector<QWidget*> lines) { lines_ = std::move(lines); }
    void SetScale(double scale) {
        if (scale == scale_) return;
        scale_ = scale;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const DevicePixels device(painter);
        const int width = device.Width(scale_);
        for (const QWidget* line : lines_) {
            if (!line->isVisibleTo(parentWidget())) continue;
            const QRectF g = device.OnDevice(line->geometry().translated(-pos()));
            const int left = qRound(g.center().x() - width / 2.0);
            device.Fill(QRect(left, qRound(g.top()), width, qRound(g.bottom()) - qRound(g.top())));
        }
    }

  private:
    std::vector<QWidget*> lines_;
    double scale_ = 1.0;
};

// A picture drawn at the element's top-left corner at its own size (times the
// window's scale), never stretched to the element.
class TfVis::Picture : public QWidget {
  public:
    using QWidget::QWidget;

    void SetImage(const QImage& image) {
        image_ = image;
        update();
    }
    void SetScale(double scale) {
        if (scale == scale_) return;
        scale_ = scale;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter painter(this);
        if (scale_ != 1.0) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(scale_, scale_);
        }
        painter.drawImage(0, 0, image_);
    }

  private:
    QImage image_;
    double scale_ = 1.0;
};

// The status line: the design's label, and across a widescreen bar its text
// broken into lines a set pitch apart, each centred; the label's own
// painting would set them its font's much larger line spacing apart.
class TfVis::StatusLine : public QLabel {
  public:
    using QLabel::QLabel;

    // 0: the label's own painting.
    void SetPitch(int pitch) {
        if (pitch == pitch_) return;
        pitch_ = pitch;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (pitch_ <= 0) return QLabel::paintEvent(event);
        QPainter painter(this);
        const QFontMetricsF metrics(font());
        const std::vector<zuzhra::WrappedLine> lines =
            zuzhra::WrapLine(text(), metrics, width(), 0);
        const zuzhra::InkReach reach = zuzhra::TextInkReach(font());
        const double ink = static_cast<double>(lines.size() - 1) * pitch_ + reach.Span();
        const double baseline = (height() - ink) / 2 + reach.above;
        for (size_t i = 0; i < lines.size(); ++i) {
            const double advance = metrics.horizontalAdvance(lines[i].text);
            zuzhra::DrawLargeText(painter,
                                  QPointF((width() - advance) / 2, baseline + double(i) * pitch_),
                                  lines[i].text, font(), palette().color(QPalette::WindowText));
        }
    }

  private:
    int pitch_ = 0;
};

TfVis::TfVis(QWidget* parent)
    : QWidget(parent, Qt::Window),
      designClient_(kOuterSize),
      placement_(
          *this, QRect(kOuterPosition, kOuterSize),
          [this](const QMargins& frame) { designClient_ = kOuterSize.shrunkBy(frame); },
          [this] { ApplyLayout(); }) {
    setWindowTitle(QStringLiteral("Vizualizace"));
    setWindowIcon(zuzhra::ProgramIcon());
    // The game master types on in the panel while the players' window opens.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A projector plugged in again takes the window back full screen, and
    // one unplugged brings it to the laptop; either way the window manager
    // may hand it the keyboard the game master types with.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { HoldKeyboard(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { HoldKeyboard(); });
    // Closing only hides the window; it must never be what ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Before the elements, whose order among the children is their stacking.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &TfVis::ToggleFullScreen);
    pageTimer_ = new QTimer(this);
    pageTimer_->setSingleShot(true);
    connect(pageTimer_, &QTimer::timeout, this, &TfVis::TurnPage);

    // Creation order is stacking order: every painted element first, later
    // over earlier, then the panels, lists and log over all of them, and the
    // phase cover on top.
    MakeScoreboard();
    MakeFrames();
    MakeBanner();
    for (int c = 1; c <= zuzhra::kCategories; ++c)
        ListBox[c] = AddList(c, {zuzhra::kCategoryLooks[c].listLeft, 320, 153, 379});
    wideLists_ = new zuzhra::WideLists(this);
    wideLists_->setObjectName(QStringLiteral("WideLists"));
    wideLists_->hide();
    MakeEventLog();
    Panel2 = AddPanel("Panel2", zuzhra::DesignFrame(WindowPart::Cover), 33);
    Panel2->setText(QStringLiteral("FÁZE I"));

    // Over everything, the phase cover too.
    overlay_ = new zuzhra::RoomOverlay(*this);
    pointer_ = new zuzhra::PointerHider(*this);

    UpdatePeriodBanner(0);
    move(kOuterPosition);
    resize(kOuterSize);
    ApplyLayout();
}

// The scoreboard's white frame, its four rows and the lines between its
// columns; widescreen, a cell for every player over the same frame instead.
void TfVis::MakeScoreboard() {
    Shape1 = AddFrame("Shape1", WindowPart::Scoreboard);
    ArtLabel[1] = AddArtLabel("ArtLabel1", {14, 40, 998, 33}, zuzhra::kMoneyLook.face,
                              zuzhra::kMoneyLook.outline);
    ArtLabel[2] = AddArtLabel("ArtLabel2", {14, 14, 998, 33}, zuzhra::kLettersLook.face,
                              zuzhra::kLettersLook.outline);
    ArtLabel[3] = AddArtLabel("ArtLabel3", {14, 78, 998, 33}, zuzhra::kLettersLook.face,
                              zuzhra::kLettersLook.outline);
    ArtLabel[4] = AddArtLabel("ArtLabel4", {14, 104, 998, 33}, zuzhra::kMoneyLook.face,
                              zuzhra::kMoneyLook.outline);
    static constexpr int kSeparatorLeft[] = {94, 177, 262, 346, 430, 514, 598, 682, 766, 850, 934};
    for (int i = 0; i < 11; ++i) {
        const QByteArray name = "Shape" + QByteArray::number(i + 2);
        separators_.push_back(
            AddShape(name.constData(), {kSeparatorLeft[i], 16, 1, 121}, Qt::transparent, false));
    }
    // The separator elements mark where the lines go; the lines themselves
    // are painted by one element over them, on whole device pixels.
    auto* lines = new Separators(this);
    lines->SetLines(separators_);
    scoreboardLines_ = Place(lines, "ScoreboardLines", zuzhra::DesignFrame(WindowPart::Scoreboard));
    scoreGrid_ = new zuzhra::ScoreGrid(this);
    scoreGrid_->setObjectName(QStringLiteral("ScoreGrid"));
    scoreGrid_->hide();
}

// The white frames of the log, the chart, the lists and the status bar, with
// the chart's picture and the status text in theirs.
void TfVis::MakeFrames() {
    Shape13 = AddFrame("Shape13", WindowPart::Log);
    Shape14 = AddFrame("Shape14", WindowPart::Chart);
    Image1 = new Picture(this);
    Place(Image1, "Image1", {13, 157, 785, 145});
    Image1->SetImage(zuzhra::DrawYieldChart({}));
    Shape15 = AddFrame("Shape15", WindowPart::Lists);
    Shape16 = AddFrame("Shape16", WindowPart::Status);

    Label1 = new StatusLine(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(zuzhra::SansFont(27, true));
    Place(Label1, "Label1", {16, 720, 993, 33}, 27);
}

// The period banner over the chart, and the tag its caption moves to when
// the banner grows too narrow; UpdatePeriodBanner places both.
void TfVis::MakeBanner() {
    Panel1 = AddPanel("Panel1", {16, 153, 784, 151}, kBannerFontPixels);
    bannerPlacement_ = placements_.size() - 1;
    bannerCaption_ = AddPanel("BannerCaption", {}, kBannerFontPixels);
    captionPlacement_ = placements_.size() - 1;
}

void TfVis::MakeEventLog() {
    eventLog_ = new QTextEdit(this);
    eventLog_->setAcceptRichText(false);
    eventLog_->setFrameShape(QFrame::NoFrame);
    eventLog_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    eventLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    eventLog_->setLineWrapMode(QTextEdit::WidgetWidth);
    eventLog_->setReadOnly(true);
    // Every inserted line would be kept a second time, to be taken back.
    eventLog_->setUndoRedoEnabled(false);
    eventLog_->setTextInteractionFlags(Qt::NoTextInteraction);
    eventLog_->setFocusPolicy(Qt::NoFocus);
    eventLog_->setContextMenuPolicy(Qt::NoContextMenu);
    eventLog_->setFont(zuzhra::SansFont(13, false));
    eventLog_->setPlainText(QStringLiteral("Hra spuštěna"));
    Place(eventLog_, "Memo1", {816, 160, 193, 537}, 13);
    SetLogLineHeight();
}

QWidget* TfVis::Place(QWidget* widget, const char* name, QRect design, int fontPixels) {
    widget->setObjectName(QString::fromLatin1(name));
    placements_.push_back({widget, design, fontPixels});
    ApplyPlacement(placements_.back());
    return widget;
}

TfVis::Shape* TfVis::AddShape(const char* name, QRect design, QColor fill, bool outline) {
    auto* shape = new Shape(this, fill, outline);
    Place(shape, name, design, 0);
    return shape;
}

TfVis::Shape* TfVis::AddFrame(const char* name, WindowPart part) {
    return AddShape(name, zuzhra::DesignFrame(part), Qt::white, true);
}

TArtLabel* TfVis::AddArtLabel(const char* name, QRect design, QColor text, QColor outline) {
    auto* label = new TArtLabel(this);
    label->setFont(zuzhra::ScoreboardFont());
    label->SetFontColour(text);
    label->SetOutlineColour(outline);
    Place(label, name, design, 0);
    return label;
}

QListWidget* TfVis::AddList(int category, QRect design) {
    auto* list = new QListWidget(this);
    list->setItemDelegate(new ListLineDelegate(list));
    // Every line is the delegate's one height; told so, the list does not
    // ask every row for its size each time a row's text changes.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(zuzhra::MonoFont(11, false));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, zuzhra::CategoryColour(category));
    list->setPalette(palette);
    const QByteArray name = "ListBox" + QByteArray::number(category);
    Place(list, name.constData(), design, 11);
    return list;
}

QLabel* TfVis::AddPanel(const char* name, QRect design, int fontPixels) {
    auto* panel = new QLabel(this);
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(zuzhra::SansFont(fontPixels, true));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kSilver);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    Place(panel, name, design, fontPixels);
    return panel;
}

// ---------------------------------------------------------------- layout

namespace {

void SetFontOf(QWidget* widget, const QFont& font) {
    if (widget->font() != font) widget->setFont(font);
}

}  // namespace

void TfVis::ApplyPlacement(const Placement& placement) {
    QWidget* widget = placement.widget;
    // The design's layout is one map for the whole window.
    widget->setGeometry(zuzhra::PartMap{{0, 0}, offset_, scale_, scale_}.Map(placement.design));
    if (placement.fontPixels > 0) {
        QFont font = widget->font();
        font.setPixelSize(std::max(1, qRound(placement.fontPixels * scale_)));
        SetFontOf(widget, font);
    }
    if (auto* shape = dynamic_cast<Shape*>(widget)) shape->SetScale(scale_);
    if (auto* lines = dynamic_cast<Separators*>(widget)) lines->SetScale(scale_);
    if (auto* picture = dynamic_cast<Picture*>(widget)) picture->SetScale(scale_);
    if (auto* art = dynamic_cast<TArtLabel*>(widget)) art->SetScale(scale_);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (auto* lines = dynamic_cast<ListLineDelegate*>(list->itemDelegate())) {
            lines->SetScale(scale_);
            list->doItemsLayout();
        }
    }
    if (widget == eventLog_) {
        eventLog_->document()->setDocumentMargin(kLogMargin * scale_);
        SetLogLineHeight();
        KeepLogTopInView();
    }
}

void TfVis::ApplyLayout() {
    if (designClient_.isEmpty()) return;
    const double sx = static_cast<double>(width()) / designClient_.width();
    const double sy = static_cast<double>(height()) / designClient_.height();
    scale_ = std::min(sx, sy);
    offset_ = QPointF((width() - designClient_.width() * scale_) / 2,
                      (height() - designClient_.height() * scale_) / 2);
    const bool wasWide = wide_.has_value();
    if (zuzhra::IsWide(size(), designClient_)) {
        wideContent_.statusLines = zuzhra::WideStatusLines(size(), Label1->text());
        wide_ = zuzhra::LayOutWide(size(), wideContent_);
    } else {
        wide_.reset();
    }
    // Every element at its scaled design place first: those the widescreen
    // layout does not show stay inside the window all the same.
    for (const Placement& placement : placements_) ApplyPlacement(placement);
    if (wide_) {
        ApplyWide();
    } else if (wasWide) {
        Label1->SetPitch(0);
        chartDrawn_ = QSize();
        Image1->SetImage(zuzhra::DrawYieldChart(yieldTable_));
    }
    PlaceBanner();
    if (wide_.has_value() != wasWide) {
        chartShown_ = false;
        listPage_ = 0;
        pagesThisTurn_ = 1;
        wideLists_->ShowPage(0);
        if (wide_)
            pageTimer_->start(kListPageMs);
        else
            pageTimer_->stop();
    }
    ShowParts();
    FitOverlay();
}

void TfVis::ApplyWide() {
    const zuzhra::WideLayout& layout = *wide_;
    // The frames' lines a pixel wide at full HD, and as wide again at 4K.
    const double line = std::max(1.0, height() / 1080.0);
    for (Shape* frame : {Shape1, Shape13, Shape14, Shape15, Shape16}) frame->SetScale(line);
    Shape1->setGeometry(layout.scoreboard.frame);
    scoreGrid_->SetLayout(layout.scoreboard, line);
    Shape16->setGeometry(layout.status);
    Label1->setGeometry(layout.statusText);
    SetFontOf(Label1, zuzhra::SansFont(layout.statusPixels, true));
    Label1->SetPitch(layout.statusPitch);
    Shape15->setGeometry(layout.middle);
    const int inset = qRound(line);
    wideLists_->setGeometry(layout.middle.adjusted(inset, inset, -inset, -inset));
    wideLists_->SetLook(layout.textPixels, qRound(layout.textPixels * kListGrowth), line);
    Panel2->setGeometry(layout.middle);
    SetFontOf(Panel2, zuzhra::SansFont(layout.coverPixels, true));
    ApplyWideChart();
    ApplyWideLog();
}

// The chart stretched over its frame, drawn anew at its size; the banner
// follows the same stretch.
void TfVis::ApplyWideChart() {
    const QRect chart = wide_->chart;
    Shape14->setGeometry(chart);
    const QRect design = zuzhra::DesignFrame(WindowPart::Chart);
    chartMap_ =
        zuzhra::PartMap{design.topLeft(), chart.topLeft(), double(chart.width()) / design.width(),
                        double(chart.height()) / design.height()};
    Image1->setGeometry(chartMap_.Map({13, 157, 785, 145}));
    Image1->SetScale(1);
    const QSize drawn(qRound(zuzhra::kChartWidth * chartMap_.sx),
                      qRound(zuzhra::kChartHeight * chartMap_.sy));
    if (drawn != chartDrawn_) {
        chartDrawn_ = drawn;
        // In the screen's own format, not converted at every paint: a tenth
        // of a 4K projector's turn to the chart.
        Image1->SetImage(
            zuzhra::DrawYieldChart(yieldTable_, drawn).convertToFormat(QImage::Format_RGB32));
    }
    const QFont banner = zuzhra::SansFont(wide_->textPixels, true);
    SetFontOf(Panel1, banner);
    SetFontOf(bannerCaption_, banner);
}

void TfVis::ApplyWideLog() {
    const QRect log = wide_->log;
    Shape13->setGeometry(log);
    const QFont font = zuzhra::SansFont(wide_->textPixels, false);
    SetFontOf(eventLog_, font);
    const int margin = qRound(wide_->textPixels * 0.25);
    eventLog_->document()->setDocumentMargin(margin);
    SetLogLineHeight();
    const int inset = qRound(std::max(1.0, height() / 1080.0));
    const QRect room = log.adjusted(inset, inset, -inset, -inset);
    eventLog_->setGeometry(room);
    // Whole lines only: the log ends between the ink of its last line shown
    // and the next one's accents. Where the first baseline stands in the
    // fixed line height is the text layout's to say.
    const int line = QFontMetrics(font).height();
    const zuzhra::InkReach reach = zuzhra::TextInkReach(font);
    const QTextBlock first = eventLog_->document()->firstBlock();
    const QRectF block = eventLog_->document()->documentLayout()->blockBoundingRect(first);
    double baseline = margin + 0.8 * line;
    if (first.layout() && first.layout()->lineCount() > 0) {
        const QTextLine top = first.layout()->lineAt(0);
        baseline = block.top() + top.y() + top.ascent();
    }
    const double air = std::max(0.0, line - reach.Span()) / 2;
    const int lines =
        std::max(1, static_cast<int>((room.height() - baseline - reach.below) / line) + 1);
    const int bottom =
        static_cast<int>(std::floor(baseline + (lines - 1) * line + reach.below + air));
    eventLog_->setGeometry(room.left(), room.top(), room.width(), std::min(room.height(), bottom));
    KeepLogTopInView();
}

void TfVis::PlaceBanner() {
    const int period = bannerPeriod_;
    const QString caption = QString::number(period) + QStringLiteral("/50");
    Panel1->setText(caption);
    bannerCaption_->setText(caption);
    const int width = 784 - 15 * period;
    Placement& banner = placements_[bannerPlacement_];
    banner.design = QRect(16 + 15 * period, 153, std::max(0, width), 151);
    // Past period 52 nothing of the chart is left to cover.
    bannerWanted_ = width > 0;
    // From period 49 on the banner is narrower than its caption, and past 52
    // it is gone; the caption then stands whole on a silver tag of its own at
    // the banner's right end, over the newest periods, inside the chart.
    if (!wide_) {
        ApplyPlacement(banner);
        const QFontMetrics metrics(zuzhra::SansFont(kBannerFontPixels, true));
        const QSize tag(metrics.horizontalAdvance(caption) + 2 * kBannerCaptionPadding,
                        metrics.height() + 2 * kBannerCaptionPadding);
        Placement& tagPlacement = placements_[captionPlacement_];
        tagPlacement.design = QRect(QPoint(800 - tag.width(), 153 + (151 - tag.height()) / 2), tag);
        ApplyPlacement(tagPlacement);
        tagWanted_ = tag.width() > width;
        return;
    }
    const QRect shown = chartMap_.Map(banner.design);
    Panel1->setGeometry(shown);
    const QFontMetrics metrics(bannerCaption_->font());
    const int padding = qRound(kBannerCaptionPadding * chartMap_.sy);
    const QSize tag(metrics.horizontalAdvance(caption) + 2 * padding,
                    metrics.height() + 2 * padding);
    const QRect whole = chartMap_.Map({16, 153, 784, 151});
    bannerCaption_->setGeometry(QRect(
        QPoint(whole.right() + 1 - tag.width(), whole.top() + (whole.height() - tag.height()) / 2),
        tag));
    tagWanted_ = tag.width() > shown.width();
}

void TfVis::ShowParts() {
    const bool wide = wide_.has_value();
    const bool lists = !wide || !chartShown_;
    const bool chart = !wide || chartShown_;
    for (int row = 1; row <= 4; ++row) ArtLabel[row]->setVisible(!wide);
    for (QWidget* separator : separators_) separator->setVisible(!wide);
    scoreboardLines_->setVisible(!wide);
    scoreGrid_->setVisible(wide);
    for (int c = 1; c <= zuzhra::kCategories; ++c) ListBox[c]->setVisible(!wide);
    wideLists_->setVisible(wide && lists);
    Shape15->setVisible(lists);
    for (QWidget* part : {static_cast<QWidget*>(Shape13), static_cast<QWidget*>(Shape14),
                          static_cast<QWidget*>(Image1), static_cast<QWidget*>(eventLog_)})
        part->setVisible(chart);
    Panel1->setVisible(chart && bannerWanted_);
    bannerCaption_->setVisible(chart && tagWanted_);
    Panel2->setVisible(bannerPeriod_ == 0);
}

void TfVis::TurnPage() {
    if (!wide_) return;
    const int pages = wideLists_->Pages();
    if (chartShown_) {
        chartShown_ = false;
        listPage_ = (listPage_ + 1) % pages;
        pagesThisTurn_ = 1;
    } else if (pagesThisTurn_ < kListPagesPerTurn && listPage_ + 1 < pages) {
        ++listPage_;
        ++pagesThisTurn_;
    } else {
        chartShown_ = true;
    }
    wideLists_->ShowPage(listPage_);
    ShowParts();
    pageTimer_->start(chartShown_ ? kChartPageMs : kListPageMs);
}

void TfVis::FitContent(const zuzhra::WideContent& content) {
    if (content == wideContent_) return;
    wideContent_ = content;
    if (wide_) ApplyLayout();
}

void TfVis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLayout();
    if (resultsView_) resultsView_->setGeometry(rect());
    KeepRoomAwake();
}

// ---------------------------------------------------------------- the room

// A notice or a message stands between the scoreboard and the status line,
// over the lists, the chart and the log; darkening leaves the status lit.
void TfVis::FitOverlay() {
    if (!overlay_) return;  // before the window is made whole
    int top = 0;
    if (wide_)
        top = scoreGrid_->geometry().bottom() + 1;
    else
        for (int row = 1; row <= zuzhra::kScoreboardLabels; ++row)
            top = std::max(top, ArtLabel[row]->geometry().bottom() + 1);
    const QRect status = Shape16->geometry();
    // The chart's, the log's and the lists' frames, in either layout.
    const QRect frames = Shape13->geometry() | Shape14->geometry() | Shape15->geometry();
    overlay_->Fit(QRect(0, top, width(), std::max(0, status.top() - top)), status, frames);
}

QRect TfVis::StatusBar() const {
    return Shape16->geometry();
}

void TfVis::ShowNotice(const std::string& text) {
    overlay_->ShowNotice(FromCp1250(text));
}

void TfVis::SetMessage(const std::string& text) {
    overlay_->SetMessage(FromCp1250(text));
}

void TfVis::SetBlank(bool blank) {
    overlay_->SetBlank(blank);
}

void TfVis::ShowBoardAddress(const QString& url) {
    overlay_->SetAddress(url);
}

// While the window fills a screen, the projector stays awake and the
// pointer keeps off the board.
void TfVis::KeepRoomAwake() {
    const bool full = isVisible() && FullScreen();
    awake_.Keep(full);
    pointer_->SetOn(full);
}

// ---------------------------------------------------------------- the results screen

void TfVis::ShowResults(const zuzhra::Results& results) {
    if (!resultsView_) resultsView_ = new zuzhra::ResultsView(this);
    resultsView_->SetResults(results);
    resultsView_->setGeometry(rect());
    resultsView_->raise();
    resultsView_->show();
    // Shown again over a board that repainted meanwhile, it is not always
    // painted by itself; the benchmark counts its paints.
    resultsView_->update();
}

void TfVis::HideResults() {
    if (resultsView_) resultsView_->hide();
}

bool TfVis::ResultsShown() const {
    return resultsView_ && !resultsView_->isHidden();
}

void TfVis::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placement_.Shown();
    KeepRoomAwake();
}

void TfVis::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placement_.Moved();
}

void TfVis::hideEvent(QHideEvent* event) {
    placement_.Hidden();
    QWidget::hideEvent(event);
    KeepRoomAwake();
}

void TfVis::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kSilver);
}

// ---------------------------------------------------------------- contents

void TfVis::SetYieldChart(const zuzhra::LineList& yieldTable) {
    yieldTable_ = yieldTable;
    chartDrawn_ = QSize();
    if (wide_)
        ApplyWideChart();
    else
        Image1->SetImage(zuzhra::DrawYieldChart(yieldTable));
}

void TfVis::ShowBoard(const zuzhra::Board& board) {
    SetStatus(board.status, board.statusColour, wide_ && board.lastMinute);
    for (int row = 1; row <= 4; ++row) SetScoreboard(row, board.scoreboard[row]);
    SetScoreCells(zuzhra::ScoreCells(board));
    for (int c = 1; c <= zuzhra::kCategories; ++c) SetCategoryList(c, board.lists[c]);
    if (board.period != bannerPeriod_) UpdatePeriodBanner(board.period);
}

void TfVis::SetScoreCells(const std::vector<zuzhra::ScoreCell>& cells) {
    if (cells == scoreGrid_->Cells()) return;
    scoreGrid_->SetCells(cells);
    zuzhra::WideContent content = wideContent_;
    content.cells = static_cast<int>(cells.size());
    content.moneyChars = zuzhra::MoneyChars(cells);
    FitContent(content);
}

void TfVis::SetStatus(const std::string& text, zuzhra::StatusColour colour, bool lastMinute) {
    const QString caption = FromCp1250(text);
    if (Label1->text() != caption) {
        Label1->setText(caption);
        // The hack's warning takes two lines of the widescreen bar.
        if (wide_) {
            zuzhra::WideContent content = wideContent_;
            content.statusLines = zuzhra::WideStatusLines(size(), caption);
            FitContent(content);
        }
    }
    // The room sees the last minute come: orange, far from the yellow before
    // it and from the hack's red.
    if (lastMinute) {
        Shape16->SetFill(QColor(255, 140, 0));
        return;
    }
    switch (colour) {
        case zuzhra::StatusColour::Red:
            Shape16->SetFill(QColor(255, 0, 0));
            break;
        case zuzhra::StatusColour::Yellow:
            Shape16->SetFill(QColor(255, 255, 0));
            break;
        case zuzhra::StatusColour::White:
            Shape16->SetFill(Qt::white);
            break;
    }
}

void TfVis::SetScoreboard(int row, const std::string& text) {
    if (row < 1 || row > 4) return;
    ArtLabel[row]->SetCaption(FromCp1250(text));
}

void TfVis::SetCategoryList(int category, const std::vector<std::string>& items) {
    if (category < 1 || category > zuzhra::kCategories) return;
    QListWidget* list = ListBox[category];
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) lines << FromCp1250(item);
    // The pass refills every list once a second; a list that has not changed
    // keeps its lines, so it neither flickers nor loses its scroll position.
    // A changed list is rewritten in place, row by row: clearing and refilling
    // a hundred rows cost more than the rest of the pass, and only the rows
    // whose text moved need their repaint.
    const qsizetype kept = std::min(static_cast<qsizetype>(list->count()), lines.size());
    bool changed = list->count() != lines.size();
    for (qsizetype i = 0; i < kept; ++i) {
        QListWidgetItem* item = list->item(static_cast<int>(i));
        if (item->text() == lines[i]) continue;
        item->setText(lines[i]);
        changed = true;
    }
    if (!changed) return;
    while (list->count() > lines.size()) delete list->takeItem(list->count() - 1);
    for (qsizetype i = kept; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(lines[i]);
        item->setFlags(Qt::ItemIsEnabled);
        list->addItem(item);
    }
    // Refilled, the list opened at its top; rewritten, it still does.
    list->scrollToTop();
    wideLists_->SetList(category, lines);
}

// The original log steps its lines by the font's height alone; Qt would add
// the font's leading and fit five lines fewer into the frame.
void TfVis::SetLogLineHeight() {
    QTextBlockFormat format;
    format.setLineHeight(QFontMetrics(eventLog_->font()).height(), QTextBlockFormat::FixedHeight);
    QTextCursor all(eventLog_->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

void TfVis::SetLog(const std::vector<std::string>& newestFirst) {
    QStringList lines;
    for (const std::string& line : zuzhra::FitLogForScreen(newestFirst)) lines << FromCp1250(line);
    eventLog_->setPlainText(lines.join(QLatin1Char('\n')));
    SetLogLineHeight();
    KeepLogTopInView();
}

void TfVis::StrikeLogLine(size_t newestFirst) {
    const QTextBlock block =
        eventLog_->document()->findBlockByNumber(static_cast<int>(newestFirst));
    if (!block.isValid()) return;
    QTextCursor line(block);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat struck;
    struck.setFontStrikeOut(true);
    line.mergeCharFormat(struck);
}

void TfVis::InsertLogLine(const std::string& line) {
    QTextCursor cursor(eventLog_->document());
    cursor.movePosition(QTextCursor::Start);
    const QTextBlockFormat format = cursor.blockFormat();
    // In a plain format of its own: at the start of the top line the cursor
    // would take that line's, struck through if it was taken back.
    cursor.insertText(FromCp1250(zuzhra::FitForScreen(line)), QTextCharFormat());
    cursor.insertBlock(format, QTextCharFormat());
    // The oldest lines fall off the bottom for good: a log of a whole game
    // laid out under the visible ones costs memory and time at every resize.
    QTextDocument* log = eventLog_->document();
    if (log->blockCount() > static_cast<int>(zuzhra::kLogLinesKept)) {
        const QTextBlock lastKept =
            log->findBlockByNumber(static_cast<int>(zuzhra::kLogLinesKept) - 1);
        QTextCursor rest(log);
        rest.setPosition(lastKept.position() + lastKept.length() - 1);
        rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        rest.removeSelectedText();
    }
    KeepLogTopInView();
}

// The newest line stands on top and the oldest fall off the bottom. The log's
// own cursor stays on the first line too, or a later resize or show would
// scroll to wherever it was left.
void TfVis::KeepLogTopInView() {
    eventLog_->setTextCursor(QTextCursor(eventLog_->document()));
    eventLog_->verticalScrollBar()->setValue(0);
}

void TfVis::UpdatePeriodBanner(int period) {
    bannerPeriod_ = period;
    PlaceBanner();
    ShowParts();
}

QString TfVis::Place() const {
    return placement_.Place();
}

void TfVis::SetPlace(const QString& place) {
    placement_.SetPlace(place);
}

void TfVis::SetPanel(QWidget* panel) {
    placement_.SetPanel(panel);
}

void TfVis::ToProjector() {
    placement_.Open(true);
}

void TfVis::ToggleFullScreen() {
    placement_.ToggleFullScreen();
}

bool TfVis::FullScreen() const {
    return placement_.FullScreen();
}

void TfVis::ShowInFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden()) placement_.Open();
    HoldKeyboard();
    show();
    raise();
}

void TfVis::HoldKeyboard() {
    keyboardOwner_ = QApplication::activeWindow();
    shownClock_.start();
}

// Some window managers activate a new window all the same; the keyboard
// goes back to the window the game master was typing in.
void TfVis::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) KeepRoomAwake();
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (!keyboardOwner_ || keyboardOwner_ == this || shownClock_.hasExpired(kGiveBackMs)) return;
    keyboardOwner_->activateWindow();
    keyboardOwner_ = nullptr;
}

QString TfVis::LogText() const {
    return eventLog_->toPlainText();
}

std::vector<std::string> TfVis::CategoryItems(int category) const {
    std::vector<std::string> items;
    if (category < 1 || category > zuzhra::kCategories) return items;
    const QListWidget* list = ListBox[category];
    for (int i = 0; i < list->count(); ++i) items.push_back(ToCp1250(list->item(i)->text()));
    return items;
}

// ---------------------------------------------------------------- border

void TfVis::FormDblClick() {
    placement_.ToggleBorder();
}

void TfVis::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt hands an element's ignored double-click up to the window; only one
    // on the window's own background may toggle the border.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        event->accept();
        FormDblClick();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TfVis::closeEvent(QCloseEvent* event) {
    // Hidden, never destroyed: the button shows the same window again with
    // everything it held.
    event->accept();
}
