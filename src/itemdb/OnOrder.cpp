/*
 * Keeps one shared pointer to the current order's query and forwards quantity questions to it.
 */
#include "itemdb/OnOrder.h"

namespace kv::itemdb {

namespace {
const OnOrderQuery* g_query = nullptr;
} // namespace

void setOnOrderQuery(const OnOrderQuery* query) {
    g_query = query;
}

int32_t quantityOnOrder(ItemIndex item) {
    return g_query ? g_query->quantityOnOrder(item) : 0;
}

} // namespace kv::itemdb
