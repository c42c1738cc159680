#pragma once

#include "common/ItemSet.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>

namespace kv::search {

// Adds the items of page slot p's records to the set (items beyond its
// size are dropped).
void pageItems(common::ItemSet& set, uint32_t page);

// The pages that show an item, in ascending order: each next() yields the
// next page one of whose records covers the item, and nothing after the
// last. Holds tables 1009 and 1010 from creation until it reports the end
// or is destroyed.
class PagesOfItem {
public:
    explicit PagesOfItem(itemdb::ItemIndex item);

    std::optional<uint32_t> next();

private:
    itemdb::ItemIndex m_item;
    uint32_t m_page = 0;
    uint32_t m_pages = 0;
    std::optional<itemdb::TableHold> m_starts;
    std::optional<itemdb::TableHold> m_records;
};

} // namespace kv::search
