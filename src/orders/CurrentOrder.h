#pragma once

namespace kv::orders {

class Order;

// The order the user is working on. The order document sets it whenever it
// creates or loads an order; every page and dialog reaches the order here.
// Setting it also makes the order's counters the ones countUse adds to.
// Not owned; null for none.
Order* currentOrder();
void setCurrentOrder(Order* order);

} // namespace kv::orders
