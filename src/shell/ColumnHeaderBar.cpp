/*
 * Draws a row of column headings and turns a click on one into a sort request. Painting and hit
 * testing both take their geometry from layout(), which caches the result of columnWidths() until
 * the bar's width or font changes, so the headings drawn and the headings clicked agree. The sort
 * state is a column index plus a direction, exchanged with callers as one signed number through
 * sortCode() and setSortCode(). A press and release on the same sortable heading ends in
 * pressColumn(), which updates that state first and then emits sortRequested() with the bar's
 * command id.
 */
#include "shell/ColumnHeaderBar.h"

#include "shell/DesktopLook.h"
#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::shell {

namespace {
// Room kept free at the right of the sorted heading; the 9 pixel triangle sits inside it, from 12
// to 3 pixels left of the column's right edge.
constexpr int kArrowWidth = 15;
} // namespace

ColumnHeaderBar::ColumnHeaderBar(std::vector<Column> columns, int commandId, QWidget* parent)
    : ZoneStrip(parent), m_columns(std::move(columns)), m_command(commandId),
      m_picture(pictures::headerBar()) {
    // Reached by Tab only: a click on a heading sorts without taking the
    // keyboard from the list.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Column headings"));
    installShellAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(look::pixelsAtLeast(12));
    setFont(f);
    // The picture's height + 2, or more for a larger desktop font's text.
    setFixedHeight(std::max(m_picture.height(), QFontMetrics(f).height() + 4) + 2);
}

// The code is the column number counted from 1, negative when descending, and 0 for no sorting.
// Counting from 1 lets the first column carry a sign: column 2 descending gives -3, column 0
// descending gives -1.
int ColumnHeaderBar::sortCode() const {
    if (m_sortColumn < 0)
        return 0;
    return m_descending ? -(m_sortColumn + 1) : m_sortColumn + 1;
}

// Reverses sortCode(): -3 becomes column 2, descending. A code past the last column leaves the bar
// unsorted. No signal is emitted, so a caller can show a sort order without triggering another
// sort.
void ColumnHeaderBar::setSortCode(int code) {
    m_sortColumn = code == 0 ? -1 : std::abs(code) - 1;
    if (m_sortColumn >= columnCount())
        m_sortColumn = -1;
    m_descending = code < 0;
    update();
}

// A negative width marks the stretch column, which takes what the fixed ones leave over; with
// several, the last one stretches and the others get 0. The result has one width per column, in
// the same order.
std::vector<int> ColumnHeaderBar::columnWidths(const std::vector<Column>& columns, int barWidth,
                                               int cap, qreal scale) {
    std::vector<int> widths;
    int fixed = 0;
    int stretch = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        // An unnamed column sits above the scroll bar, which keeps its width.
        const qreal k = columns[i].label.isEmpty() ? 1 : scale;
        const int w = static_cast<int>(std::max(0, columns[i].width) * k + 0.5);
        widths.push_back(w);
        if (columns[i].width >= 0)
            fixed += w;
        else
            stretch = static_cast<int>(i);
    }
    if (stretch < 0)
        return widths;
    // The 2 pixels are the margin at both ends of the bar; layout() starts the first column at x =
    // 1 to match.
    const int rest = std::max(0, barWidth - 2 - fixed);
    const bool followed = static_cast<size_t>(stretch) + 1 < columns.size();
    // The cap matters only when columns follow the stretch column, as they would otherwise drift
    // far from its text. A cap of 0 or less turns it off.
    if (!followed || cap <= 0 || rest <= cap) {
        widths[static_cast<size_t>(stretch)] = rest;
        return widths;
    }
    widths[static_cast<size_t>(stretch)] = cap;
    // The named fixed columns share what is over the cap by their widths
    // (an unnamed one stays as it is: it sits above the scroll bar).
    int weight = 0;
    for (const Column& c : columns)
        if (c.width > 0 && !c.label.isEmpty())
            weight += c.width;
    int extra = rest - cap;
    // With no named fixed column to widen, the stretch column takes everything after all; this
    // also keeps the division below from dividing by zero.
    if (weight == 0) {
        widths[static_cast<size_t>(stretch)] = rest;
        return widths;
    }
    int given = 0;
    int last = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (c.width <= 0 || c.label.isEmpty())
            continue;
        // Widened to 64 bits so the product can't overflow before the division, which rounds down.
        // Example: a 752 pixel bar, a stretch column, then fixed 100 and 50, cap 500, scale 1:
        // rest is 600 and extra 100, so the shares are 66 and 33.
        const int share = static_cast<int>(int64_t(extra) * c.width / weight);
        widths[i] += share;
        given += share;
        last = static_cast<int>(i);
    }
    // The last sharing column also gets the pixels lost to rounding, 1 in that example, making 500
    // + 166 + 84 = 750. A weight above 0 guarantees that last was set.
    widths[static_cast<size_t>(last)] += extra - given;
    return widths;
}

qreal ColumnHeaderBar::widthScale() const {
    // Fixed widths are meant for a 12 pixel font: 18 pixels gives 1.5, and a smaller font never
    // shrinks them.
    return std::max<qreal>(1, font().pixelSize() / 12.0);
}

