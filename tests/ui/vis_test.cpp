// The visualization window: layout, banner, border toggle, log, plain text,
// scaling and the sample pictures. ZUZHRA_PICTURES_DIR=<folder> also writes
// the pictures there for a person to look at.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <memory>

#include "offscreen_screens.h"
#include "paint_counter.h"
#include "ui/ZUZhra_vis.h"
#include "ui/art_label.h"
#include "ui/fonts.h"
#include "ui/qt_platform.h"
#include "ui/room_overlay.h"
#include "ui/score_grid.h"
#include "ui/wide_lists.h"
#include "vis_samples.h"
#include "window_manager.h"

using zuzhra::StatusColour;

namespace {

std::string Bytes(const char* utf8) {
    return zuzhra::ToCp1250(QString::fromUtf8(utf8));
}

const QColor kSilver(192, 192, 192);

// After a border toggle the window holds its place for a while against a
// window manager's late placing; a test that moves it waits until then.
constexpr int kPastTheHoldMs = 600;

struct Element {
    const char* name;
    QRect design;
};

// Every element of the window at its creation size, in creation order.
const Element kElements[] = {
    {"Shape1", {8, 8, 1009, 137}},      {"ArtLabel1", {14, 40, 998, 33}},
    {"ArtLabel2", {14, 14, 998, 33}},   {"ArtLabel3", {14, 78, 998, 33}},
    {"ArtLabel4", {14, 104, 998, 33}},  {"Shape2", {94, 16, 1, 121}},
    {"Shape3", {177, 16, 1, 121}},      {"Shape4", {262, 16, 1, 121}},
    {"Shape5", {346, 16, 1, 121}},      {"Shape6", {430, 16, 1, 121}},
    {"Shape7", {514, 16, 1, 121}},      {"Shape8", {598, 16, 1, 121}},
    {"Shape9", {682, 16, 1, 121}},      {"Shape10", {766, 16, 1, 121}},
    {"Shape11", {850, 16, 1, 121}},     {"Shape12", {934, 16, 1, 121}},
    {"Shape13", {808, 152, 209, 553}},  {"Shape14", {8, 152, 793, 153}},
    {"Image1", {13, 157, 785, 145}},    {"Shape15", {8, 312, 793, 393}},
    {"Shape16", {8, 712, 1009, 49}},    {"Label1", {16, 720, 993, 33}},
    {"Panel1", {16, 153, 784, 151}},    {"ListBox1", {24, 320, 153, 379}},
    {"ListBox2", {176, 320, 153, 379}}, {"ListBox3", {328, 320, 153, 379}},
    {"ListBox4", {480, 320, 153, 379}}, {"ListBox5", {632, 320, 153, 379}},
    {"Memo1", {816, 160, 193, 537}},    {"Panel2", {8, 152, 793, 553}},
};

// A category's list as the pass makes it: the header, a blank line, then
// `count` services each with its founder.
std::vector<std::string> List(int count) {
    std::vector<std::string> lines = {"E-MAIL : 6000", " "};
    for (int i = 0; i < count; ++i) {
        lines.push_back("Sluzba" + std::to_string(i) + " (1x1)");
        lines.push_back(" 1A=" + std::to_string(100 + i));
    }
    return lines;
}

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("Sluzba" + std::to_string(i) + " (1x1)");
    return lines;
}

// The window system's outer rectangle; QWidget::frameGeometry() may still
// hold the frame of the previous border style.
QRect Outer(const QWidget& w) {
    return w.windowHandle()->frameGeometry();
}

bool IsFrameless(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::FramelessWindowHint);
}
bool IsFixedSize(const QWidget& w) {
    return w.minimumSize() == w.maximumSize();
}

// Whether every element stands where a uniform, centred scaling of the
// design from `design` to the window's present client size puts it.
bool ScaledUniformly(const QWidget& window, const QSize& design, int bannerPeriod,
                     QByteArray* wrong) {
    const QSize size = window.size();
    const double scale =
        std::min(double(size.width()) / design.width(), double(size.height()) / design.height());
    const QPointF offset((size.width() - design.width() * scale) / 2,
                         (size.height() - design.height() * scale) / 2);
    for (const ::Element& e : kElements) {
        QRect rect = e.design;
        if (QByteArray(e.name) == "Panel1")
            rect = QRect(16 + 15 * bannerPeriod, 153, 784 - 15 * bannerPeriod, 151);
        const QWidget* element = window.findChild<QWidget*>(QString::fromLatin1(e.name));
        if (!element) {
            *wrong = QByteArray(e.name) + " is missing";
            return false;
        }
        const QRect actual = element->geometry();
        const QRectF expected(offset.x() + rect.x() * scale, offset.y() + rect.y() * scale,
                              rect.width() * scale, rect.height() * scale);
        if (!window.rect().contains(actual) || qAbs(actual.left() - expected.left()) > 1 ||
            qAbs(actual.top() - expected.top()) > 1 ||
            qAbs(actual.width() - expected.width()) > 1 ||
            qAbs(actual.height() - expected.height()) > 1) {
            *wrong = e.name;
            return false;
        }
    }
    return true;
}

// The smallest text the window shows, in pixels: every label, list and the
// log by its font, the scoreboard's labels (the widescreen cells' among them)
// by their font times their scale, the widescreen lists by their text.
int SmallestText(const QWidget& window) {
    int smallest = std::numeric_limits<int>::max();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        int pixels = 0;
        if (const auto* art = dynamic_cast<const zuzhra::TArtLabel*>(w))
            pixels = qRound(art->font().pixelSize() * art->Scale());
        else if (auto* lists = dynamic_cast<zuzhra::WideLists*>(w))
            pixels = lists->TextPixels();
        else if (qobject_cast<const QLabel*>(w) || qobject_cast<const QListWidget*>(w) ||
                 qobject_cast<const QTextEdit*>(w))
            pixels = w->font().pixelSize();
        else
            continue;
        smallest = std::min(smallest, pixels);
    }
    return smallest;
}

// The widescreen layout: every element inside the window, the status bar
// across it and the scoreboard across most of it (centred where its height
// holds it back), and no text under 2 % of the window's height.
bool WideLaidOut(const QWidget& window, QByteArray* wrong) {
    for (const ::Element& e : kElements) {
        const QWidget* element = window.findChild<QWidget*>(QString::fromLatin1(e.name));
        if (!element || !window.rect().contains(element->geometry())) {
            *wrong = QByteArray(e.name) + " is not inside the window";
            return false;
        }
    }
    for (const auto& [name, tenths] : {std::pair{"Shape1", 7}, std::pair{"Shape16", 9}}) {
        if (window.findChild<QWidget*>(name)->width() < window.width() * tenths / 10) {
            *wrong = QByteArray(name) + " does not span the window";
            return false;
        }
    }
    const int floor = int(std::ceil(window.height() * 0.02));
    if (SmallestText(window) < floor) {
        *wrong = "a text of " + QByteArray::number(SmallestText(window)) + " px under " +
                 QByteArray::number(floor);
        return false;
    }
    return true;
}

