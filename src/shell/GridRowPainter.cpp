/*
 * Draws text, icons and a rule for one grid row with the caller's painter, placing everything by
 * the row's top and height.
 */
#include "shell/GridRowPainter.h"

#include <QFontMetrics>

namespace kv::shell {

void GridRowPainter::textAt(int x, const QString& s) {
    m_p.drawText(QRect(x, m_top, 4000, m_height), Qt::AlignLeft | Qt::AlignVCenter, s);
}

void GridRowPainter::textRightAt(int x, const QString& s) {
    // The box ends at x and starts 4000 pixels to its left: for x = 300 it runs from -3700 to 300.
    m_p.drawText(QRect(x - 4000, m_top, 4000, m_height), Qt::AlignRight | Qt::AlignVCenter, s);
}

void GridRowPainter::textBox(int x1, int x2, const QString& s) {
    if (x2 <= x1)
        return;
    const QString shown = m_p.fontMetrics().elidedText(s, Qt::ElideRight, x2 - x1);
    m_p.drawText(QRect(x1, m_top, x2 - x1, m_height), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void GridRowPainter::icon(int x, int k) {
    if (!m_glyphs || m_glyphs->isNull())
        return;
    const qreal dpr = m_glyphs->devicePixelRatio();
    // The source is in image pixels, the target in logical ones: at ratio 2, glyph 3 is read from
    // x 96, 32 wide, and drawn 16 wide.
    m_p.drawImage(QRectF(x, m_top + (m_height - 16) / 2, 16, 16), *m_glyphs,
                  QRectF(16 * k * dpr, 0, 16 * dpr, 16 * dpr));
}

void GridRowPainter::rowLine(int x1, int x2) {
    // Callers go on drawing text with this painter, so the pen must come back unchanged.
    m_p.save();
    // The text colour the list set, half way to the base behind it.
    const QColor text = m_p.pen().color();
    m_p.setPen(text.lightness() > 128 ? text.darker(170) : QColor(0x7d, 0x8a, 0x96));
    m_p.drawLine(x1, m_top, x2, m_top);
    m_p.restore();
}

} // namespace kv::shell
