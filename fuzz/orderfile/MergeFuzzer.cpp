// Merging an order file from arbitrary bytes into an order that has lines:
// nothing may be read past the bytes, and a refused merge changes nothing.
#include "FuzzCatalog.h"
#include "orders/OrderFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (kv::fuzzing::installOrderCatalog(), true);
    (void)installed;
    kv::bookmarks::BookmarkCollection bookmarks;
    kv::orders::OrderFileContext context{{7, true}, &bookmarks, 9};
    kv::orders::Order order;
    order.addLine(1000100, 4, 450, 0, "note", 0);
    order.addLine(1000200, 1, 1200, -1, "", 0);
    const auto result = kv::orders::OrderFile::merge({data, size}, order, context);
    if (!result && (order.lineCount() != 2 || order.subtotal() != 4 * 450 + 1200))
        std::abort();
    int64_t sum = 0;
    for (const auto& line : order.lines())
        sum += line.extendedPrice();
    if (sum != order.subtotal())
        std::abort();
    return 0;
}
