/*
 * Shows rows of equal height that callers draw and react to through callbacks, and handles
 * scrolling, selection, keyboard focus and hover texts itself. Scrolling goes by whole rows: m_top
 * is the first row shown, and the scroll bar holds only a scaled position derived from it. Changes
 * to m_top are therefore followed by an update of the bar, with m_syncing set so that the bar's
 * own signals do not move the list again. Selection and the focus row are separate states, both
 * kept as row numbers within the row count.
 */
#include "shell/GridList.h"

#include "shell/ColumnHeaderBar.h"
#include "shell/DesktopLook.h"
#include "shell/ShellAccessible.h"
#include "shell/StatusHover.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace kv::shell {

GridList::GridList(Selection mode, int rowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), m_mode(mode), m_rowHeight(rowHeight) {
    installShellAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(12);
    // A desktop font larger than the rows' 12 pixels enlarges the text and
    // the rows with it.
    const int desktop = QFontInfo(QApplication::font()).pixelSize();
    if (desktop > 12) {
        // Measured while the font is still 12 pixels. Adding only the difference keeps the spacing
        // the caller's row height left around the text.
        const int before = QFontMetrics(f).height();
        f.setPixelSize(desktop);
        m_rowHeight += std::max(0, QFontMetrics(f).height() - before);
    }
    viewport()->setFont(f);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt then does not clear the background, so paintEvent() has to fill the whole exposed area
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, kScrollMax);
    bar->setTracking(true);
    // Steps and pages arrive as actions and are counted in rows; drags arrive as values. While
    // dragged, the slider may stand between two rows' positions, so its release puts it back on
    // the exact position of the top row.
    connect(bar, &QScrollBar::actionTriggered, this, &GridList::onAction);
    connect(bar, &QScrollBar::valueChanged, this, &GridList::onValue);
    connect(bar, &QScrollBar::sliderReleased, this, [this] { syncScrollBar(); });
}

// Thousandths of the list above the top row, rounded up: row 10 of 200 gives 10999 / 200 = 54. The
// product is 64 bits wide because an int would overflow past about two million rows.
int GridList::scrollPosition(int topRow, int count) {
    if (topRow <= 0 || count <= 0)
        return 0;
    return static_cast<int>((int64_t(topRow) * 1000 + 999) / count);
}

// The way back from a dragged position: 54 of 200 rows gives 54 * 201 / 1000 = 10. Near the end
// the result can pass the last row, as 1000 gives 201 here; setTop() clamps it.
int GridList::rowForPosition(int position, int count) {
    return static_cast<int>(int64_t(position) * (count + 1) / 1000);
}

// A null header clears the names and makes columnSpan() answer with the full width. Columns
// without a label get no name, so there can be fewer names than columns.
void GridList::setHeader(ColumnHeaderBar* header) {
    m_header = header;
    if (header)
        header->fitScrollBar(verticalScrollBar()->sizeHint().width());
    columnNames.clear();
    for (int c = 0; header && c < header->columnCount(); ++c)
        if (!header->label(c).isEmpty())
            columnNames << header->label(c);
}

// Left edge in viewport coordinates, and width. With a column at 50 in a header at x = 10, and the
// list at x = 4 with its viewport at 0, the edge is 50 + 10 - 4 = 56. An unknown column spans the
// whole list.
std::pair<int, int> GridList::columnSpan(int column) const {
    if (!m_header || column < 0 || column >= m_header->columnCount())
        return {0, clientWidth()};
    const QRect r = m_header->columnRect(column);
    // The header sits beside the list in its page: the two positions are
    // all it takes (rows ask for their columns many times a paint).
    if (m_header->parentWidget() && m_header->parentWidget() == parentWidget())
        return {r.left() + m_header->x() - x() - viewport()->x(), r.width()};
    // With different parents the point goes through the window, which the header and the list must
    // share.
    const QPoint at = viewport()->mapFrom(window(), m_header->mapTo(window(), r.topLeft()));
    return {at.x(), r.width()};
}

// Counts whole rows only: 100 pixels hold 5 rows of 18. The row height must not be zero.
int GridList::visibleRows() const {
    return viewport()->height() / m_rowHeight;
}

int GridList::clientWidth() const {
    return viewport()->width();
}

// Rows scrolled out of view get a rectangle outside the viewport, so asking for their update is
// harmless.
QRect GridList::rowRect(int row) const {
    return {0, (row - m_top) * m_rowHeight, viewport()->width(), m_rowHeight};
}

