/*
 * Shows the lines of an order as drawn rows and turns clicks and keys on them into signals for the
 * owner. Rows and lines are numbered separately: a sort index translates between them, and the
 * order's change notices keep that index and the row count in step. Painting, hovering and
 * clicking take their x positions from one cached table of places, so what is drawn and what
 * reacts move together when columns change width. The order itself is not edited here; opening the
 * item dialog and deleting a line are requests to the owner.
 */
#include "shell/OrderLinesGrid.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "platform/qt/TextCodec.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/CommandIds.h"
#include "shell/Pictures.h"
#include "shell/WatchedOrder.h"
#include "usage/UsageCounters.h"

#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::shell {

using platform::qt::toQString;

namespace {
// The values are positions in the header's column list, in kBaseWidth and in the list that
// rowCells() returns, so a change of order has to be made in all of them.
enum Column {
    LineColumn,
    ItemColumn,
    DescriptionColumn,
    QtyColumn,
    UnitsColumn,
    PriceColumn,
    ExtendedColumn
};
// Each column's width with the stretching Description at its least: the
// places drawn in a column are kept at their offsets from these, a centred
// column's moved by half of what it gained and a right-aligned one's by all.
constexpr int kBaseWidth[] = {40, 80, 0, 68, 48, 62, 68};
// The places a row is drawn and clicked at, each at an offset from its
// column's left edge (at the least width, x 35, 40, 57, 122, 137 .. w - 245,
// w - 203, w - 198, w - 135, w - 73 and w - 5 for the drawn ones).
enum Place {
    // The entries before DescriptionEnd are indexes into kPlaces and must stand in the same order
    // as its rows. DescriptionEnd comes after them because it depends on the column's current
    // width, not on a fixed offset, and place() works it out separately.
    LineRight,
    CatalogIcon,
    ItemText,
    NoteIcon,
    DescriptionText,
    QtyRight,
    ModifyIcon,
    UnitsRight,
    PriceRight,
    ExtendedRight,
    CatalogZoneStart,
    CatalogZoneEnd,
    ModifyZoneStart,
    ModifyZoneEnd,
    DescriptionEnd, // the column's right edge + 2
    PlaceCount
};
constexpr struct {
    Column column;
    int offset;
} kPlaces[] = {
    {LineColumn, 34},       {ItemColumn, -1},       {ItemColumn, 16}, {DescriptionColumn, 1},
    {DescriptionColumn, 16}, {QtyColumn, 44},       {QtyColumn, 49},  {UnitsColumn, 44},
    {PriceColumn, 58},       {ExtendedColumn, 64},  {ItemColumn, -3}, {ItemColumn, 78},
    {QtyColumn, -16},        {QtyColumn, 69},
};
// This catches a place added to only one of the two lists; it compares counts, so swapped entries
// would still compile.
static_assert(std::size(kPlaces) == DescriptionEnd);
} // namespace

// The fixed widths given to the header are the ones in kBaseWidth, against which at() measures how
// much a column gained. If one is changed alone, icons and click zones drift away from their
// column.
OrderLinesGrid::OrderLinesGrid(QWidget* parent) : GridList(Selection::None, 16, parent) {
    setHeader(new ColumnHeaderBar(
        {
            {QStringLiteral("Line"), 40, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Item"), 80, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Description"), -1, 0},
            {QStringLiteral("Qty"), 68, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Units"), 48, ColumnHeaderBar::AlignCenter},
            {QStringLiteral("Price"), 62, ColumnHeaderBar::AlignRight},
            {QStringLiteral("Extended"), 68, ColumnHeaderBar::AlignRight},
            // Above the scroll bar.
            {QString(), 15, ColumnHeaderBar::NotSortable},
        },
        cmd::OrderLinesSort, parent));
    rowHeaderColumn = 1;
    // value() yields an empty string when rowCells() returns an empty list, so a row past the
    // order's end needs no check here.
    cellText = [this](int row, int column) { return rowCells(row).value(column); };
    setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    setAlternatingRows(true);
    drawRow = [this](GridRowPainter& row, int r, bool) { paintRow(row, r); };
    clickRow = [this](int row, int x) { onClick(row, x); };
    setAccessibleName(QStringLiteral("Items on order"));
    setAccessibleDescription(
        QStringLiteral("Enter changes the item's quantity, note or date; Delete removes it"));
    activateRow = [this](int row, int) {
        if (!m_order || row >= m_order->lineCount())
            return;
        if (const auto item = m_order->lineItemIndex(lineOfRow(row)))
            emit itemDialogRequested(*item);
    };
    rowText = [this](int row) { return rowCells(row).join(QStringLiteral(", ")); };
    // The catalog hint appears under the same condition that onClick() tests, so it is not offered
    // for an item without an entry.
    rowHover = [this](int row, int x) -> QString {
        if (inModifyZone(x))
            return QStringLiteral("Change the quantity, note or delivery date of this item");
        if (inCatalogZone(x) && m_order) {
            auto item = m_order->lineItemIndex(lineOfRow(row));
            if (item && hasCatalogEntry && hasCatalogEntry(*item))
                return QStringLiteral("Show this item in the catalog");
        }
        return {};
    };
}

