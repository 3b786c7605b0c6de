// The control panel's controls, built from their tables: where each stands,
// what it says, and its place in the keyboard's order.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "game/texts.h"
#include "ui/ZUZhra_control.h"
#include "ui/fonts.h"
#include "ui/qt_platform.h"

namespace {

struct Rect {
    int left, top, width, height;
};

// Everything on the panel with its place in the keyboard's order among the
// controls of its parent. Parent 0 is the window itself, 1..9 the group boxes.
template <typename Control>
struct Row {
    Control* TfControl::*member;
    int parent;
    Rect rect;
    const char* text;  // caption or the text a field starts with
    int tab = -1;      // -1 for a control that takes no input
};
using GroupRow = Row<QGroupBox>;
using ButtonRow = Row<QPushButton>;
using EditRow = Row<QLineEdit>;
using LabelRow = Row<QLabel>;

const GroupRow kGroups[] = {
    {&TfControl::GroupBox1, 0, {16, 16, 513, 97}, "Registrace stromu", 1},
    {&TfControl::GroupBox2, 0, {16, 128, 513, 273}, "Založení služby", 2},
    {&TfControl::GroupBox3, 0, {544, 16, 281, 121}, "Poslání peněz", 3},
    {&TfControl::GroupBox4, 0, {544, 152, 281, 121}, "Prodání stromu", 4},
    {&TfControl::GroupBox5, 0, {328, 472, 305, 57}, "Odpočet", 7},
    {&TfControl::GroupBox6, 0, {328, 408, 305, 57}, "Hacknout služby", 8},
    {&TfControl::GroupBox7, 0, {648, 408, 345, 57}, "Ochránit službu", 9},
    {&TfControl::GroupBox8, 0, {16, 408, 305, 57}, "Zrušení služby", 11},
    {&TfControl::GroupBox9, 0, {16, 472, 305, 57}, "Nákup stromu", 12},
};

const ButtonRow kButtons[] = {
    {&TfControl::Button1, 0, {544, 320, 281, 81}, "Spustit vizualizaci", 0},
    {&TfControl::Button2, 1, {392, 40, 97, 33}, "Registrovat", 2},
    {&TfControl::Button3, 2, {368, 224, 121, 33}, "Založit službu", 12},
    {&TfControl::Button4, 3, {16, 72, 249, 33}, "Poslat peníze", 3},
    {&TfControl::Button5, 4, {16, 72, 249, 33}, "Prodat strom", 3},
    {&TfControl::Button6, 0, {648, 480, 345, 33}, "Další období", 6},
    {&TfControl::Button7, 5, {184, 24, 113, 25}, "Spustit", 1},
    {&TfControl::Button8, 6, {184, 24, 113, 25}, "Hacknout", 1},
    {&TfControl::Button9, 7, {216, 24, 113, 25}, "Chránit", 1},
    {&TfControl::Button10, 0, {544, 280, 281, 33}, "Uložit zálohu", 10},
    {&TfControl::Button11, 8, {184, 13, 105, 33}, "Zrušit službu", 1},
    // After the price, not between the buyer and it: Tab from the buyer's
    // letter and a Space would otherwise buy at the price typed before.
    {&TfControl::Button12, 9, {184, 13, 105, 33}, "Koupit strom", 2},
};

const EditRow kEdits[] = {
    {&TfControl::Edit1, 1, {16, 48, 81, 21}, "", 0},
    {&TfControl::Edit2, 1, {104, 48, 281, 21}, "", 1},
    {&TfControl::Edit3, 2, {16, 56, 481, 21}, "", 0},
    {&TfControl::Edit21, 2, {104, 144, 137, 21}, "", 2},
    {&TfControl::Edit5, 2, {64, 192, 41, 21}, "", 3},
    {&TfControl::Edit6, 2, {152, 192, 57, 21}, "", 4},
    {&TfControl::Edit4, 2, {240, 192, 49, 21}, "", 5},
    {&TfControl::Edit7, 2, {64, 216, 41, 21}, "", 6},
    {&TfControl::Edit8, 2, {152, 216, 57, 21}, "", 7},
    {&TfControl::Edit22, 2, {240, 216, 49, 21}, "", 8},
    {&TfControl::Edit9, 2, {64, 240, 41, 21}, "", 9},
    {&TfControl::Edit10, 2, {152, 240, 57, 21}, "", 10},
    {&TfControl::Edit23, 2, {240, 240, 49, 21}, "", 11},
    {&TfControl::Edit11, 3, {16, 40, 73, 21}, "", 0},
    {&TfControl::Edit12, 3, {96, 40, 73, 21}, "", 1},
    {&TfControl::Edit13, 3, {176, 40, 89, 21}, "", 2},
    {&TfControl::Edit14, 4, {16, 40, 73, 21}, "", 0},
    {&TfControl::Edit15, 4, {96, 40, 73, 21}, "", 1},
    {&TfControl::Edit16, 4, {176, 40, 89, 21}, "", 2},
    {&TfControl::Edit17, 5, {16, 24, 121, 21}, "30", 0},
    {&TfControl::Edit18, 6, {16, 24, 121, 21}, "30", 0},
    {&TfControl::Edit19, 7, {16, 24, 193, 21}, "", 0},
    {&TfControl::Edit20, 8, {16, 24, 161, 21}, "", 0},
    {&TfControl::Edit24, 9, {32, 24, 41, 21}, "", 0},
    {&TfControl::Edit25, 9, {120, 24, 57, 21}, "", 1},
};

const LabelRow kLabels[] = {
    {&TfControl::Label1, 1, {16, 24, 23, 13}, "Hráč"},
    {&TfControl::Label2, 1, {104, 24, 46, 13}, "IP Adresa"},
    {&TfControl::Label3, 2, {16, 32, 63, 13}, "Název služby"},
    {&TfControl::Label23, 2, {16, 144, 85, 13}, "Multiplikátor skóre"},
    {&TfControl::Label5, 2, {16, 192, 32, 13}, "Hráč 1"},
    {&TfControl::Label6, 2, {120, 192, 24, 13}, "Podíl"},
    {&TfControl::Label7, 2, {216, 192, 8, 13}, "%"},
    {&TfControl::Label4, 2, {296, 192, 31, 13}, "stromů"},
    {&TfControl::Label8, 2, {16, 216, 32, 13}, "Hráč 2"},
    {&TfControl::Label9, 2, {120, 216, 24, 13}, "Podíl"},
    {&TfControl::Label10, 2, {216, 216, 8, 13}, "%"},
    {&TfControl::Label24, 2, {296, 216, 31, 13}, "stromů"},
    {&TfControl::Label11, 2, {16, 240, 32, 13}, "Hráč 3"},
    {&TfControl::Label12, 2, {120, 240, 24, 13}, "Podíl"},
    {&TfControl::Label13, 2, {216, 240, 8, 13}, "%"},
    {&TfControl::Label25, 2, {296, 240, 31, 13}, "stromů"},
    {&TfControl::Label14, 3, {16, 24, 19, 13}, "Kdo"},
    {&TfControl::Label15, 3, {96, 24, 27, 13}, "Komu"},
    {&TfControl::Label16, 3, {176, 24, 23, 13}, "Kolik"},
    {&TfControl::Label17, 4, {16, 24, 19, 13}, "Kdo"},
    {&TfControl::Label18, 4, {96, 24, 27, 13}, "Komu"},
    {&TfControl::Label19, 4, {176, 24, 57, 13}, "Číslo stromu"},
    {&TfControl::Label20, 5, {144, 32, 25, 13}, "minut"},
    {&TfControl::Label21, 6, {144, 32, 25, 13}, "minut"},
    {&TfControl::Label22, 9, {8, 24, 19, 13}, "Kdo"},
    {&TfControl::Label26, 9, {80, 24, 38, 13}, "Za kolik"},
};

// A group box drawn the way the tables were laid out for: its frame's top
// line runs through the middle of the caption, so the controls may start
// just below the caption (Qt's own styles put the frame under it).
class PanelGroupBox : public QGroupBox {
  public:
    PanelGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

