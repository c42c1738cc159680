/*
 * Gives printouts one painter to draw on in two coordinate systems. Page furniture goes through
 * the surface, while entry text goes through a text device that is attached to the painter for one
 * slice of the layout at a time. Each page is bracketed by beginPage and endPage, which save and
 * restore the painter's state around the transform and clip set for content.
 */
#include "printing/qt/QtPrintCanvas.h"

#include <QPaintDevice>
#include <QRectF>

namespace kv::printing {

namespace {

constexpr int kDotsPerMetreAt100Dpi = 3937; // 100 / 0.0254

QImage metricsImage() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetreAt100Dpi);
    image.setDotsPerMeterY(kDotsPerMetreAt100Dpi);
    return image;
}

} // namespace

QtPrintCanvas::QtPrintCanvas(QPainter& painter)
    : m_painter(painter), m_surface(painter), m_metrics(metricsImage()), m_device(&m_metrics) {}

EntryPageGeometry QtPrintCanvas::entryGeometry() const {
    const QPaintDevice* d = m_painter.device();
    return EntryPageGeometry::forDevice(d->width(), d->height(), d->logicalDpiX(),
                                        d->logicalDpiY());
}

void QtPrintCanvas::beginPage() {
    m_painter.save();
}

catalog::TextDevice& QtPrintCanvas::content(int32_t top, int32_t bottom) {
    if (m_content)
        m_device.end();
    const QPaintDevice* d = m_painter.device();
    const double dpiX = d->logicalDpiX();
    const double dpiY = d->logicalDpiY();
    // Starts afresh so that a second slice on the page does not add to the first one's transform.
    m_painter.resetTransform();
    m_painter.translate(dpiX / 4, dpiY / 4);
    m_painter.scale(dpiX / 100, dpiY / 100);
    m_painter.translate(0, -top);
    // Nothing of the layout outside the slice: an element cut at the slice's
    // end is continued on the next page.
    constexpr double kWide = 1 << 20;
    m_painter.setClipRect(QRectF(-kWide, top, 2 * kWide, bottom - top));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_device.begin(&m_painter);
    m_content = true;
    return m_device;
}

void QtPrintCanvas::endPage() {
    if (m_content) {
        // The text device lets go of the painter before its state is restored.
        m_device.end();
        m_content = false;
    }
    m_painter.restore();
}

} // namespace kv::printing
