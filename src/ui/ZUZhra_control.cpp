#include "ui/ZUZhra_control.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <limits>

#include "board/evaluate.h"
#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "ui/ZUZhra_vis.h"
#include "ui/platform.h"

using namespace zuzhra;

namespace {

struct Rect {
    int left, top, width, height;
};

// Everything on the panel, in the order of its tab positions within each
// parent. Parent 0 is the window itself, 1..9 the group boxes.
struct GroupRow {
    QGroupBox* TfControl::*member;
    Rect rect;
    const char* caption;
};
struct ButtonRow {
    QPushButton* TfControl::*member;
    int parent;
    Rect rect;
    const char* caption;
};
struct EditRow {
    QLineEdit* TfControl::*member;
    int parent;
    Rect rect;
    const char* text;
};
struct LabelRow {
    QLabel* TfControl::*member;
    int parent;
    Rect rect;
    const char* caption;
};

const GroupRow kGroups[] = {
    {&TfControl::GroupBox1, {16, 16, 513, 97}, "Registrace stromu"},
    {&TfControl::GroupBox2, {16, 128, 513, 273}, "Založení služby"},
    {&TfControl::GroupBox3, {544, 16, 281, 121}, "Poslání peněz"},
    {&TfControl::GroupBox4, {544, 152, 281, 121}, "Prodání stromu"},
    {&TfControl::GroupBox5, {328, 472, 305, 57}, "Odpočet"},
    {&TfControl::GroupBox6, {328, 408, 305, 57}, "Hacknout služby"},
    {&TfControl::GroupBox7, {648, 408, 345, 57}, "Ochránit službu"},
    {&TfControl::GroupBox8, {16, 408, 305, 57}, "Zrušení služby"},
    {&TfControl::GroupBox9, {16, 472, 305, 57}, "Nákup stromu"},
};

const ButtonRow kButtons[] = {
    {&TfControl::Button1, 0, {544, 320, 281, 81}, "Spustit vizualizaci"},
    {&TfControl::Button2, 1, {392, 40, 97, 33}, "Registrovat"},
    {&TfControl::Button3, 2, {368, 224, 121, 33}, "Založit službu"},
    {&TfControl::Button4, 3, {16, 72, 249, 33}, "Poslat peníze"},
    {&TfControl::Button5, 4, {16, 72, 249, 33}, "Prodat strom"},
    {&TfControl::Button6, 0, {648, 480, 345, 33}, "Další období"},
    {&TfControl::Button7, 5, {184, 24, 113, 25}, "Spustit"},
    {&TfControl::Button8, 6, {184, 24, 113, 25}, "Hacknout"},
    {&TfControl::Button9, 7, {216, 24, 113, 25}, "Chránit"},
    {&TfControl::Button10, 0, {544, 280, 281, 33}, "Uložit zálohu"},
    {&TfControl::Button11, 8, {184, 13, 105, 33}, "Zrušit službu"},
    {&TfControl::Button12, 9, {184, 13, 105, 33}, "Koupit strom"},
};

const EditRow kEdits[] = {
    {&TfControl::Edit1, 1, {16, 48, 81, 21}, ""},
    {&TfControl::Edit2, 1, {104, 48, 281, 21}, ""},
    {&TfControl::Edit3, 2, {16, 56, 481, 21}, ""},
    {&TfControl::Edit21, 2, {104, 144, 137, 21}, ""},
    {&TfControl::Edit5, 2, {64, 192, 41, 21}, ""},
    {&TfControl::Edit6, 2, {152, 192, 57, 21}, ""},
    {&TfControl::Edit4, 2, {240, 192, 49, 21}, ""},
    {&TfControl::Edit7, 2, {64, 216, 41, 21}, ""},
    {&TfControl::Edit8, 2, {152, 216, 57, 21}, ""},
    {&TfControl::Edit22, 2, {240, 216, 49, 21}, ""},
    {&TfControl::Edit9, 2, {64, 240, 41, 21}, ""},
    {&TfControl::Edit10, 2, {152, 240, 57, 21}, ""},
    {&TfControl::Edit23, 2, {240, 240, 49, 21}, ""},
    {&TfControl::Edit11, 3, {16, 40, 73, 21}, ""},
    {&TfControl::Edit12, 3, {96, 40, 73, 21}, ""},
    {&TfControl::Edit13, 3, {176, 40, 89, 21}, ""},
    {&TfControl::Edit14, 4, {16, 40, 73, 21}, ""},
    {&TfControl::Edit15, 4, {96, 40, 73, 21}, ""},
    {&TfControl::Edit16, 4, {176, 40, 89, 21}, ""},
    {&TfControl::Edit17, 5, {16, 24, 121, 21}, "30"},
    {&TfControl::Edit18, 6, {16, 24, 121, 21}, "30"},
    {&TfControl::Edit19, 7, {16, 24, 193, 21}, ""},
    {&TfControl::Edit20, 8, {16, 24, 161, 21}, ""},
    {&TfControl::Edit24, 9, {32, 24, 41, 21}, ""},
    {&TfControl::Edit25, 9, {120, 24, 57, 21}, ""},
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

const char* const kCategoryItems[] = {"E-mail", "Vyhledávač", "Chat", "E-shop", "Sociální síť"};

void Place(QWidget* widget, const Rect& r) {
    widget->setGeometry(r.left, r.top, r.width, r.height);
}

// The panel was laid out for an 11-pixel "MS Sans Serif"; where it is missing
// a plain sans-serif of the same height keeps the captions inside their boxes.
QFont PanelFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TfControl::TfControl(QWidget* parent)
    : QWidget(parent), console_(platform_, *this), state(console_.State()) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(console_.Caption());
    setFont(PanelFont());
    setFixedSize(1012, 554);
    BuildControls();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfControl::Timer1Timer);
    Timer1->start();
}

