/*
 * Paints two pictures with QPainter and hands them back as QImage values: the button bar of the
 * Browse page and the strip of small images that the tree's rows are composed from. Both start
 * from a background sized for the device pixel ratio, and all coordinates after that are plain
 * logical pixels. The bar is drawn at fixed positions, so moving a shape here also means changing
 * whatever relies on those positions. The strip is built in one loop, where the image index alone
 * decides which parts a cell gets.
 */
#include "shell/browse/BrowsePictures.h"

#include "shell/Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace kv::shell::pictures {

namespace {

void arrow(QPainter& p, qreal x, qreal y, bool left) {
    // A 24 x 20 cell: a rounded frame and a chevron arrow.
    p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, 23, 19), 3, 3);
    // The factor d mirrors the arrow about the cell's centre. For the cell at x = 101 the centre
    // is 113, so the left arrow has its tail at 118 and its tip at 108.
    const qreal cx = x + 12, cy = y + 10, d = left ? -1 : 1;
    p.drawLine(QPointF(cx - 5 * d, cy), QPointF(cx + 5 * d, cy));
    p.drawLine(QPointF(cx + 5 * d, cy), QPointF(cx + 1 * d, cy - 4));
    p.drawLine(QPointF(cx + 5 * d, cy), QPointF(cx + 1 * d, cy + 4));
}

} // namespace

QImage browseBar(qreal dpr, const QColor& fg, bool bookmarks) {
    QImage img = barBackground(kBrowseBarSize, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QPen pen(fg, 1.2);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);

    // Bookmark list button (1, 4, 91, 20).
    QColor markFg = bookmarks ? fg : QColor(255, 255, 255, 90);
    // Only this button takes the dimmed colour; the full pen is set again below before the arrows
    // are drawn.
    p.setPen(QPen(markFg, 1.2));
    p.drawRoundedRect(QRectF(1.5, 4.5, 90, 19), 3, 3);
    p.setBrush(markFg);
    p.drawPolygon(QPolygonF(
        {QPointF(7, 8), QPointF(14, 8), QPointF(14, 20), QPointF(10.5, 16.5), QPointF(7, 20)}));
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(17, 4, 73, 20), Qt::AlignCenter, QStringLiteral("Bookmarks"));

    p.setPen(pen);
    arrow(p, 101, 4, true);
    arrow(p, 125, 4, false);
    // Print (158, 4, 29, 20).
    p.drawRoundedRect(QRectF(158.5, 4.5, 28, 19), 3, 3);
    p.drawRect(QRectF(167.5, 7.5, 10, 4));
    p.drawRoundedRect(QRectF(163.5, 11.5, 18, 6), 1.5, 1.5);
    p.drawRect(QRectF(167.5, 15.5, 10, 5));
    return img;
}

QImage treeStrip(qreal dpr, const QColor& ink, const QColor& mark) {
    QImage img = canvas(QSize(16 * kTreeImageCount, 16), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen dotted(ink, 1, Qt::DotLine);
    QPen solid(ink, 1);
    for (int k = 0; k < kTreeImageCount; ++k) {
        const qreal x = 16 * k;
        // Among the first six images the odd ones are last children. For k = 3 the cell starts at
        // 48 and its vertical line stops at y = 8, while for k = 2 it runs on to 16 and meets the
        // row below.
        const bool last = k < 6 && (k % 2) == 1;
        if (k < 6) {
            // The connector: down from the top, to the right, and on down
            // unless this is the last child.
            p.setPen(dotted);
            p.drawLine(QPointF(x + 7.5, 0), QPointF(x + 7.5, last ? 8 : 16));
            p.drawLine(QPointF(x + 7.5, 8), QPointF(x + 15, 8));
        }
        if (k < 4) {
            // A box with minus (expanded) or plus (collapsed).
            p.setPen(solid);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(x + 3.5, 4.5, 8, 8));
            p.drawLine(QPointF(x + 5.5, 8.5), QPointF(x + 9.5, 8.5));
            // Images 0 and 1 get the upright stroke that turns the minus into a plus; 2 and 3 keep
            // the minus, and 4 and 5 have no box at all.
            if (k < 2)
                p.drawLine(QPointF(x + 7.5, 6.5), QPointF(x + 7.5, 10.5));
            p.setBrush(Qt::NoBrush);
        }
        if (k == 6) {
            p.setPen(dotted);
            p.drawLine(QPointF(x + 7.5, 0), QPointF(x + 7.5, 16));
        }
        if (k == 7) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawPolygon(QPolygonF({QPointF(x + 3, 3), QPointF(x + 11, 8), QPointF(x + 3, 13)}));
            p.setBrush(Qt::NoBrush);
        }
    }
    return img;
}

} // namespace kv::shell::pictures
