#pragma once

#include "common/ItemSet.h"
#include "search/QueryNode.h"
#include "search/SearchMode.h"

#include <cstdint>

namespace kv::search {

// The plain keyword scan: assembles every item's search text afresh (see
// SearchTextAssembler) and evaluates the tree on it. Sets each matching
// item in `result` (sized to the item count) and returns their number.
// KeywordIndex gives the same items from texts kept between searches.
uint32_t scanCatalog(const QueryNode& tree, SearchMode mode, common::ItemSet& result);

} // namespace kv::search
