#pragma once

#include "bookmarks/BookmarkCollection.h"
#include "orders/Order.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv::orders {

// What checking an order's line against the catalog can find.
struct BatchFinding {
    enum class Kind { UnknownItem, DiscontinuedItem, PriceDrift, DuplicateItem, OtherCatalogStamp };
    Kind kind = Kind::UnknownItem;
    uint16_t line = 0;          // the line it concerns (every line for OtherCatalogStamp)
    int32_t catalogPrice = 0;   // PriceDrift: the catalog's unit price for that quantity
    uint16_t firstLine = 0;     // DuplicateItem: the line the item first appeared on
    uint32_t stamp = 0;         // OtherCatalogStamp: the order's stamp

    // "unknown item", "discontinued item", "price drift: catalog 4.00",
    // "duplicate of line 2", "catalog stamp 12345".
    std::string text() const;
    bool operator==(const BatchFinding&) const = default;
};

// One file of a batch: the order as it was saved (not re-priced, so its
// prices can be checked), or the reason it was skipped.
struct BatchOrder {
    std::string path;
    int versionCode = 0;
    std::unique_ptr<Order> order; // null when skipped
    std::string problem;          // why it was skipped
    std::vector<BatchFinding> findings;
};

// Checks each line: the item unknown to the catalog or no longer sold, the
// unit price not the catalog's price for the line's quantity, an item on an
// earlier line too; and the order's bookmark stamp against the catalog's
// (files older than bookmark stamps carry none and are not judged).
// `order` has its item indexes built.
std::vector<BatchFinding> checkOrder(const Order& order, int versionCode, uint32_t orderStamp,
                                     const bookmarks::CatalogState& catalog);

// Reads every file (on up to `threads` threads) and checks it; the results
// are in the order of `paths`.
std::vector<BatchOrder> readOrderBatch(const std::vector<std::string>& paths,
                                       const bookmarks::CatalogState& catalog, unsigned threads);

} // namespace kv::orders
