/*
 * Asks through the host only while the order has no default delivery; the default the dialog
 * returns is stored, and a cancelled dialog leaves the order untouched.
 */
#include "orders/ItemDialogHost.h"

#include "orders/DeliveryDateDialog.h"
#include "orders/Order.h"

namespace kv::orders {

std::optional<int32_t> liveDeliveryChoice(Order& order, ItemDialogHost& host) {
    if (order.defaultDelivery() != delivery::None)
        return order.defaultDelivery();
    DeliveryDateDialog dialog(delivery::None, delivery::None);
    if (!host.runDeliveryDate(dialog))
        return std::nullopt;
    order.setDefaultDelivery(dialog.defaultResult());
    return dialog.choice();
}

} // namespace kv::orders
