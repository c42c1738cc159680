#pragma once

#include <QString>

class QImage;
class QWidget;

namespace kv::shell {

// A legend above a grid: "Click", the row glyph it explains, and the text.
QWidget* clickLegend(const QImage& glyphs, int glyph, const QString& text, QWidget* parent);

} // namespace kv::shell
