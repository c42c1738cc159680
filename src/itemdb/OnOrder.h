#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>

namespace kv::itemdb {

// The one thing the search results and the catalog entries ask of the order
// the user is working on: how many of an item it holds. The order module
// answers it; the others need not know what an order is.
class OnOrderQuery {
public:
    virtual ~OnOrderQuery() = default;
    virtual int32_t quantityOnOrder(ItemIndex item) const = 0;
};

// Not owned; null while there is no order (every quantity is then 0).
void setOnOrderQuery(const OnOrderQuery* query);
// The quantity of the item on the current order, 0 without one.
int32_t quantityOnOrder(ItemIndex item);

} // namespace kv::itemdb
