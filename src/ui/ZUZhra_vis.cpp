#include "ui/ZUZhra_vis.h"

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
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "console/screen_text.h"
#include "ui/art_label.h"
#include "ui/category_looks.h"
#include "ui/fonts.h"
#include "ui/program_icon.h"
#include "ui/qt_platform.h"
#include "ui/results_view.h"
#include "ui/room_overlay.h"
#include "ui/window_place.h"
#include "ui/yield_chart.h"

using zuzhra::FromCp1250;
using zuzhra::TArtLabel;
using zuzhra::ToCp1250;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kAqua(0, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);

constexpr QSize kOuterSize(1040, 804);
constexpr QPoint kOuterPosition(110, 181);

// How long after a show an activation is taken for the window manager's.
constexpr qint64 kGiveBackMs = 1500;

constexpr int kBannerFontPixels = 21;
constexpr int kBannerCaptionPadding = 4;

constexpr int kListItemHeight = 13;
// How long a page of a widescreen list too long for its area stays.
constexpr int kListPageMs = 4000;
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

namespace {

// Lines a whole number of device pixels wide on whole device pixels, so
// that at a display scale of 125 % or 150 % none falls between two pixels
// and vanishes, or covers two and doubles. The painter is set to paint in
// the device's pixels, counted from the window's corner.
class DevicePixels {
  public:
    // The painter's own word on where the widget's pixels fall: a widget's
    // place on the device need not be a whole number of device pixels.
    explicit DevicePixels(QPainter& painter)
        : painter_(painter),
          toDevice_(painter.deviceTransform()),
          ratio_(painter.device()->devicePixelRatioF()) {
        painter_.setWorldTransform(toDevice_.inverted());
    }
    // The device pixels wholly inside the widget's logical rectangle `r`.
    QRect Inside(const QRect& r) const {
        const QRectF d = toDevice_.mapRect(QRectF(r));
        const int left = int(std::ceil(d.left() - 1e-6));
        const int top = int(std::ceil(d.top() - 1e-6));
        const int right = int(std::floor(d.right() + 1e-6));
        const int bottom = int(std::floor(d.bottom() + 1e-6));
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    // Where the widget's logical rectangle `r` falls on the device.
    QRectF OnDevice(const QRect& r) const { return toDevice_.mapRect(QRectF(r)); }
    // Black over exactly the device pixels of `r`: its edges drawn a little
    // inside, so that a painter that rounds them and one that fills the
    // pixels whose centres they hold fill the same pixels.
    void Fill(const QRect& r) const {
        constexpr double kInset = 0.05;
        painter_.fillRect(QRectF(r).adjusted(kInset, kInset, -kInset, -kInset), Qt::black);
    }
    // A line `scale` logical pixels wide, at least one device pixel.
    int Width(double scale) const { return std::max(1, qRound(scale * ratio_)); }

  private:
    QPainter& painter_;
    QTransform toDevice_;
    double ratio_;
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
    pageTimer_->setInterval(kListPageMs);
    connect(pageTimer_, &QTimer::timeout, this, &TfVis::TurnListPages);

    // Creation order is stacking order: every painted element first, later
    // over earlier, then the panels, lists and log over all of them, and the
    // phase cover on top.
    MakeScoreboard();
    MakeFrames();
    MakeBanner();
    makingPart_ = zuzhra::WindowPart::Lists;
    for (int c = 1; c <= zuzhra::kCategories; ++c)
        ListBox[c] = AddList(c, {zuzhra::kCategoryLooks[c].listLeft, 320, 153, 379});
    MakeEventLog();
    makingPart_ = zuzhra::WindowPart::Cover;
    Panel2 = AddPanel("Panel2", zuzhra::DesignFrame(zuzhra::WindowPart::Cover), 33);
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
// columns; widescreen, it holds a thirteenth column in the same look.
void TfVis::MakeScoreboard() {
    AddFrame("Shape1", zuzhra::WindowPart::Scoreboard);
    ArtLabel[1] = AddArtLabel("ArtLabel1", {14, 40, 998, 33}, kBlue, kAqua);
    ArtLabel[2] = AddArtLabel("ArtLabel2", {14, 14, 998, 33}, kGreen, kLime);
    ArtLabel[3] = AddArtLabel("ArtLabel3", {14, 78, 998, 33}, kGreen, kLime);
    ArtLabel[4] = AddArtLabel("ArtLabel4", {14, 104, 998, 33}, kBlue, kAqua);
    static constexpr int kSeparatorLeft[] = {94, 177, 262, 346, 430, 514, 598, 682, 766, 850, 934};
    std::vector<QWidget*> separators;
    // Widescreen, every column is exactly six characters of 14 pixels.
    constexpr int kWidePitch = 6 * zuzhra::kScoreboardAdvance;
    for (int i = 0; i < 11; ++i) {
        const QByteArray name = "Shape" + QByteArray::number(i + 2);
        separators.push_back(AddShape(name.constData(), {kSeparatorLeft[i], 16, 1, 121},
                                      Qt::transparent, false, {94 + kWidePitch * i, 16, 1, 121}));
    }
    wideSeparator_ =
        AddShape("WideSeparator", {}, Qt::transparent, false, {94 + kWidePitch * 11, 16, 1, 121});
    wideSeparator_->hide();
    separators.push_back(wideSeparator_);
    // The separator elements mark where the lines go; the lines themselves
    // are painted by one element over them, on whole device pixels.
    auto* lines = new Separators(this);
    lines->SetLines(std::move(separators));
    Place(lines, "ScoreboardLines", zuzhra::DesignFrame(zuzhra::WindowPart::Scoreboard), 0,
          zuzhra::WideFrame(zuzhra::WindowPart::Scoreboard));
}

// The white frames of the log, the chart, the lists and the status bar, with
// the chart's picture and the status text in theirs.
void TfVis::MakeFrames() {
    AddFrame("Shape13", zuzhra::WindowPart::Log);
    AddFrame("Shape14", zuzhra::WindowPart::Chart);
    Image1 = new Picture(this);
    Place(Image1, "Image1", {13, 157, 785, 145});
    Image1->SetImage(zuzhra::DrawYieldChart({}));
    AddFrame("Shape15", zuzhra::WindowPart::Lists);
    Shape16 = AddFrame("Shape16", zuzhra::WindowPart::Status);

    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(zuzhra::SansFont(27, true));
    Place(Label1, "Label1", {16, 720, 993, 33}, 27);
}

// The period banner over the chart, and the tag its caption moves to when
// the banner grows too narrow; UpdatePeriodBanner places both.
void TfVis::MakeBanner() {
    makingPart_ = zuzhra::WindowPart::Chart;
    Panel1 = AddPanel("Panel1", {16, 153, 784, 151}, kBannerFontPixels);
    bannerPlacement_ = placements_.size() - 1;
    bannerCaption_ = AddPanel("BannerCaption", {}, kBannerFontPixels);
    captionPlacement_ = placements_.size() - 1;
}

void TfVis::MakeEventLog() {
    makingPart_ = zuzhra::WindowPart::Log;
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

QWidget* TfVis::Place(QWidget* widget, const char* name, QRect design, int fontPixels, QRect wide) {
    widget->setObjectName(QString::fromLatin1(name));
    placements_.push_back({widget, design, fontPixels, makingPart_, wide});
    ApplyPlacement(placements_.back());
    return widget;
}

TfVis::Shape* TfVis::AddShape(const char* name, QRect design, QColor fill, bool outline,
                              QRect wide) {
    auto* shape = new Shape(this, fill, outline);
    Place(shape, name, design, 0, wide);
    return shape;
}

TfVis::Shape* TfVis::AddFrame(const char* name, zuzhra::WindowPart part) {
    makingPart_ = part;
    return AddShape(name, zuzhra::DesignFrame(part), Qt::white, true, zuzhra::WideFrame(part));
}

TArtLabel* TfVis::AddArtLabel(const char* name, QRect design, QColor text, QColor outline) {
    const QRect wide = design.adjusted(0, 0, zuzhra::kWideScoreboardExtra, 0);
    auto* label = new TArtLabel(this);
    label->setFont(zuzhra::ScoreboardFont());
    label->SetFontColour(text);
    label->SetOutlineColour(outline);
    Place(label, name, design, 0, wide);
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

void TfVis::ApplyPlacement(const Placement& placement) {
    QWidget* widget = placement.widget;
    // The design's layout is one map for the whole window.
    const zuzhra::PartMap map =
        wide_ ? (*wide_)[placement.part] : zuzhra::PartMap{{0, 0}, offset_, scale_, scale_};
    const double scale = wide_ ? map.Uniform() : scale_;
    widget->setGeometry(
        map.Map(wide_ && !placement.wide.isNull() ? placement.wide : placement.design));
    auto* list = qobject_cast<QListWidget*>(widget);
    if (placement.fontPixels > 0) {
        int pixels = std::max(1, qRound(placement.fontPixels * scale));
        if (wide_) {
            if (placement.part == zuzhra::WindowPart::Status)
                pixels = qRound(placement.fontPixels * map.sy);
            if (list) pixels = listPixels_;
            if (widget == eventLog_) pixels = wide_->logPixels;
            pixels = std::max(wide_->textFloor, pixels);
        }
        if (widget->font().pixelSize() != pixels) {
            QFont font = widget->font();
            font.setPixelSize(pixels);
            widget->setFont(font);
        }
    }
    if (auto* shape = dynamic_cast<Shape*>(widget)) shape->SetScale(scale);
    if (auto* lines = dynamic_cast<Separators*>(widget)) lines->SetScale(scale);
    if (auto* picture = dynamic_cast<Picture*>(widget)) picture->SetScale(scale);
    if (auto* art = dynamic_cast<TArtLabel*>(widget)) art->SetScale(scale);
    if (list) {
        if (auto* lines = dynamic_cast<ListLineDelegate*>(list->itemDelegate())) {
            lines->SetScale(wide_ ? listPixels_ / 11.0 : scale);
            list->doItemsLayout();
        }
    }
    if (widget == eventLog_) {
        eventLog_->document()->setDocumentMargin(kLogMargin * scale);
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
    if (zuzhra::IsWide(size(), designClient_))
        wide_ = zuzhra::LayOutWide(size());
    else
        wide_.reset();
    if (wide_.has_value() != wasWide) {
        // Widescreen lists page instead of scrolling; the design's scroll.
        for (int c = 1; c <= zuzhra::kCategories; ++c) {
            ListBox[c]->setVerticalScrollBarPolicy(wide_ ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAsNeeded);
            ListBox[c]->scrollToTop();
        }
        wideSeparator_->setVisible(wide_.has_value());
        ShowScoreboardRows();
        listPage_ = 0;
        if (wide_)
            pageTimer_->start();
        else
            pageTimer_->stop();
    }
    if (wide_) listPixels_ = 0;  // measured again for the new area
    for (const Placement& placement : placements_) ApplyPlacement(placement);
    if (wide_) FitLists();
}

void TfVis::FitLists() {
    if (!wide_) return;
    int lines = 0;
    double widest = 0;
    for (int c = 1; c <= zuzhra::kCategories; ++c) {
        lines = std::max(lines, ListBox[c]->count());
        widest = std::max(widest, listWidest_[c]);
    }
    const int pixels = zuzhra::FitListPixels(ListBox[1]->size(), lines, widest, *wide_);
    if (pixels == listPixels_) return;
    listPixels_ = pixels;
    for (const Placement& placement : placements_)
        if (placement.part == zuzhra::WindowPart::Lists) ApplyPlacement(placement);
}

void TfVis::TurnListPages() {
    ++listPage_;
    for (int c = 1; c <= zuzhra::kCategories; ++c) {
        QListWidget* list = ListBox[c];
        const int line = std::max(1, list->sizeHintForRow(0));
        const int perPage = std::max(1, list->viewport()->height() / line);
        const int count = list->count();
        if (count <= perPage) continue;
        const int pages = (count + perPage - 1) / perPage;
        list->verticalScrollBar()->setValue(listPage_ % pages * perPage);
    }
}

void TfVis::ShowScoreboardRows() {
    for (int row = 1; row <= 4; ++row)
        ArtLabel[row]->SetCaption(wide_ ? wideRows_[row] : designRows_[row]);
}

void TfVis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLayout();
    if (resultsView_) resultsView_->setGeometry(rect());
    FitOverlay();
    KeepRoomAwake();
}

// ---------------------------------------------------------------- the room

// A notice or a message stands between the scoreboard and the status line,
// over the lists, the chart and the log; darkening leaves the status lit.
void TfVis::FitOverlay() {
    int top = 0;
    for (int row = 1; row <= zuzhra::kScoreboardLabels; ++row)
        top = std::max(top, ArtLabel[row]->geometry().bottom() + 1);
    const QRect status = Shape16->geometry();
    overlay_->Fit(QRect(0, top, width(), std::max(0, status.top() - top)), status);
}

QRect TfVis::StatusBar() const {
    return Shape16->geometry();
}

void TfVis::ShowNotice(const std::string& text) {
    FitOverlay();
    overlay_->ShowNotice(FromCp1250(text));
}

void TfVis::SetMessage(const std::string& text) {
    FitOverlay();
    overlay_->SetMessage(FromCp1250(text));
}

void TfVis::SetBlank(bool blank) {
    FitOverlay();
    overlay_->SetBlank(blank);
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
    Image1->SetImage(zuzhra::DrawYieldChart(yieldTable));
}

void TfVis::ShowBoard(const zuzhra::Board& board) {
    SetStatus(board.status, board.statusColour);
    // The room sees the last minute come: orange, far from the yellow before
    // it and from the hack's red.
    if (wide_ && board.lastMinute) Shape16->SetFill(QColor(255, 140, 0));
    for (int row = 1; row <= 4; ++row) {
        wideRows_[row] = FromCp1250(board.scoreboardByLetter[row]);
        SetScoreboard(row, board.scoreboard[row]);
    }
    for (int c = 1; c <= zuzhra::kCategories; ++c) SetCategoryList(c, board.lists[c]);
    if (board.period != bannerPeriod_) UpdatePeriodBanner(board.period);
}

void TfVis::SetStatus(const std::string& text, zuzhra::StatusColour colour) {
    const QString caption = FromCp1250(text);
    if (Label1->text() != caption) Label1->setText(caption);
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
    designRows_[row] = FromCp1250(text);
    ArtLabel[row]->SetCaption(wide_ ? wideRows_[row] : designRows_[row]);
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
    // Measured whatever the layout, for a switch to the widescreen one.
    const QFontMetricsF metrics(zuzhra::MonoFont(100, false));
    // A bound for a game of many renamed services.
    if (lineWidths_.size() > 4096) lineWidths_.clear();
    double widest = 0;
    for (const QString& line : lines) {
        auto known = lineWidths_.constFind(line);
        if (known == lineWidths_.constEnd())
            known = lineWidths_.insert(line, metrics.horizontalAdvance(line));
        widest = std::max(widest, *known);
    }
    listWidest_[category] = widest;
    FitLists();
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

void TfVis::InsertLogLine(const std::string& line) {
    QTextCursor cursor(eventLog_->document());
    cursor.movePosition(QTextCursor::Start);
    const QTextBlockFormat format = cursor.blockFormat();
    cursor.insertText(FromCp1250(zuzhra::FitForScreen(line)));
    cursor.insertBlock(format);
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
    const QString caption = QString::number(period) + QStringLiteral("/50");
    Panel1->setText(caption);
    Panel2->setVisible(period == 0);
    const int width = 784 - 15 * period;
    Placement& banner = placements_[bannerPlacement_];
    banner.design = QRect(16 + 15 * period, 153, std::max(0, width), 151);
    ApplyPlacement(banner);
    // Past period 52 nothing of the chart is left to cover.
    Panel1->setVisible(width > 0);

    // From period 49 on the banner is narrower than its caption, and past 52
    // it is gone; the caption then stands whole on a silver tag of its own at
    // the banner's right end, over the newest periods, inside the chart.
    const QFontMetrics metrics(zuzhra::SansFont(kBannerFontPixels, true));
    const QSize tag(metrics.horizontalAdvance(caption) + 2 * kBannerCaptionPadding,
                    metrics.height() + 2 * kBannerCaptionPadding);
    Placement& tagPlacement = placements_[captionPlacement_];
    tagPlacement.design = QRect(QPoint(800 - tag.width(), 153 + (151 - tag.height()) / 2), tag);
    ApplyPlacement(tagPlacement);
    bannerCaption_->setText(caption);
    bannerCaption_->setVisible(tag.width() > width);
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
