#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace kv::shell {

// Glyphs of the grid strip that the search lists draw.
inline constexpr int kBoxGlyph = 1;
inline constexpr int kTickedGlyph = 2;

// A "Find:" label and its box, added to `layout`; the box is returned.
QLineEdit* findRow(const QString& accessibleName, QBoxLayout& layout, QWidget* parent);
// A wrapped caption beside a page's buttons.
QLabel* captionLabel(const QString& text, QWidget* parent);

} // namespace kv::shell
