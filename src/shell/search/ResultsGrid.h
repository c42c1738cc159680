#pragma once

#include "orders/Order.h"
#include "shell/GridList.h"

namespace kv::search {
class ResultsList;
}

namespace kv::shell {

// The Search Results grid: one 16-pixel row per item of the shown result,
// drawn from search::ResultsList. Columns "Qty" (quantity on the order and
// the cart), "Item", "Page" (with the catalog book when the item has an
// entry) and "Description". A click at 0..59 opens the item dialog, at
// 120..179 the item's catalog entry; Enter and Space open the item dialog
// and B the entry. Rows of items whose quantity changes are redrawn. It
// makes its own column header bar (header()) for its page to place.
class ResultsGrid : public GridList, public orders::OrderObserver {
    Q_OBJECT
public:
    explicit ResultsGrid(search::ResultsList& list, QWidget* parent = nullptr);
    ~ResultsGrid() override;

    // Follows the current order (its changes redraw the quantities).
    void attach(orders::Order* order);
    void forgetOrder() { m_order = nullptr; }
    // The list shows another result or sorted again.
    void reload();

    // OrderObserver
    void resultRowChanged(int32_t item) override;
    void linesReset() override { viewport()->update(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void paintRow(GridRowPainter& row, int r);
    // The headings' width scale (a larger desktop font widens them).
    qreal scale() const;

    search::ResultsList& m_list;
    orders::Order* m_order = nullptr;
};

} // namespace kv::shell
