/*
 * Draws the bookmark panel's pictures with QPainter: a strip of square glyphs, single icons cut
 * from that strip, and the button bar with its symbols. Coordinates are logical pixels on a canvas
 * made for the caller's device pixel ratio, so one set of numbers serves each scale. Glyph places
 * come from bookmarkGlyph() and setGlyph(), so a change to the strip's order has to be made there
 * too.
 */
#include "shell/bookmarks/BookmarkPictures.h"

#include "bookmarks/BookmarkColours.h"
#include "shell/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace kv::shell::pictures {

namespace {

QColor bookmarkColour(int colour) {
    const auto& c = bookmarks::kBookmarkColours[size_t(bookmarks::foldColour(uint32_t(colour)))];
    return QColor(c.red, c.green, c.blue);
}

// A ribbon with a notch, the shape of a bookmark.
void ribbon(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    // The notch is half as deep as the ribbon is wide: at y 1.5 with w 7 and h 13 the corners end
    // at 14.5 and the tip of the notch at 11.
    p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h),
                             QPointF(x + w / 2, y + h - w / 2), QPointF(x, y + h)}));
}

void plusMinusBox(QPainter& p, qreal x, const QColor& ink, bool plus) {
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    // The half-pixel origin puts a one-pixel outline on whole pixels at scale 1, and the middle of
    // the box at x + 8, y 8, where the strokes cross.
    p.drawRect(QRectF(x + 3.5, 3.5, 9, 9));
    p.drawLine(QPointF(x + 5.5, 8), QPointF(x + 10.5, 8));
    if (plus)
        p.drawLine(QPointF(x + 8, 5.5), QPointF(x + 8, 10.5));
}

} // namespace

QImage bookmarkStrip(qreal dpr, const QColor& ink) {
    QImage img = canvas(QSize(16 * kBookmarkGlyphCount, 16), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // 0: the selection dot.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(8, 8), 3, 3);
    // Each colour fills two neighbouring cells: colour 2 has its bookmark in glyph 5 at x 80 and
    // its set in glyph 6 at x 96.
    for (int c = 0; c < bookmarks::kColourCount; ++c) {
        const qreal bx = 16 * bookmarkGlyph(c), sx = 16 * setGlyph(c);
        p.setPen(QPen(ink.darker(130), 1));
        p.setBrush(bookmarkColour(c));
        ribbon(p, bx + 4.5, 1.5, 7, 13);
        // The set: a folder-like card with a ribbon over it.
        p.drawRoundedRect(QRectF(sx + 1.5, 4.5, 13, 10), 1.5, 1.5);
        // The darker fill sets the small ribbon off from the card, just drawn in the plain colour.
        p.setBrush(bookmarkColour(c).darker(115));
        ribbon(p, sx + 9.5, 1.5, 4, 8);
    }
    plusMinusBox(p, 16 * kGlyphCollapsed, ink, true);
    plusMinusBox(p, 16 * kGlyphExpanded, ink, false);
    return img;
}

QPixmap colourIcon(int colour, qreal dpr) {
    // The copy below counts in device pixels, hence the factor dpr: at 1.5 the set mark of colour
    // 2 is cut from x 144, 24 pixels square. Restoring the ratio on the cut makes it 16 logical
    // pixels again.
    const QImage strip = bookmarkStrip(dpr, colour::Accent);
    QImage one = strip.copy(QRect(QPoint(qRound(16 * setGlyph(colour) * dpr), 0),
                                  QSize(qRound(16 * dpr), qRound(16 * dpr))));
    one.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(one);
}

// Nothing but the background is drawn between the help button, which ends at x 152, and the
// chevron pair, which starts at 163; kPanelBarStretch (161) falls in that gap.
QImage panelBar(qreal dpr, const QColor& fg) {
    QImage img = canvas(kPanelBarSize, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kPanelBarSize.height());
    g.setColorAt(0, colour::BarTop);
    g.setColorAt(1, colour::BarBottom);
    p.fillRect(QRect(QPoint(0, 0), kPanelBarSize), g);
    QPen pen(fg, 1.2);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    // Hide (1, 0, 19, 18): a cross in a frame.
    p.drawRoundedRect(QRectF(2.5, 1.5, 16, 15), 2, 2);
    p.drawLine(QPointF(7, 5.5), QPointF(14, 12.5));
    p.drawLine(QPointF(14, 5.5), QPointF(7, 12.5));
    // Bookmark the entry (31, 5, 17, 14): a ribbon with a plus.
    ribbon(p, 34.5, 5.5, 7, 12);
    p.drawLine(QPointF(43, 9), QPointF(47, 9));
    p.drawLine(QPointF(45, 7), QPointF(45, 11));
    // New set (51, 5, 18, 14): a card with a plus.
    p.drawRoundedRect(QRectF(51.5, 8.5, 12, 9), 1.5, 1.5);
    p.drawLine(QPointF(63, 7), QPointF(68, 7));
    p.drawLine(QPointF(65.5, 4.5), QPointF(65.5, 9.5));
    // Edit (72, 5, 18, 14): a pencil.
    p.drawPolygon(QPolygonF(
        {QPointF(74, 18), QPointF(75, 15), QPointF(84, 6), QPointF(87, 9), QPointF(78, 18)}));
    // Delete (93, 5, 18, 14): a bin.
    p.drawRect(QRectF(97.5, 8.5, 9, 9.5));
    p.drawLine(QPointF(95.5, 7), QPointF(108.5, 7));
    p.drawLine(QPointF(100.5, 5.5), QPointF(103.5, 5.5));
    // Print set (114, 5, 18, 14): a printer.
    p.drawRect(QRectF(118.5, 5.5, 9, 3.5));
    p.drawRoundedRect(QRectF(115.5, 9.5, 15, 5.5), 1.5, 1.5);
    p.drawRect(QRectF(118.5, 13.5, 9, 4.5));
    // Help (135, 5, 17, 14): a question mark.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A pixel size keeps the question mark in step with the drawn symbols, where a point size
    // would follow the font resolution.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(135, 5, 17, 14), Qt::AlignCenter, QStringLiteral("?"));
    // Smaller (163, 3, 24, 9) and bigger (163, 12, 24, 9): up and down chevrons.
    p.drawLine(QPointF(170, 9.5), QPointF(175, 5.5));
    p.drawLine(QPointF(175, 5.5), QPointF(180, 9.5));
    p.drawLine(QPointF(170, 13.5), QPointF(175, 17.5));
    p.drawLine(QPointF(175, 17.5), QPointF(180, 13.5));
    return img;
}

} // namespace kv::shell::pictures
