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
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ui/art_label.h"
#include "ui/category_looks.h"
#include "ui/fonts.h"
#include "ui/platform.h"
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

// How often and how long a shown window looks for the frame the window
// manager put around it: a tenth of a second usually, three at the most.
constexpr int kFrameWatchInterval = 20;
constexpr qint64 kFrameWatchMs = 3000;
// How long after the fit a new window is held in its place.
constexpr qint64 kHoldMs = 400;

// How long after a show an activation is taken for the window manager's.
constexpr qint64 kGiveBackMs = 1500;

constexpr int kBannerFontPixels = 21;
constexpr int kBannerCaptionPadding = 4;

constexpr int kListItemHeight = 13;
constexpr int kListTextIndent = 2;
constexpr int kLogMargin = 2;

// The sizeable border cannot come back once the players' double-click has
// taken it away; these are the two styles they toggle between.
constexpr Qt::WindowFlags kNoBorderFlags = Qt::Window | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags kSingleBorderFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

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

// The window system's word on the frame. QWidget::frameGeometry() can keep
// the frame of a style that a border toggle has already replaced.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect OuterOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

// The screen a window at `outer` is fitted to: the one under its centre, else
// the nearest one, so that a window left on a screen that has since gone
// comes back on the one beside it.
QScreen* ScreenFor(const QRect& outer) {
    if (QScreen* under = QGuiApplication::screenAt(outer.center())) return under;
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    const QPoint centre = outer.center();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

// The words of the place line for the three border styles, in the order of
// TfVis::BorderStyle.
constexpr const char* kBorderWords[] = {"sizeable", "none", "single"};

// Coordinates beyond the X11 limit are no place a window stood, and keep the
// arithmetic of a rectangle far from overflowing; a window smaller than the
// minimum is no window the players watched.
constexpr int kMaxCoordinate = 32767;
constexpr int kMinPlaceSide = 64;

}  // namespace

QRect zuzhra::FitToScreen(const QRect& outer, const QMargins& frame, const QRect& available) {
    if (available.isEmpty()) return outer;
    const QSize client = outer.size().shrunkBy(frame);
    const QSize room = available.size().shrunkBy(frame);
    if (client.isEmpty() || room.isEmpty()) return outer;
    QSize fitted = client;
    // In whole numbers, so that the side that limits the window meets the
    // screen's edge exactly and the other is rounded down.
    if (client.width() > room.width() || client.height() > room.height()) {
        if (qint64(room.width()) * client.height() <= qint64(room.height()) * client.width()) {
            fitted =
                QSize(room.width(), int(qint64(client.height()) * room.width() / client.width()));
        } else {
            fitted =
                QSize(int(qint64(client.width()) * room.height() / client.height()), room.height());
        }
    }
    QRect result(outer.topLeft(), fitted.grownBy(frame));
    result.moveLeft(std::clamp(result.left(), available.left(),
                               available.left() + available.width() - result.width()));
    result.moveTop(std::clamp(result.top(), available.top(),
                              available.top() + available.height() - result.height()));
    return result;
}

namespace {

// The shapes of data/zuzhra.svg on its 128-pixel square, in its order: a
// tree whose crown is a small network of nodes.
void PaintProgramIcon(QPainter& painter) {
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 4));
    painter.setBrush(QColor(0xc0, 0xc0, 0xc0));
    painter.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7a, 0x4a, 0x1e));
    painter.drawRect(QRectF(58, 76, 12, 36));
    painter.setPen(QPen(QColor(0x00, 0x60, 0x00), 5, Qt::SolidLine, Qt::RoundCap));
    const QLineF branches[] = {{64, 80, 64, 52}, {64, 52, 36, 38}, {64, 52, 92, 38},
                               {64, 52, 64, 24}, {36, 38, 64, 24}, {92, 38, 64, 24}};
    for (const QLineF& branch : branches) painter.drawLine(branch);
    struct Node {
        QPointF centre;
        qreal radius;
        QColor fill, outline;
    };
    const Node nodes[] = {
        {{64, 52}, 9, QColor(0x00, 0xc0, 0x00), QColor(0x00, 0x40, 0x00)},
        {{36, 38}, 9, QColor(0x00, 0x00, 0xff), QColor(0x00, 0x00, 0x60)},
        {{92, 38}, 9, QColor(0xff, 0x00, 0xff), QColor(0x60, 0x00, 0x60)},
        {{64, 24}, 9, QColor(0xff, 0x00, 0x00), QColor(0x60, 0x00, 0x00)},
        {{64, 80}, 7, QColor(0x80, 0x80, 0x00), QColor(0x40, 0x40, 0x00)},
    };
    for (const Node& node : nodes) {
        painter.setPen(QPen(node.outline, 3));
        painter.setBrush(node.fill);
        painter.drawEllipse(node.centre, node.radius, node.radius);
    }
}

}  // namespace