// Brings the bar in line with m_top, m_count and the height; call it after any of them changes.
// The flag makes onValue() ignore the signals this causes.
void GridList::syncScrollBar() {
    m_syncing = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, kScrollMax);
    // The share of the list in view, in thousandths: 10 of 200 rows gives 50. An empty list counts
    // as fully shown.
    bar->setPageStep(std::clamp(m_count > 0 ? visibleRows() * 1000 / m_count : 1000, 1, 1000));
    bar->setSliderPosition(scrollPosition(m_top, m_count));
    // With nothing to scroll the bar goes; its room stays (in the base
    // colour), so the columns stay under their headings.
    const bool scrolls = m_count > visibleRows();
    if (scrolls != (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)) {
        // The policy first: only the margins lay the bar out again while the
        // list is on a page out of view.
        setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setViewportMargins(0, 0, scrolls ? 0 : bar->sizeHint().width(), 0);
    }
    m_syncing = false;
}

// Moves the rows but not the bar, which scrollTo() adds. Any row may be the top one, even the
// last. Going from row 5 to row 8 gives a delta of -3: the picture moves up three rows and only
// the uncovered ones are painted.
void GridList::setTop(int row) {
    row = std::clamp(row, 0, std::max(0, m_count - 1));
    if (row == m_top)
        return;
    const int delta = m_top - row;
    // Set before scrolling, because the paint that follows reads it.
    m_top = row;
    // Only the whole rows move: the part row left at the bottom is never
    // painted, and moved up with the rest it would leave a blank strip
    // (or a strip of a row's top) in the middle of the list.
    if (std::abs(delta) < visibleRows())
        viewport()->scroll(0, delta * m_rowHeight,
                           QRect(0, 0, viewport()->width(), visibleRows() * m_rowHeight));
    else
        viewport()->update();
}

void GridList::scrollTo(int row) {
    setTop(row);
    syncScrollBar();
}

// A row outside the view becomes the top row; one already in view moves nothing.
void GridList::ensureVisibleTop(int row) {
    // A hidden list (no rows fit) keeps its top row for when it is shown.
    if (!isVisible() || visibleRows() <= 0)
        return;
    if (row < m_top || row >= m_top + visibleRows())
        scrollTo(row);
}

void GridList::onAction(int action) {
    int top = m_top;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        top += 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        top -= 1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        top += visibleRows();
        break;
    case QAbstractSlider::SliderPageStepSub:
        top -= visibleRows();
        break;
    case QAbstractSlider::SliderToMinimum:
        top = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        // Leaves the last page full: 200 rows with 10 in view stop at 190. With fewer rows than
        // fit this is negative, and setTop() makes it 0.
        top = m_count - visibleRows();
        break;
    default:
        return; // drags arrive through valueChanged
    }
    setTop(top);
    // Overrides the slider's own step before it is applied.
    m_syncing = true;
    verticalScrollBar()->setSliderPosition(scrollPosition(m_top, m_count));
    m_syncing = false;
}

void GridList::onValue(int value) {
    // The second test catches the value the slider applies after onAction() has cleared the flag.
    // It also prevents drift: row 1 of 3 has position 666, which would be read back as row 2.
    if (m_syncing || value == scrollPosition(m_top, m_count))
        return;
    setTop(rowForPosition(value, m_count));
}

void GridList::wheelEvent(QWheelEvent* e) {
    // A usual wheel notch reports 120 and so moves three rows; a positive angle moves towards the
    // first row.
    const int steps = e->angleDelta().y() / 40;
    if (steps != 0)
        scrollTo(m_top - steps);
    e->accept();
}

