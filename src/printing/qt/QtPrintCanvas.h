#pragma once

#include "platform/qt/QtTextDevice.h"
#include "printing/EntryPrintout.h"
#include "printing/qt/QtPrintSurface.h"

#include <QImage>
#include <QPainter>

namespace kv::printing {

// Everything a printout draws on for one job on a paged device: the
// PrintSurface in 1/1000 inch and, for catalog entry pages, a text device in
// layout units of 1/100 inch with its origin a quarter inch inside the
// printable area. Text is measured at 100 units an inch, whatever the
// device's resolution, so a layout is the same on every printer.
class QtPrintCanvas : public EntryPageCanvas {
public:
    // The painter must be active on the device and outlive the canvas.
    explicit QtPrintCanvas(QPainter& painter);

    PrintSurface& surface() override { return m_surface; }
    catalog::TextDevice& content(int32_t top, int32_t bottom) override;

    // The entry layout's sizes for this device.
    EntryPageGeometry entryGeometry() const;
    // The content device for laying out (measuring only).
    catalog::TextDevice& measuringDevice() { return m_device; }

    // Around each page: starts from the surface's own state and puts it back
    // after content was drawn.
    void beginPage();
    void endPage();

private:
    QPainter& m_painter;
    QtPrintSurface m_surface;
    QImage m_metrics; // 100 dots an inch
    platform::qt::QtTextDevice m_device;
    bool m_content = false;
};

} // namespace kv::printing