int ColumnHeaderBar::stretchCap() const {
    return fontMetrics().averageCharWidth() * 100;
}

const ColumnHeaderBar::Layout& ColumnHeaderBar::layout() const {
    if (m_layout.barWidth == width())
        return m_layout;
    m_layout.barWidth = width();
    // Goes up with each recalculation, so a remembered serial tells whether the widths were worked
    // out again since.
    ++m_layout.serial;
    m_layout.widths = columnWidths(m_columns, width(), stretchCap(), widthScale());
    m_layout.left.resize(m_layout.widths.size());
    int x = 1;
    for (size_t i = 0; i < m_layout.widths.size(); ++i) {
        m_layout.left[i] = x;
        x += m_layout.widths[i];
    }
    return m_layout;
}

void ColumnHeaderBar::changeEvent(QEvent* e) {
    // The widths follow the font (the cap and the scale of fixed columns).
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        m_layout.barWidth = -1;
    ZoneStrip::changeEvent(e);
}

QRect ColumnHeaderBar::columnRect(int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    const Layout& l = layout();
    const auto i = static_cast<size_t>(column);
    return {l.left[i], 0, l.widths[i], height()};
}

int ColumnHeaderBar::columnAt(int x) const {
    const Layout& l = layout();
    // Each column owns its left edge but not its right, so neighbours never both match. The
    // margins and a column of width 0 give -1.
    for (size_t i = 0; i < l.left.size(); ++i)
        if (x >= l.left[i] && x < l.left[i] + l.widths[i])
            return static_cast<int>(i);
    return -1;
}

bool ColumnHeaderBar::sortable(int column) const {
    // Only the lower bound is checked here, so the caller must make sure the column is below
    // columnCount(); columnAt() does so by its result.
    return column >= 0 && !(m_columns[static_cast<size_t>(column)].flags & NotSortable);
}

void ColumnHeaderBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = height() - 2;
    // The picture's columns are the normal and hover backgrounds.
    p.drawImage(QRect(0, 1, width(), h), m_picture, QRect(0, 0, 1, h));
    p.setPen(pictures::colour::Line);
    p.drawLine(0, height() - 1, width(), height() - 1);
    const QColor normalText = m_picture.pixelColor(2, 0);
    const QColor hoverText = m_picture.pixelColor(2, 1);
    for (int i = 0; i < columnCount(); ++i) {
        const Column& c = m_columns[static_cast<size_t>(i)];
        const QRect r = columnRect(i);
        if (i == hoveredZone())
            p.drawImage(QRect(r.left(), 1, r.width(), h), m_picture, QRect(1, 0, 1, h));
        if (i > 0) {
            p.setPen(pictures::colour::Line);
            p.drawLine(r.left(), 4, r.left(), height() - 5);
        }
        QRect text = r.adjusted(4, 0, -4, 0);
        if (i == m_sortColumn)
            text.adjust(0, 0, -kArrowWidth, 0);
        int align = Qt::AlignLeft;
        if (c.flags & AlignRight)
            align = Qt::AlignRight;
        else if (c.flags & AlignCenter)
            align = Qt::AlignHCenter;
        p.setPen(i == hoveredZone() ? hoverText : normalText);
        p.drawText(text, align | Qt::AlignVCenter, c.label);
        if (i == m_sortColumn) {
            // The direction arrow, 15 pixels wide at the column's right end.
            const qreal ax = r.right() - kArrowWidth + 3;
            const qreal cy = height() / 2.0;
            QPolygonF tri;
            if (m_descending)
                tri << QPointF(ax, cy - 2.5) << QPointF(ax + 9, cy - 2.5)
                    << QPointF(ax + 4.5, cy + 2.5);
            else
                tri << QPointF(ax, cy + 2.5) << QPointF(ax + 9, cy + 2.5)
                    << QPointF(ax + 4.5, cy - 2.5);
            // Smoothing is on for the slanted arrow only and goes off again before the next
            // column's straight divider.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(pictures::colour::Accent);
            p.drawPolygon(tri);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        if (hasFocus() && i == focusZone())
            drawFocusMark(p, r.adjusted(2, 2, -3, -4), normalText);
    }
}

QString ColumnHeaderBar::hoverText(int) const {
    return QStringLiteral("Sort by this column");
}

void ColumnHeaderBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int column = columnAt(int(e->position().x()));
    m_pressedColumn = sortable(column) ? column : -1;
}

void ColumnHeaderBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int column = columnAt(int(e->position().x()));
    const bool fire = m_pressedColumn >= 0 && column == m_pressedColumn && sortable(column);
    // Cleared before pressColumn() runs, so slots reached through its signal find no press
    // pending.
    m_pressedColumn = -1;
    if (fire)
        pressColumn(column);
}

void ColumnHeaderBar::pressColumn(int column) {
    if (column < 0 || column >= columnCount() || !sortable(column))
        return;
    // A new column starts ascending and a repeated press flips it: from unsorted, pressing column
    // 2 twice gives sort codes 3, then -3.
    if (column == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = column;
        m_descending = false;
    }
    update();
    emit sortRequested(m_command);
}

} // namespace kv::shell