QIcon zuzhra::ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 128.0, size / 128.0);
        PaintProgramIcon(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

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
        const int pen = std::max(1, qRound(scale_));
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, pen, Qt::black);
        painter.fillRect(0, h - pen, w, pen, Qt::black);
        painter.fillRect(0, 0, pen, h, Qt::black);
        painter.fillRect(w - pen, 0, pen, h, Qt::black);
    }

  private:
    QColor fill_;
    bool outline_;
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
    : QWidget(parent, Qt::Window), designClient_(kOuterSize), openingSize_(kOuterSize) {
    setWindowTitle(QStringLiteral("Vizualizace"));
    setWindowIcon(zuzhra::ProgramIcon());
    // The game master types on in the panel while the players' window opens.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing only hides the window; it must never be what ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Before the elements, whose order among the children is their stacking.
    frameWatch_ = new QTimer(this);
    frameWatch_->setInterval(kFrameWatchInterval);
    connect(frameWatch_, &QTimer::timeout, this, &TfVis::LookForFrame);

    // Creation order is stacking order: every painted element first, later
    // over earlier, then the panels, lists and log over all of them, and the
    // phase cover on top.
    AddShape("Shape1", {8, 8, 1009, 137}, Qt::white, true);
    ArtLabel[1] = AddArtLabel("ArtLabel1", {14, 40, 998, 33}, kBlue, kAqua);
    ArtLabel[2] = AddArtLabel("ArtLabel2", {14, 14, 998, 33}, kGreen, kLime);
    ArtLabel[3] = AddArtLabel("ArtLabel3", {14, 78, 998, 33}, kGreen, kLime);
    ArtLabel[4] = AddArtLabel("ArtLabel4", {14, 104, 998, 33}, kBlue, kAqua);
    static constexpr int kSeparatorLeft[] = {94, 177, 262, 346, 430, 514, 598, 682, 766, 850, 934};
    for (int i = 0; i < 11; ++i) {
        const QByteArray name = "Shape" + QByteArray::number(i + 2);
        AddShape(name.constData(), {kSeparatorLeft[i], 16, 1, 121}, Qt::black, false);
    }
    AddShape("Shape13", {808, 152, 209, 553}, Qt::white, true);
    AddShape("Shape14", {8, 152, 793, 153}, Qt::white, true);
    Image1 = new Picture(this);
    Place(Image1, "Image1", {13, 157, 785, 145});
    Image1->SetImage(zuzhra::DrawYieldChart({}));
    AddShape("Shape15", {8, 312, 793, 393}, Qt::white, true);
    Shape16 = AddShape("Shape16", {8, 712, 1009, 49}, Qt::white, true);

    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(zuzhra::SansFont(27, true));
    Place(Label1, "Label1", {16, 720, 993, 33}, 27);

    Panel1 = AddPanel("Panel1", {16, 153, 784, 151}, kBannerFontPixels);
    bannerPlacement_ = placements_.size() - 1;
    bannerCaption_ = AddPanel("BannerCaption", {}, kBannerFontPixels);
    captionPlacement_ = placements_.size() - 1;
    for (int c = 1; c <= zuzhra::kCategories; ++c)
        ListBox[c] = AddList(c, {zuzhra::kCategoryLooks[c].listLeft, 320, 153, 379});

    Memo1 = new QTextEdit(this);
    Memo1->setAcceptRichText(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    Memo1->setFont(zuzhra::SansFont(13, false));
    Memo1->setPlainText(QStringLiteral("Hra spuštěna"));
    Place(Memo1, "Memo1", {816, 160, 193, 537}, 13);
    SetLogLineHeight();

    Panel2 = AddPanel("Panel2", {8, 152, 793, 553}, 33);
    Panel2->setText(QStringLiteral("FÁZE I"));

    UpdatePeriodBanner(0);
    move(kOuterPosition);
    resize(kOuterSize);
    // The window system tells the frame only once the window is on screen;
    // then the client shrinks so that the outer size is the one above.
    pendingOuter_ = QRect(kOuterPosition, kOuterSize);
    ApplyLayout();
}

QWidget* TfVis::Place(QWidget* widget, const char* name, QRect design, int fontPixels) {
    widget->setObjectName(QString::fromLatin1(name));
    placements_.push_back({widget, design, fontPixels});
    ApplyPlacement(placements_.back());
    return widget;
}

TfVis::Shape* TfVis::AddShape(const char* name, QRect design, QColor fill, bool outline) {
    auto* shape = new Shape(this, fill, outline);
    Place(shape, name, design);
    return shape;
}

TArtLabel* TfVis::AddArtLabel(const char* name, QRect design, QColor text, QColor outline) {
    auto* label = new TArtLabel(this);
    label->setFont(zuzhra::ScoreboardFont());
    label->SetFontColour(text);
    label->SetOutlineColour(outline);
    // Every row stands inside the scoreboard's white frame.
    label->SetGround(Qt::white);
    Place(label, name, design);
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

QRect TfVis::Scaled(const QRect& design) const {
    // Edges are rounded, not sizes, so that elements that touch or overlap
    // by a pixel at the design size still do when scaled.
    const int left = qRound(offset_.x() + design.x() * scale_);
    const int top = qRound(offset_.y() + design.y() * scale_);
    const int right = qRound(offset_.x() + (design.x() + design.width()) * scale_);
    const int bottom = qRound(offset_.y() + (design.y() + design.height()) * scale_);
    return {left, top, right - left, bottom - top};
}

void TfVis::ApplyPlacement(const Placement& placement) {
    QWidget* widget = placement.widget;
    widget->setGeometry(Scaled(placement.design));
    if (placement.fontPixels > 0) {
        const int pixels = std::max(1, qRound(placement.fontPixels * scale_));
        if (widget->font().pixelSize() != pixels) {
            QFont font = widget->font();
            font.setPixelSize(pixels);
            widget->setFont(font);
        }
    }
    if (auto* shape = dynamic_cast<Shape*>(widget)) shape->SetScale(scale_);
    if (auto* picture = dynamic_cast<Picture*>(widget)) picture->SetScale(scale_);
    if (auto* art = dynamic_cast<TArtLabel*>(widget)) art->SetScale(scale_);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (auto* lines = dynamic_cast<ListLineDelegate*>(list->itemDelegate())) {
            lines->SetScale(scale_);
            list->doItemsLayout();
        }
    }
    if (widget == Memo1) {
        Memo1->document()->setDocumentMargin(kLogMargin * scale_);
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
    for (const Placement& placement : placements_) ApplyPlacement(placement);
}

void TfVis::FitFrame(bool lastLook) {
    if (pendingOuter_.isEmpty() || !isVisible() || !windowHandle()) return;
    const QMargins frame = FrameOf(*this);
    // Not told yet, or there is none: only the watch's last look takes it as
    // none, unless the window asked for none.
    if (frame.isNull() && !lastLook && border_ != BorderStyle::None) return;
    FrameFor(border_) = frame;
    QRect outer = pendingOuter_;
    pendingOuter_ = {};
    const bool afterToggle = !fitSetsDesign_;
    if (fitSetsDesign_) {
        // The frame of the border the window opens with, which is the
        // sizeable one unless the last run left it toggled.
        designClient_ = kOuterSize.shrunkBy(frame);
        fitSetsDesign_ = false;
        // A laptop or an old projector is smaller than the design, and the
        // screen of the last run may be smaller or gone: the whole layout
        // shrinks with the window, and the countdown stays in sight.
        if (const QScreen* screen = ScreenFor(outer))
            outer = zuzhra::FitToScreen(outer, frame, screen->availableGeometry());
    }
    // The client's own rectangle, not a move of the frame: Qt moves a frame
    // by the offset it last knew, which after a border toggle is the old one.
    const QRect client = outer - frame;
    if (border_ == BorderStyle::Single) setFixedSize(client.size());
    setGeometry(client);
    ApplyLayout();
    if (afterToggle) HoldPlace(outer);
}

// A window manager tells the frame of a new window when it has put one
// around it, with no event to the window when its place stays the same; so
// after a show the window looks for it until it is told. A fit left waiting
// would throw the window back to an old place at the next move.
void TfVis::WatchForFrame() {
    if (pendingOuter_.isEmpty() && heldOuter_.isEmpty()) return;
    frameWatchClock_.start();
    frameWatch_->start();
}

// A window made anew by a border toggle can be placed by the window
// manager's own rule (openbox: the top-left corner) a moment after it stood
// where it was put; for a short while it is put back. The while counts from
// when the window is on screen again and from each putting back, since a
// busy window manager may get to it late.
void TfVis::HoldPlace(const QRect& outer) {
    heldOuter_ = outer;
    heldClock_.invalidate();
    // Its own while of looking, even when the watch of an earlier toggle is
    // still running and near its end.
    WatchForFrame();
}

void TfVis::LookForFrame() {
    const bool lastLook = frameWatchClock_.hasExpired(kFrameWatchMs);
    FitFrame(lastLook);
    if (!heldOuter_.isEmpty() && !heldClock_.isValid() && windowHandle() &&
        windowHandle()->isExposed())
        heldClock_.start();
    if (!heldOuter_.isEmpty() && heldClock_.isValid() && heldClock_.hasExpired(kHoldMs))
        heldOuter_ = {};
    if (pendingOuter_.isEmpty() && !heldOuter_.isEmpty() && OuterOf(*this) != heldOuter_) {
        // Its size too: a window made anew can come back at the size of the
        // client it replaced.
        const QRect client = heldOuter_ - FrameOf(*this);
        if (border_ == BorderStyle::Single) setFixedSize(client.size());
        // Through the window itself: the widget can take itself to be there
        // already while the window manager has put the window elsewhere, and
        // would then ask for nothing.
        if (QWindow* window = windowHandle())
            window->setGeometry(client);
        else
            setGeometry(client);
        if (heldClock_.isValid()) heldClock_.start();
    }
    const bool done = pendingOuter_.isEmpty() && heldOuter_.isEmpty();
    // Looked at again: a fit after a toggle starts a while of its own.
    if (done || !isVisible() || frameWatchClock_.hasExpired(kFrameWatchMs)) {
        frameWatch_->stop();
        pendingOuter_ = {};
        heldOuter_ = {};
    }
}

QMargins& TfVis::FrameFor(BorderStyle style) {
    return styleFrames_[static_cast<int>(style)];
}

void TfVis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLayout();
}

void TfVis::showEvent(QShowEvent* event) {
    // The first show fits the window where it stands then: at its place of
    // creation, or wherever it was moved to before it was ever shown.
    if (fitSetsDesign_) pendingOuter_ = QRect(pos(), openingSize_);
    everShown_ = true;
    QWidget::showEvent(event);
    FitFrame();
    WatchForFrame();
}

void TfVis::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrame();
}

