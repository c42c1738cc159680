#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QPalette>
#include <algorithm>

namespace kv::shell::look {

// A text size of the window's own: `pixels`, or the desktop font's size
// when that is larger, so a larger desktop font enlarges it too.
inline int pixelsAtLeast(int pixels) {
    return std::max(pixels, QFontInfo(QApplication::font()).pixelSize());
}

// A dark desktop theme: the window colour is dark.
inline bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// `a` moved a share `t` (0..1) of the way to `b`.
inline QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The window's own colour on a light theme; on a dark one, the palette
// colour standing in for it.
inline QColor themed(const QPalette& palette, const QColor& light, const QColor& dark) {
    return isDark(palette) ? dark : light;
}

} // namespace kv::shell::look
