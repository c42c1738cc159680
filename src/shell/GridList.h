#pragma once

#include "common/ItemSet.h"
#include "shell/GridRowPainter.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>
#include <functional>

namespace kv::shell {

class ColumnHeaderBar;

// The list control every grid of the program uses. It holds no data: the
// list that uses it draws each row and handles each click through the
// callbacks. The vertical scroll bar has the fixed range 0..999 and maps to
// top rows by the two formulas below; the list scrolls by whole rows.
class GridList : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Selection { None, Single, Multiple };
    static constexpr int kScrollMax = 999;

    explicit GridList(Selection mode, int rowHeight = 16, QWidget* parent = nullptr);

    // Scroll position of top row r: (r * 1000 + 999) / count, 0 for r = 0.
    static int scrollPosition(int topRow, int count);
    // Top row for a dragged position p: p * (count + 1) / 1000.
    static int rowForPosition(int position, int count);

    int rowCount() const { return m_count; }
    int rowHeight() const { return m_rowHeight; }
    int topRow() const { return m_top; }
    // Client height / row height, rounded down.
    int visibleRows() const;
    int clientWidth() const;

    void setRowCount(int n);
    void insertRows(int at, int n);
    void deleteRows(int at, int n);
    void redrawRows(int at, int n);
    void scrollTo(int row);

    // Single mode: selects the row (or none with -1) and scrolls it into view.
    void select(int row);
    int selectedRow() const { return m_selected; }
    bool isSelected(int row) const;
    void clearSelection();
    const common::ItemSet& selectedRows() const { return m_multi; }

    void setGlyphs(QImage strip) { m_glyphs = std::move(strip); }
    // Every other row on the palette's alternate base, so a wide row can be
    // followed across.
    void setAlternatingRows(bool on) { m_alternating = on; }
    // The row under a point of the viewport, or -1.
    int rowAt(int y) const;

    std::function<void(GridRowPainter&, int row, bool selected)> drawRow;
    std::function<void(int row, int x)> clickRow;
    std::function<void(int row, int x)> doubleClickRow;
    // The keyboard: Space or Enter on the focus row (the arrows, Page Up and
    // Down, Home and End move it). Unset, it acts as a click at x 0.
    std::function<void(int row, int key)> activateRow;
    // The text a screen reader reads for a row (empty: none).
    std::function<QString(int row)> rowText;
    // The columns a screen reader reads the rows by, and a cell's text
    // (both unset: one column of row texts). A header's named columns
    // become the list's columns.
    QStringList columnNames;
    std::function<QString(int row, int column)> cellText;
    // The column whose cell names its row for a screen reader (-1: none).
    int rowHeaderColumn = -1;
    void setHeader(ColumnHeaderBar* header);
    ColumnHeaderBar* header() const { return m_header; }
    // A column's left edge and width in viewport coordinates, from the
    // header's geometry (the whole row without a header).
    std::pair<int, int> columnSpan(int column) const;
    int focusRow() const { return m_focusRow; }
    void setFocusRow(int row);
    // Hover text for the row under the pointer (empty: none).
    std::function<QString(int row, int x)> rowHover;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void scrollContentsBy(int, int) override {}
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    // Tells a screen reader that rows changed (a table model change type).
    void announceRows(int change, int first, int count);
    void onAction(int action);
    void onValue(int value);
    void syncScrollBar();
    void setTop(int row);
    void ensureVisibleTop(int row);
    // A click's (or Space's) selection step: select, or toggle the bit.
    void applySelection(int row);
    // The row a left-button click is on, or -1.
    int clickedRow(const QMouseEvent* e) const;
    QRect rowRect(int row) const;

    Selection m_mode;
    int m_rowHeight;
    int m_count = 0;
    int m_top = 0;
    int m_selected = -1;
    common::ItemSet m_multi;
    QImage m_glyphs;
    bool m_syncing = false;
    bool m_hovering = false;
    bool m_alternating = false;
    int m_focusRow = -1;
    ColumnHeaderBar* m_header = nullptr; // a sibling, gone with the page
};

} // namespace kv::shell
