#include "orders/CurrentOrder.h"

#include "itemdb/OnOrder.h"
#include "orders/Order.h"
#include "usage/UsageCounters.h"

namespace kv::orders {

namespace {
Order* g_current = nullptr;
} // namespace

Order* currentOrder() {
    return g_current;
}

void setCurrentOrder(Order* order) {
    g_current = order;
    // The result lists and catalog entries show its quantities.
    itemdb::setOnOrderQuery(order);
    // Feature use is counted into the order the user is working on.
    usage::setCurrentCounters(order ? &order->usage() : nullptr);
}

} // namespace kv::orders
