#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::shell {

class GridList;

// Glyphs of the grid strip that the search lists draw.
inline constexpr int kBoxGlyph = 1;
inline constexpr int kTickedGlyph = 2;

// A "Find:" label and its box, added to `layout`; the box is returned.
QLineEdit* findRow(const QString& accessibleName, QBoxLayout& layout, QWidget* parent);
// A wrapped caption beside a page's buttons.
QLabel* captionLabel(const QString& text, QWidget* parent);
// The find box scrolls the list to the row `find` gives for its text (none
// for a negative row) and puts the keyboard's row there.
void followFindBox(QLineEdit* box, GridList* list, std::function<int(const QString&)> find);

// "Search" and "Deselect All" with the page's caption under them, in a
// column added to `columns`; after either acts the list is drawn again.
struct TickListButtons {
    QPushButton* search;
    QPushButton* deselect;
};
TickListButtons tickListButtons(const QString& caption, QBoxLayout& columns, GridList* list,
                                std::function<void()> search, std::function<void()> deselect,
                                QWidget* parent);

// A check box whose long label wraps on a narrow window (a click on the
// label ticks it too), added to `layout`.
QCheckBox* wrappingCheckBox(const QString& text, QBoxLayout& layout, QWidget* parent);

} // namespace kv::shell
