#pragma once

#include "orders/Order.h"
#include "shell/GridList.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace kv::shell {

// The Items on Order grid: one row per line of the current order.
//
// It keeps a sort index of line positions built from the header's sort code
// (dropped for code 0 and 1, "Line" ascending). Row r shows line index[r]
// while r is below the index's length and line r beyond it, so lines added
// after a sort appear after the sorted rows, below a separator line.
//
// Clicks: x 38..119 on an item with a catalog entry shows that entry; x from
// w - 263 to w - 178 opens the item dialog (both move with their columns
// when the columns share a wide window's room). The grid has no selection.
// It makes its own column header bar (header()) for its page to place above it.
class OrderLinesGrid : public GridList, public orders::OrderObserver {
    Q_OBJECT
public:
    explicit OrderLinesGrid(QWidget* parent = nullptr);
    ~OrderLinesGrid() override;

    // Follows the current order: detaches from the old one, shows the new
    // one's lines in stored order and clears the sort.
    void attach(orders::Order* order);
    // Drops the order without touching it (it is already gone).
    void forgetOrder() { m_order = nullptr; }
    void setSortCode(int code);
    const std::vector<uint16_t>& sortIndex() const { return m_index; }
    // The line shown in a row.
    uint16_t lineOfRow(int row) const;
    // The row showing a line, or -1.
    int rowOfLine(uint16_t line) const;

    // Hooks into the catalog browser; both stay empty until it exists.
    std::function<bool(itemdb::ItemIndex)> hasCatalogEntry;
    // Shows the item's entry; true when one was shown.
    std::function<bool(itemdb::ItemIndex)> goToItemEntry;

    // The texts of a row's columns as drawn: line, item, description,
    // quantity, units, price, extended (empty past the order's end).
    QStringList rowCells(int row) const;

    // OrderObserver
    void lineChanged(uint16_t line) override;
    void lineInserted(uint16_t line) override;
    void lineDeleted(uint16_t line) override;
    void linesReset() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    // Edit > Paste and Ctrl+V while the grid has the focus: the clipboard's
    // list goes to the paste-list dialog.
    void paste() { emit pasteRequested(); }

signals:
    void pasteRequested();
    void itemDialogRequested(itemdb::ItemIndex item);
    // Delete on a row: the owner asks before it deletes the line.
    void deleteLineRequested(uint16_t line);
    void browseRequested();

private:
    void paintRow(GridRowPainter& row, int r);
    // x of a place drawn at offset from a column's left edge.
    int at(int column, int offset) const;
    // x of one of the row's places (the .cpp's Place), worked out once for
    // the header's layout.
    int place(int which) const;
    bool inCatalogZone(int x) const;
    bool inModifyZone(int x) const;
    void onClick(int row, int x);

    orders::Order* m_order = nullptr;
    std::vector<uint16_t> m_index;
    int m_sortCode = 0;
    mutable std::vector<int> m_places;
    mutable unsigned m_placesSerial = 0;
    mutable int m_placesOrigin = 0;
};

} // namespace kv::shell