    // The caption's left edge and the room kept clear on each side of it.
    static constexpr int kCaptionLeft = 8;
    static constexpr int kCaptionGap = 2;

    int FrameTop() const { return fontMetrics().height() / 2; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawFrame(painter);
        const QFontMetrics metrics = fontMetrics();
        const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionGap,
                            metrics.height());
        painter.fillRect(caption, palette().window());
        style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            drawn_.reset();
        QGroupBox::changeEvent(event);
    }

  private:
    // The frame in the style's colour, one device pixel wide on whole device
    // pixels: a style's own lines, drawn at a fractional display scale, fall
    // between pixels and the bottom one may land outside the box altogether.
    void DrawFrame(QPainter& painter) const {
        const QTransform toDevice = painter.deviceTransform();
        // The box's own device pixels: those wholly inside its rectangle.
        const QRectF area = toDevice.mapRect(QRectF(0, FrameTop(), width(), height() - FrameTop()));
        const int left = qCeil(area.left() - 0.01);
        const int top = qCeil(area.top() - 0.01);
        const int right = qFloor(area.right() + 0.01) - 1;
        const int bottom = qFloor(area.bottom() + 0.01) - 1;
        if (right <= left || bottom <= top) return;
        painter.save();
        painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
        const QColor color = StyleFrame().color;
        painter.fillRect(left, top, right - left + 1, 1, color);
        painter.fillRect(left, bottom, right - left + 1, 1, color);
        painter.fillRect(left, top, 1, bottom - top + 1, color);
        painter.fillRect(right, top, 1, bottom - top + 1, color);
        painter.restore();
    }

