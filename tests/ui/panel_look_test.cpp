// The control panel as the game master sees it and walks it with the
// keyboard: frames, captions, the category items, the tree list's font, the
// icon and its place on the screen. ZUZHRA_PICTURES_DIR=<folder> also writes panel.png there.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>
#include <QtMath>
#include <QtTest>

#include "panel_fixture.h"
#include "ui/program_icon.h"
#include "window_manager.h"

namespace {

// Whether a pixel of a group box picture belongs to a drawing (frame line
// or text) rather than to the plain background.
bool Drawn(const QImage& picture, int x, int y, const QColor& background) {
    const QColor c = picture.pixelColor(x, y);
    return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
               qAbs(c.blue() - background.blue()) >
           24;
}

// The first drawn row of column x from the top (step 1) or the bottom (-1).
int FirstDrawnRow(const QImage& picture, int x, int step, const QColor& background) {
    for (int y = step > 0 ? 0 : picture.height() - 1; y >= 0 && y < picture.height(); y += step)
        if (Drawn(picture, x, y, background)) return y;
    return -1;
}

int FirstDrawnColumn(const QImage& picture, int y, int step, const QColor& background) {
    for (int x = step > 0 ? 0 : picture.width() - 1; x >= 0 && x < picture.width(); x += step)
        if (Drawn(picture, x, y, background)) return x;
    return -1;
}

}  // namespace

class PanelLookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    void ShowPanel() {
        f->panel->show();
        QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    }

  private slots:
    void init() {
        f = std::make_unique<PanelFixture>();
        f->StartGame();
    }
    void cleanup() { f.reset(); }

    // Each frame's top line runs through its caption, and every control of
    // the group stands inside the frame: none crosses a line.
    void groupCaptionsOnTheFrameLine_data() {
        QTest::addColumn<QString>("name");
        const char* const names[] = {"GroupBox1", "GroupBox2",  "GroupBox3", "GroupBox4",
                                     "GroupBox5", "GroupBox6",  "GroupBox7", "GroupBox8",
                                     "GroupBox9", "RadioGroup1"};
        for (const char* name : names) QTest::newRow(name) << QString::fromLatin1(name);
    }
    void groupCaptionsOnTheFrameLine() {
        QFETCH(QString, name);
        TfControl& p = *f->panel;
        QGroupBox* const groups[] = {p.GroupBox1, p.GroupBox2,  p.GroupBox3, p.GroupBox4,
                                     p.GroupBox5, p.GroupBox6,  p.GroupBox7, p.GroupBox8,
                                     p.GroupBox9, p.RadioGroup1};
        const int index = name == "RadioGroup1" ? 9 : name.mid(8).toInt() - 1;
        QGroupBox* group = groups[index];
        ShowPanel();
        // The group alone, its children left out, against its own background.
        QImage bare(group->size(), QImage::Format_ARGB32_Premultiplied);
        bare.fill(group->palette().color(QPalette::Window));
        {
            QPainter painter(&bare);
            group->render(&painter, {}, {}, QWidget::DrawWindowBackground);
        }
        const QColor background = group->palette().color(QPalette::Window);
        const int right = FirstDrawnColumn(bare, group->height() / 2, -1, background);
        const int left = FirstDrawnColumn(bare, group->height() / 2, 1, background);
        const int lineX = right - 12;  // right of the caption, clear of the corner
        const int top = FirstDrawnRow(bare, lineX, 1, background);
        const int bottom = FirstDrawnRow(bare, lineX, -1, background);
        QVERIFY(top >= 0 && left >= 0);

        // The caption's ink, dark where the frame is light: its rows and left edge.
        const int captionWidth = group->fontMetrics().horizontalAdvance(group->title());
        int inkTop = -1;
        int inkBottom = -1;
        int inkLeft = -1;
        for (int y = 0; y < group->fontMetrics().height() + 4; ++y) {
            for (int x = left + 1; x < left + captionWidth + 20 && x < right; ++x) {
                if (bare.pixelColor(x, y).lightness() >= 128) continue;
                if (inkTop < 0) inkTop = y;
                inkBottom = y;
                if (inkLeft < 0 || x < inkLeft) inkLeft = x;
            }
        }
        QVERIFY2(inkTop >= 0, "no caption");
        QVERIFY2(
            inkTop < top && top < inkBottom,
            qPrintable(
                QStringLiteral("line %1, caption %2..%3").arg(top).arg(inkTop).arg(inkBottom)));
        // The line stops short of the caption instead of running through it.
        QVERIFY(Drawn(bare, left + 4, top, background));
        bool gap = false;
        for (int x = left + 4; x < inkLeft; ++x) gap = gap || !Drawn(bare, x, top, background);
        QVERIFY(gap);

        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = child->geometry();
            QVERIFY2(r.top() > top && r.bottom() < bottom && r.left() > left && r.right() < right,
                     qPrintable(child->objectName() + QLatin1Char(' ') + QString::number(r.top()) +
                                QStringLiteral(" crosses line at ") + QString::number(top)));
        }

        const QByteArray dir = qgetenv("ZUZHRA_PICTURES_DIR");
        if (!dir.isEmpty() && index == 0) {
            QVERIFY(f->panel->grab().save(QString::fromLocal8Bit(dir) + "/panel.png"));
        }
    }

    // At every display scale each frame keeps its four lines, each a whole
    // row or column of device pixels at the group's edge: a line drawn
    // between device pixels at 125 % smears or falls off the box.
    void groupFramesWholeAtEveryScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("style");
        for (const char* style : {"Fusion", "Windows"})
            for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%s %d %%", style, qRound(scale * 100))
                    << scale << QString::fromLatin1(style);
    }
    void groupFramesWholeAtEveryScale() {
        QFETCH(qreal, scale);
        QFETCH(QString, style);
        std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        QVERIFY(look);
        TfControl& p = *f->panel;
        for (QGroupBox* group :
             {p.GroupBox1, p.GroupBox2, p.GroupBox3, p.GroupBox4, p.GroupBox5, p.GroupBox6,
              p.GroupBox7, p.GroupBox8, p.GroupBox9, p.RadioGroup1}) {
            group->setStyle(look.get());
            const QColor background = group->palette().color(QPalette::Window);
            // The group where the panel puts it, so its edges fall on the
            // device pixels they fall on in the window.
            const QPointF at = group->mapTo(f->panel.get(), QPointF(0, 0));
            const QRectF box(at * scale, QSizeF(group->size()) * scale);
            QImage picture(f->panel->size() * scale, QImage::Format_ARGB32);
            picture.setDevicePixelRatio(scale);
            picture.fill(background);
            {
                QPainter painter(&picture);
                painter.translate(at);
                group->render(&painter, {}, {}, QWidget::DrawWindowBackground);
            }
            group->setStyle(nullptr);
            picture.setDevicePixelRatio(1);
            // A line: every device pixel of a row (or column) between the
            // given ends drawn.
            const auto row = [&](int y, int from, int to) {
                for (int x = from; x <= to; ++x)
                    if (!Drawn(picture, x, y, background)) return false;
                return true;
            };
            const auto column = [&](int x, int from, int to) {
                for (int y = from; y <= to; ++y)
                    if (!Drawn(picture, x, y, background)) return false;
                return true;
            };
            const int left = qCeil(box.left()), right = qFloor(box.right()) - 1;
            const int top = qCeil(box.top() + group->fontMetrics().height() / 2 * scale);
            const int bottom = qFloor(box.bottom()) - 1;
            const int midX = (left + right) / 2 + (right - left) / 4;  // clear of the caption
            const int midY = (top + bottom) / 2;
            const auto near = [](int edge, int step, const auto& line) {
                for (int i = 0; i < 2; ++i)
                    if (line(edge + i * step)) return true;
                return false;
            };
            const QString name = group->title();
            QVERIFY2(near(bottom, -1, [&](int y) { return row(y, midX - 20, midX + 20); }),
                     qPrintable(name + " has no bottom line"));
            QVERIFY2(near(top, 1, [&](int y) { return row(y, midX - 20, midX + 20); }),
                     qPrintable(name + " has no top line"));
            QVERIFY2(near(left, 1, [&](int x) { return column(x, midY - 5, midY + 5); }),
                     qPrintable(name + " has no left line"));
            QVERIFY2(near(right, -1, [&](int x) { return column(x, midY - 5, midY + 5); }),
                     qPrintable(name + " has no right line"));
        }
    }

    // Five equal columns across the group, every caption whole.
    void categoryItemsInEqualColumns() {
        TfControl& p = *f->panel;
        ShowPanel();
        const QList<QAbstractButton*> items = p.RadioGroup1Items->buttons();
        QCOMPARE(items.size(), 5);
        const int width = items[0]->width();
        for (int i = 0; i < 5; ++i) {
            QAbstractButton* item = p.RadioGroup1Items->button(i);
            QCOMPARE(item->width(), width);
            QCOMPARE(item->x(), items[0]->x() + i * width);
            QCOMPARE(item->y(), items[0]->y());
            QVERIFY2(item->sizeHint().width() <= width, qPrintable(item->text()));
        }
        // The columns share the group's whole width, less its frame.
        QVERIFY(items[0]->x() <= 10);
        const int end = p.RadioGroup1Items->button(4)->geometry().right();
        QVERIFY2(end >= p.RadioGroup1->width() - 12 && end < p.RadioGroup1->width() - 2,
                 qPrintable(QString::number(end)));
    }

    // The radio group is one stop of the keyboard's order, between the
    // service name and the multiplier: the selected item, or the first while
    // none is, in both directions.
    void tabReachesTheSelectedCategory_data() {
        QTest::addColumn<int>("selected");  // -1: none
        QTest::addColumn<int>("reached");
        QTest::newRow("none selected") << -1 << 0;
        QTest::newRow("E-mail") << 0 << 0;
        QTest::newRow("Vyhledávač") << 1 << 1;
        QTest::newRow("Chat") << 2 << 2;
        QTest::newRow("E-shop") << 3 << 3;
        QTest::newRow("Sociální síť") << 4 << 4;
    }
    void tabReachesTheSelectedCategory() {
        QFETCH(int, selected);
        QFETCH(int, reached);
        TfControl& p = *f->panel;
        ShowPanel();
        // Selected first as something else, so that the stop has moved once.
        p.RadioGroup1Items->button(4 - std::max(selected, 0))->setChecked(true);
        if (selected >= 0) {
            p.RadioGroup1Items->button(selected)->setChecked(true);
        } else {
            p.RadioGroup1Items->setExclusive(false);
            p.RadioGroup1Items->checkedButton()->setChecked(false);
            p.RadioGroup1Items->setExclusive(true);
        }
        QAbstractButton* item = p.RadioGroup1Items->button(reached);
        p.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), item);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.Edit21);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), item);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), p.Edit3);
    }

    // The arrow keys choose another category, and Tab comes back to it.
    void arrowKeysMoveTheStop() {
        TfControl& p = *f->panel;
        ShowPanel();
        p.RadioGroup1Items->button(1)->setChecked(true);
        p.RadioGroup1Items->button(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(p.RadioGroup1Items->checkedId(), 2);
        p.Edit21->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), p.RadioGroup1Items->button(2));
    }

    // The tree list's columns (letter, tree, category) line up.
    void treeListIsMonospaced() {
        const QFont font = f->panel->Memo1->font();
        QVERIFY(QFontInfo(font).fixedPitch());
        const QFontMetrics metrics(font);
        QCOMPARE(
            metrics.horizontalAdvance(QStringLiteral("A   7 ")),
            metrics.horizontalAdvance(QStringLiteral("W 255 M")) - metrics.horizontalAdvance('M'));
        QCOMPARE(font.pixelSize(), f->panel->font().pixelSize());
    }

    // Centred with its frame, which a window manager tells late.
    void opensCentredOnTheScreen() {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        ShowPanel();
        QWindow* window = f->panel->windowHandle();
        // Until its frame holds it, a window manager's frame is told with
        // sides of minus the panel's size: a wrong outer size to centre by.
        QTRY_VERIFY(window->frameGeometry().contains(window->geometry()) &&
                    !window->frameMargins().isNull());
        const QRect available = f->panel->screen()->availableGeometry();
        const QSize outer = window->frameGeometry().size();
        const QPoint centred(available.left() + (available.width() - outer.width()) / 2,
                             available.top() + (available.height() - outer.height()) / 2);
        QTRY_COMPARE(window->frameGeometry().topLeft(), centred);
    }

    // Set once the panel's first picture is on the screen.
    void panelCarriesTheProgramIcon() {
        ShowPanel();
        QTRY_VERIFY(!f->panel->windowIcon().isNull());
        const QIcon icon = f->panel->windowIcon();
        QCOMPARE(icon.pixmap(32, 32).toImage(), zuzhra::ProgramIcon().pixmap(32, 32).toImage());
    }
};

QTEST_MAIN(PanelLookTest)
#include "panel_look_test.moc"
