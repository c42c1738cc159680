/*
 * Moves text between a page's controls and the information block of the current order. Edits and
 * the copy operations change the controls first and then call the virtual storeToOrder, so a
 * derived page's own storing runs too. The order is told of a change once per store, and only if a
 * field differed.
 */
#include "orders/InfoPage.h"

#include "orders/CopyFromOrder.h"
#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::orders {

// The controls are sized from m_fields because the parameter has been moved from by then; this
// needs m_fields declared before m_controls.
InfoPage::InfoPage(std::vector<std::optional<OrderInfo::Field>> fields)
    : m_fields(std::move(fields)), m_controls(m_fields.size()) {}

void InfoPage::ProblemReport::record(int control, const char* text) {
    // A second problem on the focused control is dropped, not kept as another control's.
    if (control == m_focus && m_focus != kNoFocus) {
        if (!m_focused)
            m_focused = text;
    } else if (!m_other) {
        m_other = text;
    }
}

void InfoPage::loadFromOrder() {
    if (Order* order = currentOrder())
        loadBoundFields(order->info());
}

void InfoPage::loadBoundFields(const OrderInfo& info) {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i])
            m_controls[i] = info.text(*m_fields[i]);
}

bool InfoPage::storeBoundFields(Order& order) const {
    bool changed = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i])
            continue;
        std::string_view text = m_controls[i];
        if (text.size() > kControlLimit)
            text = text.substr(0, kControlLimit);
        // setText stands before || so that it runs for each bound field even once changed is true.
        changed = order.info().setText(*m_fields[i], text) || changed;
    }
    return changed;
}

void InfoPage::storeToOrder() {
    Order* order = currentOrder();
    if (order && storeBoundFields(*order))
        order->infoChanged();
}

void InfoPage::fillEmptyFrom(std::initializer_list<CopyPair> pairs) {
    Order* order = currentOrder();
    if (!order)
        return;
    for (const CopyPair& pair : pairs)
        if (m_controls[size_t(pair.control)].empty())
            m_controls[size_t(pair.control)] = order->info().text(pair.from);
    storeToOrder();
}

bool InfoPage::copyFromFile(const std::string& path) {
    auto info = copyFromOrderFile(path);
    if (!info)
        return false;
    // Controls without a bound field keep their text.
    loadBoundFields(*info);
    storeToOrder();
    return true;
}

void InfoPage::edit(int index, std::string_view text) {
    if (index < 0 || size_t(index) >= m_controls.size())
        return;
    m_controls[size_t(index)] = text;
    storeToOrder();
}

} // namespace kv::orders