void TfControl::BuildControls() {
    std::array<QWidget*, 10> parents{this};
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        QGroupBox* group = new QGroupBox(QString::fromUtf8(kGroups[i].caption), this);
        Place(group, kGroups[i].rect);
        this->*kGroups[i].member = group;
        parents[i + 1] = group;
    }
    for (const LabelRow& row : kLabels) {
        QLabel* label = new QLabel(QString::fromUtf8(row.caption), parents[row.parent]);
        label->setTextFormat(Qt::PlainText);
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
        QPushButton* button = new QPushButton(QString::fromUtf8(row.caption), parents[row.parent]);
        Place(button, row.rect);
        button->setFont(bold);
        // Enter and Esc must trigger nothing: no button is the default.
        button->setAutoDefault(false);
        button->setDefault(false);
        this->*row.member = button;
    }

    RadioGroup1 = new QGroupBox(QStringLiteral("Typ služby"), GroupBox2);
    Place(RadioGroup1, {16, 88, 481, 41});
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    auto* columns = new QHBoxLayout(RadioGroup1);
    columns->setContentsMargins(8, 2, 8, 2);
    for (int i = 0; i < 5; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kCategoryItems[i]), RadioGroup1);
        RadioGroup1Items->addButton(item, i);
        columns->addWidget(item, 1);
    }

    Memo1 = new QPlainTextEdit(this);
    Place(Memo1, {832, 16, 169, 377});
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(QString::fromUtf8("SPUSŤTE VIZUALIZACI!"));

    // The keyboard walks the panel as its tables order it: the window's own
    // controls in their order, each group's fields where the group stands.
    const std::vector<QWidget*> tabOrder = {
        Button1,  Edit1,
        Edit2,    Button2,  // Registrace
        Edit3,    RadioGroup1Items->button(0),
        Edit21,   Edit5,
        Edit6,    Edit4,
        Edit7,  // Založení
        Edit8,    Edit22,
        Edit9,    Edit10,
        Edit23,   Button3,  //
        Edit11,   Edit12,
        Edit13,   Button4,  // Poslání peněz
        Edit14,   Edit15,
        Edit16,   Button5,  // Prodání stromu
        Memo1,    Button6,
        Edit17,   Button7,
        Edit18,   Button8,
        Edit19,   Button9,  //
        Button10, Edit20,
        Button11,  // Zrušení
        Edit24,   Button12,
        Edit25,  // Nákup: buyer, button, price
    };
    for (size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // Tab leaves the tree list instead of typing into it.
    Memo1->setTabChangesFocus(true);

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

// ---------------------------------------------------------------- start-up and close

void TfControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    Button1->setFocus();  // the first control in the keyboard's order
    // After the panel is on screen, so that an error box of the start-up
    // stands in front of it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfControl::FormShow() {
    console_.StartUp();
}

