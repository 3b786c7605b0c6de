/*
 * Draws the program's icon once in coordinates of a 128-unit square and rasterises it at seven
 * sizes from 16 to 256 pixels, painting each afresh under a scaled painter instead of shrinking
 * one bitmap. Pixmaps are involved, so the GUI application object must exist before ProgramIcon is
 * called.
 */
#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The shapes of data/zuzhra.svg on its 128-pixel square, in its order: a
// tree whose crown is a small network of nodes.
void PaintProgramIcon(QPainter& painter) {
    // A 4-unit pen is centred on the edge, so the frame covers 2 to 126 and stays inside the
    // square.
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
    // Nodes come after the branches so that their discs cover the line ends meeting at their
    // centres.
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
        // The painter must let go of the pixmap before the icon takes a copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
