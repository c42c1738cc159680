#pragma once

#include <QString>

class QImage;
class QPixmap;
class QWidget;

namespace kv::shell {

// Glyph k of the grids' strip as a pixmap of its own.
QPixmap glyphPixmap(const QImage& glyphs, int glyph);

// A legend above a grid: "Click", the row glyph it explains, and the text.
QWidget* clickLegend(const QImage& glyphs, int glyph, const QString& text, QWidget* parent);

} // namespace kv::shell