OrderLinesGrid::~OrderLinesGrid() {
    // The order must still exist here, or have been dropped through forgetOrder() beforehand.
    watchOrder(this, m_order, nullptr);
}

void OrderLinesGrid::attach(orders::Order* order) {
    watchOrder(this, m_order, order);
    // This has to follow the change of order, since it takes the new row count from m_order.
    linesReset();
}

void OrderLinesGrid::linesReset() {
    m_index.clear();
    m_sortCode = 0;
    setRowCount(m_order ? m_order->lineCount() : 0);
}

void OrderLinesGrid::setSortCode(int code) {
    m_sortCode = code;
    m_index.clear();
    // For codes 0 and 1 the index stays empty, and lineOfRow() then maps each row to the line of
    // the same number. For other codes the index starts as 0, 1, 2 and so on, and the order
    // rearranges it.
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

int OrderLinesGrid::rowOfLine(uint16_t line) const {
    if (line < m_index.size()) {
        auto it = std::find(m_index.begin(), m_index.end(), line);
        return it == m_index.end() ? -1 : static_cast<int>(it - m_index.begin());
    }
    return line < rowCount() ? line : -1;
}

// Only the row is redrawn and the sort is not run again, so a line keeps its place even when the
// value it was sorted by has changed.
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

QStringList OrderLinesGrid::rowCells(int r) const {
    if (!m_order || r < 0 || r >= m_order->lineCount())
        return {};
    const uint16_t lineIndex = lineOfRow(r);
    const orders::OrderLine& line = m_order->line(lineIndex);
    const auto item = m_order->lineItemIndex(lineIndex);
    QString description;
    // Without an item record, or with a package size of 0, the unit stays "EA". A package size is
    // shown without its sign.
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
        description = toQString(text);
        if (rec.packageSize != 0)
            units = toQString(common::formatNumber(std::abs(int(rec.packageSize)), 0));
    }
    // The number shown is the line's position in the order plus one, not the row's, so it stays
    // with the line under any sort.
    return {toQString(common::formatNumber(lineIndex + 1, 0)),
            toQString(itemdb::formatItemNumber(line.itemNumber)),
            description,
            toQString(common::formatNumber(line.quantity, 0)),
            units,
            toQString(common::formatMoney(line.unitPrice)),
            toQString(common::formatMoney(line.extendedPrice()))};
}

// At scale 1, a centred Item column widened from 80 to 100 moves its places right by 10, while a
// Price column widened from 62 to 82 moves them by the full 20, keeping the text's distance from
// the right edge. A column narrower than its base width counts as having gained nothing.
int OrderLinesGrid::at(int column, int offset) const {
    const auto [left, width] = columnSpan(column);
    // A larger desktop font widens the columns and the places in them alike.
    const qreal scale = header() ? header()->widthScale() : 1;
    offset = static_cast<int>(std::lround(offset * scale));
    const int gained = std::max(0, width - static_cast<int>(std::lround(kBaseWidth[column] * scale)));
    if (column == PriceColumn || column == ExtendedColumn)
        return left + offset + gained;
    if (column == DescriptionColumn)
        return left + offset;
    return left + offset + gained / 2;
}

