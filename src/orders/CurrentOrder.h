#pragma once

namespace kv::orders {

class Order;

// The order the user is working on. The order document sets it whenever it
// creates or loads an order; every page and dialog reaches the order here.
Order* currentOrder();
void setCurrentOrder(Order* order);

} // namespace kv::orders
