/*
 * Shows the visible rows of a BrowseModel as a tree and turns mouse and keyboard input into row
 * clicks on that model. The model owns the rows, the selection and the expanded state, and this
 * widget only mirrors them. Keys do not move a selection of their own: they work out an x inside
 * the target row and call the model's clickRow, the same entry point the mouse uses. After the
 * model changes, refresh() must be called to bring the row count, scroll position and selection
 * back in line.
 */
#include "shell/browse/CatalogTree.h"

#include "catalog/BrowseModel.h"
#include "platform/qt/TextCodec.h"
#include "shell/ShellAccessible.h"
#include "shell/browse/BrowsePictures.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace kv::shell {

using catalog::BrowseModel;
using platform::qt::toQString;

CatalogTree::CatalogTree(BrowseModel& model, QWidget* parent)
    : GridList(Selection::Single, 16, parent), m_model(model) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Catalog tree"));
    installShellAccessibility();
    updateStrip();
    // The row is asked from the model at each paint, so nothing about it is cached here. The
    // images index into the strip set by updateStrip().
    drawRow = [this](GridRowPainter& rp, int row, bool) {
        const BrowseModel::TreeRow r = m_model.treeRow(row);
        for (const BrowseModel::TreeRowImage& image : r.images)
            rp.icon(image.x, image.image);
        rp.textBox(r.titleX, clientWidth(), toQString(r.title));
    };
    clickRow = [this](int row, int x) {
        m_model.clickRow(row, x);
        updateAccessible();
    };
    rowHover = [this](int row, int) { return toQString(m_model.rowHoverText(row)); };
}

void CatalogTree::updateStrip() {
    // The strip has the palette's colours painted into it, which is why a palette change has to
    // build it again.
    setGlyphs(pictures::treeStrip(devicePixelRatioF(), palette().color(QPalette::Mid),
                                  palette().color(QPalette::Highlight)));
}

void CatalogTree::changeEvent(QEvent* e) {
    GridList::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        updateStrip();
}

// Finds the row's own connector or box, skipping ancestor lines, and gives the middle of its
// 16-pixel cell: an image at x = 32 yields 39. A row without such an image yields 0.
int CatalogTree::expanderX(int row) const {
    for (const BrowseModel::TreeRowImage& image : m_model.treeRow(row).images)
        if (image.image < BrowseModel::AncestorLine)
            return image.x + 7;
    return 0;
}

int CatalogTree::titleX(int row) const {
    return m_model.treeRow(row).titleX + 4;
}

void CatalogTree::refresh() {
    const int top = topRow();
    if (rowCount() != m_model.rowCount())
        setRowCount(m_model.rowCount());
    // The old top row is kept if it still exists. With top 40 and only 12 rows left the list
    // scrolls to 11, and with no rows to 0.
    scrollTo(std::min(top, std::max(0, rowCount() - 1)));
    select(m_model.selectedRow());
    viewport()->update();
    updateAccessible();
}

void CatalogTree::updateAccessible() {
    catalog::CatalogNode* node = m_model.currentNode();
    setAccessibleDescription(node ? toQString(node->title) : QString());
}

void CatalogTree::keyPressEvent(QKeyEvent* e) {
    const int row = m_model.selectedRow();
    const int count = m_model.rowCount();
    catalog::CatalogNode* node = m_model.catalog().nodeAtRow(row);
    auto show = [this](int r) {
        m_model.clickRow(r, titleX(r));
        updateAccessible();
    };
    switch (e->key()) {
    case Qt::Key_Up:
        if (row > 0)
            show(row - 1);
        return;
    case Qt::Key_Down:
        if (row + 1 < count)
            show(row + 1);
        return;
    case Qt::Key_Home:
        if (count > 0)
            show(0);
        return;
    case Qt::Key_End:
        if (count > 0)
            show(count - 1);
        return;
    case Qt::Key_PageUp:
        // A page is one row less than fits, so one row stays in sight, and at least 1. With 10
        // visible rows, row 25 goes up to 16; in a list of 30, Page Down from 25 stops at 29.
        if (count > 0)
            show(std::max(0, row - std::max(1, visibleRows() - 1)));
        return;
    case Qt::Key_PageDown:
        if (count > 0)
            show(std::min(count - 1, row + std::max(1, visibleRows() - 1)));
        return;
    case Qt::Key_Right:
    case Qt::Key_Plus:
        // The expander is clicked only while the node is collapsed, since the same click on an
        // expanded node would collapse it. On an expanded node the key steps to the next row
        // instead.
        if (node && node->hasChildren() && !node->expanded())
            m_model.clickRow(row, expanderX(row));
        else if (node && node->expanded() && row + 1 < count)
            show(row + 1);
        updateAccessible();
        return;
    case Qt::Key_Left:
    case Qt::Key_Minus:
        // A parent that has no parent itself is not moved to, so Left on a collapsed top-level
        // node stays where it is.
        if (node && node->expanded())
            m_model.clickRow(row, expanderX(row));
        else if (node && node->parent && node->parent->parent)
            show(m_model.catalog().rowOf(*node->parent));
        updateAccessible();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row >= 0)
            show(row);
        return;
    default:
        GridList::keyPressEvent(e);
    }
}

} // namespace kv::shell
