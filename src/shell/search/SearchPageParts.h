#pragma once

#include <QString>

class QBoxLayout;
class QCheckBox;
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
// A check box whose long label wraps on a narrow window (a click on the
// label ticks it too), added to `layout`.
QCheckBox* wrappingCheckBox(const QString& text, QBoxLayout& layout, QWidget* parent);

} // namespace kv::shell
