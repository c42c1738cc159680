#pragma once

#include "shell/GridList.h"

namespace kv::catalog {
class BrowseModel;
}

namespace kv::shell {

// The catalog tree: one 16-pixel row per visible node, drawn from the
// model's row images. A click selects and shows the row's node (expanding or
// collapsing it over its box). Keys: Up and Down show the row above or
// below, Right expands, Left collapses or goes to the parent, Enter shows
// the row again, Home and End the first and last rows.
class CatalogTree : public GridList {
    Q_OBJECT
public:
    CatalogTree(catalog::BrowseModel& model, QWidget* parent = nullptr);

    // The model's rows or selection changed: rows, selection, scroll.
    void refresh();
    // The x of a row's expand box, for a click on it.
    int expanderX(int row) const;
    int titleX(int row) const;

protected:
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void updateStrip();
    void updateAccessible();

    catalog::BrowseModel& m_model;
};

} // namespace kv::shell