    QStyleOptionFrame FrameOption(const QRect& rect) const {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect;
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        return frame;
    }

    // The colour of the style's group box frame, found by drawing one: the
    // middle of its top line, over the box's background. The panel's boxes
    // share their style, so one drawing serves them all.
    struct Drawn {
        QColor color;
    };
    Drawn StyleFrame() const {
        if (drawn_) return *drawn_;
        const Probe key{
            style(),           style()->name(), palette().color(QPalette::Window).rgba(),
            title().isEmpty(), isCheckable(),   {}};
        for (const Probe& probe : probes_)
            if (probe.SameBox(key)) return *(drawn_ = probe.drawn);
        drawn_ = DrawnFrame();
        probes_.push_back(key);
        probes_.back().drawn = *drawn_;
        return *drawn_;
    }

    Drawn DrawnFrame() const {
        const QColor background = palette().color(QPalette::Window);
        QImage probe(96, 96 + 2 * fontMetrics().height(), QImage::Format_ARGB32);
        probe.fill(background);
        QPainter painter(&probe);
        const QStyleOptionFrame frame = FrameOption(probe.rect());
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        painter.end();
        const int x = probe.width() / 2;
        for (int y = 0; y < probe.height(); ++y)
            if (probe.pixel(x, y) != background.rgb()) return {probe.pixelColor(x, y)};
        return {palette().color(QPalette::Mid)};
    }

    // What a style draws of the frame depends on the style, the colours, and
    // whether there is a caption or a check box.
    struct Probe {
        const QStyle* style;
        QString styleName;
        QRgb background;
        bool untitled, checkable;
        Drawn drawn;

        bool SameBox(const Probe& other) const {
            return style == other.style && styleName == other.styleName &&
                   background == other.background && untitled == other.untitled &&
                   checkable == other.checkable;
        }
    };
    // Used on the GUI thread only, as all widgets are.
    static inline std::vector<Probe> probes_;

    mutable std::optional<Drawn> drawn_;
};

// The radio group's items in equal columns across the group, under its
// caption, as the platform the tables come from arranges them.
void ArrangeInColumns(QGroupBox* group, const std::vector<QAbstractButton*>& items) {
    const int columns = static_cast<int>(items.size());
    const int captionHeight = group->fontMetrics().height();
    const int width = (group->width() - 10) / columns;
    const int top = captionHeight + 1;
    const int height = group->height() - captionHeight - 5;
    for (int i = 0; i < columns; ++i) items[i]->setGeometry(8 + i * width, top, width, height);
}

// One stop of the keyboard's order for the whole radio group, as on the
// platform the tables come from: the selected item, the first while none
// is; the arrow keys move between the items.
void KeepOneTabStop(QButtonGroup* items, QWidget* before, QWidget* after) {
    QAbstractButton* stop = items->checkedButton() ? items->checkedButton() : items->button(0);
    for (QAbstractButton* item : items->buttons())
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
    QWidget::setTabOrder(before, stop);
    QWidget::setTabOrder(stop, after);
}

void Place(QWidget* widget, const Rect& r) {
    widget->setGeometry(r.left, r.top, r.width, r.height);
}

constexpr int kMemoTab = 5;        // the tree list, among the window's own controls
constexpr int kRadioGroupTab = 1;  // the categories, in "Založení služby"
constexpr int kRadioGroupParent = 2;

}  // namespace