// Starts afresh for new contents: the top row, focus and selection are all reset, and a negative
// count is taken as 0.
void GridList::setRowCount(int n) {
    m_count = std::max(0, n);
    m_top = 0;
    m_focusRow = -1;
    m_selected = -1;
    m_multi = common::ItemSet(static_cast<uint32_t>(m_count));
    syncScrollBar();
    viewport()->update();
    announceRows(QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

// Costs nothing unless an assistive tool is active. The last row is inclusive: 3 rows from row 4
// are reported as 4 to 6.
void GridList::announceRows(int change, int first, int count) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(
        this, static_cast<QAccessibleTableModelChangeEvent::ModelChangeType>(change));
    event.setFirstRow(first);
    event.setLastRow(first + std::max(0, count - 1));
    QAccessible::updateAccessibility(&event);
}

void GridList::insertRows(int at, int n) {
    m_count += n;
    m_multi.resize(static_cast<uint32_t>(m_count));
    ensureVisibleTop(at);
    syncScrollBar();
    // Every row from the insertion point down has moved, so all of them are painted again.
    viewport()->update(
        QRect(0, (at - m_top) * m_rowHeight, viewport()->width(), viewport()->height()));
    announceRows(QAccessibleTableModelChangeEvent::RowsInserted, at, n);
}

void GridList::deleteRows(int at, int n) {
    m_count = std::max(0, m_count - n);
    m_multi.resize(static_cast<uint32_t>(m_count));
    if (m_selected >= m_count)
        m_selected = -1;
    // The focus falls back to the last remaining row: cut from 10 rows to 7, row 9 becomes 6. In
    // an emptied list it becomes -1, no row.
    if (m_focusRow >= m_count)
        m_focusRow = m_count - 1;
    ensureVisibleTop(at);
    m_top = std::clamp(m_top, 0, std::max(0, m_count - 1));
    syncScrollBar();
    viewport()->update(
        QRect(0, std::max(0, at - m_top) * m_rowHeight, viewport()->width(), viewport()->height()));
    announceRows(QAccessibleTableModelChangeEvent::RowsRemoved, at, n);
}

// Scrolls to the first changed row if it is out of view; rows past the end are skipped.
void GridList::redrawRows(int at, int n) {
    if (at < 0 || at >= m_count)
        return;
    ensureVisibleTop(at);
    for (int r = at; r < at + n && r < m_count; ++r)
        viewport()->update(rowRect(r));
}

// Works in single mode only. A row out of range, such as -1, clears the selection.
void GridList::select(int row) {
    if (m_mode != Selection::Single)
        return;
    const int old = m_selected;
    m_selected = (row >= 0 && row < m_count) ? row : -1;
    if (old >= 0)
        viewport()->update(rowRect(old));
    if (m_selected >= 0) {
        ensureVisibleTop(m_selected);
        viewport()->update(rowRect(m_selected));
    }
}

bool GridList::isSelected(int row) const {
    if (m_mode == Selection::Single)
        return row == m_selected && row >= 0;
    // Negative rows are excluded before the cast, which would turn -1 into a huge index.
    if (m_mode == Selection::Multiple)
        return row >= 0 && m_multi.contains(static_cast<uint32_t>(row));
    return false;
}

void GridList::clearSelection() {
    m_selected = -1;
    m_multi.clearAll();
    viewport()->update();
}

// Row under a viewport y, or -1 above the list or below its last row. With top row 20 and rows of
// 18 pixels, y = 40 gives 20 + 2 = 22.
int GridList::rowAt(int y) const {
    if (y < 0)
        return -1;
    const int row = m_top + y / m_rowHeight;
    return row < m_count ? row : -1;
}

void GridList::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), palette().color(QPalette::Base));
    const int visible = visibleRows();
    // Only rows touching the exposed area are drawn: with rows of 18 pixels, y from 20 to 50 gives
    // places 1 and 2. The cap at the visible count leaves the part row at the bottom blank.
    const int first = std::max(0, e->rect().top() / m_rowHeight);
    const int last = std::min(visible, e->rect().bottom() / m_rowHeight + 1);
    for (int i = first; i < last; ++i) {
        const int row = m_top + i;
        if (row >= m_count)
            break;
        // The alternate shade goes by the row's number, not its place on the screen, so rows that
        // setTop() moves as pixels keep the right colour.
        const bool selected = isSelected(row);
        if (selected)
            p.fillRect(rowRect(row),
                       look::themed(palette(), QColor(0xd3, 0xe6, 0xf5),
                                    look::mix(palette().color(QPalette::Base),
                                              palette().color(QPalette::Highlight), 0.45)));
        else if (m_alternating && row % 2 == 1)
            p.fillRect(rowRect(row), palette().color(QPalette::AlternateBase));
        p.setPen(palette().color(QPalette::Text));
        GridRowPainter rp(p, i * m_rowHeight, m_rowHeight, &m_glyphs);
        if (drawRow)
            drawRow(rp, row, selected);
        if (row == m_focusRow && hasFocus()) {
            p.save();
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1s;
            // otherwise it would spill into the next row.
            p.drawRect(rowRect(row).adjusted(0, 0, -1, -1));
            p.restore();
        }
    }
    // An empty list still shows that it has the keyboard.
    if (m_count == 0 && hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void GridList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The height decides the page step and whether the bar is needed at all.
    syncScrollBar();
}

// Taking the press keeps the release (where clicks act) with the list.
void GridList::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

int GridList::clickedRow(const QMouseEvent* e) const {
    return e->button() == Qt::LeftButton ? rowAt(e->position().toPoint().y()) : -1;
}

void GridList::mouseReleaseEvent(QMouseEvent* e) {
    const int row = clickedRow(e);
    if (row < 0)
        return;
    // The selection changes before the callback, so clickRow already sees the new state.
    applySelection(row);
    if (m_focusRow != row) {
        const int old = m_focusRow;
        m_focusRow = row;
        if (old >= 0)
            viewport()->update(rowRect(old));
    }
    if (clickRow)
        clickRow(row, e->position().toPoint().x());
}

