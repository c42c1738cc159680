/*
 * Copies the notes between the current order and the page's one control, trimming the end in both
 * directions; without a current order, loading and storing do nothing.
 */
#include "orders/NotesPage.h"

#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::orders {

std::string trimTrailingBlanks(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return std::string(text.substr(0, end));
}

NotesPage::NotesPage() : InfoPage({std::nullopt}) {}

void NotesPage::loadFromOrder() {
    if (const Order* order = currentOrder())
        setControl(Notes, trimTrailingBlanks(order->orderText(OrderText::Notes).value_or("")));
}

// setOrderText() returns early for equal text, so storing the same notes again does not mark the
// order modified.
void NotesPage::storeToOrder() {
    if (Order* order = currentOrder())
        order->setOrderText(OrderText::Notes, trimTrailingBlanks(m_controls[Notes]));
}

void NotesPage::edit(int index, std::string_view text) {
    if (index == Notes)
        setControl(Notes, text);
}

} // namespace kv::orders
