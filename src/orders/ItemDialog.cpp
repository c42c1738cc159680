/*
 * Runs the item dialog's logic for one item, either adding it to the order or editing the line it
 * already has. The constructor takes the item's record, prices, pages and any existing line, and
 * that line's presence decides between the two modes. Note, date and quantity edits gather in
 * members until ok() checks them and writes them to the order. Each closing button ends through
 * close(), which records the outcome for the caller, while a refusal in ok() goes through stay()
 * and leaves the dialog open.
 */
#include "orders/ItemDialog.h"

#include "common/NumberFormat.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/ItemDialogFields.h"
#include "orders/ItemDialogHost.h"
#include "orders/NoteDialog.h"
#include "orders/Order.h"
#include "platform/Ui.h"

#include <algorithm>

namespace kv::orders {

// The line is looked up once and its index reused by ok() and deleteFromOrder(), so the order's
// lines must not shift while the dialog is open. The page numbers are copied, so `pages` is needed
// only during construction.
ItemDialog::ItemDialog(Order& order, itemdb::ItemIndex item, itemdb::PageSource& pages,
                       ItemDialogHost& host)
    : m_order(order), m_host(host), m_item(item), m_number(itemdb::itemNumberAt(item)),
      m_record(itemdb::readItemRecord(item)), m_pricing(itemdb::priceItem(item)),
      m_line(order.findLineOfItem(item)), m_pages(pages.pagesOfItem(item)),
      m_hasEntry(host.itemHasEntry(item)) {
    if (m_line) {
        m_note = order.lineNote(*m_line).value_or(std::string());
        m_delivery = order.line(*m_line).delivery;
        m_quantityField = std::to_string(order.line(*m_line).quantity);
    }
    // A packaged item puts its package text in row 0 and moves the record's lines down one: with
    // 12 units, "A package of 12 units of..." comes first and the description starts at row 1.
    // With four rows in all, kDescriptionLines may then be at most three.
    size_t first = 0;
    if (m_pricing.packaged) {
        m_description[0] =
            "A package of " + common::formatNumber(m_pricing.unitsPerPackage, 0) + " units of...";
        first = 1;
    }
    for (size_t i = 0; i < static_cast<size_t>(itemdb::kDescriptionLines); ++i)
        m_description[first + i] = m_record.description[i];
    // Preselects the record's own catalog page, else the first: for pages 40 and 52 with own page
    // 52, the index is 1. Without pages it stays -1, which searchPage() turns into 0.
    if (!m_pages.empty()) {
        auto own = std::find(m_pages.begin(), m_pages.end(), m_record.catalogPage);
        m_selectedPage = own == m_pages.end() ? 0 : static_cast<int>(own - m_pages.begin());
    }
}

std::string ItemDialog::windowTitle() const {
    return std::string(editing() ? "Edit " : "Add ") + "Item Number " +
           itemdb::formatItemNumber(m_number);
}

const char* ItemDialog::priceLabel() const {
    return m_pricing.packaged ? "Package price:" : "Unit price:";
}

std::string ItemDialog::priceText() const {
    return common::formatMoney(m_pricing.orderPrice);
}

std::string ItemDialog::discountLabel() const {
    if (!m_pricing.hasDiscount)
        return {};
    return "Buy " + std::to_string(m_pricing.discountFrom) + " or more " +
           (m_pricing.packaged ? "packages" : "units") + " at:";
}

std::string ItemDialog::discountText() const {
    return m_pricing.hasDiscount ? common::formatMoney(m_pricing.orderDiscountPrice)
                                 : std::string();
}

std::vector<std::string> ItemDialog::pageTexts() const {
    std::vector<std::string> texts;
    for (uint32_t page : m_pages)
        texts.push_back(std::to_string(page));
    return texts;
}

void ItemDialog::selectPage(int index) {
    // An index outside the list is ignored and the earlier selection stays, so searchPage() can
    // index m_pages unchecked.
    if (index >= 0 && static_cast<size_t>(index) < m_pages.size())
        m_selectedPage = index;
}

uint32_t ItemDialog::searchPage() const {
    return m_selectedPage < 0 ? 0 : m_pages[static_cast<size_t>(m_selectedPage)];
}

const char* ItemDialog::dateButtonText() const {
    // Shipping choices such as -1 and -2 count as set too, so they also give "Edit".
    return m_delivery != delivery::None ? "Edit D&ate" : "Add D&ate";
}

void ItemDialog::restoreEdits(const Edits& edits) {
    m_quantityField = edits.quantity;
    m_note = edits.note;
    // A delivery date belongs to live material only.
    if (m_record.liveMaterial)
        m_delivery = edits.delivery;
}

bool ItemDialog::stay(Field focus) {
    m_focus = focus;
    return false;
}

bool ItemDialog::close(Outcome outcome) {
    m_outcome = outcome;
    return true;
}

bool ItemDialog::ok() {
    int32_t quantity = 0;
    // An empty field skips the parser and counts as zero, just like a typed 0.
    if (!m_quantityField.empty()) {
        auto taken = takeIntegerField(m_quantityField, 0, kMaxQuantity);
        if (!taken)
            return stay(Field::Quantity);
        quantity = *taken;
    }
    if (quantity == 0) {
        if (!editing()) {
            platform::ui().message(
                "You must enter a non-zero quantity before you can add an item to your order.");
            return stay(Field::Quantity);
        }
        if (!platform::ui().ask(
                "You entered a quantity of zero. Do you want to delete this item from your order? "
                "\n\r\n\rNOTE: You can avoid this message by using the \"Delete From Order\" "
                "button "
                "instead of entering a quantity of zero to delete items from your order.",
                platform::Icon::Question, platform::Answer::No))
            return stay(Field::Quantity);
        // Deletion comes before the discontinued check, so a discontinued item's line can still be
        // removed by entering zero.
        m_order.deleteLine(*m_line);
        return close(Outcome::Closed);
    }
    if (m_record.discontinued()) {
        platform::ui().message("Sorry, this item was discontinued after the catalog went to press. "
                               "You cannot add it to your order.");
        return stay(Field::Quantity);
    }
    if (m_record.liveMaterial && m_delivery == delivery::None) {
        auto chosen = liveDeliveryChoice(m_order, m_host);
        if (!chosen)
            return stay(Field::Quantity);
        // Kept in the member, so if the order refuses the line below, the next OK does not ask for
        // the delivery again.
        m_delivery = *chosen;
    }
    int32_t price = itemdb::linePrice(m_pricing, quantity);

    if (editing()) {
        uint16_t line = *m_line;
        // Quantity and price change together or not at all.
        LineResult changed = m_order.setQuantityAndPrice(line, quantity, price);
        // A refusal returns before delivery and note are written, leaving those parts of the line
        // untouched.
        if (!changed) {
            platform::ui().message(changed.message());
            return stay(Field::Quantity);
        }
        if (m_order.line(line).delivery != m_delivery)
            m_order.setDelivery(line, m_delivery);
        m_order.setLineNote(line, m_note);
        m_order.setCurrentLine(line);
        return close(Outcome::Closed);
    }
    LineResult added = m_order.addLine(m_number, quantity, price, m_delivery, m_note, 0);
    if (!added) {
        platform::ui().message(added.message());
        return stay(Field::Quantity);
    }
    return close(Outcome::Closed);
}

bool ItemDialog::deleteFromOrder() {
    if (!editing())
        return false;
    m_order.deleteLine(*m_line);
    return close(Outcome::Closed);
}

void ItemDialog::editNote() {
    NoteDialog dialog(m_note);
    if (m_host.runNote(dialog))
        m_note = dialog.result();
}

void ItemDialog::editDate() {
    if (!dateEnabled())
        return;
    DeliveryDateDialog dialog(m_delivery, m_order.defaultDelivery());
    if (!m_host.runDeliveryDate(dialog))
        return;
    // The choice waits in m_delivery for ok(), but the default goes to the order at once; it is 0
    // when the check box is not ticked, which replaces any earlier default.
    m_delivery = dialog.choice();
    m_order.setDefaultDelivery(dialog.defaultResult());
}

bool ItemDialog::relatedSearch() {
    return close(Outcome::RelatedSearch);
}

bool ItemDialog::pageSearch() {
    if (!pagesEnabled())
        return false;
    return close(Outcome::PageSearch);
}

bool ItemDialog::browse() {
    // The host is asked to move only when the item has an entry, and the dialog stays open if it
    // cannot.
    if (!m_hasEntry || !m_host.goToItemEntry(m_item))
        return false;
    return close(Outcome::Browsed);
}

} // namespace kv::orders
