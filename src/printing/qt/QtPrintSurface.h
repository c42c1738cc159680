#pragma once

#include "printing/PrintSurface.h"

#include <QFont>
#include <QPainter>

namespace kv::printing {

// A PrintSurface over a QPainter on a paged device (a printer or a PDF
// writer). Units of 1/1000 inch become device pixels on each axis; the
// painter's origin is the printable area's top-left corner. "Courier New"
// resolves to a metric-compatible face (Liberation Mono) where it is missing.
class QtPrintSurface : public PrintSurface {
public:
    // The painter must be active on the device and outlive the surface.
    explicit QtPrintSurface(QPainter& painter);

    Size pageSize() const override { return m_size; }
    void rect(int x1, int y1, int x2, int y2, bool outlineOnly) override;
    void hline(int y, int x1, int x2) override;
    void vline(int x, int y1, int y2) override;
    void text(int x, int y, const std::string& s) override;
    void font(int size) override;

private:
    double px(int units) const { return units * m_dpiX / 1000.0; }
    double py(int units) const { return units * m_dpiY / 1000.0; }

    QPainter& m_painter;
    double m_dpiX;
    double m_dpiY;
    Size m_size;
    QFont m_large;
    QFont m_small;
};

} // namespace kv::printing