void TfControl::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

bool TfControl::FormClose() {
    return console_.Close();
}

// ---------------------------------------------------------------- handlers

std::string TfControl::Text(const QLineEdit* edit) {
    return ToCp1250(edit->text());
}

void TfControl::Command(const std::function<Reply(GameState&)>& command) {
    console_.RunCommand(command);
}

void TfControl::Button1Click() {
    console_.ShowPlayersWindow();
}

void TfControl::Button2Click() {
    Command([this](GameState& s) { return RegisterTree(s, Text(Edit1), Text(Edit2)); });
}

void TfControl::Button3Click() {
    FoundingForm form;
    form.name = Text(Edit3);
    form.category = RadioGroup1Items->checkedId() + 1;  // -1 when nothing is selected
    form.multiplier = Text(Edit21);
    form.rows[0] = {Text(Edit5), Text(Edit6), Text(Edit4)};
    form.rows[1] = {Text(Edit7), Text(Edit8), Text(Edit22)};
    form.rows[2] = {Text(Edit9), Text(Edit10), Text(Edit23)};
    Command([&form](GameState& s) { return FoundService(s, form); });
}

void TfControl::Button4Click() {
    Command(
        [this](GameState& s) { return SendMoney(s, Text(Edit11), Text(Edit12), Text(Edit13)); });
}

void TfControl::Button5Click() {
    Command([this](GameState& s) { return SellTree(s, Text(Edit14), Text(Edit15), Text(Edit16)); });
}

void TfControl::Button6Click() {
    console_.NextPeriod();
}

void TfControl::Button7Click() {
    console_.StartCountdown(Text(Edit17));
}

void TfControl::Button8Click() {
    console_.ArmHack(Text(Edit18));
}

void TfControl::Button9Click() {
    Command([this](GameState& s) { return ProtectService(s, Text(Edit19)); });
}

void TfControl::Button10Click() {
    console_.SaveBackup();
}

void TfControl::Button11Click() {
    Command([this](GameState& s) { return CancelService(s, Text(Edit20)); });
}

void TfControl::Button12Click() {
    Command([this](GameState& s) { return BuyTree(s, Text(Edit24), Text(Edit25)); });
}

void TfControl::Timer1Timer() {
    console_.Tick(Text(Edit17));
}

// ---------------------------------------------------------------- the two windows

void TfControl::AttachVis(TfVis* vis) {
    fVis = vis;
}

bool TfControl::PlayersWindowShown() const {
    return fVis && fVis->isVisible();
}

void TfControl::ShowPlayersWindow() {
    if (fVis) fVis->ShowInFront();
}

void TfControl::SetYieldChart(const LineList& yieldTable) {
    if (fVis) fVis->SetYieldChart(yieldTable);
}

void TfControl::ShowBoard(const Board& board) {
    if (fVis) fVis->ShowBoard(board);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(board.treeLines.size()));
    for (const std::string& line : board.treeLines) lines << FromCp1250(line);
    // Refilled only when it changed, so the list the game master is reading
    // does not jump back to its top every second.
    const QString treeList = lines.join(QLatin1Char('\n'));
    if (Memo1->toPlainText() != treeList) Memo1->setPlainText(treeList);
}

void TfControl::InsertLogLine(const std::string& line) {
    if (fVis) fVis->InsertLogLine(line);
}

void TfControl::SetCaption(const std::string& caption) {
    const QString text = FromCp1250(caption);
    if (windowTitle() != text) setWindowTitle(text);
}
