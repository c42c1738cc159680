// Opening an order file from arbitrary bytes: the reader must stay inside
// them, and whatever it accepts must re-price and save.
#include "FuzzCatalog.h"
#include "orders/OldOrderDialog.h"
#include "orders/OrderFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (kv::fuzzing::installOrderCatalog(), true);
    (void)installed;
    kv::bookmarks::BookmarkCollection bookmarks;
    kv::orders::OrderFileContext context{{7, true}, &bookmarks, 9};
    kv::orders::Order order;
    const auto result = kv::orders::OrderFile::read({data, size}, order, context);
    if (!result)
        return 0;
    if (result.olderVersion()) {
        kv::orders::OldOrderDialog dialog(order);
        order.rebuildItemIndexes();
    }
    (void)order.summaryText();
    (void)kv::orders::OrderFile::write(order, context);
    return 0;
}