// The window system may forget a hidden window's frame; the place the
// players left it at is the one kept.
void TfVis::hideEvent(QHideEvent* event) {
    if (everShown_) hiddenOuter_ = CurrentOuter();
    QWidget::hideEvent(event);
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
    for (int row = 1; row < static_cast<int>(board.scoreboard.size()); ++row)
        SetScoreboard(row, board.scoreboard[row]);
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
}

// The original log steps its lines by the font's height alone; Qt would add
// the font's leading and fit five lines fewer into the frame.
void TfVis::SetLogLineHeight() {
    QTextBlockFormat format;
    format.setLineHeight(QFontMetrics(Memo1->font()).height(), QTextBlockFormat::FixedHeight);
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

void TfVis::SetLog(const std::vector<std::string>& newestFirst) {
    QStringList lines;
    for (const std::string& line : newestFirst) lines << FromCp1250(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    SetLogLineHeight();
    KeepLogTopInView();
}

void TfVis::InsertLogLine(const std::string& line) {
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::Start);
    const QTextBlockFormat format = cursor.blockFormat();
    cursor.insertText(FromCp1250(line));
    cursor.insertBlock(format);
    KeepLogTopInView();
}

// The newest line stands on top and the oldest fall off the bottom. The log's
// own cursor stays on the first line too, or a later resize or show would
// scroll to wherever it was left.
void TfVis::KeepLogTopInView() {
    Memo1->setTextCursor(QTextCursor(Memo1->document()));
    Memo1->verticalScrollBar()->setValue(0);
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

// Where the window is, or is on its way to while a fit or a hold is under
// way, so that a place read in between is not a passing one.
QRect TfVis::CurrentOuter() const {
    if (!pendingOuter_.isEmpty()) return pendingOuter_;
    if (!heldOuter_.isEmpty()) return heldOuter_;
    return OuterOf(*this);
}

namespace {

QString PlaceText(const QRect& outer, int border) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height())
        .arg(QLatin1String(kBorderWords[border]));
}

}  // namespace

