#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The program's pictures, drawn in code so they stay sharp at every device
// pixel ratio. Each is returned at `dpr` with its logical size in pixels as
// listed; the hot-zone positions of the button bar and the Select page are
// in those logical pixels.
namespace kv::shell::pictures {

// Colours shared by the pictures and the widgets drawn beside them.
namespace colour {
inline const QColor BarTop{0x24, 0x57, 0x7a};
inline const QColor BarBottom{0x1b, 0x44, 0x61};
inline const QColor Foreground{0xff, 0xff, 0xff};
inline const QColor Hover{0x5c, 0xd6, 0x7e};
inline const QColor Pressed{0xff, 0x5f, 0x57};
inline const QColor PageBack{0xee, 0xf2, 0xf6};
inline const QColor Accent{0x2a, 0x6a, 0x8f};
inline const QColor Line{0xc5, 0xcf, 0xd9};
} // namespace colour

// An empty picture of `size` logical pixels at the device pixel ratio,
// filled with `fill`: what every drawn picture starts from.
QImage canvas(QSize size, qreal dpr, const QColor& fill = Qt::transparent);

// An empty button bar of the given size: the bars' top-to-bottom gradient,
// at `dpr`. Every picture button bar is drawn on one.
QImage barBackground(QSize size, qreal dpr);

// The main button bar, 372 x 23, its white parts in `foreground` (white
// normally; the bar draws a hovered zone from a green or red copy).
inline constexpr QSize kButtonBarSize{372, 23};
QImage buttonBar(qreal dpr, const QColor& foreground = colour::Foreground);

// The Select page, 540 x 330; its top-left pixel is the margin colour.
inline constexpr QSize kSelectPageSize{540, 330};
QImage selectPage(qreal dpr);

// The splash and about picture, 420 x 200.
inline constexpr QSize kSplashSize{420, 200};
QImage splash(qreal dpr);

// The two above as the program shows them: the PNG files drawn by
// kv_draw_pictures, which the build keeps as raw pixels in the resources
// (2x above a ratio of 1); drawn afresh if one is missing or damaged.
QImage storedSelectPage(qreal dpr);
QImage storedSplash(qreal dpr);
// The main button bar likewise in its normal colours (the hover and pressed
// copies are drawn when first needed).
QImage storedButtonBar(qreal dpr, const QColor& foreground = colour::Foreground);

// The grids' glyph strip: glyph k at x = 16 k, 16 x 16 each.
inline constexpr int kGlyphCount = 12;
QImage glyphStrip(qreal dpr);

// The column header bars' picture, 3 x 18: column 0 the normal background,
// column 1 the hover background, column 2 the label colours (row 0 normal,
// row 1 hover). The bars take their colours from these pixels.
inline constexpr QSize kHeaderSize{3, 18};
QImage headerBar();

// The program's icon, a flask on a rounded square, `size` pixels square.
QImage appIcon(int size);

// The dialogs' decorative strip, 37 pixels wide, `height` high.
inline constexpr int kDialogStripWidth = 37;
QImage dialogStrip(int height, qreal dpr);

} // namespace kv::shell::pictures
