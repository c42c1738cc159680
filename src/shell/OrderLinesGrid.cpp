/*
 * Shows the lines of an order as grid rows and turns clicks into catalog or item dialog requests.
 * Painting, hover and clicks all translate a row to a line through lineOfRow(), while change
 * notices from the order go the other way. The sort index is empty when unsorted; otherwise it
 * stays a permutation of the lines it covers, and later lines keep row equal to line. Sorting
 * changes only this view, not the stored order.
 */
#include "shell/OrderLinesGrid.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "platform/qt/TextCodec.h"
#include "shell/Pictures.h"
#include "usage/UsageCounters.h"

#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <numeric>

namespace kv::shell {

using platform::qt::toQString;

OrderLinesGrid::OrderLinesGrid(QWidget* parent) : GridList(Selection::None, 16, parent) {
    setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    setAlternatingRows(true);
    drawRow = [this](GridRowPainter& row, int r, bool) { paintRow(row, r); };
    clickRow = [this](int row, int x) { onClick(row, x); };
    // These x ranges must match those in onClick(). With a client width of 700, the second one
    // runs from 437 to 522.
    rowHover = [this](int row, int x) -> QString {
        const int w = clientWidth();
        if (x >= w - 263 && x <= w - 178)
            return QStringLiteral("Change the quantity, note or delivery date of this item");
        if (x >= 38 && x <= 119 && m_order) {
            auto item = m_order->lineItemIndex(lineOfRow(row));
            if (item && hasCatalogEntry && hasCatalogEntry(*item))
                return QStringLiteral("Show this item in the catalog");
        }
        return {};
    };
}

OrderLinesGrid::~OrderLinesGrid() {
    if (m_order)
        m_order->removeObserver(this);
}

// Attaching the same order again does not register twice, but still clears the sort and recounts
// the rows.
void OrderLinesGrid::attach(orders::Order* order) {
    if (m_order != order) {
        if (m_order)
            m_order->removeObserver(this);
        m_order = order;
        if (m_order)
            m_order->addObserver(this);
    }
    linesReset();
}

void OrderLinesGrid::linesReset() {
    m_index.clear();
    m_sortCode = 0;
    setRowCount(m_order ? m_order->lineCount() : 0);
}

// Starts from 0, 1, 2 and so on, then lets the order rearrange the numbers. The row count is
// unchanged, so a repaint is enough.
void OrderLinesGrid::setSortCode(int code) {
    m_sortCode = code;
    m_index.clear();
    if (m_order && code != 0 && code != 1) {
        m_index.resize(m_order->lineCount());
        std::iota(m_index.begin(), m_index.end(), uint16_t(0));
        m_order->sortLineIndexes(m_index, code);
    }
    viewport()->update();
}

uint16_t OrderLinesGrid::lineOfRow(int row) const {
    if (row >= 0 && static_cast<size_t>(row) < m_index.size())
        return m_index[static_cast<size_t>(row)];
    return static_cast<uint16_t>(row);
}

// Lines below the index length must be searched for; those beyond it sit at their own number.
int OrderLinesGrid::rowOfLine(uint16_t line) const {
    if (line < m_index.size()) {
        auto it = std::find(m_index.begin(), m_index.end(), line);
        return it == m_index.end() ? -1 : static_cast<int>(it - m_index.begin());
    }
    return line < rowCount() ? line : -1;
}

void OrderLinesGrid::lineChanged(uint16_t line) {
    const int row = rowOfLine(line);
    if (row >= 0)
        redrawRows(row, 1);
}

void OrderLinesGrid::lineInserted(uint16_t line) {
    insertRows(line, 1);
}

void OrderLinesGrid::lineDeleted(uint16_t line) {
    int row = line;
    auto it = std::find(m_index.begin(), m_index.end(), line);
    if (it != m_index.end()) {
        row = static_cast<int>(it - m_index.begin());
        m_index.erase(it);
    }
    for (uint16_t& l : m_index)
        if (l > line)
            --l;
    deleteRows(row, 1);
}

void OrderLinesGrid::paintRow(GridRowPainter& row, int r) {
    if (!m_order || r >= m_order->lineCount())
        return;
    const int w = clientWidth();
    // True only for the first row past the sorted ones.
    if (!m_index.empty() && static_cast<size_t>(r) == m_index.size())
        row.rowLine(10, w - 5);
    const uint16_t lineIndex = lineOfRow(r);
    const orders::OrderLine& line = m_order->line(lineIndex);
    const auto item = m_order->lineItemIndex(lineIndex);

    // The number is the stored position plus one, so it follows the line when rows are sorted.
    row.textRightAt(35, toQString(common::formatNumber(lineIndex + 1, 0)));
    if (item && hasCatalogEntry && hasCatalogEntry(*item))
        row.icon(40, 8);
    row.textAt(57, toQString(itemdb::formatItemNumber(line.itemNumber)));
    // The current line's icon takes the place of the note or delivery icon.
    if (lineIndex == m_order->currentLine())
        row.icon(122, 5);
    else if (m_order->lineNote(lineIndex) || line.delivery != 0)
        row.icon(122, 4);

    // Stays "EA" if the item is unknown or its package size is 0; a size of -12 shows as 12.
    QString units = QStringLiteral("EA");
    if (item) {
        const itemdb::ItemRecord rec = itemdb::readItemRecord(*item);
        std::string text;
        for (const auto& part : rec.description) {
            const std::string s(part);
            if (s.empty())
                continue;
            if (!text.empty())
                text += ' ';
            text += s;
        }
        row.textBox(137, w - 245, toQString(text));
        if (rec.packageSize != 0)
            units = toQString(common::formatNumber(std::abs(int(rec.packageSize)), 0));
    }
    row.textRightAt(w - 203, toQString(common::formatNumber(line.quantity, 0)));
    row.icon(w - 198, 10);
    row.textRightAt(w - 135, units);
    row.textRightAt(w - 73, toQString(common::formatMoney(line.unitPrice)));
    row.textRightAt(w - 5, toQString(common::formatMoney(line.extendedPrice())));
}

void OrderLinesGrid::onClick(int row, int x) {
    if (!m_order || row >= m_order->lineCount())
        return;
    const int w = clientWidth();
    const auto item = m_order->lineItemIndex(lineOfRow(row));
    if (!item)
        return;
    if (x >= 38 && x <= 119) {
        if (hasCatalogEntry && hasCatalogEntry(*item)) {
            // The use is counted even if no entry is then shown, but browseRequested() needs a
            // true result.
            usage::countUse(usage::word::OrderGridCatalogEntry);
            if (goToItemEntry && goToItemEntry(*item))
                emit browseRequested();
        }
    } else if (x >= w - 263 && x <= w - 178) {
        usage::countUse(usage::word::OrderGridItemDialog);
        emit itemDialogRequested(*item);
    }
}

// Paste is caught before the base class sees the key.
void OrderLinesGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    GridList::keyPressEvent(event);
}

} // namespace kv::shell
