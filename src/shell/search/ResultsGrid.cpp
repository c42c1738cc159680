/*
 * Shows the rows of a search::ResultsList and turns mouse and key input into calls of its click().
 * No row is copied: painting, cell text, spoken text and hover tips fetch it by index when asked.
 * The constructor fills the callbacks of GridList, which bring x in widget pixels, while the
 * list's click places are unscaled, so scale() stands between the two. After the list changes its
 * result or its sorting, reload() must follow, or the row count goes stale.
 */
#include "shell/search/ResultsGrid.h"

#include "platform/qt/TextCodec.h"
#include "search/ResultsList.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/CommandIds.h"
#include "shell/Pictures.h"
#include "shell/WatchedOrder.h"

#include <QKeyEvent>

namespace kv::shell {

using platform::qt::toQString;

namespace {
constexpr int kCartGlyph = 6;
constexpr int kCartFullGlyph = 7;
constexpr int kCatalogGlyph = 8;
// Unscaled places inside the zones 0..59 and 120..179: the keyboard sends a click there, so keys
// and mouse share one path through the list.
constexpr int kOrderClickX = 0;
constexpr int kCatalogClickX = 120;
} // namespace

ResultsGrid::ResultsGrid(search::ResultsList& list, QWidget* parent)
    : GridList(Selection::None, 16, parent), m_list(list) {
    // Description is the last named column: it takes the rest, as no
    // named column follows it.
    setHeader(new ColumnHeaderBar(
        {
            {QStringLiteral("Qty"), 68, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Item"), 60, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Page"), 60, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Description"), -1, 0},
            // Above the scroll bar.
            {QString(), 15, ColumnHeaderBar::NotSortable},
        },
        cmd::ResultsSort, parent));
    rowHeaderColumn = 1;
    cellText = [this](int r, int column) {
        const auto row = m_list.row(static_cast<size_t>(r));
        switch (column) {
        case 0:
            return toQString(row.quantity);
        case 1:
            return toQString(row.number);
        case 2:
            return toQString(row.page);
        default:
            return toQString(row.description);
        }
    };
    setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    setAlternatingRows(true);
    setAccessibleName(QStringLiteral("Search results"));
    setAccessibleDescription(QStringLiteral("Enter orders the item; B shows it in the catalog"));
    drawRow = [this](GridRowPainter& row, int r, bool) { paintRow(row, r); };
    // The list's click places are at the headings' own widths.
    clickRow = [this](int r, int x) { m_list.click(static_cast<size_t>(r), int(x / scale())); };
    activateRow = [this](int r, int) { m_list.click(static_cast<size_t>(r), kOrderClickX); };
    // Empty parts are left out: number 123, "Frog", quantity 2 and no page give "123 Frog, 2 on
    // order".
    rowText = [this](int r) {
        const auto row = m_list.row(static_cast<size_t>(r));
        QString text = toQString(row.number + " " + row.description);
        if (!row.quantity.empty())
            text += QStringLiteral(", %1 on order").arg(toQString(row.quantity));
        if (!row.page.empty())
            text += QStringLiteral(", page %1").arg(toQString(row.page));
        return text;
    };
    // At a scale of 1.5 the catalog zone covers widget x 180 to 269, as 269 / 1.5 is cut to 179.
    rowHover = [this](int r, int x) -> QString {
        x = int(x / scale());
        if (x >= 0 && x <= 59)
            return QStringLiteral("Order this item");
        if (x >= 120 && x <= 179 && m_list.row(static_cast<size_t>(r)).hasEntry)
            return QStringLiteral("Show this item in the catalog");
        return {};
    };
}

qreal ResultsGrid::scale() const {
    return header() ? header()->widthScale() : 1;
}

ResultsGrid::~ResultsGrid() {
    watchOrder(this, m_order, nullptr);
}

void ResultsGrid::attach(orders::Order* order) {
    // m_order is still the old order here, so the watch can move from it to the new one.
    watchOrder(this, m_order, order);
    viewport()->update();
}

void ResultsGrid::reload() {
    setRowCount(static_cast<int>(m_list.rowCount()));
}

void ResultsGrid::resultRowChanged(int32_t item) {
    // A negative item names no single row, so the whole view is redrawn.
    if (item < 0) {
        viewport()->update();
        return;
    }
    // Only a row in view is redrawn; the list does not move for it.
    const auto row = m_list.rowOfItem(static_cast<itemdb::ItemIndex>(item));
    // An item outside the shown result has no row. The end is exclusive: top row 10 with 20
    // visible rows covers 10 to 29.
    if (row && int(*row) >= topRow() && int(*row) < topRow() + visibleRows())
        redrawRows(static_cast<int>(*row), 1);
}

void ResultsGrid::keyPressEvent(QKeyEvent* e) {
    // Without a focused row the key goes on to GridList, as -1 cast to size_t would be a huge
    // index.
    if (e->key() == Qt::Key_B && focusRow() >= 0) {
        m_list.click(static_cast<size_t>(focusRow()), kCatalogClickX);
        e->accept();
        return;
    }
    GridList::keyPressEvent(e);
}

void ResultsGrid::paintRow(GridRowPainter& row, int r) {
    const search::ResultsList::Row item = m_list.row(static_cast<size_t>(r));
    // x 36, 40, 75, 158, 162 and 193 with the header's columns from x 1.
    const auto at = [this](int column, int offset) {
        // Offsets count from the column's left edge. Page starts at 1 + 68 + 60 = 129, so offset
        // 29 ends the page number at 158, and 33 puts the book at 162.
        return columnSpan(column).first + static_cast<int>(offset * scale());
    };
    if (!item.quantity.empty())
        row.textRightAt(at(0, 35), toQString(item.quantity));
    row.icon(at(0, 39), item.quantity.empty() ? kCartGlyph : kCartFullGlyph);
    row.textAt(at(1, 6), toQString(item.number));
    if (!item.page.empty())
        row.textRightAt(at(2, 29), toQString(item.page));
    if (item.hasEntry)
        row.icon(at(2, 33), kCatalogGlyph);
    row.textBox(at(3, 4), clientWidth() - 4, toQString(item.description));
}

} // namespace kv::shell