// The design scaled where the window has the design's shape, else the
// widescreen layout.
bool LaidOut(const QWidget& window, const QSize& design, int bannerPeriod, QByteArray* wrong) {
    if (zuzhra::IsWide(window.size(), design)) return WideLaidOut(window, wrong);
    return ScaledUniformly(window, design, bannerPeriod, wrong);
}

// Paints the rectangles, lines and circles of an SVG file the plain way, to
// hold the program's painted icon to the file the desktop's menu shows.
QImage PaintSvgFile(const QString& path, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 128.0, size / 128.0);
    std::vector<QXmlStreamAttributes> groups;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"g") groups.pop_back();
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes own = xml.attributes();
        if (xml.name() == u"g") {
            groups.push_back(own);
            continue;
        }
        // An attribute of the element, else of the nearest group that has it.
        auto attribute = [&](const char* name) {
            if (own.hasAttribute(QLatin1String(name))) return own.value(QLatin1String(name));
            for (auto g = groups.rbegin(); g != groups.rend(); ++g)
                if (g->hasAttribute(QLatin1String(name))) return g->value(QLatin1String(name));
            return QStringView();
        };
        auto number = [&](const char* name) { return attribute(name).toDouble(); };
        const QStringView stroke = attribute("stroke");
        const QStringView fill = attribute("fill");
        const Qt::PenCapStyle cap =
            attribute("stroke-linecap") == u"round" ? Qt::RoundCap : Qt::FlatCap;
        painter.setPen(stroke.isEmpty() || stroke == u"none"
                           ? QPen(Qt::NoPen)
                           : QPen(QColor(stroke), number("stroke-width"), Qt::SolidLine, cap));
        painter.setBrush(fill == u"none"
                             ? QBrush(Qt::NoBrush)
                             : QBrush(fill.isEmpty() ? QColor(Qt::black) : QColor(fill)));
        if (xml.name() == u"rect") {
            const QRectF rect(number("x"), number("y"), number("width"), number("height"));
            painter.drawRoundedRect(rect, number("rx"), number("rx"));
        } else if (xml.name() == u"line") {
            painter.drawLine(QLineF(number("x1"), number("y1"), number("x2"), number("y2")));
        } else if (xml.name() == u"circle") {
            painter.drawEllipse(QPointF(number("cx"), number("cy")), number("r"), number("r"));
        }
    }
    return image;
}

// One of the screens main() gives the offscreen platform; none elsewhere.
QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

}  // namespace

class VisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfVis> vis;

    template <typename T = QWidget>
    T* Element(const char* name) {
        T* widget = vis->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no element %s", name);
        return widget;
    }
    // Each line of the log, newest first: "x" struck through, "." not, "?"
    // struck in part.
    QString StruckLogLines() {
        QString struck;
        const QTextDocument* log = Element<QTextEdit>("Memo1")->document();
        for (QTextBlock block = log->begin(); block.isValid(); block = block.next()) {
            int ranges = 0, struckRanges = 0;
            for (const QTextLayout::FormatRange& range : block.textFormats()) {
                ++ranges;
                struckRanges += range.format.fontStrikeOut();
            }
            struck += struckRanges == 0        ? QLatin1Char('.')
                      : struckRanges == ranges ? QLatin1Char('x')
                                               : QLatin1Char('?');
        }
        return struck;
    }
    void ShowAndWait() {
        vis->show();
        QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
    }

  private slots:
    void init() { vis = std::make_unique<TfVis>(); }
    void cleanup() { vis.reset(); }

    void windowAtCreation() {
        QCOMPARE(vis->windowTitle(), QStringLiteral("Vizualizace"));
        QVERIFY(vis->isHidden());
        ShowAndWait();
        // The client gives way to the frame the window system puts around it.
        const QMargins frame = vis->windowHandle()->frameMargins();
        QCOMPARE(Outer(*vis), QRect(110, 181, 1040, 804));
        QCOMPARE(vis->size(), QSize(1040, 804).shrunkBy(frame));
        QVERIFY(!IsFrameless(*vis));
        QVERIFY(!IsFixedSize(*vis));
        QCOMPARE(vis->LogText(), QStringLiteral("Hra spuštěna"));
        QCOMPARE(Element<QLabel>("Panel2")->text(), QStringLiteral("FÁZE I"));
    }

    void elementGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design");
        for (const ::Element& e : kElements) {
            QTest::newRow(e.name) << QString::fromLatin1(e.name) << e.design;
        }
    }
    void elementGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QWidget* element = Element(name.toLatin1().constData());
        QCOMPARE(element->geometry(), design);
        ShowAndWait();  // the frame shrinks the client: still the design pixels
        QCOMPARE(element->geometry(), design);
    }

    // Creation order is stacking order: shapes, labels and the picture under
    // the panels, lists and log, the phase cover on top of everything.
    void stackingOrder() {
        const QObjectList& children = vis->children();
        int previous = -1;
        for (const ::Element& e : kElements) {
            const int index = children.indexOf(Element(e.name));
            QVERIFY2(index > previous, e.name);
            previous = index;
        }
        // After the cover only the room's overlay, hidden until it tells the
        // room something over everything, and helpers that are no widgets.
        for (qsizetype i = previous + 1; i < children.size(); ++i) {
            auto* widget = qobject_cast<QWidget*>(children[i]);
            QVERIFY2(!widget || dynamic_cast<zuzhra::RoomOverlay*>(widget),
                     children[i]->metaObject()->className());
        }
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("Label1") << "Label1" << 27 << true << false;
        QTest::newRow("Panel1") << "Panel1" << 21 << true << false;
        QTest::newRow("Panel2") << "Panel2" << 33 << true << false;
        QTest::newRow("ListBox1") << "ListBox1" << 11 << false << true;
        QTest::newRow("ListBox5") << "ListBox5" << 11 << false << true;
        QTest::newRow("Memo1") << "Memo1" << 13 << false << false;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, fixedPitch);
        const QFont font = Element(name.toLatin1().constData())->font();
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(QFontInfo(font).fixedPitch(), fixedPitch);
    }

    // Twelve columns of six characters between separators 84 px apart.
    void scoreboardColumnPitch() {
        const QFont font = Element("ArtLabel2")->font();
        QVERIFY(font.bold());
        QVERIFY(QFontInfo(font).fixedPitch());
        for (QChar c : QStringLiteral("A0 9Z")) {
            QCOMPARE(QFontMetrics(font).horizontalAdvance(c), zuzhra::kScoreboardAdvance);
        }
        const QString row(71, QLatin1Char('8'));
        QVERIFY(qAbs(QFontMetricsF(font).horizontalAdvance(row) - 71 * 14) < 0.5);
        QCOMPARE(font, zuzhra::ScoreboardFont());
    }

    void categoryLists_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1 green") << 1 << QColor(0, 128, 0);
        QTest::newRow("2 blue") << 2 << QColor(0, 0, 255);
        QTest::newRow("3 olive") << 3 << QColor(128, 128, 0);
        QTest::newRow("4 red") << 4 << QColor(255, 0, 0);
        QTest::newRow("5 fuchsia") << 5 << QColor(255, 0, 255);
    }
    void categoryLists() {
        QFETCH(int, category);
        QFETCH(QColor, colour);
        auto* list = Element<QListWidget>(("ListBox" + std::to_string(category)).c_str());
        QCOMPARE(list->palette().color(QPalette::Text), colour);
        QCOMPARE(list->frameShape(), QFrame::NoFrame);
        vis->SetCategoryList(category, {Bytes("VYHLEDÁVAČ : 4500"), " ", "Old (1x1)"});
        const std::vector<std::string> items = {Bytes("SOC.SÍŤ : 9"), " "};
        vis->SetCategoryList(category, items);
        QCOMPARE(vis->CategoryItems(category), items);
        QCOMPARE(list->item(0)->text(), QStringLiteral("SOC.SÍŤ : 9"));
        // The other lists are untouched.
        const int other = category % 5 + 1;
        QVERIFY(vis->CategoryItems(other).empty());
    }

    // 379 pixels of 13-pixel lines: 29 whole lines, a scroll bar from 30 on.
    void listLines_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("29 lines") << 29 << false;
        QTest::newRow("30 lines") << 30 << true;
        QTest::newRow("60 lines") << 60 << true;
    }
    void listLines() {
        QFETCH(int, count);
        QFETCH(bool, scrollBar);
        ShowAndWait();
        auto* list = Element<QListWidget>("ListBox3");
        vis->SetCategoryList(3, Lines(count));
        QCoreApplication::processEvents();
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 13);
        QCOMPARE(list->visualItemRect(list->item(28)).bottom(), 28 * 13 + 12);
        QCOMPARE(list->verticalScrollBar()->isVisible(), scrollBar);
    }

    void periodBanner_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cover");
        QTest::addColumn<bool>("banner");
        QTest::newRow("0") << 0 << "0/50" << 16 << 784 << true << true;
        QTest::newRow("1") << 1 << "1/50" << 31 << 769 << false << true;
        QTest::newRow("12") << 12 << "12/50" << 196 << 604 << false << true;
        QTest::newRow("50") << 50 << "50/50" << 766 << 34 << false << true;
        QTest::newRow("52") << 52 << "52/50" << 796 << 4 << false << true;
        QTest::newRow("53") << 53 << "53/50" << -1 << -1 << false << false;
        QTest::newRow("255") << 255 << "255/50" << -1 << -1 << false << false;
    }
    void periodBanner() {
        QFETCH(int, period);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(bool, cover);
        QFETCH(bool, banner);
        // From a later period back, so nothing is left over from creation.
        vis->UpdatePeriodBanner(7);
        vis->UpdatePeriodBanner(period);
        auto* panel1 = Element<QLabel>("Panel1");
        QCOMPARE(panel1->text(), caption);
        QCOMPARE(Element("Panel2")->isVisibleTo(vis.get()), cover);
        QCOMPARE(panel1->isVisibleTo(vis.get()), banner);
        if (banner) {
            QCOMPARE(panel1->geometry(), QRect(left, 153, width, 151));
            QCOMPARE(panel1->geometry().right(), 799);  // the right edge stays
        }
    }

    // A double-click on the silver background: none, single, none, single;
    // the outer rectangle stays.
    void borderToggleSequence() {
        ShowAndWait();
        const QRect outer = Outer(*vis);
        const bool frameless[] = {true, false, true, false};
        for (bool expected : frameless) {
            QTest::mouseDClick(vis.get(), Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
            QCOMPARE(IsFrameless(*vis), expected);
            // Single is fixed; neither style is the sizeable one of creation.
            QCOMPARE(IsFixedSize(*vis), !expected);
            QCOMPARE(Outer(*vis), outer);
            if (expected) QCOMPARE(vis->size(), outer.size());  // no frame: all client
        }
    }

    // Under a real window manager the frame is told late, after the window
    // is on screen, and a fixed window gets a thinner frame than a sizeable
    // one. Moved by the players, then toggled: each toggle keeps the outer
    // rectangle exactly, and a later move is never undone.
    void borderToggleKeepsTheOuterRectangle() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        ShowAndWait();
        QTRY_COMPARE(Outer(*vis), QRect(110, 181, 1040, 804));
        for (int i = 1; i <= 6; ++i) {
            const QPoint place(100 + 37 * i, 50 + 23 * i);
            // As the window manager moves it when the players drag it.
            vis->windowHandle()->setFramePosition(place);
            QTRY_COMPARE(Outer(*vis).topLeft(), place);
            QTest::mouseDClick(vis.get(), Qt::LeftButton, {}, QPoint(3, 3));
            QTRY_COMPARE(IsFrameless(*vis), i % 2 == 1);
            QTRY_COMPARE(Outer(*vis), QRect(place, QSize(1040, 804)));
            QTest::qWait(kPastTheHoldMs);
            QCOMPARE(Outer(*vis), QRect(place, QSize(1040, 804)));
        }
    }

    // Where the players left the window, moved, resized and toggled, is where
    // it opens in the next run, with the same border; the layout in it is
    // the design's, scaled. On the offscreen platform here, and under a
    // window manager as a CTest entry of its own.
    void placeComesBackInTheNextRun_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<QString>("place");
        QTest::newRow("sizeable, moved and enlarged")
            << QRect(300, 120, 1400, 900) << 0 << "300 120 1400 900 sizeable";
        QTest::newRow("sizeable, shrunk")
            << QRect(40, 30, 800, 620) << 0 << "40 30 800 620 sizeable";
        QTest::newRow("no border, nearly the whole screen")
            << QRect(20, 10, 1880, 1050) << 1 << "20 10 1880 1050 none";
        QTest::newRow("single border, moved")
            << QRect(250, 90, 1040, 804) << 2 << "250 90 1040 804 single";
        QTest::newRow("no border again, after three toggles")
            << QRect(510, 260, 1100, 760) << 3 << "510 260 1100 760 none";
    }
    void placeComesBackInTheNextRun() {
        QFETCH(QRect, outer);
        QFETCH(int, toggles);
        QFETCH(QString, place);
        QCOMPARE(vis->Place(), QString());  // never shown: nothing to keep
        ShowAndWait();
        QTRY_COMPARE(Outer(*vis), QRect(110, 181, 1040, 804));
        // As the window manager moves and resizes it when the players drag it.
        vis->windowHandle()->setFramePosition(outer.topLeft());
        QTRY_COMPARE(Outer(*vis).topLeft(), outer.topLeft());
        vis->resize(outer.size().shrunkBy(vis->windowHandle()->frameMargins()));
        QTRY_COMPARE(Outer(*vis), outer);
        for (int i = 1; i <= toggles; ++i) {
            QTest::mouseDClick(vis.get(), Qt::LeftButton, {}, QPoint(3, 3));
            QTRY_COMPARE(IsFrameless(*vis), i % 2 == 1);
            QTRY_COMPARE(Outer(*vis), outer);
        }
        QTRY_COMPARE(vis->Place(), place);
        QVERIFY(vis->close());
        QCOMPARE(vis->Place(), place);  // hidden where the players left it

        vis = std::make_unique<TfVis>();  // the next run
        vis->SetPlace(place);
        QCOMPARE(vis->Place(), place);  // not shown yet: the place it was given
        ShowAndWait();
        QTRY_COMPARE(Outer(*vis), outer);
        const QMargins frame = vis->windowHandle()->frameMargins();
        QCOMPARE(IsFrameless(*vis), toggles % 2 == 1);
        QCOMPARE(IsFixedSize(*vis), toggles % 2 == 0 && toggles > 0);
        QByteArray wrong;
        QVERIFY2(LaidOut(*vis, QSize(1040, 804).shrunkBy(frame), 0, &wrong), wrong);
        QTest::qWait(kPastTheHoldMs);  // nothing puts it elsewhere later
        QCOMPARE(Outer(*vis), outer);
        QCOMPARE(vis->Place(), place);
        // The toggle goes on from the border it came back with.
        QTest::mouseDClick(vis.get(), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_COMPARE(IsFrameless(*vis), toggles % 2 == 0);
        QTRY_COMPARE(Outer(*vis), outer);
    }

    // A run file that was damaged or written by hand: the window opens at its
    // design place with the border of creation.
    void placeThatIsNoPlaceIsIgnored_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "links nahore";
        QTest::newRow("too few numbers") << "300 120 1400 sizeable";
        QTest::newRow("no border") << "300 120 1400 900";
        QTest::newRow("unknown border") << "300 120 1400 900 round";
        QTest::newRow("border in capitals") << "300 120 1400 900 NONE";
        QTest::newRow("something after it") << "300 120 1400 900 none 7";
        QTest::newRow("commas") << "300,120,1400,900,none";
        QTest::newRow("two blanks") << "300  120 1400 900 none";
        QTest::newRow("not a whole number") << "300.5 120 1400 900 none";
        QTest::newRow("no width") << "300 120 0 900 none";
        QTest::newRow("negative height") << "300 120 1400 -900 none";
        QTest::newRow("too small to watch") << "300 120 40 30 none";
        QTest::newRow("beyond any screen's numbers") << "300 120 99999 900 none";
        QTest::newRow("beyond an int") << "300 99999999999 1400 900 none";
        QTest::newRow("a line end in it") << "300 120 1400 900\nnone";
    }
    void placeThatIsNoPlaceIsIgnored() {
        QFETCH(QString, place);
        vis->SetPlace(place);
        QCOMPARE(vis->Place(), QString());
        ShowAndWait();
        QTRY_COMPARE(Outer(*vis), QRect(110, 181, 1040, 804));
        QVERIFY(!IsFrameless(*vis));
        QVERIFY(!IsFixedSize(*vis));
        QCOMPARE(vis->Place(), QStringLiteral("110 181 1040 804 sizeable"));
    }

    // Once shown, the window stays where the players have it.
    void placeAfterTheShowIsIgnored() {
        ShowAndWait();
        vis->SetPlace(QStringLiteral("300 120 1400 900 none"));
        QCoreApplication::processEvents();
        QCOMPARE(Outer(*vis), QRect(110, 181, 1040, 804));
        QVERIFY(!IsFrameless(*vis));
        QCOMPARE(vis->Place(), QStringLiteral("110 181 1040 804 sizeable"));
    }

    // The screen of the last run is gone or smaller: the window comes back on
    // the nearest screen, shrunk to fit it as at any first show, with its
    // border, and tells its new place.
    void placeOffEveryScreenComesBackOnOne_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("frameless");
        QTest::newRow("right of every screen") << "6000 100 1040 804 sizeable"
                                               << "3 projector" << false;
        QTest::newRow("below every screen") << "200 5000 1040 804 none"
                                            << "1 full HD" << true;
        QTest::newRow("left of and above every screen") << "-3000 -2000 1400 900 single"
                                                        << "1 full HD" << false;
        QTest::newRow("under the corner of two screens") << "1500 700 1040 804 none"
                                                         << "1 full HD" << true;
        QTest::newRow("larger than its screen") << "1950 10 1900 1000 sizeable"
                                                << "2 laptop" << false;
        QTest::newRow("a full HD place on the small projector") << "3286 0 1920 1080 none"
                                                                << "3 projector" << true;
    }
    void placeOffEveryScreenComesBackOnOne() {
        QFETCH(QString, place);
        QFETCH(QString, screen);
        QFETCH(bool, frameless);
        const QScreen* target = ScreenNamed(screen);
        if (!target) QSKIP("needs the offscreen platform's screens of main()");
        vis->SetPlace(place);
        ShowAndWait();
        const QRect outer = Outer(*vis);
        QVERIFY2(target->availableGeometry().contains(outer),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())));
        QCOMPARE(IsFrameless(*vis), frameless);
        const QMargins frame = vis->windowHandle()->frameMargins();
        QByteArray wrong;
        QVERIFY2(LaidOut(*vis, QSize(1040, 804).shrunkBy(frame), 0, &wrong), wrong);
        const QString border = place.section(QLatin1Char(' '), 4);
        QCOMPARE(vis->Place(), QStringLiteral("%1 %2 %3 %4 %5")
                                   .arg(outer.x())
                                   .arg(outer.y())
                                   .arg(outer.width())
                                   .arg(outer.height())
                                   .arg(border));
    }

    void doubleClickOnElementKeepsBorder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("viewport");
        QTest::newRow("list") << "ListBox2" << true;
        QTest::newRow("log") << "Memo1" << true;
        QTest::newRow("status line") << "Label1" << false;
        QTest::newRow("scoreboard row") << "ArtLabel3" << false;
        QTest::newRow("separator") << "Shape5" << false;
        QTest::newRow("status bar") << "Shape16" << false;
        QTest::newRow("chart") << "Image1" << false;
        QTest::newRow("phase cover") << "Panel2" << false;
    }
    void doubleClickOnElementKeepsBorder() {
        QFETCH(QString, name);
        QFETCH(bool, viewport);
        ShowAndWait();
        QWidget* target = Element(name.toLatin1().constData());
        if (viewport) target = static_cast<QAbstractScrollArea*>(target)->viewport();
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->rect().center());
        QVERIFY(!IsFrameless(*vis));
        QVERIFY(!IsFixedSize(*vis));
        // The background still works afterwards.
        QTest::mouseDClick(vis.get(), Qt::LeftButton, {}, QPoint(1020, 785));
        QVERIFY(IsFrameless(*vis));
    }

    void logNewestFirst() {
        vis->InsertLogLine("A zaregistroval strom 12");
        vis->InsertLogLine(Bytes("Posta založen"));
        vis->InsertLogLine("Posta hacknuta!");
        QCOMPARE(vis->LogText(),
                 QStringLiteral("Posta hacknuta!\nPosta založen\nA zaregistroval strom 12\n"
                                "Hra spuštěna"));
        auto* memo = Element<QTextEdit>("Memo1");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->frameShape(), QFrame::NoFrame);
        QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // A taken-back line is struck through where it stands, and stays struck
    // as lines come on top of it; the lines around it and the new ones are not.
    void logStrikesATakenBackLine() {
        ShowAndWait();
        vis->InsertLogLine("A koupil strom 4");
        vis->InsertLogLine("B poslal C 200");
        vis->StrikeLogLine(0);
        vis->InsertLogLine("C koupil strom 5");
        vis->StrikeLogLine(2);
        vis->InsertLogLine("D koupil strom 6");
        QCOMPARE(vis->LogText(), QStringLiteral("D koupil strom 6\nC koupil strom 5\nB poslal C "
                                                "200\nA koupil strom 4\nHra spuštěna"));
        QCOMPARE(StruckLogLines(), QStringLiteral("..xx."));
        // A whole log put back, and its struck lines struck again.
        vis->SetLog({"B poslal C 200", "A koupil strom 4"});
        QCOMPARE(StruckLogLines(), QStringLiteral(".."));
        vis->StrikeLogLine(1);
        vis->StrikeLogLine(5);  // beyond the log: nothing
        QCOMPARE(StruckLogLines(), QStringLiteral(".x"));
    }

    // Every line of the log at one size, the first of a fresh game too, on a
    // projector and after the window moved between the layouts.
    void logLinesAtOneSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1040x804") << QSize(1040, 804);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }
    void logLinesAtOneSize() {
        QFETCH(QSize, size);
        ShowAndWait();
        vis->InsertLogLine("HRA HRA");
        vis->resize(size);
        vis->InsertLogLine("HRA HRA");
        vis->StrikeLogLine(0);
        QCoreApplication::processEvents();
        auto* memo = Element<QTextEdit>("Memo1");
        const QTextDocument* log = memo->document();
        QCOMPARE(log->blockCount(), 3);
        // Laid out in the log's font, and stepped by its height.
        const QFontMetricsF metrics(memo->font());
        const QAbstractTextDocumentLayout* layout = log->documentLayout();
        const double top = layout->blockBoundingRect(log->begin()).top();
        int index = 0;
        for (QTextBlock block = log->begin(); block.isValid(); block = block.next(), ++index) {
            const QTextLine first = block.layout()->lineAt(0);
            QVERIFY(first.isValid());
            QCOMPARE(first.ascent(), metrics.ascent());
            QCOMPARE(first.descent(), metrics.descent());
            QCOMPARE(layout->blockBoundingRect(block).top(),
                     top + index * QFontMetrics(memo->font()).height());
        }
    }

    // Older lines are pushed below the bottom edge; the top stays in view.
    void logKeepsNewestInView_data() {
        QTest::addColumn<bool>("hiddenWhileInserted");
        QTest::newRow("inserted while shown") << false;
        QTest::newRow("inserted while hidden, then shown and enlarged") << true;
    }
    void logKeepsNewestInView() {
        QFETCH(bool, hiddenWhileInserted);
        if (!hiddenWhileInserted) ShowAndWait();
        for (int i = 0; i < 80; ++i) vis->InsertLogLine("A koupil strom " + std::to_string(i));
        if (hiddenWhileInserted) {
            ShowAndWait();
            vis->resize(1300, 1000);
        }
        QCoreApplication::processEvents();
        auto* memo = Element<QTextEdit>("Memo1");
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QCOMPARE(memo->cursorForPosition(QPoint(5, 5)).block().text(),
                 QStringLiteral("A koupil strom 79"));
        QCOMPARE(memo->document()->lastBlock().text(), QStringLiteral("Hra spuštěna"));
        // Lines step by the font's height, so 33 whole lines fit the frame.
        const QTextBlock line33 = memo->document()->findBlockByNumber(32);
        QVERIFY(memo->document()->documentLayout()->blockBoundingRect(line33).bottom() <=
                memo->viewport()->height());
    }

    // What a person typed is shown as typed, never as markup.
    void typedTextStaysPlain() {
        const std::string name = "<b>x</b>";
        vis->SetCategoryList(4, {"E-SHOP : 8000", " ", name + " (1x2)"});
        vis->InsertLogLine(Bytes((name + " založen").c_str()));
        vis->SetStatus(name, StatusColour::Red);
        QCOMPARE(Element<QListWidget>("ListBox4")->item(2)->text(),
                 QStringLiteral("<b>x</b> (1x2)"));
        QVERIFY(vis->LogText().startsWith(QStringLiteral("<b>x</b> založen\n")));
        for (const char* label : {"Label1", "Panel1", "Panel2"}) {
            QCOMPARE(Element<QLabel>(label)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(Element<QLabel>("Label1")->text(), QStringLiteral("<b>x</b>"));
    }

    void statusBar_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("red") << int(StatusColour::Red) << QColor(255, 0, 0);
        QTest::newRow("yellow") << int(StatusColour::Yellow) << QColor(255, 255, 0);
        QTest::newRow("white") << int(StatusColour::White) << QColor(255, 255, 255);
    }
    void statusBar() {
        QFETCH(int, colour);
        QFETCH(QColor, fill);
        vis->SetStatus(Bytes("ZA 12 MINUT BUDE UKONČENO OBDOBÍ"), StatusColour::Red);
        vis->SetStatus(Bytes("OBDOBÍ SKONČILO!"), static_cast<StatusColour>(colour));
        QCOMPARE(Element<QLabel>("Label1")->text(), QStringLiteral("OBDOBÍ SKONČILO!"));
        const QImage picture = vis->grab().toImage();
        QCOMPARE(picture.pixelColor(11, 736), fill);  // inside the bar, left of the line
        QCOMPARE(picture.pixelColor(8, 736), QColor(Qt::black));  // its outline
        QCOMPARE(picture.pixelColor(4, 736), kSilver);
    }

    // The pass sets the four rows every second; only a changed one redraws.
    void scoreboardRedrawsOnlyChangedRows() {
        vis->SetScoreboard(2, "A   3 B   0");
        ShowAndWait();
        PaintCounter counters[5];
        for (int row = 1; row <= 4; ++row) {
            Element(("ArtLabel" + std::to_string(row)).c_str())->installEventFilter(&counters[row]);
        }
        QCoreApplication::processEvents();
        for (PaintCounter& c : counters) c.paints = 0;
        vis->SetScoreboard(2, "A   3 B   0");
        vis->SetScoreboard(1, "");
        QCoreApplication::processEvents();
        for (int row = 1; row <= 4; ++row) QCOMPARE(counters[row].paints, 0);
        vis->SetScoreboard(2, "A   4 B   0");
        QCoreApplication::processEvents();
        QVERIFY(counters[2].paints > 0);
        QCOMPARE(Element<zuzhra::TArtLabel>("ArtLabel2")->Caption(), QStringLiteral("A   4 B   0"));
    }

    void closeHidesAndKeepsContents() {
        ShowAndWait();
        vis->SetCategoryList(1, {"E-MAIL : 6000", " "});
        vis->InsertLogLine("A koupil strom 4");
        vis->SetScoreboard(3, "M   1");
        QPointer<TfVis> guard(vis.get());
        QVERIFY(vis->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(!vis->isVisible());
        vis->ShowInFront();
        vis->ShowInFront();  // a second show only brings it forward
        QVERIFY(vis->isVisible());
        QCOMPARE(vis->LogText(), QStringLiteral("A koupil strom 4\nHra spuštěna"));
        QCOMPARE(vis->CategoryItems(1), (std::vector<std::string>{"E-MAIL : 6000", " "}));
        QCOMPARE(Element<zuzhra::TArtLabel>("ArtLabel3")->Caption(), QStringLiteral("M   1"));
    }

    // On the projectors of a room, every text of a widescreen window is at
    // least 2 % of its height, measured on the rendered picture too: the
    // lists' lines stand at least that far apart, and the scoreboard's
    // letters reach that high. A 4:3 projector keeps the design's layout.
    void textHeightOnProjectors_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
        QTest::newRow("1280x800") << QSize(1280, 800) << true;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << true;
    }
    void textHeightOnProjectors() {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        zuzhra::FillSampleWindow(*vis, 12);
        ShowAndWait();
        const QSize design = vis->size();
        vis->resize(size);
        QCOMPARE(zuzhra::IsWide(size, design), wide);
        QByteArray wrong;
        QVERIFY2(LaidOut(*vis, design, 12, &wrong), wrong);
        const int floor = int(std::ceil(size.height() * 0.02));
        const QImage picture = vis->grab().toImage();
        qInfo("%dx%d: the smallest text %d px (floor %d)", size.width(), size.height(),
              SmallestText(*vis), floor);
        if (!wide) return;
        // The rows of a region that hold a pixel of `ink`, as runs.
        const auto inkRuns = [&](const QRect& region, auto isInk) {
            std::vector<std::pair<int, int>> runs;  // first row, rows
            for (int y = region.top(); y <= region.bottom(); ++y) {
                bool any = false;
                for (int x = region.left(); x <= region.right() && !any; ++x)
                    any = isInk(picture.pixelColor(x, y));
                if (!any) continue;
                if (!runs.empty() && runs.back().first + runs.back().second == y)
                    ++runs.back().second;
                else
                    runs.push_back({y, 1});
            }
            return runs;
        };
        // A line's accents and descenders stand apart from its letters: ink
        // that begins within half the floor of a line's top, or right under
        // the ink before it, belongs to that line. The social networks' list,
        // fuchsia darkened for a white ground.
        auto* lists = Element<zuzhra::WideLists>("WideLists");
        // Below the header and its rule.
        QRect list = lists->Column(5).toAlignedRect().translated(lists->pos());
        for (const auto& line : lists->ShownLines()) {
            if (line.category != 5 || line.header) continue;
            list.setTop(qRound(line.box.top()) + lists->y());
            break;
        }
        std::vector<int> tops;
        int end = 0;
        for (const auto& run :
             inkRuns(list, [](QColor c) { return c.red() > 100 && c.green() < 64; })) {
            if (tops.empty() || (run.first - tops.back() >= floor / 2 && run.first - end > 2))
                tops.push_back(run.first);
            end = run.first + run.second;
        }
        int shown = 0;
        for (const auto& line : lists->ShownLines()) shown += line.category == 5 && !line.header;
        QVERIFY2(int(tops.size()) >= shown - 2,
                 qPrintable(QStringLiteral("%1 lines seen of %2").arg(tops.size()).arg(shown)));
        for (std::size_t i = 1; i < tops.size(); ++i)
            QVERIFY2(
                tops[i] - tops[i - 1] >= floor,
                qPrintable(QStringLiteral("list lines %1 px apart").arg(tops[i] - tops[i - 1])));
        // The first player's letter, green on white, as tall as the floor.
        auto* grid = Element<zuzhra::ScoreGrid>("ScoreGrid");
        const QWidget* letter = grid->Labels(0).letter;
        const QRect row(letter->mapTo(vis.get(), QPoint(0, 0)), letter->size());
        int tallest = 0;
        for (const auto& run : inkRuns(
                 row, [](QColor c) { return c.green() > 100 && c.red() < 80 && c.blue() < 80; }))
            tallest = std::max(tallest, run.second);
        QVERIFY2(tallest >= floor, qPrintable(QStringLiteral("letters %1 px").arg(tallest)));
    }

    // Widescreen, a few services take large text and many the floor's, and
    // a list longer than its area shows its lines a page at a time; a line
    // longer than its column is broken, never cut.
    // The few services of a fresh game get larger text, but only as large
    // as keeps every word whole: "VYHLEDÁVAČ" never breaks in two.
    void wideListsGrowOnlyWithWholeWords() {
        ShowAndWait();
        vis->resize(1920, 1080);
        auto* lists = Element<zuzhra::WideLists>("WideLists");
        const int floor = zuzhra::LayOutWide(vis->size(), {}).textPixels;
        const QString header = QStringLiteral("VYHLEDÁVAČ : 1590");
        const QStringList words = header.split(QLatin1Char(' '));
        for (int c = 1; c <= zuzhra::kCategories; ++c)
            vis->SetCategoryList(c,
                                 {zuzhra::ToCp1250(header), " ", "Posta (2x2)", " 1A=660 1B=440"});
        QVERIFY2(lists->TextPixels() > floor, qPrintable(QString::number(lists->TextPixels())));
        int headerLines = 0;
        for (const auto& line : lists->ShownLines()) {
            if (!line.header) continue;
            ++headerLines;
            for (const QString& piece : line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(words.contains(piece), qPrintable(line.text));
        }
        QVERIFY(headerLines >= zuzhra::kCategories);
    }

    void wideListsFitTheirLines() {
        ShowAndWait();
        vis->resize(1920, 1080);
        auto* lists = Element<zuzhra::WideLists>("WideLists");
        const int floor = zuzhra::LayOutWide(vis->size(), {}).textPixels;
        vis->SetCategoryList(1, List(2));
        const int few = lists->TextPixels();
        QVERIFY2(few > floor, qPrintable(QString::number(few)));
        QCOMPARE(lists->Pages(), 1);
        vis->SetCategoryList(1, List(50));
        QCOMPARE(lists->TextPixels(), floor);
        const int pages = lists->Pages();
        QVERIFY(pages > 1);
        const auto firstLine = [&](int page) {
            lists->ShowPage(page);
            for (const auto& line : lists->ShownLines())
                if (line.category == 1 && !line.header) return line.text;
            return QString();
        };
        // A page begins with a service, each where the one before ended.
        QCOMPARE(firstLine(0), QStringLiteral("Sluzba0 (1x1)"));
        const QString second = firstLine(1);
        QVERIFY2(second.startsWith(QStringLiteral("Sluzba")) && second != firstLine(0),
                 qPrintable(second));
        vis->TurnPage();
        QCOMPARE(lists->Page(), 1);
        QVERIFY(!Element<QListWidget>("ListBox1")->isVisibleTo(vis.get()));
        vis->SetCategoryList(1, List(2));  // back to a few: large again
        QCOMPARE(lists->TextPixels(), few);
        // A long line at the smallest text is broken into lines that fit.
        vis->SetCategoryList(1, List(50));
        const std::string longLine =
            "Dlouhy nazev sluzby, ktery se nevejde na jeden radek seznamu (3x2)";
        vis->SetCategoryList(2, {"VYHLEDAVAC : 6000", " ", longLine, " 2A=3000"});
        lists->ShowPage(0);
        int parts = 0;
        for (const auto& line : lists->ShownLines()) {
            if (line.category != 2 || line.header) continue;
            QVERIFY2(line.box.right() <= lists->Column(2).right() + 0.5, qPrintable(line.text));
            parts += QString::fromStdString(longLine).contains(line.text);
        }
        QVERIFY2(parts >= 3, qPrintable(QString::number(parts)));
    }

    // At every display scale and window size, each separator and frame line
    // of the scoreboard is there, at least one device pixel wide, and all the
    // separators alike; the frames keep their bottom lines.
    void crispAtEveryScale_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
            for (QSize size : {QSize(), QSize(1366, 740), QSize(1280, 800), QSize(1920, 1080),
                               QSize(700, 500)}) {
                const QByteArray name = QByteArray::number(ratio * 100) + " %, " +
                                        (size.isValid() ? QByteArray::number(size.width()) + "x" +
                                                              QByteArray::number(size.height())
                                                        : QByteArray("design"));
                QTest::newRow(name.constData()) << ratio << size;
            }
        }
    }
    void crispAtEveryScale() {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        zuzhra::FillSampleWindow(*vis, 12);
        ShowAndWait();
        if (size.isValid()) vis->resize(size);
        QCoreApplication::processEvents();
        QImage picture(vis->size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        vis->render(&picture);
        const QRect board = Element("Shape1")->geometry();
        // Black, not the rows' blue digits.
        const auto dark = [&](int x, int y) {
            const QRgb c = picture.pixel(x, y);
            return std::max({qRed(c), qGreen(c), qBlue(c)}) < 80;
        };
        // Across the scoreboard between its rows: the frame's two sides and
        // the separators.
        const int y = int((board.top() + board.height() / 2.0) * ratio);
        std::vector<int> widths;
        for (int x = 0; x < picture.width(); ++x) {
            if (!dark(x, y)) continue;
            int w = 0;
            while (x < picture.width() && dark(x, y)) ++w, ++x;
            widths.push_back(w);
        }
        const int separators = zuzhra::IsWide(vis->size(), QSize(1040, 804))
                                   ? Element<zuzhra::ScoreGrid>("ScoreGrid")->Layout().columns - 1
                                   : 11;
        QCOMPARE(int(widths.size()), separators + 2);
        const auto [thinnest, thickest] = std::minmax_element(widths.begin() + 1, widths.end() - 1);
        QVERIFY(*thinnest >= 1);
        QVERIFY2(
            *thickest == *thinnest,
            qPrintable(QStringLiteral("separators %1 to %2 px").arg(*thinnest).arg(*thickest)));
        // Every frame's bottom line, near its left end (the banner covers
        // the chart's right part).
        for (const char* name : {"Shape1", "Shape13", "Shape14", "Shape15", "Shape16"}) {
            const QRect frame = Element(name)->geometry();
            const int x = int((frame.left() + frame.width() / 20.0) * ratio);
            int lines = 0;
            for (int yy = int(frame.bottom() * ratio) - 2;
                 yy < std::min(picture.height(), int((frame.bottom() + 1) * ratio) + 2); ++yy)
                lines += dark(x, yy) ? 1 : 0;
            QVERIFY2(lines >= 1, name);
        }
    }

    // An enlarged or shrunk window scales the whole layout uniformly, centred,
    // with fonts at the scaled sizes; back at the creation size every element
    // is on its own pixels again.
    void scaledLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("full HD") << QSize(1920, 1080);
        QTest::newRow("small") << QSize(800, 600);
        QTest::newRow("tall") << QSize(1040, 1400);
        QTest::newRow("wide") << QSize(2600, 804);
    }
    void scaledLayout() {
        QFETCH(QSize, size);
        vis->UpdatePeriodBanner(12);
        ShowAndWait();
        const QSize design = vis->size();  // every element on its own pixels
        vis->resize(size);
        QCOMPARE(vis->size(), size);
        const double scale = std::min(double(size.width()) / design.width(),
                                      double(size.height()) / design.height());
        QByteArray wrong;
        QVERIFY2(LaidOut(*vis, design, 12, &wrong), wrong);
        if (!zuzhra::IsWide(size, design)) {
            QCOMPARE(Element("Label1")->font().pixelSize(), qRound(27 * scale));
            QCOMPARE(Element("Memo1")->font().pixelSize(), qRound(13 * scale));
        }
        auto* list = Element<QListWidget>("ListBox1");
        vis->SetCategoryList(1, Lines(29));
        QCoreApplication::processEvents();
        QVERIFY(!list->verticalScrollBar()->isVisible());  // still 29 whole lines

        vis->resize(design);
        for (const ::Element& e : kElements) {
            if (QByteArray(e.name) == "Panel1") continue;
            QCOMPARE(Element(e.name)->geometry(), e.design);
        }
        QCOMPARE(Element("Label1")->font().pixelSize(), 27);
    }

    // Opened on a screen smaller than the design, the window shrinks to fit,
    // the layout with it; on a large one it keeps the design's rectangle.
    void opensFittedToItsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("full HD") << "1 full HD" << false;
        QTest::newRow("laptop 1366x768") << "2 laptop" << true;
        QTest::newRow("projector 1024x768") << "3 projector" << true;
    }
    void opensFittedToItsScreen() {
        QFETCH(QString, screen);
        QFETCH(bool, shrinks);
        const QScreen* target = ScreenNamed(screen);
        if (!target) QSKIP("needs the offscreen platform's screens of main()");
        const QRect available = target->availableGeometry();
        vis->UpdatePeriodBanner(3);
        vis->move(available.topLeft() + QPoint(110, 181));
        ShowAndWait();
        const QMargins frame = vis->windowHandle()->frameMargins();
        const QRect outer = Outer(*vis);
        QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(outer.x())
                                                           .arg(outer.y())
                                                           .arg(outer.width())
                                                           .arg(outer.height())));
        const QSize design = QSize(1040, 804).shrunkBy(frame);
        if (!shrinks) {
            QCOMPARE(outer, QRect(available.topLeft() + QPoint(110, 181), QSize(1040, 804)));
            QCOMPARE(vis->size(), design);
            return;
        }
        // Filled in one direction at least: shrunk no more than it must be.
        QVERIFY(outer.height() == available.height() || outer.width() == available.width());
        QByteArray wrong;
        QVERIFY2(LaidOut(*vis, design, 3, &wrong), wrong);
        // The status bar with the countdown is on the screen.
        const QWidget* bar = Element("Shape16");
        const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        QVERIFY(available.contains(barOnScreen));
        QVERIFY(Element("Label1")->font().pixelSize() < 27);
    }

    void fitToScreen_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QRect design(110, 181, 1040, 804);
        QTest::newRow("fits") << design << QRect(0, 0, 1920, 1080) << design;
        QTest::newRow("fits exactly")
            << QRect(0, 0, 1040, 804) << QRect(0, 0, 1040, 804) << QRect(0, 0, 1040, 804);
        // With the frame below, the client of 1030 x 774 becomes 982 x 738.
        QTest::newRow("too low") << design << QRect(0, 0, 1366, 768) << QRect(110, 0, 992, 768);
        QTest::newRow("too low, below a panel")
            << design << QRect(0, 32, 1366, 736) << QRect(110, 32, 949, 736);
        QTest::newRow("too narrow") << design << QRect(0, 0, 800, 1200) << QRect(0, 181, 800, 623);
        QTest::newRow("fits, but placed off the edge")
            << QRect(900, 500, 1040, 804) << QRect(0, 0, 1920, 1080) << QRect(880, 276, 1040, 804);
        QTest::newRow("a second screen")
            << QRect(2030, 181, 1040, 804) << QRect(1920, 0, 1024, 768) << QRect(1952, 0, 992, 768);
    }
    void fitToScreen() {
        QFETCH(QRect, outer);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        const QMargins frame(5, 25, 5, 5);
        QCOMPARE(zuzhra::FitToScreen(outer, frame, available), fitted);
    }

    // The caption is whole and inside the chart at every period: on the
    // banner while it is wide enough, on a tag of its own from period 49 on.
    void bannerCaptionStaysInsideTheChart_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("onTag");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("46") << 46 << false;
        QTest::newRow("48") << 48 << false;
        QTest::newRow("49") << 49 << true;
        QTest::newRow("50") << 50 << true;
        QTest::newRow("52") << 52 << true;
        QTest::newRow("53, no banner left") << 53 << true;
        QTest::newRow("255") << 255 << true;
    }
    void bannerCaptionStaysInsideTheChart() {
        QFETCH(int, period);
        QFETCH(bool, onTag);
        vis->UpdatePeriodBanner(period);
        const QString caption = QString::number(period) + QStringLiteral("/50");
        auto* tag = Element<QLabel>("BannerCaption");
        QCOMPARE(tag->isVisibleTo(vis.get()), onTag);
        QLabel* shown = onTag ? tag : Element<QLabel>("Panel1");
        QCOMPARE(shown->text(), caption);
        const QRect chart = Element("Shape14")->geometry().adjusted(1, 1, -1, -1);
        const QRect box = shown->geometry();
        QVERIFY(chart.contains(box));
        const int advance = QFontMetrics(shown->font()).horizontalAdvance(caption);
        QVERIFY(box.width() >= advance);
        // What the players see: ink across the caption's whole width, none cut.
        const QImage picture = vis->grab().toImage();
        int first = -1;
        int last = -1;
        for (int x = box.left(); x <= box.right(); ++x) {
            for (int y = box.top(); y <= box.bottom(); ++y) {
                if (picture.pixelColor(x, y).lightness() >= 80) continue;
                if (first < 0) first = x;
                last = x;
            }
        }
        QVERIFY2(last - first + 1 >= advance - 4, qPrintable(QString::number(last - first + 1)));
        QVERIFY(first > box.left() && last < box.right());
    }

    // The game master types on in the panel while the players' window opens,
    // even where the window system activates every new window (as this
    // test's offscreen one does).
    void opensWithoutTakingTheKeyboard() {
        QWidget panel;
        auto* field = new QLineEdit(&panel);
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        field->setFocus();
        for (int show = 1; show <= 2; ++show) {
            vis->ShowInFront();
            QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
            QTest::qWait(50);
            QCOMPARE(QApplication::activeWindow(), &panel);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
        }
        QCOMPARE(field->text(), QStringLiteral("BB"));
        QVERIFY(vis->isVisible());
    }

    // Only the activation that comes with a show is undone: the game master
    // who then goes to the players' window keeps it, at once or later.
    void keepsTheKeyboardWhenTheGameMasterGoesToIt() {
        QWidget panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const auto goToWindow = [this] {
            vis->activateWindow();
            if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == vis.get(); }))
                return false;
            QTest::qWait(50);
            return QApplication::activeWindow() == vis.get();
        };
        vis->ShowInFront();
        QVERIFY(QTest::qWaitForWindowExposed(vis.get()));
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &panel);
        QVERIFY(goToWindow());
        // Brought forward again while the panel has the keyboard, then gone
        // to once the show is long past.
        panel.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &panel);
        vis->ShowInFront();
        QTest::qWait(1600);
        QVERIFY(goToWindow());
    }

    void iconIsTheProgramsIconFile() {
        QVERIFY(!vis->windowIcon().isNull());
        const QString file = QFINDTESTDATA("../../data/zuzhra.svg");
        QVERIFY(!file.isEmpty());
        for (int size : {16, 32, 64, 128}) {
            const QImage painted = vis->windowIcon()
                                       .pixmap(size, size)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage drawn = PaintSvgFile(file, size);
            QCOMPARE(painted.size(), drawn.size());
            int different = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QColor a = painted.pixelColor(x, y);
                    const QColor b = drawn.pixelColor(x, y);
                    const int gap =
                        std::max({qAbs(a.red() - b.red()), qAbs(a.green() - b.green()),
                                  qAbs(a.blue() - b.blue()), qAbs(a.alpha() - b.alpha())});
                    different += gap > 24;
                }
            }
            QVERIFY2(different <= size * size / 100, qPrintable(QString::number(different)));
        }
    }

    // The pictures a person looks at, checked where a fault would show.
    void samplePictures_data() {
        QTest::addColumn<int>("period");
        QTest::newRow("period 0") << 0;
        QTest::newRow("period 12") << 12;
    }
    void samplePictures() {
        QFETCH(int, period);
        zuzhra::FillSampleWindow(*vis, period);
        ShowAndWait();
        const QImage picture = vis->grab().toImage();
        QCOMPARE(picture.size(), vis->size());
        // Separators lie over the scoreboard rows.
        for (int x : {94, 177, 262, 934}) {
            for (int y : {20, 50, 90, 130}) QCOMPARE(picture.pixelColor(x, y), QColor(Qt::black));
        }
        QCOMPARE(picture.pixelColor(11, 736), QColor(255, 255, 0));
        const int uncovered = 16 + 15 * period;  // first column of the banner
        if (period == 0) {
            // The cover hides chart and lists.
            for (int x : {14, 100, 400, 799}) QCOMPARE(picture.pixelColor(x, 400), kSilver);
            QCOMPARE(picture.pixelColor(14, 200), kSilver);
        } else {
            // The chart is visible up to the banner, the banner hides the rest.
            bool curve = false;
            for (int x = 13; x < uncovered; ++x) {
                for (int y = 157; y < 296; ++y) {
                    const QColor c = picture.pixelColor(x, y);
                    curve = curve || (c != QColor(Qt::white) && c.saturation() > 100);
                }
            }
            QVERIFY(curve);
            QCOMPARE(picture.pixelColor(uncovered, 200), kSilver);
            QCOMPARE(picture.pixelColor(799, 200), kSilver);
            QCOMPARE(picture.pixelColor(800, 200), QColor(Qt::black));  // frame edge
            QCOMPARE(vis->CategoryItems(5).size(), 34u);
        }
        const QByteArray dir = qgetenv("ZUZHRA_PICTURES_DIR");
        if (!dir.isEmpty() && period == 12) {
            QCOMPARE(zuzhra::WriteSamplePictures(QString::fromLocal8Bit(dir)).size(), 15);
        }
    }
};

// The window opens on screens of three sizes, side by side: the full-HD
// projector it was made for (the first, where it opens unless moved), a
// laptop and an old projector, both smaller than the design.
int main(int argc, char* argv[]) {
    return RunOnScreens<VisTest>(argc, argv, R"({"screens": [
            {"name": "1 full HD", "x": 0, "y": 0, "width": 1920, "height": 1080},
            {"name": "2 laptop", "x": 1920, "y": 0, "width": 1366, "height": 768},
            {"name": "3 projector", "x": 3286, "y": 0, "width": 1024, "height": 768}]})");
}
#include "vis_test.moc"
