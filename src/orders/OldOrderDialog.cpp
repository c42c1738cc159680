#include "orders/OldOrderDialog.h"

#include "itemdb/ShortDescriptions.h"
#include "orders/Order.h"

namespace kv::orders {

OldOrderDialog::OldOrderDialog(Order& order) : m_dropped(order.reprice()) {
    for (itemdb::ItemNumber number : m_dropped)
        m_rows.push_back(itemdb::formatItemNumber(number) + " " + itemdb::shortDescription(number));
    if (m_rows.empty())
        m_rows.emplace_back(kNone);
}

void reconcileOldOrder(Order& order, const std::function<void(const OldOrderDialog&)>& show) {
    OldOrderDialog dialog(order);
    if (show)
        show(dialog);
}

} // namespace kv::orders