void GridList::mouseDoubleClickEvent(QMouseEvent* e) {
    const int row = clickedRow(e);
    if (row < 0)
        return;
    if (m_mode == Selection::Multiple) {
        // The first click's release has already toggled this row, perhaps off. Inserting it makes
        // it selected either way when doubleClickRow is called.
        m_multi.insert(static_cast<uint32_t>(row));
        viewport()->update(rowRect(row));
    }
    if (doubleClickRow)
        doubleClickRow(row, e->position().toPoint().x());
}

void GridList::mouseMoveEvent(QMouseEvent* e) {
    if (!rowHover)
        return;
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y());
    const QString text = row >= 0 ? rowHover(row, pos.x()) : QString();
    if (!text.isEmpty()) {
        showHover(text);
        m_hovering = true;
    } else if (m_hovering) {
        endHover();
        m_hovering = false;
    }
}

void GridList::leaveEvent(QEvent*) {
    if (m_hovering) {
        endHover();
        m_hovering = false;
    }
}

// A click or key selects the row in single mode and toggles it in multiple mode. Callers must pass
// a valid row.
void GridList::applySelection(int row) {
    if (m_mode == Selection::Single) {
        select(row);
    } else if (m_mode == Selection::Multiple) {
        const auto bit = static_cast<uint32_t>(row);
        if (m_multi.contains(bit))
            m_multi.erase(bit);
        else
            m_multi.insert(bit);
        viewport()->update(rowRect(row));
    }
}

// Clamps the row, so the key handler may pass values beyond either end; an empty list gets -1.
// Unlike ensureVisibleTop(), it scrolls no further than needed: with 10 rows in view, moving down
// to row 25 makes row 16 the top.
void GridList::setFocusRow(int row) {
    if (m_count == 0)
        row = -1;
    else
        row = std::clamp(row, 0, m_count - 1);
    const int old = m_focusRow;
    m_focusRow = row;
    if (old >= 0)
        viewport()->update(rowRect(old));
    if (row >= 0) {
        if (row < m_top)
            scrollTo(row);
        else if (visibleRows() > 0 && row >= m_top + visibleRows())
            scrollTo(row - visibleRows() + 1);
        viewport()->update(rowRect(row));
    }
    if (QAccessible::isActive() && row != old) {
        QAccessibleValueChangeEvent event(this, rowText && row >= 0 ? rowText(row) : QString());
        QAccessible::updateAccessibility(&event);
        if (row >= 0 && hasFocus()) {
            // The first cell of the row (cells are numbered row by row).
            QAccessibleEvent focus(this, QAccessible::Focus);
            // With 4 named columns, row 3 starts at cell 12. A list without names counts as one
            // column.
            focus.setChild(row * std::max<int>(1, static_cast<int>(columnNames.size())));
            QAccessible::updateAccessibility(&focus);
        }
    }
}

void GridList::keyPressEvent(QKeyEvent* e) {
    // At least 1, so the page keys still move when no whole row fits.
    const int page = std::max(1, visibleRows());
    // Without a focus row the keys start from the top row, and the first Up or Down only places
    // the focus there. In an empty list this is -1.
    const int at = m_focusRow < 0 ? (m_count > 0 ? m_top : -1) : m_focusRow;
    switch (e->key()) {
    case Qt::Key_Up:
        setFocusRow(m_focusRow < 0 ? at : at - 1);
        break;
    case Qt::Key_Down:
        setFocusRow(m_focusRow < 0 ? at : at + 1);
        break;
    case Qt::Key_PageUp:
        setFocusRow(at - page);
        break;
    case Qt::Key_PageDown:
        setFocusRow(at + page);
        break;
    case Qt::Key_Home:
        setFocusRow(0);
        break;
    case Qt::Key_End:
        setFocusRow(m_count - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // With no row to act on, the key is left to the base class.
        if (at < 0 || at >= m_count)
            return QAbstractScrollArea::keyPressEvent(e);
        setFocusRow(at);
        applySelection(at);
        // activateRow, when set, takes the place of clickRow for the keyboard; otherwise clickRow
        // is called as if clicked at x = 0.
        if (activateRow)
            activateRow(at, e->key());
        else if (clickRow)
            clickRow(at, 0);
        break;
    }
    default:
        return QAbstractScrollArea::keyPressEvent(e);
    }
    e->accept();
}

void GridList::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The top row is in view, so taking the focus never scrolls the list.
    if (m_focusRow < 0 && m_count > 0)
        m_focusRow = std::min(m_top, m_count - 1);
    if (m_focusRow >= 0)
        viewport()->update(rowRect(m_focusRow));
    else
        viewport()->update();
}

void GridList::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // The dotted frame is drawn only while the list has the focus, so it has to be painted away
    // here. An empty list has its frame around the whole viewport.
    if (m_focusRow >= 0)
        viewport()->update(rowRect(m_focusRow));
    else
        viewport()->update();
}

} // namespace kv::shell
