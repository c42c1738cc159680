#pragma once

// An order file opened as the program opens it, for every command that
// reads one (the order commands and print).
#include "bookmarks/BookmarkCollection.h"
#include "orders/COrderDoc.h"
#include "orders/OldOrderDialog.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kv::cli {

// The catalog text database's stamp decides whether bookmarks still fit.
bookmarks::CatalogState catalogState();

// An order file opened as the program opens it (older ones re-priced).
struct OpenedOrder {
    bookmarks::BookmarkCollection bookmarks;
    std::unique_ptr<orders::COrderDoc> doc;
    // For an older file: the "Old Order" report, what the prices did and how
    // many items no longer sold were taken off.
    std::optional<std::string> oldOrderReport;
    std::optional<orders::PriceChanges> priceChanges;
    size_t droppedItems = 0;
};
// Null, with the message and the reason on stderr, when it cannot be opened.
std::unique_ptr<OpenedOrder> openOrder(const std::string& path);
// The report of an older file that was re-priced on opening, or "".
std::string oldOrderReport(const OpenedOrder& opened);

} // namespace kv::cli
