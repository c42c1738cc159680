#include "orders/CurrentOrder.h"

namespace kv::orders {

namespace {
Order* g_current = nullptr;
} // namespace

Order* currentOrder() { return g_current; }
void setCurrentOrder(Order* order) { g_current = order; }

} // namespace kv::orders