void TfControl::BuildControls() {
    std::array<QWidget*, 10> parents{this};
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        QGroupBox* group = new PanelGroupBox(QString::fromUtf8(kGroups[i].text), this);
        Place(group, kGroups[i].rect);
        this->*kGroups[i].member = group;
        parents[i + 1] = group;
    }
    for (const LabelRow& row : kLabels) {
        // The format before the text, so that the text is taken in once.
        QLabel* label = new QLabel(parents[row.parent]);
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(row.text));
        // Captions are sized to their text as on the original panel, never cut.
        label->move(row.rect.left, row.rect.top);
        label->resize(std::max(row.rect.width, label->sizeHint().width()), row.rect.height);
        this->*row.member = label;
    }
    for (const EditRow& row : kEdits) {
        QLineEdit* edit = new QLineEdit(QString::fromUtf8(row.text), parents[row.parent]);
        edit->setMaxLength(std::numeric_limits<int>::max());  // no limit on what is typed
        Place(edit, row.rect);
        this->*row.member = edit;
    }
    QFont bold = font();
    bold.setBold(true);
    for (const ButtonRow& row : kButtons) {
        QPushButton* button = new QPushButton(QString::fromUtf8(row.text), parents[row.parent]);
        Place(button, row.rect);
        button->setFont(bold);
        // Enter and Esc must trigger nothing: no button is the default.
        button->setAutoDefault(false);
        button->setDefault(false);
        this->*row.member = button;
    }

    RadioGroup1 = new PanelGroupBox(QStringLiteral("Typ služby"), GroupBox2);
    Place(RadioGroup1, {16, 88, 481, 41});
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    std::vector<QAbstractButton*> items;
    // Item i is category i + 1, so the checked id plus one is the category.
    for (int c = 1; c <= zuzhra::kCategories; ++c) {
        auto* item = new QRadioButton(
            zuzhra::FromCp1250(std::string(zuzhra::kCategoryRows[c].name)), RadioGroup1);
        RadioGroup1Items->addButton(item, c - 1);
        items.push_back(item);
    }
    ArrangeInColumns(RadioGroup1, items);

    Memo1 = new QPlainTextEdit(this);
    Place(Memo1, {832, 16, 169, 377});
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The tree list's columns (letter, tree number, category) line up only
    // in a monospaced font.
    Memo1->setFont(zuzhra::MonoFont(font().pixelSize(), false));
    Memo1->setPlainText(QString::fromUtf8("SPUSŤTE VIZUALIZACI!"));
    // The game writes it; what the game master typed there would only be
    // overwritten at the next pass.
    Memo1->setReadOnly(true);

    SetTabOrder();
    // Tab leaves the tree list instead of typing into it.
    Memo1->setTabChangesFocus(true);
    KeepOneTabStop(RadioGroup1Items, Edit3, Edit21);
    connect(RadioGroup1Items, &QButtonGroup::idToggled, RadioGroup1,
            [this] { KeepOneTabStop(RadioGroup1Items, Edit3, Edit21); });

    const std::pair<QPushButton*, void (TfControl::*)()> handlers[] = {
        {Button1, &TfControl::Button1Click},   {Button2, &TfControl::Button2Click},
        {Button3, &TfControl::Button3Click},   {Button4, &TfControl::Button4Click},
        {Button5, &TfControl::Button5Click},   {Button6, &TfControl::Button6Click},
        {Button7, &TfControl::Button7Click},   {Button8, &TfControl::Button8Click},
        {Button9, &TfControl::Button9Click},   {Button10, &TfControl::Button10Click},
        {Button11, &TfControl::Button11Click}, {Button12, &TfControl::Button12Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
}

// The keyboard walks the window's own controls in their order, and each
// group's fields where the group stands.
void TfControl::SetTabOrder() {
    struct Stop {
        int parent, tab;
        QWidget* widget;
    };
    std::vector<Stop> stops = {{0, kMemoTab, Memo1},
                               {kRadioGroupParent, kRadioGroupTab, RadioGroup1Items->button(0)}};
    for (size_t i = 0; i < std::size(kGroups); ++i)
        stops.push_back({0, kGroups[i].tab, this->*kGroups[i].member});
    for (const ButtonRow& row : kButtons) stops.push_back({row.parent, row.tab, this->*row.member});
    for (const EditRow& row : kEdits) stops.push_back({row.parent, row.tab, this->*row.member});
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.parent, a.tab) < std::pair(b.parent, b.tab);
    });
    std::vector<QWidget*> order;
    for (const Stop& stop : stops) {
        if (stop.parent != 0) continue;
        int group = 0;
        for (size_t i = 0; i < std::size(kGroups); ++i)
            if (stop.widget == this->*kGroups[i].member) group = static_cast<int>(i) + 1;
        if (group == 0) order.push_back(stop.widget);
        for (const Stop& inner : stops)
            if (group != 0 && inner.parent == group) order.push_back(inner.widget);
    }
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
