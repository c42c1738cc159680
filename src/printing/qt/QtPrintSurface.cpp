/*
 * Draws the printouts' lines, boxes and text with a painter, converting units to device pixels.
 * The constructor works out the page size and both fonts from the device's resolution and sets the
 * pen, font and background that the drawing calls rely on. Those calls share the painter's state,
 * so a font stays in force until the next change.
 */
#include "printing/qt/QtPrintSurface.h"

#include "platform/qt/TextCodec.h"

#include <QPaintDevice>
#include <QPen>

namespace kv::printing {

namespace {

QFont courier(int points, double dpiY) {
    QFont font(QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    // 12 points at 600 dots an inch make 100 pixels; Courier's advance of 0.6 of that is 60
    // pixels, the 100 units a character the layouts count.
    font.setPixelSize(qMax(1, qRound(points * dpiY / 72.0)));
    return font;
}

} // namespace

QtPrintSurface::QtPrintSurface(QPainter& painter)
    : m_painter(painter), m_dpiX(painter.device()->logicalDpiX()),
      m_dpiY(painter.device()->logicalDpiY()) {
    const QPaintDevice* device = painter.device();
    m_size.width = static_cast<int>(int64_t(device->width()) * 1000 / device->logicalDpiX());
    m_size.height = static_cast<int>(int64_t(device->height()) * 1000 / device->logicalDpiY());
    m_large = courier(kLargeFont, m_dpiY);
    m_small = courier(kSmallFont, m_dpiY);
    // One point, converted with the horizontal resolution.
    QPen pen(Qt::black);
    pen.setWidthF(m_dpiX / 72.0);
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setFont(m_large);
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

void QtPrintSurface::rect(int x1, int y1, int x2, int y2, bool outlineOnly) {
    // The white fill covers what is already there, so text inside a box has to be drawn after it.
    m_painter.setBrush(outlineOnly ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    m_painter.drawRect(QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))));
    m_painter.setBrush(Qt::NoBrush);
}

void QtPrintSurface::hline(int y, int x1, int x2) {
    m_painter.drawLine(QPointF(px(x1), py(y)), QPointF(px(x2), py(y)));
}

void QtPrintSurface::vline(int x, int y1, int y2) {
    m_painter.drawLine(QPointF(px(x), py(y1)), QPointF(px(x), py(y2)));
}

void QtPrintSurface::text(int x, int y, const std::string& s) {
    // Anchored at the top-left corner, not at the baseline.
    const QPointF at(px(x), py(y) + m_painter.fontMetrics().ascent());
    m_painter.drawText(at, platform::qt::toQString(s));
}

void QtPrintSurface::font(int size) {
    // Sizes other than kSmallFont select the large font.
    m_painter.setFont(size == kSmallFont ? m_small : m_large);
}

} // namespace kv::printing