QString TfVis::Place() const {
    // A run that never shows the window keeps the place of the last one that
    // did, instead of forgetting it.
    if (!everShown_) return givenPlace_;
    return PlaceText(isVisible() ? CurrentOuter() : hiddenOuter_, static_cast<int>(border_));
}

void TfVis::SetPlace(const QString& place) {
    // Once shown, the window is where the players put it.
    if (everShown_) return;
    const QStringList words = place.split(QLatin1Char(' '));
    if (words.size() != 5) return;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = words[i].toInt(&ok);
        if (!ok || numbers[i] < -kMaxCoordinate || numbers[i] > kMaxCoordinate) return;
    }
    const QRect outer(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (outer.width() < kMinPlaceSide || outer.height() < kMinPlaceSide) return;
    const auto word = std::find_if(std::begin(kBorderWords), std::end(kBorderWords),
                                   [&](const char* w) { return words[4] == QLatin1String(w); });
    if (word == std::end(kBorderWords)) return;
    const auto border = static_cast<BorderStyle>(word - std::begin(kBorderWords));

    if (border != border_) {
        static constexpr Qt::WindowFlags kFlags[] = {Qt::Window, kNoBorderFlags,
                                                     kSingleBorderFlags};
        setWindowFlags(kFlags[static_cast<int>(border)]);
        border_ = border;
    }
    // The frame is not known before the first show: the client stands in for
    // the whole window until the fit gives the frame its share.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    move(outer.topLeft());
    resize(outer.size());
    if (border_ == BorderStyle::Single) setFixedSize(outer.size());
    openingSize_ = outer.size();
    givenPlace_ = PlaceText(outer, static_cast<int>(border_));
}

