#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

// The bookmark panel's pictures, drawn in code like the rest of the window's.
namespace kv::shell::pictures {

// The panel's icon strip, 16 x 16 a glyph: 0 the selection dot, 2 c + 1 the
// bookmark mark and 2 c + 2 the set mark in bookmark colour c, 13 collapsed
// and 14 expanded.
inline constexpr int kBookmarkGlyphCount = 15;
inline constexpr int kGlyphCollapsed = 13;
inline constexpr int kGlyphExpanded = 14;
inline int bookmarkGlyph(int colour) {
    return 2 * colour + 1;
}
inline int setGlyph(int colour) {
    return 2 * colour + 2;
}
QImage bookmarkStrip(qreal dpr, const QColor& ink);
// The set mark of a colour on its own, for the dialogs' colour choices.
QPixmap colourIcon(int colour, qreal dpr);

// The panel's button bar, 190 x 22: hide, bookmark, new set, edit, delete,
// print set, help, and the smaller/bigger pair at the right.
inline constexpr QSize kPanelBarSize{190, 22};
inline constexpr int kPanelBarStretch = 161;
QImage panelBar(qreal dpr, const QColor& foreground);

} // namespace kv::shell::pictures
