#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <vector>

namespace kv::itemdb {

// The catalog pages that show an item, for the item dialog's page list. The
// search module implements it over the page tables; tests use a table.
class PageSource {
public:
    virtual ~PageSource() = default;
    // Every page number showing the item, in page order; empty for none.
    virtual std::vector<uint32_t> pagesOfItem(ItemIndex item) = 0;
};

} // namespace kv::itemdb
