#pragma once

#include "orders/Order.h"

namespace kv::shell {

// Moves a view's observer from the order it watches to another; either may
// be null, and watching the same order again changes nothing.
inline void watchOrder(orders::OrderObserver* observer, orders::Order*& watched,
                       orders::Order* order) {
    if (watched == order)
        return;
    if (watched)
        watched->removeObserver(observer);
    watched = order;
    if (watched)
        watched->addObserver(observer);
}

} // namespace kv::shell
