/*
 * Makes the shell's pictures in code: button bar, start page, splash, glyph strip, header bar,
 * application icon and dialog strip. The QPainter drawings use logical coordinates; canvas()
 * allocates the pixels for the device pixel ratio and records the ratio in the image, so the same
 * numbers serve different screens. The functions whose names begin with "stored" first look for a
 * picture embedded as raw pixels, and fall back to the drawing function if it is missing or does
 * not match. No changing state is shared, so the functions can be called in any order.
 */
#include "shell/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kv::shell::pictures {

// `size` is in logical units and the pixel size is rounded: 100 x 25 at ratio 1.25 gives 125 x 31
// pixels.
QImage canvas(QSize size, qreal dpr, const QColor& fill) {
    QImage img(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    // Has to be set before a QPainter is opened on the image; otherwise, at ratio 2, a drawing
    // would fill just the top left quarter.
    img.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent canvas.
    img.fill(fill);
    return img;
}

namespace {

// Render hints belong to the painter and not to the image, so a newly opened painter needs this
// call again.
void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The size is in pixels, not points, which keeps text in proportion to the fixed coordinates
// around it. The style hint leads to another sans serif font where Arial is not installed.
QFont uiFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Small line icons on a 16 x 15 cell whose top-left is (x, y).
void pageIcon(QPainter& p, qreal x, qreal y) {
    // Coordinates ending in .5 lie on the middle of a pixel at ratio 1, so a thin line does not
    // smear evenly over two. Pen and brush are the caller's, here and in the other icons.
    QPainterPath path;
    path.moveTo(x + 1.5, y + 0.5);
    path.lineTo(x + 7.5, y + 0.5);
    path.lineTo(x + 10.5, y + 3.5);
    path.lineTo(x + 10.5, y + 14.5);
    path.lineTo(x + 1.5, y + 14.5);
    path.closeSubpath();
    p.drawPath(path);
    // These two strokes draw the fold at the corner that the outline cuts off between 7.5 and
    // 10.5.
    p.drawLine(QPointF(x + 7.5, y + 0.5), QPointF(x + 7.5, y + 3.5));
    p.drawLine(QPointF(x + 7.5, y + 3.5), QPointF(x + 10.5, y + 3.5));
}

void folderIcon(QPainter& p, qreal x, qreal y) {
    QPainterPath path;
    path.moveTo(x + 0.5, y + 2.5);
    path.lineTo(x + 5.5, y + 2.5);
    path.lineTo(x + 7, y + 4.5);
    path.lineTo(x + 15.5, y + 4.5);
    path.lineTo(x + 15.5, y + 13.5);
    path.lineTo(x + 0.5, y + 13.5);
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(x + 0.5, y + 6.5), QPointF(x + 15.5, y + 6.5));
}

void diskIcon(QPainter& p, qreal x, qreal y) {
    p.drawRoundedRect(QRectF(x + 1.5, y + 0.5, 13, 14), 1.5, 1.5);
    p.drawRect(QRectF(x + 4.5, y + 0.5, 7, 4));
    p.drawRect(QRectF(x + 4, y + 8.5, 8, 6));
}

void printerIcon(QPainter& p, qreal x, qreal y) {
    p.drawRect(QRectF(x + 4.5, y + 0.5, 9, 4));
    // The body reaches x + 17.5, beyond the 16-wide cell. In buttonBar() it starts at 67 and ends
    // at 84.5, short of the next icon at 88, so moving the icons closer would make them touch.
    p.drawRoundedRect(QRectF(x + 0.5, y + 4.5, 17, 7), 1.5, 1.5);
    p.drawRect(QRectF(x + 4.5, y + 9.5, 9, 5));
}

void helpIcon(QPainter& p, qreal x, qreal y, const QColor& fg) {
    p.drawEllipse(QRectF(x + 0.5, y + 0.5, 13, 14));
    // The question mark needs its own font and pen; the restore gives the caller's settings back.
    p.save();
    p.setFont(uiFont(11, true));
    p.setPen(fg);
    p.drawText(QRectF(x, y + 0.5, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

void labelButton(QPainter& p, const QRectF& r, const QString& text, const QColor& fg) {
    // Drawn half a unit inside `r`, so that a pen one unit wide stays within the button's
    // rectangle.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // The frame used the caller's pen. Restoring it after the text lets the next button's frame
    // come out the same.
    p.save();
    p.setPen(fg);
    p.setFont(uiFont(10, true));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

} // namespace

QImage barBackground(QSize size, qreal dpr) {
    QImage img = canvas(size, dpr);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, colour::BarTop);
    g.setColorAt(1, colour::BarBottom);
    p.fillRect(QRect(QPoint(0, 0), size), g);
    return img;
}

// `fg` colours the icons, the button frames and their labels. The background, the divider and the
// "Item #" caption keep fixed colours, so pictures made with different `fg` values match
// everywhere else and can be laid over one another.
QImage buttonBar(qreal dpr, const QColor& fg) {
    QImage img = barBackground(kButtonBarSize, dpr);
    QPainter p(&img);
    prepare(p);

    QPen pen(fg, 1.2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    pageIcon(p, 6, 4);
    folderIcon(p, 25, 4);
    diskIcon(p, 46, 4);
    printerIcon(p, 67, 4);
    helpIcon(p, 88, 4, fg);

    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(110.5, 4), QPointF(110.5, 19));
    p.setPen(QColor(0xd6, 0xe4, 0xee));
    p.setFont(uiFont(10, true));
    p.drawText(QRectF(112, 4, 42, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Item #"));

    p.setPen(QPen(fg, 1));
    labelButton(p, QRectF(230, 4, 70, 14), QStringLiteral("Order"), fg);
    labelButton(p, QRectF(303, 4, 59, 14), QStringLiteral("Find"), fg);
    return img;
}

QImage selectPage(qreal dpr) {
    QImage img = canvas(kSelectPageSize, dpr, colour::PageBack);
    QPainter p(&img);
    prepare(p);

    p.setPen(colour::BarBottom);
    p.setFont(uiFont(20, true));
    p.drawText(QRectF(0, 8, kSelectPageSize.width(), 30), Qt::AlignCenter,
               QStringLiteral("Where would you like to start?"));

    struct Card {
        QRectF r;
        QColor tint;
        const char* title;
        const char* line;
    };
    // A card's place in this table decides its look: the index picks the emblem, and cards 0 to 2
    // get the taller band and the larger text. Reordering the rows changes the emblems, and a
    // further row needs a higher loop limit and a case of its own.
    const Card cards[] = {
        {{54, 49, 134, 179}, QColor(0x2a, 0x6a, 0x8f), "Full Line", "Catalog"},
        {{201, 49, 135, 166}, QColor(0x6a, 0x4c, 0x9c), "Multimedia", "Catalog"},
        {{347, 49, 141, 166}, QColor(0xd9, 0x7a, 0x20), "Elementary", "Catalog"},
        {{49, 235, 114, 73}, QColor(0x2e, 0x8b, 0x57), "New", "Products"},
        {{201, 223, 133, 90}, QColor(0x8a, 0x5a, 0x2b), "Recommended", "Materials Lists"},
        {{334, 217, 195, 96}, QColor(0xc0, 0x39, 0x4b), "Quick Add", "items to your order"},
    };
    for (int i = 0; i < 6; ++i) {
        const Card& c = cards[i];
        // The card is inset by 3 units on each side, which leaves room for the shadow: shifted
        // down by 2, it still ends 1 unit inside the card's rectangle.
        QRectF r = c.r.adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(r.translated(0, 2), 8, 8);
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 8, 8);
        // Coloured top band with the card's emblem.
        QRectF band(r.left(), r.top(), r.width(), r.height() * (i < 3 ? 0.55 : 0.45));
        // The band is a plain rectangle, so it is clipped to the card's outline to round its top
        // corners. The first card is 173 high after the inset, which makes its band 95.15 high.
        // Without the restore below, the clip would also cut off the cards that follow.
        QPainterPath clip;
        clip.addRoundedRect(r, 8, 8);
        p.save();
        p.setClipPath(clip);
        QLinearGradient g(band.topLeft(), band.bottomLeft());
        g.setColorAt(0, c.tint.lighter(115));
        g.setColorAt(1, c.tint);
        p.fillRect(band, g);
        p.restore();

        QPen pen(Qt::white, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The emblems are laid out around the middle of the band, so they move with the card, but
        // their size is fixed and does not follow the card's.
        const QPointF m = band.center();
        switch (i) {
        case 0: { // flask
            QPainterPath f;
            f.moveTo(m.x() - 6, m.y() - 24);
            f.lineTo(m.x() - 6, m.y() - 8);
            f.lineTo(m.x() - 22, m.y() + 20);
            f.lineTo(m.x() + 22, m.y() + 20);
            f.lineTo(m.x() + 6, m.y() - 8);
            f.lineTo(m.x() + 6, m.y() - 24);
            p.drawPath(f);
            // The outline is left open at the top of the neck; this line, wider than the neck,
            // closes it as the rim. The next one marks the level of the liquid.
            p.drawLine(QPointF(m.x() - 10, m.y() - 24), QPointF(m.x() + 10, m.y() - 24));
            p.drawLine(QPointF(m.x() - 15, m.y() + 8), QPointF(m.x() + 15, m.y() + 8));
            break;
        }
        case 1: // screen
            p.drawRoundedRect(QRectF(m.x() - 24, m.y() - 18, 48, 32), 3, 3);
            p.drawLine(QPointF(m.x() - 10, m.y() + 22), QPointF(m.x() + 10, m.y() + 22));
            p.drawLine(QPointF(m.x(), m.y() + 14), QPointF(m.x(), m.y() + 22));
            p.drawPolygon(QPolygonF({QPointF(m.x() - 5, m.y() - 9), QPointF(m.x() + 8, m.y() - 2),
                                     QPointF(m.x() - 5, m.y() + 5)}));
            break;
        case 2: // blocks
            p.drawRect(QRectF(m.x() - 22, m.y() - 2, 20, 20));
            p.drawRect(QRectF(m.x() + 2, m.y() - 2, 20, 20));
            p.drawRect(QRectF(m.x() - 10, m.y() - 24, 20, 20));
            break;
        case 3: { // star
            QPolygonF star;
            // Ten points, 36 degrees apart and starting straight up, alternate between radius 13
            // and 6. Point 0 lies 13 above the centre; point 5 lies 6 below it, since y grows
            // downwards.
            for (int k = 0; k < 10; ++k) {
                const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
                const double rad = (k % 2) ? 6 : 13;
                star << QPointF(m.x() + rad * std::cos(a), m.y() + rad * std::sin(a));
            }
            p.drawPolygon(star);
            break;
        }
        case 4: // checklist
            // The rows lie at -12, -1 and 10 from the centre, each with a tick made of two strokes
            // and a line beside it.
            for (int k = 0; k < 3; ++k) {
                const qreal yy = m.y() - 12 + k * 11;
                p.drawLine(QPointF(m.x() - 18, yy), QPointF(m.x() - 14, yy + 4));
                p.drawLine(QPointF(m.x() - 14, yy + 4), QPointF(m.x() - 8, yy - 3));
                p.drawLine(QPointF(m.x() - 2, yy + 1), QPointF(m.x() + 20, yy + 1));
            }
            break;
        case 5: // plus in a cart
            p.drawLine(QPointF(m.x() - 26, m.y() - 12), QPointF(m.x() - 20, m.y() - 12));
            p.drawLine(QPointF(m.x() - 20, m.y() - 12), QPointF(m.x() - 14, m.y() + 8));
            p.drawLine(QPointF(m.x() - 14, m.y() + 8), QPointF(m.x() + 14, m.y() + 8));
            p.drawLine(QPointF(m.x() + 14, m.y() + 8), QPointF(m.x() + 19, m.y() - 6));
            p.drawLine(QPointF(m.x() + 19, m.y() - 6), QPointF(m.x() - 18, m.y() - 6));
            p.drawEllipse(QPointF(m.x() - 10, m.y() + 14), 2.5, 2.5);
            p.drawEllipse(QPointF(m.x() + 10, m.y() + 14), 2.5, 2.5);
            break;
        }

        // The space left under the band, with a margin of 4 units on each side.
        QRectF text(r.left() + 4, band.bottom() + 4, r.width() - 8, r.bottom() - band.bottom() - 8);
        p.setPen(QColor(0x22, 0x2b, 0x33));
        p.setFont(uiFont(i < 3 ? 15 : 13, true));
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(c.title));
        p.setPen(QColor(0x5b, 0x67, 0x73));
        p.setFont(uiFont(i < 3 ? 13 : 11));
        // The second line starts 22 or 18 units below the top of the title, whose font is 15 or 13
        // pixels high. A larger title font needs a larger step here, or the two lines run into
        // each other.
        p.drawText(text.adjusted(0, i < 3 ? 22 : 18, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(c.line));
    }
    return img;
}

QImage splash(qreal dpr) {
    QImage img = canvas(kSplashSize, dpr);
    QPainter p(&img);
    prepare(p);
    const QRectF all(QPointF(0, 0), kSplashSize);
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, colour::BarTop.lighter(120));
    g.setColorAt(1, colour::BarBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The corners outside the rounding keep the canvas's fill.
    p.drawRoundedRect(all, 10, 10);

    // A large flask at the left.
    QPen pen(QColor(255, 255, 255, 220), 4);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(QColor(255, 255, 255, 30));
    QPainterPath f;
    f.moveTo(70, 40);
    f.lineTo(70, 80);
    f.lineTo(32, 160);
    f.lineTo(140, 160);
    f.lineTo(102, 80);
    f.lineTo(102, 40);
    // Filling treats the open path as closed, while the pen leaves the top of the neck open for
    // the separate rim line.
    p.drawPath(f);
    p.drawLine(QPointF(60, 40), QPointF(112, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Hover);
    // The sides follow the flask's walls. The left wall runs from (70, 80) to (32, 160), so at y =
    // 128 it is at 70 - 38 * 48 / 80 = 47.2, hence the start at 47. If the flask changes, these
    // points have to change with it.
    QPainterPath liquid;
    liquid.moveTo(47, 128);
    liquid.lineTo(125, 128);
    liquid.lineTo(138, 157);
    liquid.lineTo(34, 157);
    p.drawPath(liquid);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(76, 112), 5, 5);
    p.drawEllipse(QPointF(94, 100), 3.5, 3.5);

    p.setPen(Qt::white);
    p.setFont(uiFont(16));
    p.drawText(QRectF(170, 52, 240, 22), Qt::AlignLeft, QStringLiteral("Calvex"));
    p.setFont(uiFont(40, true));
    p.drawText(QRectF(168, 70, 250, 50), Qt::AlignLeft, QStringLiteral("Kestrava"));
    p.setPen(QColor(0xd6, 0xe4, 0xee));
    p.setFont(uiFont(13));
    p.drawText(QRectF(170, 124, 240, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("The science catalog and order desk for your classroom"));
    return img;
}

namespace {

// Reads a picture the build stored as raw pixels (see RawPictures.cpp);
// a null image if the resource is missing or not what it should be.
QImage rawPicture(const QString& path, QSize expected) {
    const QResource res(path);
    if (!res.isValid() || res.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QByteArray bytes = res.uncompressedData();
    // The head is a mark of 4 bytes followed by three 32-bit numbers: width, height and the QImage
    // format. The pixel rows follow without gaps, at 4 bytes a pixel.
    constexpr qsizetype kHead = 16;
    if (bytes.size() < kHead || !bytes.startsWith("KVPX"))
        return {};
    uint32_t head[3];
    // Copied instead of read through a cast pointer, because the bytes need not be aligned for
    // uint32_t. The numbers are taken in the machine's own byte order.
    std::memcpy(head, bytes.constData() + 4, sizeof head);
    const auto format = static_cast<QImage::Format>(head[2]);
    // The size must be the expected one before it enters the length sum. The length must then
    // match exactly, so the copy below cannot read past the end: a 10 x 4 picture needs 16 + 160 =
    // 176 bytes. Both accepted formats use 4 bytes a pixel.
    if (int(head[0]) != expected.width() || int(head[1]) != expected.height() ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        bytes.size() != kHead + qsizetype(head[0]) * head[1] * 4)
        return {};
    QImage img(expected, format);
    // QImage is null when its memory cannot be had, and then there are no rows to copy into.
    if (img.isNull())
        return {};
    const qsizetype row = qsizetype(head[0]) * 4;
    // Copied row by row through scanLine(), so the code does not depend on how QImage spaces its
    // rows.
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(img.scanLine(y), bytes.constData() + kHead + y * row, size_t(row));
    return img;
}

QImage stored(const char* name, QSize size, qreal dpr, QImage (*draw)(qreal)) {
    const bool twice = dpr > 1.0;
    QImage img =
        rawPicture(QStringLiteral(":/shell/%1%2.raw")
                       .arg(QString::fromLatin1(name), twice ? QStringLiteral("@2x") : QString()),
                   twice ? size * 2 : size);
    if (img.isNull())
        return draw(dpr);
    // This is the picture's own ratio, not the screen's. It keeps the logical size equal to `size`
    // in both cases, so layouts do not change with the picture chosen.
    img.setDevicePixelRatio(twice ? 2.0 : 1.0);
    return img;
}

} // namespace

QImage storedSelectPage(qreal dpr) {
    return stored("select", kSelectPageSize, dpr, selectPage);
}

QImage storedSplash(qreal dpr) {
    return stored("splash", kSplashSize, dpr, splash);
}

QImage storedButtonBar(qreal dpr, const QColor& foreground) {
    // The stored picture stands for the normal foreground colour; for another colour the bar is
    // drawn afresh.
    if (foreground != colour::Foreground)
        return buttonBar(dpr, foreground);
    // The lambda captures nothing, so it converts to the plain function pointer stored() takes. It
    // is needed because buttonBar() has a second parameter, which is left at its default here.
    return stored("buttonbar", kButtonBarSize, dpr, [](qreal r) { return buttonBar(r); });
}

// Glyph k fills the 16 x 16 cell that starts at x = 16 * k, so the ticked box, number 2, covers 32
// to 48. The case number is the place in the strip: a glyph inserted in the middle would shift
// those after it.
QImage glyphStrip(qreal dpr) {
    QImage img = canvas(QSize(16 * kGlyphCount, 16), dpr);
    QPainter p(&img);
    prepare(p);
    const QColor ink = colour::Accent;
    QPen pen(ink, 1.3);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    for (int k = 0; k < kGlyphCount; ++k) {
        const qreal x = 16 * k;
        // Set anew for each cell, because several cases change the pen or the brush and the next
        // glyph would inherit them.
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (k) {
        case 0: // blank
            break;
        case 1: // box
            p.drawRect(QRectF(x + 3.5, 3.5, 9, 9));
            break;
        case 2: // ticked box
            p.drawRect(QRectF(x + 3.5, 3.5, 9, 9));
            p.drawLine(QPointF(x + 5, 8), QPointF(x + 7.5, 10.5));
            p.drawLine(QPointF(x + 7.5, 10.5), QPointF(x + 11.5, 5));
            break;
        case 3: // folder
            folderIcon(p, x, 1);
            break;
        case 4: // note mark
            p.setBrush(QColor(0xff, 0xe0, 0x82));
            p.setPen(QPen(QColor(0xb0, 0x80, 0x10), 1));
            p.drawRect(QRectF(x + 3.5, 2.5, 9, 11));
            p.drawLine(QPointF(x + 5.5, 6.5), QPointF(x + 10.5, 6.5));
            p.drawLine(QPointF(x + 5.5, 9.5), QPointF(x + 10.5, 9.5));
            break;
        case 5: // current line
            p.setPen(Qt::NoPen);
            p.setBrush(colour::Hover.darker(120));
            p.drawPolygon(QPolygonF({QPointF(x + 4, 3), QPointF(x + 12, 8), QPointF(x + 4, 13)}));
            break;
        case 6: // cart
        case 7: // cart with items
            p.drawLine(QPointF(x + 1.5, 3.5), QPointF(x + 3.5, 3.5));
            p.drawLine(QPointF(x + 3.5, 3.5), QPointF(x + 5.5, 10.5));
            p.drawLine(QPointF(x + 5.5, 10.5), QPointF(x + 12.5, 10.5));
            p.drawLine(QPointF(x + 12.5, 10.5), QPointF(x + 14.5, 5.5));
            p.drawLine(QPointF(x + 14.5, 5.5), QPointF(x + 4.5, 5.5));
            p.drawEllipse(QPointF(x + 6.5, 13), 1.2, 1.2);
            p.drawEllipse(QPointF(x + 11.5, 13), 1.2, 1.2);
            // Both carts share the strokes above; number 7 adds a filled block as its load.
            if (k == 7) {
                p.setBrush(ink);
                p.drawRect(QRectF(x + 6, 6.5, 6, 3));
            }
            break;
        case 8: // catalog book
            p.setBrush(QColor(0xdd, 0xea, 0xf3));
            p.drawRoundedRect(QRectF(x + 2.5, 2.5, 11, 11), 1, 1);
            p.drawLine(QPointF(x + 5.5, 2.5), QPointF(x + 5.5, 13.5));
            p.drawLine(QPointF(x + 7.5, 6), QPointF(x + 11.5, 6));
            break;
        case 9: // bookmark
            p.setBrush(QColor(0xe5, 0x5a, 0x4f));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(x + 4, 2), QPointF(x + 12, 2), QPointF(x + 12, 14),
                                     QPointF(x + 8, 10.5), QPointF(x + 4, 14)}));
            break;
        case 10: // modify: pencil
            p.setBrush(QColor(0xf2, 0xb1, 0x3b));
            p.drawPolygon(QPolygonF({QPointF(x + 3, 13), QPointF(x + 4, 10), QPointF(x + 11, 3),
                                     QPointF(x + 13, 5), QPointF(x + 6, 12)}));
            break;
        case 11: // magnifier
            p.drawEllipse(QRectF(x + 2.5, 2.5, 8, 8));
            p.drawLine(QPointF(x + 9.5, 9.5), QPointF(x + 13.5, 13.5));
            break;
        }
    }
    return img;
}

// Works on single pixels, without a painter or a device pixel ratio. Columns 0 and 1 each hold a
// vertical shading, and column 2 holds one dark colour with a single accent pixel.
QImage headerBar() {
    QImage img(kHeaderSize, QImage::Format_RGB32);
    for (int y = 0; y < kHeaderSize.height(); ++y) {
        // Falls by 2 a row, from 244 in row 0 to 224 in row 10. QColor takes values from 0 to 255,
        // so the header height must not exceed 123 rows.
        const int shade = 0xf4 - y * 2;
        img.setPixelColor(0, y, QColor(shade, shade + 2 > 255 ? 255 : shade + 2, 0xf8 - y));
        img.setPixelColor(1, y, QColor(0xd8 - y, 0xe9 - y, 0xf4 - y));
        img.setPixelColor(2, y, QColor(0x22, 0x2b, 0x33));
    }
    // Comes after the loop, which would otherwise paint over it.
    img.setPixelColor(2, 1, colour::Accent.darker(130));
    return img;
}

QImage appIcon(int size) {
    QImage img = canvas(QSize(size, size), 1.0);
    QPainter p(&img);
    prepare(p);
    // All that follows is laid out on a 64 x 64 grid. At size 32 the factor is 0.5, and the pen of
    // 3.5 becomes 1.75 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, colour::BarTop.lighter(125));
    g.setColorAt(1, colour::BarBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QPainterPath flask;
    flask.moveTo(26, 12);
    flask.lineTo(26, 26);
    flask.lineTo(13, 50);
    flask.lineTo(51, 50);
    flask.lineTo(38, 26);
    flask.lineTo(38, 12);
    // The liquid is filled before the outline is drawn, so the white strokes cover its edges.
    p.setBrush(colour::Hover);
    QPainterPath liquid;
    liquid.moveTo(19, 39);
    liquid.lineTo(45, 39);
    liquid.lineTo(51, 50);
    liquid.lineTo(13, 50);
    p.drawPath(liquid);
    QPen pen(Qt::white, 3.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flask);
    p.drawLine(QPointF(22, 12), QPointF(42, 12));
    return img;
}

// The gradient stretches with the height while the flask keeps its place and size at the top, so
// strips of different heights look alike there. The flask reaches down to 38, and a lower strip
// would cut it off.
QImage dialogStrip(int height, qreal dpr) {
    QImage img = canvas(QSize(kDialogStripWidth, height), dpr);
    QPainter p(&img);
    prepare(p);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, colour::BarTop);
    g.setColorAt(1, colour::BarBottom);
    p.fillRect(QRect(0, 0, kDialogStripWidth, height), g);
    QPen pen(QColor(255, 255, 255, 200), 1.6);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath f;
    f.moveTo(15, 12);
    f.lineTo(15, 22);
    f.lineTo(7, 38);
    f.lineTo(30, 38);
    f.lineTo(22, 22);
    f.lineTo(22, 12);
    p.drawPath(f);
    p.drawLine(QPointF(12, 12), QPointF(25, 12));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // Half a unit inside the right edge, so the full width of the faint line falls within the
    // strip.
    p.drawLine(QPointF(kDialogStripWidth - 0.5, 0), QPointF(kDialogStripWidth - 0.5, height));
    return img;
}

} // namespace kv::shell::pictures
