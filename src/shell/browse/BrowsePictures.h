#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The Browse page's pictures, drawn in code like the rest of the window's.
namespace kv::shell::pictures {

// The Browse page's button bar, 190 x 28: the bookmark list button, back,
// forward and print. The bookmark button shows dimmed when `bookmarks` is
// false (no bookmark list to show).
inline constexpr QSize kBrowseBarSize{190, 28};
inline constexpr int kBrowseBarStretch = 98;
QImage browseBar(qreal dpr, const QColor& foreground, bool bookmarks);

// The catalog tree's image strip: image k at x = 16 k, 16 x 16 each, in the
// order of BrowseModel::TreeImage (collapsed, expanded and leaf, each also
// as a last child, the ancestor line and the selection mark).
inline constexpr int kTreeImageCount = 8;
QImage treeStrip(qreal dpr, const QColor& ink, const QColor& mark);

} // namespace kv::shell::pictures