void TfVis::ShowInFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    keyboardOwner_ = QApplication::activeWindow();
    shownClock_.start();
    show();
    raise();
}

// Some window managers activate a new window all the same; the keyboard
// goes back to the window the game master was typing in.
void TfVis::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (!keyboardOwner_ || keyboardOwner_ == this || shownClock_.hasExpired(kGiveBackMs)) return;
    keyboardOwner_->activateWindow();
    keyboardOwner_ = nullptr;
}

QString TfVis::LogText() const {
    return Memo1->toPlainText();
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
    const QRect outer = OuterOf(*this);
    const bool wasVisible = isVisible();
    const QMargins frame = FrameOf(*this);
    if (!frame.isNull()) FrameFor(border_) = frame;
    if (border_ == BorderStyle::None) {
        border_ = BorderStyle::Single;
        setWindowFlags(kSingleBorderFlags);
        // Until the window system tells the new frame, the single frame of the
        // last time stands in for it (the sizeable one the first time); a
        // fixed window often gets a thinner frame than a sizeable one.
        const QMargins guess = FrameFor(BorderStyle::Single).isNull()
                                   ? FrameFor(BorderStyle::Sizeable)
                                   : FrameFor(BorderStyle::Single);
        const QRect client = outer - guess;
        setFixedSize(client.size());
        setGeometry(client);
        pendingOuter_ = outer;
    } else {
        border_ = BorderStyle::None;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlags(kNoBorderFlags);
        setGeometry(outer);
        pendingOuter_ = {};
        HoldPlace(outer);
    }
    if (wasVisible) show();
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
