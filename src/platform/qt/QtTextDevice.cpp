/*
 * Draws the catalog's text, shapes, icons and pictures through a QPainter and measures text with
 * Qt's font metrics. Fonts live in a table under the ids createFont hands out, and measuring needs
 * only that table and the metrics device. Drawing works only between begin and end: without a
 * painter the drawing calls do nothing. After begin a font has to be selected before drawText
 * shows anything. Text calls change the painter's font and pen until restoreFontAndColour or end
 * puts them back, while the shape and icon calls save and restore the painter's state themselves.
 */
#include "platform/qt/QtTextDevice.h"

#include "platform/qt/TextCodec.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPolygon>

namespace kv::platform::qt {

namespace {

QColor toColour(platform::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Our right and bottom lie outside, so sizes are passed, not corners: left 10 and right 40 give a
// width of 30, covering pixels 10 to 39.
QRect toQRect(const platform::Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// The icons' colours, one per catalog note icon.
QColor iconColour(int number) {
    static const QColor colours[] = {QColor(0, 102, 204),  QColor(0, 153, 51),  QColor(204, 51, 0),
                                     QColor(153, 0, 153),  QColor(204, 153, 0), QColor(0, 153, 153),
                                     QColor(102, 102, 102)};
    // The colours repeat after seven numbers: icons 1, 8 and 15 share the second one. A negative
    // number would index outside the table; drawIcon checks hasIcon first.
    return colours[number % 7];
}

} // namespace

// Only the pointer is kept, and it is used for the depth and for font metrics later on, so the
// metrics device has to outlive these calls.
QtTextDevice::QtTextDevice(QPaintDevice* metricsDevice) : m_metricsDevice(metricsDevice) {}

void QtTextDevice::begin(QPainter* painter) {
    m_painter = painter;
    // A selection does not carry over from an earlier painter, whose font the new one lacks.
    m_selected.reset();
    if (painter) {
        m_savedFont = painter->font();
        m_savedPen = painter->pen();
    }
}

void QtTextDevice::end() {
    // Has to come before the painter is cleared, as restoring does nothing without one.
    restoreFontAndColour();
    m_painter = nullptr;
    m_savedFont.reset();
    m_savedPen.reset();
}

QFont QtTextDevice::makeFont(const platform::FontSpec& spec, QPaintDevice*) {
    QFont font;
    // Each face lists a Liberation font first and the named one second; the style hint guides Qt
    // when neither is installed. The pixel size set below is rounded down, so a height of 16 gives
    // 14, and it is held at 1 or more because Qt accepts no size of zero or less.
    switch (spec.face) {
    case platform::Face::CourierNew:
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        break;
    case platform::Face::TimesNewRoman:
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
        font.setStyleHint(QFont::Serif);
        break;
    case platform::Face::Arial:
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    // The style height is the font's cell height; Liberation's line spacing
    // is about 1.12 em, so the em is set a little smaller.
    font.setPixelSize(std::max(1, spec.height * 89 / 100));
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // measureText adds up the widths of single characters, so kerning between pairs would make
    // drawn text differ from its measured width.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int QtTextDevice::bitsPerPixel() const {
    return m_metricsDevice ? m_metricsDevice->depth() : 32;
}

platform::FontId QtTextDevice::createFont(const platform::FontSpec& spec) {
    // A released id is not handed out again, so a stale id finds no font instead of someone
    // else's.
    platform::FontId id = m_next++;
    m_fonts[id].font = makeFont(spec, m_metricsDevice);
    return id;
}

QtTextDevice::Font* QtTextDevice::find(platform::FontId font) {
    auto it = m_fonts.find(font);
    return it == m_fonts.end() ? nullptr : &it->second;
}

void QtTextDevice::releaseFont(platform::FontId font) {
    m_fonts.erase(font);
    // Without this the selection would name a font that is gone. drawText then draws nothing until
    // another font is selected.
    if (m_selected == font)
        m_selected.reset();
}

platform::FontMetrics QtTextDevice::fontMetrics(platform::FontId font) {
    Font* f = find(font);
    if (!f)
        return {};
    QFontMetrics m(f->font, m_metricsDevice);
    // Qt's height is ascent plus descent, without the leading between lines. drawText fills its
    // background to the same height.
    return {m.height(), m.ascent()};
}

int32_t QtTextDevice::measureText(platform::FontId font, std::string_view text) {
    Font* f = find(font);
    if (!f)
        return 0;
    // The widths of all 256 byte values are worked out once per font, on the first measurement;
    // later calls only add them up.
    if (!f->measured) {
        QFontMetricsF m(f->font, m_metricsDevice);
        for (int c = 0; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            f->advances[size_t(c)] = m.horizontalAdvance(toQString(std::string_view(&byte, 1)));
        }
        f->measured = true;
    }
    qreal width = 0;
    for (char c : text)
        width += f->advances[static_cast<unsigned char>(c)];
    // Rounding happens once, on the sum: three characters of 6.4 pixels make 19.2 and give 19,
    // where rounding each one would give 18.
    return static_cast<int32_t>(width + 0.5);
}

void QtTextDevice::selectFont(platform::FontId font) {
    // The id is kept even when it is unknown; drawText looks it up again and then draws nothing.
    m_selected = font;
    if (m_painter) {
        if (Font* f = find(font))
            m_painter->setFont(f->font);
    }
}

void QtTextDevice::setTextColour(platform::Rgb colour) {
    // Only remembered here; drawText sets the pen, so a shape drawn in between does not disturb
    // the text colour.
    m_textColour = toColour(colour);
}

void QtTextDevice::setBackgroundColour(platform::Rgb colour) {
    m_background = toColour(colour);
}

void QtTextDevice::drawText(int32_t x, int32_t y, std::string_view text) {
    if (!m_painter || !m_selected)
        return;
    Font* f = find(*m_selected);
    if (!f)
        return;
    QFontMetrics m(f->font, m_metricsDevice);
    QString s = toQString(text);
    // The background goes first, as it would cover the text. It is as wide as measureText says, so
    // neighbouring pieces placed by that width join without a gap.
    m_painter->fillRect(QRect(x, y, measureText(*m_selected, text), m.height()), m_background);
    m_painter->setPen(m_textColour);
    // QPainter places text by its baseline, while y is the top edge: with y 100 and an ascent of
    // 13 the baseline is at 113.
    m_painter->drawText(QPoint(x, y + m.ascent()), s);
}

void QtTextDevice::restoreFontAndColour() {
    if (!m_painter)
        return;
    if (m_savedFont)
        m_painter->setFont(*m_savedFont);
    if (m_savedPen)
        m_painter->setPen(*m_savedPen);
    // The saved font and pen stay until end, so this may be called repeatedly, but each time a
    // font must be selected again before more text.
    m_selected.reset();
}

void QtTextDevice::fillRect(const platform::Rect& rect, platform::Rgb fill, platform::Rgb border) {
    if (!m_painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    m_painter->fillRect(toQRect(rect), toColour(fill));
    // Drawn after the fill, so the border takes the outermost pixels inside the rectangle and
    // nothing falls outside it.
    frameRect(rect, border);
}

void QtTextDevice::frameRect(const platform::Rect& rect, platform::Rgb colour) {
    if (!m_painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    m_painter->save();
    m_painter->setPen(QPen(toColour(colour), 1));
    m_painter->setBrush(Qt::NoBrush);
    // A 1-pixel outline reaches one pixel further than the size given to drawRect, so left 10 and
    // right 20 pass a width of 9 and cover pixels 10 to 19.
    m_painter->drawRect(QRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
    m_painter->restore();
}

void QtTextDevice::polygon(std::span<const platform::Point> points,
                           std::optional<platform::Rgb> fill, platform::Rgb pen) {
    if (!m_painter || points.empty())
        return;
    QPolygon poly;
    for (platform::Point p : points)
        poly << QPoint(p.x, p.y);
    m_painter->save();
    m_painter->setPen(QPen(toColour(pen), 1));
    // With no fill colour the inside is left as it was. drawPolygon joins the last point to the
    // first, so callers need not repeat it.
    m_painter->setBrush(fill ? QBrush(toColour(*fill)) : QBrush(Qt::NoBrush));
    m_painter->drawPolygon(poly);
    m_painter->restore();
}

void QtTextDevice::line(platform::Point from, platform::Point to, platform::Rgb pen) {
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(QPen(toColour(pen), 1));
    m_painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    m_painter->restore();
}

bool QtTextDevice::hasIcon(int number) {
    return number >= platform::kFirstIcon && number <= platform::kLastIcon;
}

void QtTextDevice::drawIcon(int number, int32_t x, int32_t y) {
    if (!m_painter || !hasIcon(number))
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    // The box is set in by one pixel on each side, which keeps the outline within the 32 x 32
    // icon.
    QRectF box(x + 1, y + 1, 30, 30);
    m_painter->setPen(QPen(Qt::black, 1));
    m_painter->setBrush(iconColour(number));
    m_painter->drawRoundedRect(box, 6, 6);
    QFont font = makeFont({platform::Face::Arial, 16, true, false, false}, m_metricsDevice);
    m_painter->setFont(font);
    m_painter->setPen(Qt::white);
    m_painter->drawText(box, Qt::AlignCenter, QString::number(number));
    m_painter->restore();
}

void QtTextDevice::drawSharedImage(platform::SharedImage image, int32_t x, int32_t y) {
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(QPen(Qt::black, 1));
    if (image == platform::SharedImage::RelatedItemsButton) {
        // A raised button with a magnifying glass over two small boxes.
        m_painter->setBrush(QColor(212, 208, 200));
        // The outline adds one pixel each way, so 32 and 21 cover the full 33 x 22 image.
        m_painter->drawRect(x, y, 32, 21);
        m_painter->setPen(Qt::white);
        m_painter->drawLine(x + 1, y + 1, x + 31, y + 1);
        m_painter->drawLine(x + 1, y + 1, x + 1, y + 20);
        m_painter->setPen(QPen(Qt::black, 1));
        m_painter->setBrush(QColor(255, 255, 255));
        m_painter->drawRect(x + 5, y + 5, 7, 7);
        m_painter->drawRect(x + 8, y + 9, 7, 7);
        // Switched on only now, so the straight edges above stay sharp while the round lens and
        // slanted handle are smoothed.
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->setPen(QPen(QColor(0, 0, 128), 2));
        m_painter->drawEllipse(QPointF(x + 22, y + 9), 4.5, 4.5);
        m_painter->drawLine(QPointF(x + 25, y + 12), QPointF(x + 29, y + 17));
    } else {
        // Previous, next and delete, 11 pixels each.
        for (int i = 0; i < 3; ++i) {
            // Buttons start at 0, 11 and 22 pixels; a width of 10 plus the outline fills each
            // 11-pixel step.
            int bx = x + i * 11;
            m_painter->setPen(QPen(Qt::black, 1));
            m_painter->setBrush(QColor(212, 208, 200));
            m_painter->drawRect(bx, y, 10, 12);
            m_painter->setBrush(Qt::black);
            if (i == 0)
                m_painter->drawPolygon(QPolygon(
                    {QPoint(bx + 7, y + 3), QPoint(bx + 3, y + 6), QPoint(bx + 7, y + 9)}));
            else if (i == 1)
                m_painter->drawPolygon(QPolygon(
                    {QPoint(bx + 3, y + 3), QPoint(bx + 7, y + 6), QPoint(bx + 3, y + 9)}));
            else {
                m_painter->drawLine(bx + 3, y + 3, bx + 7, y + 9);
                m_painter->drawLine(bx + 7, y + 3, bx + 3, y + 9);
            }
        }
    }
    m_painter->restore();
}

void QtTextDevice::drawPixels(const platform::Rect& target, const platform::PixelView& pixels) {
    if (!m_painter || !pixels.data || pixels.width <= 0 || pixels.height <= 0)
        return;
    QImage image;
    if (pixels.format == platform::PixelView::Format::Rgb24) {
        // QImage uses the caller's memory here without copying it, so the pixels must stay valid
        // until drawImage returns. The stride is passed because rows may carry padding.
        image = QImage(pixels.data, pixels.width, pixels.height, qsizetype(pixels.stride),
                       QImage::Format_RGB888);
    } else {
        image = QImage(pixels.data, pixels.width, pixels.height, qsizetype(pixels.stride),
                       QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const platform::Rgb& c : pixels.palette)
            table.push_back(qRgb(c.r, c.g, c.b));
        // The table has to be set before the flip below, whose result is a new image that takes
        // its colours from this one.
        image.setColorTable(table);
        image = image.mirrored(false, true); // rows are kept bottom-up
    }
    m_painter->drawImage(toQRect(target), image);
}

} // namespace kv::platform::qt
