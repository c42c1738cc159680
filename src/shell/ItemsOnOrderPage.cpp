/*
 * Lays out the quick-add row, the click legends and the order grid under its column header. The
 * page does not change the order itself: Add, Enter in a field and the paste commands leave as
 * signals, and whoever handles them reads the fields through the page. Sorting stays inside,
 * passed from the header to the grid. attach gives the grid its order and resets the header.
 */
#include "shell/ItemsOnOrderPage.h"

#include "shell/ClickLegend.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/OrderLinesGrid.h"
#include "shell/Pictures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

ItemsOnOrderPage::ItemsOnOrderPage(QWidget* parent) : QWidget(parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 8, 10, 6);
    page->setSpacing(6);

    // The heading as a label above the box, not the box's title, so it wraps
    // in a narrow window instead of holding the window wide.
    auto* heading = new QLabel(
        QStringLiteral(
            "Quick add (enter an item number and quantity, then click Add or hit Enter):"),
        this);
    heading->setWordWrap(true);
    page->addWidget(heading);
    auto* group = new QGroupBox(this);
    // The heading is outside the box, so the box needs a name of its own for screen readers.
    group->setAccessibleName(QStringLiteral("Quick add"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(10, 6, 10, 8);
    auto* itemLabel = new QLabel(QStringLiteral("Item Number:"), group);
    m_item = new QLineEdit(group);
    m_item->setMaxLength(10);
    // The fields give way before the row runs out of room at narrow widths.
    m_item->setMinimumWidth(76);
    m_item->setMaximumWidth(110);
    itemLabel->setBuddy(m_item);
    auto* qtyLabel = new QLabel(QStringLiteral("Quantity:"), group);
    m_quantity = new QLineEdit(QStringLiteral("1"), group);
    m_quantity->setMinimumWidth(40);
    m_quantity->setMaximumWidth(60);
    qtyLabel->setBuddy(m_quantity);
    m_add = new QPushButton(QStringLiteral("&Add"), group);
    m_add->setDefault(true);
    m_add->setAutoDefault(true);
    row->addWidget(itemLabel);
    row->addWidget(m_item);
    row->addSpacing(12);
    row->addWidget(qtyLabel);
    row->addWidget(m_quantity);
    row->addSpacing(12);
    row->addWidget(m_add);
    // The stretch takes up the spare width, keeping the fields at the left and the paste button at
    // the right edge.
    row->addStretch(1);
    // Not a default button: Enter in the fields stays the quick add.
    m_pasteList = new QPushButton(QStringLiteral("Paste &List..."), group);
    m_pasteList->setAutoDefault(false);
    m_pasteList->setStatusTip(QStringLiteral("Add the items of a copied list to this order"));
    row->addWidget(m_pasteList);
    page->addWidget(group);

    // The strip is fetched for the pixel ratio the page has while it is being built, and both
    // legends share it.
    const QImage glyphs = pictures::glyphStrip(devicePixelRatioF());
    auto* legends = new QHBoxLayout;
    legends->setSpacing(24);
    legends->addWidget(clickLegend(glyphs, 10, QStringLiteral("to modify order."), this));
    legends->addWidget(
        clickLegend(glyphs, 8, QStringLiteral("for more information about an item."), this));
    legends->addStretch(1);
    page->addLayout(legends);

    m_grid = new OrderLinesGrid(this);
    // The header comes from the grid, so the grid has to be made first; the page only places it.
    m_header = m_grid->header();
    // Tab goes from the header to the grid, the order in which they appear on the page.
    QWidget::setTabOrder(m_header, m_grid);
    auto* gridBox = new QVBoxLayout;
    // No gap, so the header sits directly on the rows it names.
    gridBox->setSpacing(0);
    gridBox->addWidget(m_header);
    gridBox->addWidget(m_grid, 1);
    page->addLayout(gridBox, 1);

    connect(m_add, &QPushButton::clicked, this, &ItemsOnOrderPage::quickAddRequested);
    connect(m_pasteList, &QPushButton::clicked, this, &ItemsOnOrderPage::pasteListRequested);
    // The grid can ask for a paste too, and the request leaves the page by the same signal as the
    // button's.
    connect(m_grid, &OrderLinesGrid::pasteRequested, this, &ItemsOnOrderPage::pasteListRequested);
    // Enter in either field sends the same request as the Add button, so one handler serves all
    // three.
    connect(m_item, &QLineEdit::returnPressed, this, &ItemsOnOrderPage::quickAddRequested);
    connect(m_quantity, &QLineEdit::returnPressed, this, &ItemsOnOrderPage::quickAddRequested);
    // The signal's argument is ignored: the header's current sort code is what the grid sorts by.
    connect(m_header, &ColumnHeaderBar::sortRequested, this,
            [this](int) { m_grid->setSortCode(m_header->sortCode()); });
}

// The header goes back to code 0 before the grid takes the order, so a sort chosen for the
// previous order does not stay marked. The pointer is passed on unchecked.
void ItemsOnOrderPage::attach(orders::Order* order) {
    m_header->setSortCode(0);
    m_grid->attach(order);
}

// Quantity returns to 1, the value the page starts with, so an item number alone is enough for the
// next add.
void ItemsOnOrderPage::clearQuickAdd() {
    m_item->clear();
    m_quantity->setText(QStringLiteral("1"));
}

void ItemsOnOrderPage::focusItemField() {
    m_item->setFocus(Qt::OtherFocusReason);
    // With the old number selected, typing replaces it.
    m_item->selectAll();
}

} // namespace kv::shell
