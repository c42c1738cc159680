#pragma once

#include "shell/ZoneStrip.h"

#include <QImage>
#include <QString>
#include <vector>

namespace kv::shell {

// Column headings that sort a list. Each column has a label, a width in
// pixels (-1 for the one column that takes the rest) and flags. Columns
// start at x = 1; the stretching column is (bar width - 2 - fixed widths)
// wide, up to a readable width when columns follow it (past that the other
// named columns share the rest by their widths, so a wide row can still be
// followed across to its numbers). The bar's height is its picture's height
// + 2, and it takes its colours from fixed pixels of that picture.
//
// Sort code: 0 no column, column + 1 ascending, -(column + 1) descending.
// A release over the sortable column that was pressed flips the direction
// of the sort column or makes that column the sort column, ascending; then
// sortRequested() carries the bar's command id.
class ColumnHeaderBar : public ZoneStrip {
    Q_OBJECT
public:
    enum Flag { NotSortable = 1, AlignRight = 4, AlignCenter = 8 };
    struct Column {
        QString label;
        int width; // -1: takes the rest
        int flags;
    };

    ColumnHeaderBar(std::vector<Column> columns, int commandId, QWidget* parent = nullptr);

    int sortCode() const;
    void setSortCode(int code);
    int commandId() const { return m_command; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    // Left edge and width of a column at the bar's current width.
    QRect columnRect(int column) const;
    // Counts the times the columns were laid out again (a new width or
    // font), so a list can keep what it places by them until this changes.
    unsigned layoutSerial() const { return layout().serial; }
    // Column widths for a bar width, the stretching column at most cap
    // pixels wide when columns follow it (cap <= 0: no cap), the fixed
    // ones `scale` times their widths.
    static std::vector<int> columnWidths(const std::vector<Column>& columns, int barWidth,
                                         int cap, qreal scale = 1);
    // How much wider than given the fixed columns are: 1, or more for a
    // desktop font larger than the headings' 12 pixels, so its numbers fit.
    qreal widthScale() const;
    // The widest the stretching column grows to when columns follow it:
    // about a hundred characters of the bar's font.
    int stretchCap() const;
    const std::vector<Column>& columns() const { return m_columns; }
    int columnAt(int x) const;
    int hoveredColumn() const { return hoveredZone(); }
    QString label(int column) const { return m_columns[static_cast<size_t>(column)].label; }
    // Sorts by a column as a click on it does (nothing for one that does
    // not sort). The keyboard: Left/Right/Home/End pick the column, Enter
    // or Space sorts by it.
    void pressColumn(int column);
    int focusColumn() const { return focusZone(); }

signals:
    void sortRequested(int commandId);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    // A press and release over the same sortable column sorts, even when
    // the pointer left the column between them.
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

    int keyZoneCount() const override { return columnCount(); }
    int zoneAt(QPointF pos) const override { return columnAt(int(pos.x())); }
    void activateZone(int index) override { pressColumn(index); }
    QString hoverText(int) const override;
    bool hoverable(int column) const override { return sortable(column); }
    bool holdsHover() const override { return m_pressedColumn >= 0; }

private:
    bool sortable(int column) const;
    // The columns' left edges and widths, laid out once for a width and
    // font: rows are painted and the pointer followed by them many times.
    struct Layout {
        int barWidth = -1; // -1: to be laid out
        unsigned serial = 0;
        std::vector<int> left;
        std::vector<int> widths;
    };
    const Layout& layout() const;

    std::vector<Column> m_columns;
    int m_command;
    QImage m_picture;
    int m_sortColumn = -1;
    bool m_descending = false;
    int m_pressedColumn = -1; // -1: no sortable column held
    mutable Layout m_layout;
};

} // namespace kv::shell