int OrderLinesGrid::place(int which) const {
    // Placed again when the header laid its columns out again or the list
    // moved against it.
    const unsigned serial = header() ? header()->layoutSerial() : 0;
    const int origin = columnSpan(0).first;
    if (m_places.empty() || serial != m_placesSerial || origin != m_placesOrigin) {
        m_places.resize(PlaceCount);
        for (size_t i = 0; i < std::size(kPlaces); ++i)
            m_places[i] = at(kPlaces[i].column, kPlaces[i].offset);
        const auto [left, width] = columnSpan(DescriptionColumn);
        m_places[DescriptionEnd] = left + width + 2;
        m_placesSerial = serial;
        m_placesOrigin = origin;
    }
    return m_places[static_cast<size_t>(which)];
}

// Both ends belong to the zone, here and in inModifyZone().
bool OrderLinesGrid::inCatalogZone(int x) const {
    return x >= place(CatalogZoneStart) && x <= place(CatalogZoneEnd);
}

bool OrderLinesGrid::inModifyZone(int x) const {
    return x >= place(ModifyZoneStart) && x <= place(ModifyZoneEnd);
}

void OrderLinesGrid::paintRow(GridRowPainter& row, int r) {
    const QStringList cells = rowCells(r);
    // An empty list also covers a missing order, which makes the uses of m_order below possible
    // without another check.
    if (cells.isEmpty())
        return;
    const int w = clientWidth();
    // This is the first row past the sorted ones; the line drawn here separates them from lines
    // added since the sort.
    if (!m_index.empty() && static_cast<size_t>(r) == m_index.size())
        row.rowLine(10, w - 5);
    const uint16_t lineIndex = lineOfRow(r);
    const orders::OrderLine& line = m_order->line(lineIndex);
    const auto item = m_order->lineItemIndex(lineIndex);

    row.textRightAt(place(LineRight), cells[0]);
    if (item && hasCatalogEntry && hasCatalogEntry(*item))
        row.icon(place(CatalogIcon), 8);
    row.textAt(place(ItemText), cells[1]);
    // The current line's icon takes the same place as the note icon and wins over it, so a note or
    // delivery date on that line is not marked meanwhile.
    if (lineIndex == m_order->currentLine())
        row.icon(place(NoteIcon), 5);
    else if (m_order->lineNote(lineIndex) || line.delivery != 0)
        row.icon(place(NoteIcon), 4);
    if (item)
        row.textBox(place(DescriptionText), place(DescriptionEnd), cells[2]);
    row.textRightAt(place(QtyRight), cells[3]);
    row.icon(place(ModifyIcon), 10);
    row.textRightAt(place(UnitsRight), cells[4]);
    row.textRightAt(place(PriceRight), cells[5]);
    row.textRightAt(place(ExtendedRight), cells[6]);
}

void OrderLinesGrid::onClick(int row, int x) {
    if (!m_order || row >= m_order->lineCount())
        return;
    const auto item = m_order->lineItemIndex(lineOfRow(row));
    if (!item)
        return;
    if (inCatalogZone(x)) {
        // The hook is tested before it is called because calling an empty std::function throws.
        // The use is counted even if goToItemEntry then shows nothing, but browseRequested goes
        // out only when an entry was shown.
        if (hasCatalogEntry && hasCatalogEntry(*item)) {
            usage::countUse(usage::word::OrderGridCatalogEntry);
            if (goToItemEntry && goToItemEntry(*item))
                emit browseRequested();
        }
    } else if (inModifyZone(x)) {
        usage::countUse(usage::word::OrderGridItemDialog);
        emit itemDialogRequested(*item);
    }
}

void OrderLinesGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    // Without a focused row on the order, Delete falls through to the base class. The signal
    // carries the line, not the row, since the two differ after a sort.
    if (event->key() == Qt::Key_Delete && m_order && focusRow() >= 0 &&
        focusRow() < m_order->lineCount()) {
        emit deleteLineRequested(lineOfRow(focusRow()));
        return;
    }
    GridList::keyPressEvent(event);
}

} // namespace kv::shell
